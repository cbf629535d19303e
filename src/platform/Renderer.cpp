/*
 * Walks the scene's object tree once a frame and draws images, labels and particles, parents
 * before children, with alpha and clip handed down the tree. Each picture or text run is
 * rasterised at its size on screen, kept in one of three caches, and passed on as a Paint: cache,
 * entry and tint. Drawing then takes one of two routes: pixels written straight into a software
 * surface (direct_), or textures through SDL. Both may reach the same target in one frame, so
 * SDL's queue is flushed after its draws to keep the painting order. Sizes seen in recent frames
 * decide whether a new raster is worth making.
 */
#include "platform/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/UiParticles.h"
#include "platform/FontSet.h"
#include "platform/ShapeRaster.h"
#include "platform/SpriteRaster.h"
#include "platform/SurfaceBlit.h"
#include "platform/TextureCache.h"

namespace platform {

using engine::Affine2D;
using engine::Color;
using engine::Rect;
using engine::Vector2;

namespace {

// Bytes the caches may keep: sprite and shape rasters, text runs, and (software renderers in a window
// only) tinted copies. A 1080 x 1920 screen is 8 MB; a screen's worth of pictures fits several times.
constexpr int64_t kTextureBudget = 48ll << 20;
constexpr int64_t kTextBudget = 10ll << 20;
constexpr int64_t kTintedBudget = 8ll << 20;
constexpr const char* kShine = "_ShineLocation";
// A picture counts as growing or shrinking (drawn from a raster of a nearby size) until it has kept one
// size this many frames: one that eases to its size changes by less than a pixel a frame, so it keeps a
// size for a frame or two between changes. For as many frames again after that, the exact rasters of
// pictures that stopped are made within a budget of pixels a frame (the first always): a whole popup
// settling at once would otherwise make dozens in one frame.
constexpr int64_t kResizeFrames = 6;
constexpr int64_t kSettleFrames = 600;
constexpr int64_t kUpgradePixels = 1 << 20;

// Clamps first, so colours beyond 0..1 cannot wrap round in the byte; 0.5 gives 128.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

enum class ShapeKind { None, Rounded, Capsule, Circle, Unknown };

// None means the name is a file or empty. A name with the prefix but no known shape is Unknown,
// which is drawn as a plain rectangle and logged, never looked up on disk.
ShapeKind ShapeOf(const std::string& sprite) {
    if (sprite.rfind("shape:", 0) != 0) return ShapeKind::None;
    if (sprite == "shape:rounded") return ShapeKind::Rounded;
    if (sprite == "shape:capsule") return ShapeKind::Capsule;
    if (sprite == "shape:circle") return ShapeKind::Circle;
    return ShapeKind::Unknown;
}

// How a local rect lands on screen: its centre, its size in pixels, its angle and whether it is
// mirrored, read from the local-to-pixel transform.
struct Placement {
    Vector2 center;
    float width = 0, height = 0;
    float angle = 0;  // degrees, clockwise on screen
    bool mirrored = false;
    bool sheared = false;
};

Placement Place(const Affine2D& m, const Rect& r) {
    Placement p;
    // The images of the two unit axes hold it all: their lengths are the scales, and the direction
    // of the x axis is the angle.
    Vector2 ux = m.ApplyVector({1, 0}), uy = m.ApplyVector({0, 1});
    float sx = ux.Magnitude(), sy = uy.Magnitude();
    p.center = m.Apply(r.center());
    p.width = r.width * sx;
    p.height = r.height * sy;
    p.angle = std::atan2(ux.y, ux.x) * engine::kRad2Deg;
    // Canvas y is up and pixel y down, so an unmirrored transform has a negative determinant.
    p.mirrored = m.Determinant() > 0;
    // The axes count as sheared when the cosine of the angle between them exceeds 0.001. Dividing
    // by neither length keeps the test valid for tiny scales, and a zero scale is never sheared.
    p.sheared = sx > 0 && sy > 0 && std::fabs(Vector2::Dot(ux, uy)) > 1e-3f * sx * sy;
    return p;
}

// True when the transform maps local axes onto pixel axes without rotation or mirroring.
bool AxisAligned(const Affine2D& m) {
    // The off-diagonal terms are compared with the diagonal ones, so the test works alike at any
    // scale. The expected signs are a positive and d negative, since y flips on the way to pixels.
    return std::fabs(m.b) < 1e-4f * std::fabs(m.a) && std::fabs(m.c) < 1e-4f * std::fabs(m.d) && m.a > 0 &&
           m.d < 0;
}

// The pixel rect of a local rect under an axis-aligned transform, edges rounded, so neighbours share edges.
SDL_Rect PixelRect(const Affine2D& m, const Rect& r) {
    // Edges are rounded, not the size: rects spanning 0 to 10.4 and 10.4 to 20.8 become 0 to 10
    // and 10 to 21, with neither gap nor overlap. The local top, yMax, gives the smaller pixel y.
    int x0 = static_cast<int>(std::lround(m.a * r.xMin() + m.tx));
    int x1 = static_cast<int>(std::lround(m.a * r.xMax() + m.tx));
    int y0 = static_cast<int>(std::lround(m.d * r.yMax() + m.ty));
    int y1 = static_cast<int>(std::lround(m.d * r.yMin() + m.ty));
    return {x0, y0, x1 - x0, y1 - y0};
}

float NormalizeShapeAngle(float a) {
    // Every shape here looks the same turned half a turn.
    a = std::fmod(a, 180.0f);
    // The result lies above -90 and up to 90 degrees: 135 becomes -45, and -90 becomes 90.
    // Rounding to a tenth of a degree follows.
    if (a > 90.0f) a -= 180.0f;
    if (a <= -90.0f) a += 180.0f;
    return std::round(a * 10.0f) / 10.0f;
}

// A copy of an ARGB surface multiplied by a colour, as the renderer's colour and alpha modulation
// would draw it.
SDL_Surface* TintCopy(SDL_Surface* src, SDL_Color c) {
    // The caller owns the copy; null when no surface can be made. Both surfaces are read and
    // written as 32-bit ARGB words.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // Rounds to the nearest byte: 200 times 128 gives 100, and a factor of 255 leaves the value as
    // it was.
    auto mul = [](uint32_t v, uint32_t k) { return (v * k + 127) / 255; };
    for (int y = 0; y < src->h; ++y) {
        auto* in =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
        auto* o = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < src->w; ++x) {
            uint32_t p = in[x];
            o[x] = (mul(p >> 24, c.a) << 24) | (mul((p >> 16) & 255, c.r) << 16) |
                   (mul((p >> 8) & 255, c.g) << 8) | mul(p & 255, c.b);
        }
    }
    return out;
}

// Draws (part of) a texture over a local rect: exact pixel blits when axis-aligned, rotated copies
// otherwise, and textured triangles for sheared transforms.
// The texture comes tinted already (Renderer::Tinted).
void BlitLocal(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const Affine2D& m, const Rect& local) {
    if (AxisAligned(m)) {
        SDL_Rect dst = PixelRect(m, local);
        if (dst.w > 0 && dst.h > 0) SDL_RenderCopy(r, t, src, &dst);
        return;
    }
    Placement p = Place(m, local);
    if (p.sheared) {
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        SDL_Rect s = src ? *src : SDL_Rect{0, 0, tw, th};
        // Geometry wants texture coordinates as fractions of the whole texture. v0 is the top of
        // the source and goes with the local yMax corners.
        float u0 = s.x / float(tw), u1 = (s.x + s.w) / float(tw), v0 = s.y / float(th),
              v1 = (s.y + s.h) / float(th);
        SDL_Color col{255, 255, 255, 255};
        Vector2 ll = m.Apply(local.min()), lr = m.Apply({local.xMax(), local.yMin()});
        Vector2 ul = m.Apply({local.xMin(), local.yMax()}), ur = m.Apply(local.max());
        SDL_Vertex v[4] = {{{ul.x, ul.y}, col, {u0, v0}},
                           {{ur.x, ur.y}, col, {u1, v0}},
                           {{lr.x, lr.y}, col, {u1, v1}},
                           {{ll.x, ll.y}, col, {u0, v1}}};
        int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r, t, v, 4, idx, 6);
        return;
    }
    // SDL wants the unturned rect and turns it about its own centre, which is why the centre is
    // what Place keeps. The angle follows the x axis, so mirroring is left to show as a vertical
    // flip.
    SDL_FRect dst{p.center.x - p.width * 0.5f, p.center.y - p.height * 0.5f, p.width, p.height};
    SDL_RenderCopyExF(r, t, src, &dst, p.angle, nullptr, p.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void FillLocal(SDL_Renderer* r, const Affine2D& m, const Rect& local, Color c) {
    SDL_Color col = ToSdl(c);
    if (AxisAligned(m)) {
        SDL_Rect dst = PixelRect(m, local);
        if (dst.w <= 0 || dst.h <= 0) return;
        // An opaque fill need not read what lies beneath it, so blending is switched off.
        SDL_SetRenderDrawBlendMode(r, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, col.r, col.g, col.b, col.a);
        SDL_RenderFillRect(r, &dst);
        return;
    }
    Vector2 p[4] = {m.Apply(local.min()), m.Apply({local.xMax(), local.yMin()}), m.Apply(local.max()),
                    m.Apply({local.xMin(), local.yMax()})};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, col, {0, 0}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, nullptr, v, 4, idx, 6);
}

// The point where a ray from the rect's centre at angle (radians, y up) leaves the rect.
Vector2 RayToRect(const Rect& r, float angle) {
    Vector2 c = r.center();
    float dx = std::cos(angle), dy = std::sin(angle);
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // The ray leaves through whichever side it meets first. In a 200 x 100 rect at 45 degrees the
    // side is 141 away and the top 71, so the point is 50 right of and 50 above the centre. A ray
    // parallel to a side gets a huge distance to it instead of a division by zero.
    float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
    float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
    float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

// direct_ first takes the surface as given; SetSoftwareTarget in the body then drops it if its
// pixel format does not fit and works out modulate_. A null surface means drawing goes through SDL
// alone.
Renderer::Renderer(SDL_Renderer* renderer, std::filesystem::path assetsDir, SDL_Surface* softwareTarget)
    : sdl_(renderer),
      direct_(softwareTarget),
      spritesDir_(assetsDir / "sprites"),
      fonts_(FontSet::Open(assetsDir / "fonts")),
      textures_(std::make_unique<TextureCache>(renderer, kTextureBudget)),
      text_(std::make_unique<TextureCache>(renderer, kTextBudget)),
      tinted_(std::make_unique<TextureCache>(renderer, kTintedBudget)) {
    SetSoftwareTarget(softwareTarget);
}

void Renderer::SetSoftwareTarget(SDL_Surface* target) {
    // A window's surface is XRGB: the same layout, its top byte unused.
    if (target && target->format->format != SDL_PIXELFORMAT_ARGB8888 &&
        target->format->format != SDL_PIXELFORMAT_RGB888)
        target = nullptr;
    // Until a frame has been rendered the call goes on even for the same target, because the
    // constructor has already stored it in direct_ while modulate_ still has to be worked out.
    if (target == direct_ && frame_ > 0) return;
    const bool wasDirect = direct_ != nullptr;
    direct_ = target;
    SDL_RendererInfo info{};
    // Colour modulation is left to SDL only on accelerated renderers; software ones without a
    // direct target use tinted copies.
    modulate_ =
        !direct_ && SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    // Swapping one surface for another of the same kind keeps the caches; only a change between
    // direct and SDL drawing empties them. The raster lists name cache keys, so they go too.
    if (frame_ > 0 && wasDirect != (direct_ != nullptr)) {
        // What the caches keep depends on the kind of target.
        textures_->Clear();
        text_->Clear();
        tinted_->Clear();
        rasterSizes_.clear();
    }
}

Renderer::~Renderer() {
    // Shine textures and masks are raw pointers owned by this map, unlike the rasters, which
    // belong to the caches.
    for (auto& [k, s] : shine_) {
        if (s.texture) SDL_DestroyTexture(s.texture);
        if (s.mask) SDL_FreeSurface(s.mask);
    }
}

// Splits the total in the ratio 48 : 10 : 8 of the built-in budgets. A total of 33 MB gives 24 MB
// for rasters, 5 MB for text and 4 MB for tinted copies.
void Renderer::SetCacheBudget(int64_t bytes) {
    const int64_t total = kTextureBudget + kTextBudget + kTintedBudget;
    textures_->SetBudget(bytes * kTextureBudget / total);
    text_->SetBudget(bytes * kTextBudget / total);
    tinted_->SetBudget(bytes * kTintedBudget / total);
}

void Renderer::LogOnce(const std::string& what) {
    // The insert succeeds only for a message not seen before, so a fault met in each frame is
    // logged once.
    if (logged_.insert(what).second) engine::Log::Error(what);
}

// Draws one frame. The frame number goes up first because caching decisions and clean-up compare
// against it, and the raster allowance and the statistics start from zero. The finished frame is
// not presented here.
void Renderer::Render(engine::Engine& engine) {
    ++frame_;
    upgradePixels_ = 0;
    stats_ = {};
    SDL_GetRendererOutputSize(sdl_, &outputWidth_, &outputHeight_);
    float s = engine.canvasScale();
    Vector2 canvas = engine.scene().canvasSize();
    if (!(s > 0)) s = 1;
    // The scene's origin is the middle of the canvas with y up, a pixel's the top left with y
    // down. For a 1080 x 1920 canvas at scale 2, canvas (0, 0) lands on pixel (270, 480) and
    // canvas (540, 960) on the top right corner (540, 0).
    canvasToPixel_ = {1 / s, 0, 0, -1 / s, canvas.x * 0.5f / s, canvas.y * 0.5f / s};

    // Clears the clip in SDL and in the fields together; if they disagreed, ApplyClip could skip a
    // change that is needed.
    SDL_RenderSetClipRect(sdl_, nullptr);
    clipSet_ = false;
    hasClip_ = false;
    currentClip_.reset();
    SDL_Color c = ToSdl(clearColor);
    SDL_Rect all{0, 0, outputWidth_, outputHeight_};
    if (CoveredByFirstImage(engine.scene().root())) {
        // The first thing drawn is an opaque full-screen colour: no need to clear first.
    } else if (direct_) {
        // Work already queued in SDL must reach the surface before the fill, or it would land on
        // top of the new background.
        SDL_RenderFlush(sdl_);
        SurfaceFill(direct_, all, nullptr, 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
    } else {
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, 255);
        SDL_RenderFillRect(sdl_, &all);  // faster than a clear on the software renderer
    }

    const engine::GameObject* root = engine.scene().root();
    for (int i = 0; i < root->childCount(); ++i) DrawObject(root->GetChild(i), 1.0f, std::nullopt);

    SDL_RenderSetClipRect(sdl_, nullptr);
    clipSet_ = false;
    textures_->EndFrame();
    text_->EndFrame();
    tinted_->EndFrame();
    for (auto it = shine_.begin(); it != shine_.end();) {
        // A shine target unused for more than 120 frames is released, so a passing effect does not
        // hold its texture and mask for good.
        if (it->second.lastUsed < frame_ - 120) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            if (it->second.mask) SDL_FreeSurface(it->second.mask);
            it = shine_.erase(it);
        } else {
            ++it;
        }
    }
    stats_.textureUploads = textures_->uploads() + text_->uploads() + tinted_->uploads();
    if (frame_ % 600 == 0) {
        // Every 600 frames, objects not drawn in this frame or the last are forgotten.
        // FramesSinceResized would start them afresh anyway, so nothing is lost.
        for (auto it = drawnSizes_.begin(); it != drawnSizes_.end();)
            it = it->second.frame < frame_ - 1 ? drawnSizes_.erase(it) : std::next(it);
        for (auto it = rasterSizes_.begin(); it != rasterSizes_.end();) {
            auto& sizes = it->second;
            // Drops list entries whose raster has been evicted. The map holds picture and text
            // families alike, so a key is looked for in both caches.
            sizes.erase(std::remove_if(sizes.begin(), sizes.end(),
                                       [&](const RasterSize& r) {
                                           return !textures_->Peek(r.key) && !text_->Peek(r.key);
                                       }),
                        sizes.end());
            it = sizes.empty() ? rasterSizes_.erase(it) : std::next(it);
        }
    }
}

// Follows the first active child down at most four levels, since that is the path the first
// drawing takes. The answer is true only when a plain opaque image there covers the whole output.
// Each doubtful case, such as a fading group, a mask, a sprite or another graphic, gives false,
// which costs just a background fill.
bool Renderer::CoveredByFirstImage(const engine::GameObject* root) const {
    const engine::GameObject* o = root;
    for (int depth = 0; depth < 4; ++depth) {
        const engine::GameObject* next = nullptr;
        for (int i = 0; i < o->childCount() && !next; ++i)
            if (o->GetChild(i)->activeSelf()) next = o->GetChild(i);
        if (!next) return false;
        o = next;
        if (auto* g = o->GetComponent<engine::CanvasGroup>(); g && g->enabled() && g->alpha < 1) return false;
        if (o->GetComponent<engine::RectMask2D>()) return false;
        auto* img = o->GetComponent<engine::Image>();
        if (img && img->enabled()) {
            if (!img->sprite.empty() || img->type != engine::ImageType::Simple || img->color().a < 1)
                return false;
            Affine2D m = canvasToPixel_ * o->rectTransform()->LocalToCanvas();
            if (!AxisAligned(m)) return false;
            SDL_Rect d = PixelRect(m, o->rectTransform()->rect());
            return d.x <= 0 && d.y <= 0 && d.x + d.w >= outputWidth_ && d.y + d.h >= outputHeight_;
        }
        if (o->GetComponent<engine::Graphic>()) return false;
    }
    return false;
}

// Brings SDL's clip and the pixel copy in clipPixels_ up to date, and returns early when the clip
// has not changed. Direct drawing bypasses SDL's clip, so it must be given clipPixels_ whenever
// hasClip_ is set.
void Renderer::ApplyClip(const std::optional<Rect>& clip) {
    if (clip == currentClip_ && clipSet_ == clip.has_value()) return;
    currentClip_ = clip;
    clipSet_ = clip.has_value();
    hasClip_ = clip.has_value();
    if (!clip) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    SDL_Rect px = PixelRect(canvasToPixel_, *clip);
    // A clip that rounds to no pixels becomes an empty rect, so negative sizes are not passed on.
    if (px.w <= 0 || px.h <= 0) px = {0, 0, 0, 0};
    clipPixels_ = px;
    SDL_RenderSetClipRect(sdl_, &px);
}

// Draws an object and then its children, so children cover their parent and later siblings cover
// earlier ones. The clip is passed by value: a mask narrows it for this object and its descendants
// without touching its siblings.
void Renderer::DrawObject(const engine::GameObject* o, float parentAlpha, std::optional<Rect> clip) {
    if (!o->activeSelf()) return;
    float alpha = parentAlpha;
    const engine::RectTransform* rt = o->rectTransform();
    // Groups and masks are gathered in a pass of their own, so they apply to graphics that come
    // before them in the component list as well.
    for (int i = 0; i < o->componentCount(); ++i) {
        engine::Component* c = o->GetComponentAt(i);
        if (c->IsDestroyed() || !c->enabled()) continue;
        if (auto* g = dynamic_cast<engine::CanvasGroup*>(c)) {
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25. A group that ignores its parents
            // starts again from its own alpha.
            alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        } else if (dynamic_cast<engine::RectMask2D*>(c)) {
            Rect bounds = rt->CanvasBounds();
            clip = clip ? Rect::Intersect(*clip, bounds) : bounds;
        }
    }
    if (clip && (clip->width <= 0 || clip->height <= 0)) return;  // fully masked away

    // Only the object's own graphics are skipped at zero alpha. The children are still visited,
    // because a group below may ignore its parents and be visible.
    if (alpha > 0) {
        for (int i = 0; i < o->componentCount(); ++i) {
            engine::Component* c = o->GetComponentAt(i);
            if (c->IsDestroyed() || !c->enabled()) continue;
            if (auto* img = dynamic_cast<const engine::Image*>(c)) {
                ApplyClip(clip);
                DrawImage(*img, *rt, alpha);
            } else if (auto* label = dynamic_cast<const engine::Label*>(c)) {
                ApplyClip(clip);
                DrawLabel(*label, *rt, alpha);
            } else if (auto* particles = dynamic_cast<const engine::UiParticles*>(c)) {
                ApplyClip(clip);
                DrawParticles(*particles, *rt, alpha);
            }
        }
    }
    for (int i = 0; i < o->childCount(); ++i) DrawObject(o->GetChild(i), alpha, clip);
}

std::optional<std::filesystem::path> Renderer::SpriteFile(const std::string& sprite) {
    // Misses are remembered as well as hits, so a sprite that is not there costs one disk check,
    // and one that appears later is not noticed.
    auto it = spriteFiles_.find(sprite);
    if (it != spriteFiles_.end()) return it->second;
    std::optional<std::filesystem::path> found;
    std::filesystem::path p = spritesDir_ / sprite;
    std::error_code ec;
    // Empty names, names containing two dots in a row and names starting with a slash or backslash
    // count as not found, without a look at the disk.
    bool escapes =
        sprite.find("..") != std::string::npos || sprite.empty() || sprite[0] == '/' || sprite[0] == '\\';
    if (!escapes && std::filesystem::is_regular_file(p, ec))
        found = p;
    else
        LogOnce("Sprite not found: " + sprite);
    spriteFiles_.emplace(sprite, found);
    return found;
}

// Tells whether a picture may be drawn without its rotation. A file is judged once from a 48 x 48
// raster and the verdict kept by name. Among the shapes only the circle qualifies.
bool Renderer::LooksTheSameTurned(const std::string& sprite) {
    ShapeKind kind = ShapeOf(sprite);
    if (kind == ShapeKind::Circle) return true;
    if (kind != ShapeKind::None) return false;
    auto it = roundSprites_.find(sprite);
    if (it != roundSprites_.end()) return it->second;
    bool round = false;
    if (auto file = SpriteFile(sprite)) {
        SDL_Surface* s = RasterizeSprite(*file, 48, 48);
        round = platform::LooksTheSameTurned(s);
        if (s) SDL_FreeSurface(s);
    }
    roundSprites_.emplace(sprite, round);
    return round;
}

std::optional<SpriteSize> Renderer::NaturalSize(const std::filesystem::path& file) {
    // An unreadable size is kept as an empty value, so the file is not opened again each frame.
    auto it = naturalSizes_.find(file.string());
    if (it != naturalSizes_.end()) return it->second;
    std::optional<SpriteSize> size = ReadSpriteSize(file);
    naturalSizes_.emplace(file.string(), size);
    return size;
}

// Makes a new raster of a sprite or shape, white for shapes so that a tint can colour it. The
// result is null when the file is missing or cannot be read; callers must expect that.
SDL_Surface* Renderer::SourceSurface(const std::string& sprite, int w, int h, float radius) {
    ShapeKind kind = ShapeOf(sprite);
    if (kind == ShapeKind::Rounded || kind == ShapeKind::Capsule || kind == ShapeKind::Circle ||
        kind == ShapeKind::Unknown) {
        // Only the rounded shape uses the given radius. Capsule and circle take half the shorter
        // side, so a 100 x 40 capsule gets 20, and an unknown shape gets square corners.
        ShapeOutline shape{w, h, kind == ShapeKind::Rounded ? radius : std::min(w, h) * 0.5f, 0};
        if (kind == ShapeKind::Unknown) shape.radius = 0;
        return RasterizeShape(shape);
    }
    auto file = SpriteFile(sprite);
    if (!file) return nullptr;
    SDL_Surface* s = RasterizeSprite(*file, w, h);
    if (!s) LogOnce("Cannot read sprite " + file->string() + ": " + SDL_GetError());
    return s;
}

namespace {
// Raster sizes an animation shares: 8 steps an octave, rounded up (small sizes are kept exact).
int CoarseSize(int n) {
    if (n <= 24) return n;
    int step = 1;
    while ((n >> 4) >= step) step <<= 1;  // n / 16 .. n / 8
    // Rounds up to a multiple of the step. For 100 the step is 8 and the result 104; for 1000 the
    // step is 64 and the result 1024. Nearby sizes thus share a raster.
    return (n + step - 1) / step * step;
}
}  // namespace

// Counts the frames since the object's drawn size last changed, or returns the largest integer
// when no change is on record. The caller's number keeps apart the two kinds of drawing: images
// pass twice the object id, labels twice the id plus one.
int64_t Renderer::FramesSinceResized(uint64_t drawn, int w, int h) {
    DrawnSize& d = drawnSizes_[drawn];
    // Only the first call for a number in a frame updates the record, so a repeated call cannot
    // pass for a resize.
    if (d.frame != frame_) {
        if (!(d.frame > 0 && d.frame >= frame_ - 1))
            d.changed = 0;  // not drawn last frame: it starts afresh
        else if (d.width != w || d.height != h)
            d.changed = frame_;
        d.width = w;
        d.height = h;
        d.frame = frame_;
    }
    // A size that changed in frame 100 gives 3 in frame 103. Callers compare the result with
    // kResizeFrames and then kSettleFrames.
    return d.changed > 0 ? frame_ - d.changed : std::numeric_limits<int64_t>::max();
}

// Asks for a share of this frame's raster allowance of 1,048,576 pixels and books it when granted.
// Two 800 x 600 rasters fit and a third is refused. The first request is granted whatever its
// size, or a very large picture would never get its exact raster.
bool Renderer::MayRasterize(int w, int h) {
    const int64_t pixels = int64_t(w) * h;
    if (upgradePixels_ > 0 && upgradePixels_ + pixels > kUpgradePixels) return false;
    upgradePixels_ += pixels;
    return true;
}

// Finds the best cached raster of the same picture or text for a wanted size and writes its key to
// the caller. Null means that none is close enough. Text has a single size, so it passes a height
// of 1 for both.
TextureCache::Entry* Renderer::NearRaster(TextureCache& cache, const std::string& family, int w, int h,
                                          std::string& key, int* gotWidth, int* gotHeight) {
    auto it = rasterSizes_.find(family);
    if (it == rasterSizes_.end()) return nullptr;
    auto& sizes = it->second;
    const RasterSize* best = nullptr;
    float bestScore = 0;
    for (size_t i = 0; i < sizes.size();) {
        if (!cache.Peek(sizes[i].key)) {  // evicted
            // The last entry moves into the gap and the index stays put, so the moved entry is
            // examined next. Order in the list has no meaning.
            sizes[i] = std::move(sizes.back());
            sizes.pop_back();
            continue;
        }
        float rw = float(sizes[i].width) / float(w), rh = float(sizes[i].height) / float(h);
        // Shrinking a raster looks better than stretching one: up to twice the size, or a little less.
        if (rw >= 0.85f && rw <= 2.0f && rh >= 0.85f && rh <= 2.0f) {
            // The score adds the logarithms of both ratios, so half and double count alike, plus
            // 0.5 for a raster that must be stretched. For a wanted 100 x 100, one of 130 x 130
            // scores about 0.52 and beats one of 90 x 90 at about 0.71.
            float score =
                std::fabs(std::log(rw)) + std::fabs(std::log(rh)) + (rw < 1 || rh < 1 ? 0.5f : 0.0f);
            if (!best || score < bestScore) {
                best = &sizes[i];
                bestScore = score;
            }
        }
        ++i;
    }
    if (!best) return nullptr;
    key = best->key;
    if (gotWidth) *gotWidth = best->width;
    if (gotHeight) *gotHeight = best->height;
    return cache.Find(key);
}

// Lists a raster under its family so that NearRaster can find it. A raster made again after
// eviction has the same key, and the check keeps it from being listed twice.
void Renderer::RememberRaster(const std::string& family, int w, int h, const std::string& key) {
    auto& sizes = rasterSizes_[family];
    for (const RasterSize& s : sizes)
        if (s.key == key) return;
    sizes.push_back({w, h, key});
}

// Gets the raster for a size, tinted. An exact one in the cache wins at once. While the size is
// changing (nearSize) a close raster or a new coarse one serves; while it settles, an exact one is
// made only within the frame's allowance; otherwise it is made straight away.
Renderer::Paint Renderer::SourceTexture(const std::string& sprite, int w, int h, float radius, Color tint,
                                        bool nearSize, bool settling) {
    if (w <= 0 || h <= 0) return {};
    const bool rounded = ShapeOf(sprite) == ShapeKind::Rounded;
    auto keyOf = [&](int kw, int kh, float kr) {
        std::string k = sprite + '|' + std::to_string(kw) + 'x' + std::to_string(kh);
        // The radius matters to rounded shapes only, so other sprites share rasters across radii.
        // It is kept in quarter pixels: 10 gives r40.
        if (rounded) k += 'r' + std::to_string(std::lround(kr * 4));
        return k;
    };
    std::string key = keyOf(w, h, radius);
    TextureCache::Entry* e = textures_->Find(key);
    if (!e && nearSize) {
        std::string nearKey;
        if (TextureCache::Entry* n = NearRaster(*textures_, sprite, w, h, nearKey))
            return Tinted(textures_.get(), nearKey, n, tint);
        // One raster at a coarse size, for the frames of the animation to come.
        int cw = CoarseSize(w), ch = CoarseSize(h);
        // The radius grows with the raster by the smaller of the two ratios. A 100 x 40 shape is
        // rasterised at 104 x 40, and since the height did not change the radius stays as it is.
        float cr = radius * std::min(float(cw) / w, float(ch) / h);
        key = keyOf(cw, ch, cr);
        e = textures_->Find(key);
        if (!e) e = textures_->Insert(key, SourceSurface(sprite, cw, ch, cr), !modulate_);
        if (!e->failed) RememberRaster(sprite, cw, ch, key);
        return Tinted(textures_.get(), key, e, tint);
    }
    // When the allowance is spent a nearby raster stands in and a later frame tries again. With
    // none near enough the exact one is made all the same, since the picture would otherwise be
    // absent.
    if (!e && settling && !MayRasterize(w, h)) {
        std::string nearKey;
        if (TextureCache::Entry* n = NearRaster(*textures_, sprite, w, h, nearKey))
            return Tinted(textures_.get(), nearKey, n, tint);
    }
    if (!e) {
        e = textures_->Insert(key, SourceSurface(sprite, w, h, radius), !modulate_);
        if (!e->failed) RememberRaster(sprite, w, h, key);
    }
    return Tinted(textures_.get(), key, e, tint);
}

// Decides where the tint is applied. Usually it travels in the Paint beside the untinted entry;
// for an unmodulated SDL target it is baked into a copy, and the Paint that comes back is white so
// that the tint is not applied twice. A failed raster gives an empty Paint, which callers skip.
Renderer::Paint Renderer::Tinted(TextureCache* cache, const std::string& key, TextureCache::Entry* e,
                                 Color tint) {
    if (!e || e->failed) return {};
    SDL_Color c = ToSdl(tint);
    bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    // Software targets blend the tint in as they copy; accelerated renderers modulate.
    if (direct_ || modulate_ || plain || !e->surface) return {cache, e, c};
    // A software renderer in a window: its modulated blits are several times slower than plain ones,
    // so tinted copies are made once and kept (within their own budget).
    char hex[10];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    std::string tintedKey = key + hex;
    TextureCache::Entry* v = tinted_->Find(tintedKey);
    if (!v) v = tinted_->Insert(tintedKey, TintCopy(e->surface, c), false);
    if (v->failed) return {};
    return {tinted_.get(), v, SDL_Color{255, 255, 255, 255}};
}

// Gives the SDL texture for a Paint with its tint in place, either as modulation or as a tinted
// copy. Modulation is state of the texture and outlasts the draw, so it is set on each use.
SDL_Texture* Renderer::TextureFor(const Paint& p) {
    if (!p) return nullptr;
    bool plain = p.tint.r == 255 && p.tint.g == 255 && p.tint.b == 255 && p.tint.a == 255;
    if (direct_ && !plain && p.entry->surface) {
        // What a software target cannot copy itself (turned, stretched): SDL's software renderer does
        // not modulate every kind of copy, so these come from a tinted copy.
        char hex[10];
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", p.tint.r, p.tint.g, p.tint.b, p.tint.a);
        std::string tintedKey = TextureCache::KeyOf(*p.entry) + hex;
        TextureCache::Entry* v = tinted_->Find(tintedKey);
        if (!v) v = tinted_->Insert(tintedKey, TintCopy(p.entry->surface, p.tint), false);
        SDL_Texture* t = tinted_->TextureOf(v);
        if (t) {
            // The copy already holds the colour, so the modulation must be neutral.
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
        }
        return t;
    }
    SDL_Texture* t = p.cache->TextureOf(p.entry);
    if (!t) return nullptr;
    SDL_SetTextureColorMod(t, p.tint.r, p.tint.g, p.tint.b);
    SDL_SetTextureAlphaMod(t, p.tint.a);
    return t;
}

namespace {
// Source pixels of the local rect's points, for a source rect laid over it (y down in the source).
Affine2D LocalToSource(const Rect& local, const SDL_Rect& s) {
    // Scales the local rect to the source rect and flips y. With a local rect from x = -50, 100
    // wide, over 200 source pixels, kx is 2 and local x = 0 reads source x = 100; local yMax reads
    // the first row.
    float kx = s.w / local.width, ky = s.h / local.height;
    return {kx, 0, 0, -ky, s.x - local.xMin() * kx, s.y + local.yMax() * ky};
}

SourceMap PixelToSource(const Affine2D& localToPixel, const Rect& local, const SDL_Rect& s) {
    // Goes from pixel back to local point and then on to the source. The drawing code visits
    // target pixels and asks where each comes from, hence the inverse.
    Affine2D t = LocalToSource(local, s) * localToPixel.Inverse();
    return {t.a, t.b, t.c, t.d, t.tx, t.ty};
}
}  // namespace

// Draws a Paint, or the part of it in src, over a local rect. With a direct target and a surface
// at hand the pixels are blended here: through a polygon when turned, row by row at equal size,
// scaled otherwise. Everything else goes through SDL.
void Renderer::Blit(const Paint& p, const SDL_Rect* src, const Affine2D& m, const Rect& local) {
    if (!p) return;
    const TextureCache::Entry* e = p.entry;
    if (direct_ && e->surface && !AxisAligned(m)) {
        // Turned, mirrored or sheared: straight onto the target, sampled through the inverse transform.
        SDL_Rect s = src ? *src : SDL_Rect{0, 0, e->width, e->height};
        float xs[4], ys[4];
        Vector2 corners[4] = {
            local.min(), {local.xMax(), local.yMin()}, local.max(), {local.xMin(), local.yMax()}};
        for (int i = 0; i < 4; ++i) {
            Vector2 q = m.Apply(corners[i]);
            xs[i] = q.x;
            ys[i] = q.y;
        }
        SurfaceBlendPolygon(direct_, e->surface, s, xs, ys, 4, PixelToSource(m, local, s),
                            hasClip_ ? &clipPixels_ : nullptr, p.Argb());
        return;
    }
    if (direct_ && e->surface && AxisAligned(m)) {
        SDL_Rect d = PixelRect(m, local);
        SDL_Rect s = src ? *src : SDL_Rect{0, 0, e->width, e->height};
        // At equal size no sampling is needed, and the spans stored with the raster can be used.
        // They describe the unscaled raster, so the scaled call does not get them.
        if (d.w == s.w && d.h == s.h) {
            SurfaceBlend(direct_, e->surface, s, d.x, d.y, hasClip_ ? &clipPixels_ : nullptr, e->spans.data(),
                         p.Argb());
            return;
        }
        if (d.w > 0 && d.h > 0) {
            // Stretched: a raster of a nearby size (an animation's), the middle of a sliced picture.
            SurfaceBlendScaled(direct_, e->surface, s, d, hasClip_ ? &clipPixels_ : nullptr, p.Argb());
        }
        return;
    }
    SDL_Texture* t = TextureFor(p);
    if (!t) return;
    BlitLocal(sdl_, t, src, m, local);
    // Without the flush a later direct blend could reach the surface before this copy does.
    SDL_RenderFlush(sdl_);
}

// Fills a local rect with one colour. Turned rects go through SDL geometry even with a direct
// target, so they need the flush that direct fills do without.
void Renderer::Fill(const Affine2D& m, const Rect& local, Color c) {
    if (direct_ && AxisAligned(m)) {
        SDL_Color col = ToSdl(c);
        SurfaceFill(direct_, PixelRect(m, local), hasClip_ ? &clipPixels_ : nullptr,
                    uint32_t(col.a) << 24 | uint32_t(col.r) << 16 | uint32_t(col.g) << 8 | col.b);
        return;
    }
    FillLocal(sdl_, m, local, c);
    SDL_RenderFlush(sdl_);
}

// Draws one image in the way its type, sprite and transform call for, then its shine. Early
// returns leave out the shine too, so radial fills and fills that come to nothing never get one.
void Renderer::DrawImage(const engine::Image& img, const engine::RectTransform& rt, float alpha) {
    Color color = img.color();
    color.a *= alpha;
    // Below half a step of 255 the alpha byte rounds to zero and nothing would show.
    if (color.a <= 0.5f / 255.0f) return;
    Rect r = rt.rect();
    // Written as a negated comparison so that a size that is not a number is turned away as well.
    if (!(r.width > 0) || !(r.height > 0)) return;
    Affine2D m = canvasToPixel_ * rt.LocalToCanvas();
    ++stats_.images;

    const std::string& sprite = img.sprite;
    ShapeKind shape = ShapeOf(sprite);
    if (shape == ShapeKind::Unknown) LogOnce("Unknown shape sprite: " + sprite);
    bool solid = sprite.empty();
    bool isFile = !solid && shape == ShapeKind::None;

    Vector2 ux = m.ApplyVector({1, 0}), uy = m.ApplyVector({0, 1});
    float sx = ux.Magnitude(), sy = uy.Magnitude();

    if (isFile && img.preserveAspect) {
        auto file = SpriteFile(sprite);
        if (!file) return;
        float aspect = 1;
        // A size given on the image goes before the one read from the file.
        if (img.spriteWidth > 0 && img.spriteHeight > 0) {
            aspect = img.spriteWidth / img.spriteHeight;
        } else if (auto size = NaturalSize(*file); size && size->height > 0) {
            aspect = float(size->width) / size->height;
        }
        // The picture is fitted inside the rect and centred: a square one in a 200 x 100 rect
        // becomes 100 wide and moves 50 to the right.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }

    // A picture that looks the same at every angle (a circle, a round glow) is drawn unturned: turned
    // copies cost many times straight ones.
    if (!AxisAligned(m) && img.type == engine::ImageType::Simple && !solid &&
        std::fabs(r.width * sx - r.height * sy) < 0.5f &&
        std::fabs(Vector2::Dot(ux, uy)) <= 1e-3f * sx * sy && LooksTheSameTurned(sprite)) {
        // The new transform keeps the scales and sends the rect's centre to the same pixel, but
        // drops the turn. The axes are reset with it, since later code takes its measurements from
        // them.
        Vector2 centre = m.Apply(r.center()), local = r.center();
        m = {sx, 0, 0, -sy, centre.x - sx * local.x, centre.y + sy * local.y};
        ux = {sx, 0};
        uy = {0, -sy};
    }

    // Texture size of the whole rect: the exact destination pixels when axis-aligned.
    bool aligned = AxisAligned(m);
    int texW, texH;
    if (aligned) {
        SDL_Rect d = PixelRect(m, r);
        texW = d.w;
        texH = d.h;
    } else {
        texW = static_cast<int>(std::lround(r.width * sx));
        texH = static_cast<int>(std::lround(r.height * sy));
    }
    if (texW <= 0 || texH <= 0) return;
    // With unequal scales the smaller one sets the radius.
    float radiusPx = img.cornerRadius * std::min(sx, sy);

    // Radial fill: a fan of triangles over the texture (or the colour).
    if (img.type == engine::ImageType::Filled && img.fillMethod == engine::FillMethod::Radial360) {
        float amount = img.fillAmount();
        if (amount <= 0) return;
        // A fan growing or shrinking (a wheel zooming) is drawn from a raster of a nearby size.
        const int64_t since = solid ? std::numeric_limits<int64_t>::max()
                                    : FramesSinceResized(img.gameObject()->id() << 1, texW, texH);
        Paint paint = solid ? Paint{}
                            : SourceTexture(sprite, texW, texH, radiusPx, Color::White(),
                                            since <= kResizeFrames, since <= kSettleFrames);
        if (!solid && !paint) return;
        // Angles run anticlockwise from the right with y up, so origins 0 to 3 start at the
        // bottom, right, top and left. Origins outside that range are clamped before the lookup.
        static const float kStart[4] = {-90, 0, 90, 180};
        float start = kStart[std::clamp(img.fillOrigin, 0, 3)] * engine::kDeg2Rad;
        float sweep = amount * 2 * engine::kPi * (img.fillClockwise ? -1.0f : 1.0f);
        // One step for each two degrees, and at least two: a quarter turn takes about 45.
        int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (engine::kPi / 90))));
        SDL_Color col = ToSdl(color);
        if (direct_ && (solid || paint.entry->surface)) {
            // Straight onto the target: the fan in pieces of at most half a turn, each convex.
            SDL_Rect s =
                solid ? SDL_Rect{0, 0, texW, texH} : SDL_Rect{0, 0, paint.entry->width, paint.entry->height};
            SourceMap toSource = PixelToSource(m, r, s);
            uint32_t tint = uint32_t(col.a) << 24 | uint32_t(col.r) << 16 | uint32_t(col.g) << 8 | col.b;
            std::vector<float> xs, ys;
            Vector2 c = m.Apply(r.center());
            // A circle's inside is opaque white: two pixels in from its edge, whatever the sampling.
            OpaqueDisc disc{c.x, c.y, std::min(r.width * sx, r.height * sy) * 0.5f - 2.0f};
            const bool round = !solid && shape == ShapeKind::Circle &&
                               std::fabs(r.width * sx - r.height * sy) < 0.5f &&
                               std::fabs(Vector2::Dot(ux, uy)) <= 1e-3f * sx * sy;
            for (int from = 0; from < steps; from += 90) {
                int to = std::min(steps, from + 90);
                xs.assign(1, c.x);
                ys.assign(1, c.y);
                // Both ends are included, so a piece starts on the rim point where the one before
                // it stopped and no wedge is left out.
                for (int i = from; i <= to; ++i) {
                    Vector2 q = m.Apply(RayToRect(r, start + sweep * i / steps));
                    xs.push_back(q.x);
                    ys.push_back(q.y);
                }
                SurfaceBlendPolygon(direct_, solid ? nullptr : paint.entry->surface, s, xs.data(), ys.data(),
                                    static_cast<int>(xs.size()), toSource, hasClip_ ? &clipPixels_ : nullptr,
                                    tint, false, round ? &disc : nullptr);
            }
            return;
        }
        // SDL draws the same fan as triangles. Here the colour travels in the vertices, which is
        // why the paint was requested in white.
        SDL_Texture* tex = paint ? TextureFor(paint) : nullptr;
        if (!solid && !tex) return;
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        auto vertex = [&](Vector2 local) {
            Vector2 p = m.Apply(local);
            float u = (local.x - r.x) / r.width, vv = 1 - (local.y - r.y) / r.height;
            v.push_back({{p.x, p.y}, col, {u, vv}});
        };
        vertex(r.center());
        for (int i = 0; i <= steps; ++i) vertex(RayToRect(r, start + sweep * i / steps));
        for (int i = 1; i <= steps; ++i) {
            // Vertex 0 is the centre and 1 to steps + 1 are rim points, so each triangle joins the
            // centre to two neighbours on the rim.
            idx.push_back(0);
            idx.push_back(i);
            idx.push_back(i + 1);
        }
        SDL_RenderGeometry(sdl_, tex, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
        SDL_RenderFlush(sdl_);
        return;
    }

