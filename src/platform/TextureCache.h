#pragma once
// Textures made for one renderer (shape masks, rasterised sprites, rendered text runs), kept by key
// within a budget in bytes: every kept pixel counts, the CPU copy and the texture made from it alike.
// When an insertion or the end of a frame finds the cache over its budget, the entries used least
// recently are dropped first; entries used in the current frame are never dropped, so a pointer taken
// this frame stays good until the frame ends.
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/SurfaceBlit.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

class TextureCache {
  public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // made on first need when the surface is kept (see TextureOf)
        int width = 0;
        int height = 0;
        float ascent = 0;                // text runs: pixels from the top to the baseline
        SDL_Surface* surface = nullptr;  // a CPU copy, when kept (drawn from directly on software targets)
        std::vector<SurfaceSpan> spans;  // of the kept surface: the covered columns of each row
        bool failed = false;             // the source could not be made (not retried)
        int64_t lastUsed = 0;
        int64_t bytes = 0;

      private:
        friend class TextureCache;
        std::list<const std::string*>::iterator order;
    };

    TextureCache(SDL_Renderer* renderer, int64_t byteBudget) : renderer_(renderer), budget_(byteBudget) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The entry for key, marked used this frame; null when missing.
    Entry* Find(const std::string& key);
    // The entry for key without marking it used; null when missing.
    const Entry* Peek(const std::string& key) const;
    // Takes surface (which the cache owns; null records a failure) and returns its entry. Without
    // keepSurface the texture is made at once and the surface freed; with it the surface stays readable
    // as entry->surface and the texture is only made when TextureOf asks for it.
    Entry* Insert(const std::string& key, SDL_Surface* surface, bool keepSurface = false);
    // The key an entry is kept under.
    static const std::string& KeyOf(const Entry& entry) { return **entry.order; }
    // The entry's texture, made from its kept surface the first time (null when it cannot be made).
    SDL_Texture* TextureOf(Entry* entry);
    // Ends a frame: drops the least recently used entries while over budget.
    void EndFrame();
    void Clear();

    size_t size() const { return entries_.size(); }
    int64_t bytes() const { return bytes_; }
    int64_t budget() const { return budget_; }
    void SetBudget(int64_t bytes) { budget_ = bytes; }
    int64_t uploads() const { return uploads_; }      // textures and kept surfaces made so far
    int64_t evictions() const { return evictions_; }  // entries dropped for the budget so far

  private:
    void Account(Entry& e, int64_t bytes);
    void Evict();

    SDL_Renderer* renderer_;
    int64_t budget_;
    int64_t frame_ = 1;
    int64_t bytes_ = 0;
    int64_t uploads_ = 0;
    int64_t evictions_ = 0;
    std::unordered_map<std::string, Entry> entries_;
    std::list<const std::string*> order_;  // least recently used first
};

}  // namespace platform
