#pragma once
// Draws the engine's object tree with an SDL_Renderer, in hierarchy order (parents before children,
// siblings in order): images (colour, sprites from SVG or PNG files rasterised at the drawn size,
// anti-aliased "shape:rounded" / "shape:capsule" / "shape:circle" shapes, sliced, filled horizontally,
// vertically or radially, rotated about their pivot), the title shine of images whose material has
// "_ShineLocation", labels (runs rendered once in white with SDL2_ttf and tinted), and particles.
// Alpha comes from the graphic's colour times its canvas groups; RectMask2D clips what is below it.
//
// The engine's screen must be the renderer's output size in pixels (Engine::SetScreen); the canvas
// is mapped to pixels with the engine's canvas scale.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/TextMeasurer.h"
#include "platform/SpriteRaster.h"
#include "platform/TextureCache.h"

#include <SDL_pixels.h>
#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {
class Engine;
class GameObject;
class Image;
class Label;
class RectTransform;
class UiParticles;
}  // namespace engine

namespace platform {

class FontSet;

struct RenderStats {
    int images = 0;
    int labels = 0;
    int textRuns = 0;
    int particles = 0;
    int64_t textureUploads = 0;  // since the renderer was made
};

class Renderer {
  public:
    // Opens the fonts under assetsDir/fonts and reads sprites from assetsDir/sprites. softwareTarget: the
    // ARGB8888 surface a software renderer draws into, when the caller has it (headless drawing); plain
    // axis-aligned fills and copies then go straight into it, which is much faster.
    Renderer(SDL_Renderer* renderer, std::filesystem::path assetsDir, SDL_Surface* softwareTarget = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The surface a software renderer draws into changed (a window's surface after a resize).
    void SetSoftwareTarget(SDL_Surface* target);

    // False when the fonts could not be opened (labels are then skipped; everything else draws).
    bool hasFonts() const { return fonts_ != nullptr; }

    // Clears to clearColor and draws the engine's scene into the renderer's current target.
    void Render(engine::Engine& engine);
    engine::Color clearColor = engine::Color::FromBytes(20, 24, 36);

    const RenderStats& stats() const { return stats_; }
    // Bytes all the rasters this renderer keeps may take (pictures, text, tinted copies shared in
    // proportion); the default fits several screens' worth. Rasters dropped for it are made again
    // when drawn next.
    void SetCacheBudget(int64_t bytes);
    int64_t cacheBytes() const { return textures_->bytes() + text_->bytes() + tinted_->bytes(); }
    int64_t cacheBudget() const { return textures_->budget() + text_->budget() + tinted_->budget(); }
    SDL_Renderer* sdl() const { return sdl_; }

  private:
    struct Context;
    void DrawObject(const engine::GameObject* object, float parentAlpha, std::optional<engine::Rect> clip);
    void DrawImage(const engine::Image& image, const engine::RectTransform& rt, float alpha);
    void DrawLabel(const engine::Label& label, const engine::RectTransform& rt, float alpha);
    void DrawParticles(const engine::UiParticles& particles, const engine::RectTransform& rt, float alpha);
    void DrawShine(const engine::Image& image, const std::string& sourceKey, const engine::Affine2D& m,
                   engine::Rect local, float location, float alpha);
    void ApplyClip(const std::optional<engine::Rect>& clip);
    bool CoveredByFirstImage(const engine::GameObject* root) const;
    std::optional<std::filesystem::path> SpriteFile(const std::string& sprite);
    // The natural pixel size of a sprite file, read once (reading an SVG rasterises all of it).
    std::optional<SpriteSize> NaturalSize(const std::filesystem::path& file);
    // A cached raster and the tint it is drawn with: on software targets and accelerated renderers
    // the tint is applied as it is drawn; otherwise the entry is a tinted copy and the tint white.
    struct Paint {
        TextureCache* cache = nullptr;
        TextureCache::Entry* entry = nullptr;
        SDL_Color tint{255, 255, 255, 255};
        explicit operator bool() const { return entry != nullptr; }
        uint32_t Argb() const {
            return uint32_t(tint.a) << 24 | uint32_t(tint.r) << 16 | uint32_t(tint.g) << 8 | tint.b;
        }
    };
    // The raster of a sprite file or shape at a pixel size, to be drawn tinted (empty when it cannot be
    // made).
    // With nearSize (a picture growing or shrinking) a raster of a nearby size may come back, to be drawn
    // stretched: an animation then shares a few rasters instead of making one a frame. With settling (it
    // stopped a short while ago) a nearby raster is drawn while the frame's budget for exact ones is spent.
    Paint SourceTexture(const std::string& sprite, int width, int height, float radiusPixels,
                        engine::Color tint, bool nearSize = false, bool settling = false);
    // A cached raster listed under `family` (a sprite, a text run) whose size is near width x height.
    TextureCache::Entry* NearRaster(TextureCache& cache, const std::string& family, int width, int height,
                                    std::string& key, int* gotWidth = nullptr, int* gotHeight = nullptr);
    void RememberRaster(const std::string& family, int width, int height, const std::string& key);
    // True when the picture looks the same at every angle (a circle, a round glow), so it can be drawn
    // unturned.
    bool LooksTheSameTurned(const std::string& sprite);
    // Frames since the picture (its object's id, twice, plus one for a label) last changed size from one
    // frame to the next (the largest value when it has not since it showed): an animated one is drawn
    // from rasters of nearby sizes. Kept by id, not address, so that an object made where a destroyed one
    // lay starts afresh and every run draws the same.
    int64_t FramesSinceResized(uint64_t drawn, int width, int height);
    // Whether an exact raster of width x height for a picture that has just stopped changing size may be
    // made this frame (it counts against the frame's budget when so).
    bool MayRasterize(int width, int height);
    Paint Tinted(TextureCache* cache, const std::string& key, TextureCache::Entry* entry, engine::Color tint);
    // The paint's texture with its tint set as colour and alpha modulation (null when it cannot be made).
    SDL_Texture* TextureFor(const Paint& paint);
    void DrawOpaqueShape(const Paint& paint, const engine::Affine2D& m, const engine::Rect& local, int width,
                         int height, float radiusPixels, engine::Color color);
    // Draws (part of) a paint over a local rect; a solid colour over a local rect.
    void Blit(const Paint& paint, const SDL_Rect* src, const engine::Affine2D& m, const engine::Rect& local);
    void Fill(const engine::Affine2D& m, const engine::Rect& local, engine::Color color);
    SDL_Surface* SourceSurface(const std::string& sprite, int width, int height, float radiusPixels);
    void LogOnce(const std::string& what);

    SDL_Renderer* sdl_;
    SDL_Surface* direct_ = nullptr;
    std::filesystem::path spritesDir_;
    std::unique_ptr<FontSet> fonts_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextureCache> text_;
    std::unique_ptr<TextureCache> tinted_;  // software drawing: tinted copies (see Tinted)
    bool modulate_ = false;                 // tint by colour modulation (accelerated renderers)
    struct ShineTarget {
        SDL_Texture* texture = nullptr;
        SDL_Surface* mask = nullptr;
        int64_t lastUsed = 0;
    };
    std::unordered_map<std::string, ShineTarget> shine_;
    std::unordered_map<std::string, std::optional<std::filesystem::path>> spriteFiles_;
    std::unordered_map<std::string, std::optional<SpriteSize>> naturalSizes_;
    std::set<std::string> logged_;
    struct RasterSize {
        int width = 0, height = 0;
        std::string key;
    };
    std::unordered_map<std::string, std::vector<RasterSize>> rasterSizes_;  // by family
    struct DrawnSize {
        int width = 0, height = 0;
        int64_t frame = 0;
        int64_t changed = 0;  // the frame it last changed size, 0: not since it showed
    };
    std::unordered_map<uint64_t, DrawnSize> drawnSizes_;
    std::unordered_map<std::string, bool> roundSprites_;
    engine::Affine2D canvasToPixel_;
    std::optional<engine::Rect> currentClip_;
    bool clipSet_ = false;
    bool hasClip_ = false;
    SDL_Rect clipPixels_{};
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    int64_t frame_ = 0;
    int64_t upgradePixels_ = 0;  // exact rasters made this frame for settling pictures
    RenderStats stats_;
};

}  // namespace platform