    // Horizontal / vertical fill: the part of the rect (and of the texture) up to fillAmount.
    int sx0 = 0, sx1 = texW, sy0 = 0, sy1 = texH;  // texture pixels, y down
    if (img.type == engine::ImageType::Filled) {
        float amount = img.fillAmount();
        if (amount <= 0) return;
        if (img.fillMethod == engine::FillMethod::Horizontal) {
            // The fill ends on a whole pixel of the texture. At a width of 200 and an amount of
            // 0.25, origin 1 keeps pixels 150 to 200 and any other origin keeps 0 to 50.
            int w = static_cast<int>(std::lround(texW * amount));
            if (img.fillOrigin == 1)
                sx0 = texW - w;
            else
                sx1 = w;
        } else {
            int h = static_cast<int>(std::lround(texH * amount));
            if (img.fillOrigin == 1)
                sy1 = h;
            else
                sy0 = texH - h;  // origin 0 fills from the bottom
        }
        // A small amount can round to no pixels at all.
        if (sx1 <= sx0 || sy1 <= sy0) return;
    }
    bool partial = sx0 != 0 || sy0 != 0 || sx1 != texW || sy1 != texH;
    // Turns the kept pixels back into a local rect, with y flipped. When the bottom 30 of 100 rows
    // are kept, the result starts at r.y and is 0.3 of the height.
    Rect sub{r.x + r.width * sx0 / texW, r.y + r.height * (texH - sy1) / texH, r.width * (sx1 - sx0) / texW,
             r.height * (sy1 - sy0) / texH};
    SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};

    if (solid) {
        Fill(m, sub, color);
    } else if (isFile && img.type == engine::ImageType::Sliced &&
               (img.sliceLeft > 0 || img.sliceRight > 0 || img.sliceTop > 0 || img.sliceBottom > 0)) {
        auto file = SpriteFile(sprite);
        if (!file) return;
        float natW = img.spriteWidth, natH = img.spriteHeight;
        if (natW <= 0 || natH <= 0) {
            auto size = NaturalSize(*file);
            if (!size) return;
            natW = static_cast<float>(size->width);
            natH = static_cast<float>(size->height);
        }
        // A sliced picture is rasterised at its natural size times the screen scale, not at the
        // size of the rect, so its borders keep their proportions while only the middle parts
        // stretch.
        int srcW = std::max(1, static_cast<int>(std::lround(natW * sx)));
        int srcH = std::max(1, static_cast<int>(std::lround(natH * sy)));
        Paint tex = SourceTexture(sprite, srcW, srcH, 0, color);
        if (!tex) return;
        float L = img.sliceLeft, R = img.sliceRight, B = img.sliceBottom, T = img.sliceTop;
        // Borders too wide for the rect shrink together: 60 and 60 in a width of 90 become 45 and
        // 45, so that left and right meet and do not cross.
        if (L + R > r.width) {
            float k = r.width / (L + R);
            L *= k;
            R *= k;
        }
        if (B + T > r.height) {
            float k = r.height / (B + T);
            B *= k;
            T *= k;
        }
        // Source borders come from the unshrunk values, so a squeezed border still shows the whole
        // corner of the picture. The second clamp keeps the two borders from overlapping in the
        // source.
        int sL = std::clamp(int(std::lround(img.sliceLeft * sx)), 0, srcW),
            sR = std::clamp(int(std::lround(img.sliceRight * sx)), 0, srcW - sL);
        int sT = std::clamp(int(std::lround(img.sliceTop * sy)), 0, srcH),
            sB = std::clamp(int(std::lround(img.sliceBottom * sy)), 0, srcH - sT);
        float xs[4] = {r.xMin(), r.xMin() + L, r.xMax() - R, r.xMax()};
        float ys[4] = {r.yMax(), r.yMax() - T, r.yMin() + B, r.yMin()};  // top to bottom
        int us[4] = {0, sL, srcW - sR, srcW};
        int vs[4] = {0, sT, srcH - sB, srcH};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                // A part without any extent on the target or in the source is skipped, as with a
                // border of zero.
                if (xs[col + 1] - xs[col] <= 0 || ys[row] - ys[row + 1] <= 0) continue;
                if (us[col + 1] - us[col] <= 0 || vs[row + 1] - vs[row] <= 0) continue;
                SDL_Rect s{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
                Rect d{xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]};
                Blit(tex, &s, m, d);
            }
    } else if (shape != ShapeKind::None && !aligned && !partial) {
        // A turned shape: rasterise it turned, so its edges stay anti-aliased, and copy it 1:1.
        Placement p = Place(m, r);
        if (p.sheared) {
            Blit(SourceTexture(sprite, texW, texH, radiusPx, color), nullptr, m, r);
        } else {
            float angle = NormalizeShapeAngle(p.angle);
            float radius = shape == ShapeKind::Rounded ? radiusPx : std::min(texW, texH) * 0.5f;
            if (shape == ShapeKind::Unknown) radius = 0;
            if (direct_) {
                // Straight onto the target: a shape that turns every frame (a spinning light) would
                // otherwise be rasterised, tinted and uploaded anew every frame.
                ShapeOutline turned{texW, texH, radius, angle};
                int bw = 0, bh = 0;
                ShapeBox(turned, bw, bh);
                SDL_Color c = ToSdl(color);
                // The box around the turned shape is larger than the shape, so it is placed by its
                // centre and rounded to whole pixels.
                BlendShape(direct_, turned, static_cast<int>(std::lround(p.center.x - bw * 0.5f)),
                           static_cast<int>(std::lround(p.center.y - bh * 0.5f)),
                           uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b,
                           hasClip_ ? &clipPixels_ : nullptr);
            } else {
                // The shape upright, with a clear border of two pixels, turned as it is copied: a raster
                // for every angle would cost a texture a frame for a shape that keeps turning.
                constexpr int kBorder = 2;
                // The key leaves out the shape's name, since size and radius fix the outline: a
                // capsule and a rounded rect that agree in both share one raster.
                std::string key = "upright|" + std::to_string(texW) + 'x' + std::to_string(texH) + 'r' +
                                  std::to_string(std::lround(radius * 4));
                TextureCache::Entry* e = textures_->Find(key);
                if (!e) {
                    SDL_Surface* shapeSurface = RasterizeShape({texW, texH, radius, 0});
                    SDL_Surface* padded = shapeSurface ? SDL_CreateRGBSurfaceWithFormat(
                                                             0, texW + 2 * kBorder, texH + 2 * kBorder, 32,
                                                             SDL_PIXELFORMAT_ARGB8888)
                                                       : nullptr;
                    if (padded) {
                        // The border is transparent but white. Sampling between the edge and the
                        // border then changes only the alpha, where a black border would darken
                        // the rim.
                        SDL_FillRect(padded, nullptr, 0x00FFFFFFu);
                        // Alpha must be copied as it is; blending would mix the shape with the
                        // clear background.
                        SDL_SetSurfaceBlendMode(shapeSurface, SDL_BLENDMODE_NONE);
                        SDL_Rect at{kBorder, kBorder, texW, texH};
                        SDL_BlitSurface(shapeSurface, nullptr, padded, &at);
                    }
                    if (shapeSurface) SDL_FreeSurface(shapeSurface);
                    e = textures_->Insert(key, padded, !modulate_);
                }
                if (SDL_Texture* tex = TextureFor(Tinted(textures_.get(), key, e, color))) {
                    // The two border pixels in local units, by which the rect grows on each side
                    // so that the shape itself keeps its size. With 100 pixels across 50 units the
                    // border is 1 unit.
                    float bx = kBorder * r.width / texW, by = kBorder * r.height / texH;
                    BlitLocal(sdl_, tex, nullptr, m,
                              Rect{r.x - bx, r.y - by, r.width + 2 * bx, r.height + 2 * by});
                    SDL_RenderFlush(sdl_);
                }
            }
        }
    } else {
        // Partly filled pictures always use the exact raster, because the source rect is counted
        // in pixels of exactly that size.
        const int64_t since = FramesSinceResized(img.gameObject()->id() << 1, texW, texH);
        Paint tex = SourceTexture(sprite, texW, texH, radiusPx, color, since <= kResizeFrames && !partial,
                                  since <= kSettleFrames && !partial);
        if (!tex) return;
        // Alpha that rounds to 255 counts as opaque; below that, the plain fills of
        // DrawOpaqueShape would hide what lies behind.
        if (shape != ShapeKind::None && aligned && !partial && color.a >= 1.0f - 0.5f / 255.0f) {
            DrawOpaqueShape(tex, m, r, texW, texH,
                            shape == ShapeKind::Rounded ? radiusPx : std::min(texW, texH) * 0.5f, color);
        } else {
            Blit(tex, partial ? &src : nullptr, m, sub);
        }
    }

    auto shine = img.materialFloats().find(kShine);
    if (shine != img.materialFloats().end() && shine->second > 0 && shine->second < 1) {
        // Images with the same sprite, size and radius share a shine target.
        std::string key = sprite + '|' + std::to_string(texW) + 'x' + std::to_string(texH) + 'r' +
                          std::to_string(std::lround(radiusPx * 4));
        DrawShine(img, key, m, r, shine->second, alpha);
    }
}

