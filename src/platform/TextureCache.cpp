/*
 * Keeps a recency list beside the entry map, so a found key moves to the recent end without a
 * search. Insertion and lookup stamp an entry with the current frame number; eviction walks from
 * the old end until the total fits or it meets a stamp of this frame, and the end of a frame
 * advances the number. The byte total has to follow whatever is made or released.
 */
#include "platform/TextureCache.h"

#include <SDL.h>

namespace platform {

namespace {
// Leaves the byte counts alone: a caller that keeps the cache going subtracts e.bytes itself.
void Release(TextureCache::Entry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.surface) SDL_FreeSurface(e.surface);
    e.texture = nullptr;
    e.surface = nullptr;
}

int64_t SurfaceBytes(const SDL_Surface* s) {
    return static_cast<int64_t>(s->pitch) * s->h;
}
}  // namespace

TextureCache::~TextureCache() {
    Clear();
}

void TextureCache::Clear() {
    for (auto& [key, e] : entries_) Release(e);
    entries_.clear();
    order_.clear();
    bytes_ = 0;
}

void TextureCache::Account(Entry& e, int64_t bytes) {
    e.bytes += bytes;
    bytes_ += bytes;
}

TextureCache::Entry* TextureCache::Find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    Entry& e = it->second;
    e.lastUsed = frame_;
    order_.splice(order_.end(), order_, e.order);
    return &e;
}

const TextureCache::Entry* TextureCache::Peek(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

TextureCache::Entry* TextureCache::Insert(const std::string& key, SDL_Surface* surface, bool keepSurface) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        it = entries_.emplace(key, Entry{}).first;
        // The list points at the key inside the map's node, which stays put when the map rehashes,
        // so the pointer holds until the entry is erased.
        it->second.order = order_.insert(order_.end(), &it->first);
    } else {
        bytes_ -= it->second.bytes;
        Release(it->second);
        // The list position is carried over the reset, so a replaced key still has one place in
        // the list.
        auto order = it->second.order;
        it->second = Entry{};
        it->second.order = order;
        order_.splice(order_.end(), order_, order);
    }
    Entry& e = it->second;
    e.lastUsed = frame_;
    if (!surface) {
        e.failed = true;
    } else {
        e.width = surface->w;
        e.height = surface->h;
        if (keepSurface) {
            e.surface = surface;
            e.spans = CoveredSpans(surface);
            Account(e, SurfaceBytes(surface) + static_cast<int64_t>(e.spans.size() * sizeof(SurfaceSpan)));
            ++uploads_;
        } else {
            e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            if (e.texture) {
                SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
                Account(e, SurfaceBytes(surface));
                ++uploads_;
            } else {
                e.failed = true;
            }
            SDL_FreeSurface(surface);
        }
    }
    if (bytes_ > budget_) Evict();
    return &e;
}

SDL_Texture* TextureCache::TextureOf(Entry* e) {
    if (!e || e->failed) return nullptr;
    if (!e->texture && e->surface) {
        e->texture = SDL_CreateTextureFromSurface(renderer_, e->surface);
        if (!e->texture) return nullptr;
        SDL_SetTextureBlendMode(e->texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e->texture, SDL_ScaleModeLinear);
        // The texture counts on top of the kept copy: 100 rows at a pitch of 400 add a second
        // 40000 bytes. Eviction waits for the next insertion or frame end.
        Account(*e, SurfaceBytes(e->surface));
        ++uploads_;
    }
    return e->texture;
}

void TextureCache::Evict() {
    while (bytes_ > budget_ && !order_.empty()) {
        auto it = entries_.find(*order_.front());
        if (it->second.lastUsed >= frame_) break;  // the rest were used this frame
        bytes_ -= it->second.bytes;
        Release(it->second);
        order_.pop_front();
        entries_.erase(it);
        ++evictions_;
    }
}

void TextureCache::EndFrame() {
    if (bytes_ > budget_) Evict();
    // Advanced after the eviction, so what the ending frame used survives it: a stamp of 5
    // protects through frame 5 and no longer in frame 6.
    ++frame_;
}

}  // namespace platform
