#pragma once
// Textures made for one renderer (shape masks, rasterised sprites, rendered text runs), kept by key and
// dropped least-recently-used first once the cache holds more pixels than its budget.
#include <cstdint>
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
        SDL_Texture* texture = nullptr;  // null: the source could not be made (not retried)
        int width = 0;
        int height = 0;
        float ascent = 0;                // text runs: pixels from the top to the baseline
        SDL_Surface* surface = nullptr;  // a CPU copy, when kept (to make tinted copies from)
        std::vector<SurfaceSpan> spans;  // of the kept surface: the covered columns of each row
        int64_t lastUsed = 0;
    };

    TextureCache(SDL_Renderer* renderer, int64_t pixelBudget) : renderer_(renderer), budget_(pixelBudget) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The entry for key, marked used this frame; null when missing.
    Entry* Find(const std::string& key);
    // Makes a texture from surface (which the cache owns; null records a failure) and returns it. With
    // keepSurface the surface stays readable as entry->surface.
    Entry* Insert(const std::string& key, SDL_Surface* surface, bool keepSurface = false);
    // Ends a frame: evicts entries unused this frame while over budget.
    void EndFrame();
    void Clear();

    size_t size() const { return entries_.size(); }
    int64_t pixels() const { return pixels_; }
    int64_t uploads() const { return uploads_; }

  private:
    SDL_Renderer* renderer_;
    int64_t budget_;
    int64_t frame_ = 1;
    int64_t pixels_ = 0;
    int64_t uploads_ = 0;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace platform