void Renderer::DrawOpaqueShape(const Paint& tex, const Affine2D& m, const Rect& r, int w, int h, float radius,
                               Color color) {
    // The inside of an opaque rounded shape is plain colour: fill it, and copy only the four
    // anti-aliased corners from the texture.
    SDL_Rect d = PixelRect(m, r);
    // The corner square is one pixel larger than the radius to take in the soft edge, and at most
    // half of each side so that corners do not overlap. Radius 12 in a 200 x 100 shape gives 13.
    int k = std::min({static_cast<int>(std::ceil(radius)) + 1, w / 2, h / 2});
    // Corners are cut out pixel for pixel, so a raster of a nearby size cannot be used this way
    // and is drawn whole.
    if (k <= 0 || d.w != w || d.h != h || tex.entry->width != w || tex.entry->height != h) {
        Blit(tex, nullptr, m, r);
        return;
    }
    SDL_Color c = ToSdl(color);
    // A full-height middle column and two side strips between the corners. With k = 13 in 200 x
    // 100 they measure 174 x 100 and twice 13 x 74. For an even-sided circle they are all empty
    // and the four corners make up the whole shape.
    SDL_Rect fills[3] = {
        {d.x + k, d.y, w - 2 * k, h}, {d.x, d.y + k, k, h - 2 * k}, {d.x + w - k, d.y + k, k, h - 2 * k}};
    SDL_Rect corners[4] = {{0, 0, k, k}, {w - k, 0, k, k}, {0, h - k, k, k}, {w - k, h - k, k, k}};
    if (direct_ && tex.entry->surface) {
        uint32_t argb = 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
        const SDL_Rect* clip = hasClip_ ? &clipPixels_ : nullptr;
        for (const SDL_Rect& f : fills)
            if (f.w > 0 && f.h > 0) SurfaceFill(direct_, f, clip, argb);
        for (const SDL_Rect& s : corners)
            SurfaceBlend(direct_, tex.entry->surface, s, d.x + s.x, d.y + s.y, clip, tex.entry->spans.data(),
                         tex.Argb());
        return;
    }
    SDL_Texture* t = TextureFor(tex);
    if (!t) return;
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, 255);
    for (const SDL_Rect& f : fills)
        if (f.w > 0 && f.h > 0) SDL_RenderFillRect(sdl_, &f);
    for (const SDL_Rect& s : corners) {
        SDL_Rect dst{d.x + s.x, d.y + s.y, k, k};
        SDL_RenderCopy(sdl_, t, &s, &dst);
    }
    SDL_RenderFlush(sdl_);
}

