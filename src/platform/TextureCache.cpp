#include "platform/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace platform {

TextureCache::~TextureCache() {
    Clear();
}

namespace {
void Release(TextureCache::Entry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.surface) SDL_FreeSurface(e.surface);
    e.texture = nullptr;
    e.surface = nullptr;
}
}  // namespace

void TextureCache::Clear() {
    for (auto& [key, e] : entries_) Release(e);
    entries_.clear();
    pixels_ = 0;
}

TextureCache::Entry* TextureCache::Find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastUsed = frame_;
    return &it->second;
}

TextureCache::Entry* TextureCache::Insert(const std::string& key, SDL_Surface* surface, bool keepSurface) {
    Entry e;
    e.lastUsed = frame_;
    if (surface) {
        e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        e.width = surface->w;
        e.height = surface->h;
        if (keepSurface) {
            e.surface = surface;
            e.spans = CoveredSpans(surface);
        } else
            SDL_FreeSurface(surface);
        if (e.texture) {
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
            pixels_ += static_cast<int64_t>(e.width) * e.height;
            ++uploads_;
        }
    }
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        if (it->second.texture) pixels_ -= static_cast<int64_t>(it->second.width) * it->second.height;
        Release(it->second);
        it->second = e;
        return &it->second;
    }
    return &entries_.emplace(key, e).first->second;
}

void TextureCache::EndFrame() {
    if (pixels_ > budget_) {
        std::vector<std::pair<int64_t, const std::string*>> order;
        order.reserve(entries_.size());
        for (auto& [key, e] : entries_)
            if (e.lastUsed < frame_) order.emplace_back(e.lastUsed, &key);
        std::sort(order.begin(), order.end());
        std::vector<std::string> drop;
        int64_t freed = 0;
        for (auto& [used, key] : order) {
            if (pixels_ - freed <= budget_ * 3 / 4) break;
            const Entry& e = entries_[*key];
            freed += static_cast<int64_t>(e.width) * e.height * (e.texture ? 1 : 0);
            drop.push_back(*key);
        }
        for (const std::string& k : drop) {
            auto it = entries_.find(k);
            if (it->second.texture) pixels_ -= static_cast<int64_t>(it->second.width) * it->second.height;
            Release(it->second);
            entries_.erase(it);
        }
    }
    ++frame_;
}

}  // namespace platform