// Writes a band of light into a streaming texture on the CPU and adds it over the image. The
// pixels are rewritten at each draw; only the texture and the mask are kept from frame to frame.
void Renderer::DrawShine(const engine::Image& img, const std::string& key, const Affine2D& m, Rect r,
                         float location, float alpha) {
    Vector2 ux = m.ApplyVector({1, 0}), uy = m.ApplyVector({0, 1});
    int w, h;
    if (AxisAligned(m)) {
        SDL_Rect d = PixelRect(m, r);
        w = d.w;
        h = d.h;
    } else {
        w = static_cast<int>(std::lround(r.width * ux.Magnitude()));
        h = static_cast<int>(std::lround(r.height * uy.Magnitude()));
    }
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return;
    ShineTarget& target = shine_[key];
    target.lastUsed = frame_;
    if (!target.texture) {
        target.texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!target.texture) return;
        // Additive blending only brightens, so pixels with zero alpha leave the image as it is.
        SDL_SetTextureBlendMode(target.texture, SDL_BLENDMODE_ADD);
        if (!img.sprite.empty()) {
            float radius = img.cornerRadius * std::min(ux.Magnitude(), uy.Magnitude());
            // The mask is the sprite's own raster, whose alpha keeps the light inside its outline.
            // Images without a sprite need none.
            target.mask = SourceSurface(img.sprite, w, h, radius);
        }
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(target.texture, nullptr, &pixels, &pitch) != 0) return;
    // A soft diagonal band; location 0..1 carries it from beyond the left edge to beyond the right.
    const float slant = 0.35f;
    const float span = w + h * slant;
    const float halfWidth = std::max(8.0f, 0.12f * span);
    // For 200 x 100 the span is 235 and the half width 28.2. The centre runs from -28.2 to 263.2
    // and stands at 117.5 when location is 0.5.
    const float centre = -halfWidth + location * (span + 2 * halfWidth);
    const float strength = 0.55f * std::clamp(alpha * img.color().a, 0.0f, 1.0f);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
        const uint32_t* maskRow =
            target.mask ? reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(target.mask->pixels) +
                                                            y * target.mask->pitch)
                        : nullptr;
        float offset = (h - y) * slant;
        for (int x = 0; x < w; ++x) {
            float d = std::fabs(x + offset - centre) / halfWidth;
            // The light falls off with the square of the distance: full in the centre, a quarter
            // halfway out and none at the edge.
            float band = d >= 1 ? 0 : (1 - d) * (1 - d);
            float a = band * strength;
            if (maskRow) a *= (maskRow[x] >> 24) / 255.0f;
            row[x] = (static_cast<uint32_t>(a * 255.0f + 0.5f) << 24) | 0x00FFFFFFu;
        }
    }
    SDL_UnlockTexture(target.texture);
    BlitLocal(sdl_, target.texture, nullptr, m, r);
    // Images that share the target write to the same texture, so this copy has to be carried out
    // before the next one overwrites it.
    SDL_RenderFlush(sdl_);
}

// Draws a label from its finished layout, one cached raster for each run. Runs are looked up by
// style, size and text, not by colour, so a change of colour alone needs no new text rendering.
void Renderer::DrawLabel(const engine::Label& label, const engine::RectTransform& rt, float alpha) {
    if (!fonts_) return;
    const engine::TextLayout& layout = label.Layout();
    if (layout.lines.empty() || !(layout.fontSize > 0)) return;
    Rect r = rt.rect();
    Affine2D m = canvasToPixel_ * rt.LocalToCanvas();
    float sx = m.ApplyVector({1, 0}).Magnitude(), sy = m.ApplyVector({0, 1}).Magnitude();
    if (!(sy > 0) || !(sx > 0)) return;
    float pixelSize = layout.fontSize * sy;
    if (pixelSize < 1.0f) return;
    float q = FontSet::Quantize(pixelSize);
    bool aligned = AxisAligned(m);
    const int64_t since =
        FramesSinceResized(label.gameObject()->id() << 1 | 1, static_cast<int>(std::lround(q * 4)), 0);
    const bool resized = since <= kResizeFrames;
    const bool settling = since <= kSettleFrames;
    ++stats_.labels;
    for (const engine::TextLine& line : layout.lines) {
        for (const engine::TextRun& run : line.runs) {
            if (run.text.empty()) continue;
            Color c = run.color;  // tagged runs already carry the label's alpha
            c.a *= alpha;
            if (c.a <= 0.5f / 255.0f) continue;
            const int q4 = static_cast<int>(std::lround(q * 4));
            std::string key =
                std::to_string(static_cast<int>(run.style)) + '|' + std::to_string(q4) + '|' + run.text;
            TextureCache::Entry* e = text_->Find(key);
            float k = 1;  // drawn size / raster size
            std::string family;
            if (!e) family = std::to_string(static_cast<int>(run.style)) + '|' + run.text;
            if (!e && (resized || (settling && !MayRasterize(0, 0)))) {
                // Text growing or shrinking: a run rendered at a nearby size, scaled.
                std::string nearKey;
                int nearQ4 = 0, unused = 0;
                if ((e = NearRaster(*text_, family, q4, 1, nearKey, &nearQ4, &unused))) {
                    key = nearKey;
                    // A run rendered at 96 quarter pixels and wanted at 84 is drawn at 0.875 of
                    // its size.
                    k = float(q4) / float(nearQ4);
                }
            }
            if (!e) {
                TTF_Font* font = fonts_->At(run.style, q);
                SDL_Surface* s = fonts_->RenderBlended(run.style, q, run.text);
                // TintCopy reads the pixels as 32-bit ARGB words, so other formats are converted
                // first.
                if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
                    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                    SDL_FreeSurface(s);
                    s = c;
                }
                e = text_->Insert(key, s, !modulate_);
                // The ascent is stored with the raster, because each later draw from the cache
                // needs it to find the baseline.
                e->ascent = static_cast<float>(TTF_FontAscent(font));
                if (!e->failed) RememberRaster(family, q4, 1, key);
            }
            Paint tex = Tinted(text_.get(), key, e, c);
            if (!tex) continue;
            ++stats_.textRuns;
            // Local box of the rendered run: its left at the run's x, the baseline at the line's.
            float left = r.xMin() + run.x;
            // Local y points up, so the top lies above the baseline by the ascent, converted from
            // raster pixels to local units. With a baseline at 10, an ascent of 40 and a scale of
            // 2 the top is at 30.
            float top = line.baselineY + e->ascent * k / sy;
            int w = e->width, h = e->height;
            if (k != 1) {
                w = std::max(1, static_cast<int>(std::lround(e->width * k)));
                h = std::max(1, static_cast<int>(std::lround(e->height * k)));
            }
            if (aligned) {
                // The corner is rounded to a whole pixel, so that an unscaled run is copied 1:1
                // and stays sharp.
                int x = static_cast<int>(std::lround(m.a * left + m.tx)),
                    y = static_cast<int>(std::lround(m.d * top + m.ty));
                if (direct_ && tex.entry->surface) {
                    const SDL_Rect* clip = hasClip_ ? &clipPixels_ : nullptr;
                    if (k == 1)
                        SurfaceBlend(direct_, tex.entry->surface, {0, 0, e->width, e->height}, x, y, clip,
                                     tex.entry->spans.data(), tex.Argb());
                    else
                        SurfaceBlendScaled(direct_, tex.entry->surface, {0, 0, e->width, e->height},
                                           {x, y, w, h}, clip, tex.Argb());
                } else if (SDL_Texture* t = TextureFor(tex)) {
                    SDL_Rect dst{x, y, w, h};
                    SDL_RenderCopy(sdl_, t, nullptr, &dst);
                    SDL_RenderFlush(sdl_);
                }
            } else {
                // The rect starts at its lower edge, hence the height taken off the top.
                Blit(tex, nullptr, m, Rect{left, top - h / sy, w / sx, h / sy});
            }
        }
    }
}

// Builds a quad for each visible particle and draws them all with one geometry call. Colour goes
// into the vertices, so particles of different colours share one white texture.
void Renderer::DrawParticles(const engine::UiParticles& ui, const engine::RectTransform& rt, float alpha) {
    const engine::ParticleSystem* system = ui.System();
    if (!system || system->particleCount() == 0) return;
    const auto& sheet = system->textureSheetAnimation;
    int tilesX = sheet.enabled ? std::max(1, sheet.numTilesX) : 1;
    int tilesY = sheet.enabled ? std::max(1, sheet.numTilesY) : 1;
    // One texture for the whole sheet, 128 pixels a tile: particles are small and drawn scaled.
    std::string sprite = ui.sprite.empty() ? "shape:circle" : ui.sprite;
    int tile = 128;
    SDL_Texture* tex =
        TextureFor(SourceTexture(sprite, tile * tilesX, tile * tilesY, tile * 0.25f, Color::White()));
    if (!tex) return;

    const engine::RectTransform* srt = system->rectTransform();
    bool local = system->main.simulationSpace == engine::ParticleSystem::SimulationSpace::Local;
    const Affine2D& toCanvas = srt->LocalToCanvas();
    // In local space sizes must be scaled to the canvas. The root of the determinant is the mean
    // scale of both axes: a uniform scale of 2 has determinant 4 and gives 2. In the other space
    // they are used as they are.
    float sizeScale = local ? std::sqrt(std::fabs(toCanvas.Determinant())) : 1.0f;
    float spin = local ? srt->CanvasRotation() : 0.0f;
    Color tint = ui.color();
    tint.a *= alpha;

    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    verts.reserve(system->particles().size() * 4);
    idx.reserve(system->particles().size() * 6);
    for (const auto& p : system->particles()) {
        Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
        if (c.a <= 0.5f / 255.0f || !(p.size > 0)) continue;
        Vector2 centre = system->CanvasPosition(p);
        float size = p.size * sizeScale;
        Vector2 along, across;  // half extents in canvas units
        if (ui.renderMode == engine::UiParticleRenderMode::StreachedBillboard) {
            Vector2 v = local ? toCanvas.ApplyVector(p.velocity) : p.velocity;
            float speed = v.Magnitude();
            // A particle that hardly moves has no usable direction and is laid out to the right,
            // which avoids a division by zero.
            Vector2 dir = speed > 1e-4f ? v / speed : Vector2{1, 0};
            // Size 10 at length scale 2 with speed 50 at speed scale 0.1 gives a length of 25.
            float length = size * ui.stretchLengthScale + speed * ui.stretchSpeedScale;
            along = dir * (length * 0.5f);
            across = Vector2{-dir.y, dir.x} * (size * 0.5f);
        } else {
            float a = (p.rotation + spin) * engine::kDeg2Rad;
            along = Vector2{std::cos(a), std::sin(a)} * (size * 0.5f);
            across = Vector2{-std::sin(a), std::cos(a)} * (size * 0.5f);
        }
        Rect uv = engine::UiParticles::SheetFrameUV(sheet.enabled ? p.sheetFrame : 0, tilesX, tilesY);
        SDL_Color col = ToSdl(c);
        Vector2 corners[4] = {centre - along + across, centre + along + across, centre + along - across,
                              centre - along - across};  // top-left, top-right, bottom-right, bottom-left
        float us[4] = {uv.x, uv.x + uv.width, uv.x + uv.width, uv.x};
        float vs[4] = {uv.y, uv.y, uv.y + uv.height, uv.y + uv.height};
        int base = static_cast<int>(verts.size());
        for (int i = 0; i < 4; ++i) {
            Vector2 px = canvasToPixel_.Apply(corners[i]);
            verts.push_back({{px.x, px.y}, col, {us[i], vs[i]}});
        }
        // Two triangles over the four corners just added; the second particle drawn has base 4 and
        // indices 4, 5, 6 and 4, 6, 7.
        for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
        ++stats_.particles;
    }
    // All particles may have been skipped as invisible, and then there is nothing to submit.
    if (!idx.empty()) {
        SDL_RenderGeometry(sdl_, tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                           static_cast<int>(idx.size()));
        SDL_RenderFlush(sdl_);
    }
}

}  // namespace platform
