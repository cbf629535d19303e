#pragma once
// Direct drawing into an ARGB8888 surface, for the software target: SDL's own fills and blits are slow
// on the many small rectangles of a game screen (its fills use streaming stores that bypass the
// cache), so the renderer does the plain axis-aligned work itself. Colours are not premultiplied;
// blending is "source over", the same as SDL_BLENDMODE_BLEND.
#include <cstdint>
#include <vector>

struct SDL_Rect;
struct SDL_Surface;

namespace platform {

// Fills r (clipped to clip when given) with argb; alpha below 255 blends.
void SurfaceFill(SDL_Surface* dst, const SDL_Rect& r, const SDL_Rect* clip, uint32_t argb);
// The columns [begin, end) of a source row that are not fully transparent; within them the longest run
// [opaqueBegin, opaqueEnd) of fully opaque pixels, and within that the longest run [whiteBegin,
// whiteEnd) of opaque white ones (the inside of a shape mask), which a copy fills with the tint alone.
struct SurfaceSpan {
    int begin = 0;
    int end = 0;
    int opaqueBegin = 0;
    int opaqueEnd = 0;
    int whiteBegin = 0;
    int whiteEnd = 0;
};
std::vector<SurfaceSpan> CoveredSpans(SDL_Surface* surface);

// Source over destination for n pixels, as every blend of this file.
void BlendPixels(const uint32_t* src, uint32_t* dst, int n);
// The same with one colour for all n pixels.
void BlendColor(uint32_t argb, uint32_t* dst, int n);

// Every channel of each pixel times the tint's (0xAARRGGBB), /255 rounded: what the renderer's colour
// and alpha modulation draws. White leaves the pixels as they are.
constexpr uint32_t kNoTint = 0xFFFFFFFFu;
void TintPixels(const uint32_t* src, uint32_t* dst, int n, uint32_t tint);

// Blends src's srcRect onto dst with its top-left at (x, y), tinted, clipped to clip when given; with
// spans (one per source row) only the covered part of each row is read.
void SurfaceBlend(SDL_Surface* dst, SDL_Surface* src, const SDL_Rect& srcRect, int x, int y,
                  const SDL_Rect* clip, const SurfaceSpan* spans = nullptr, uint32_t tint = kNoTint);

// Blends src's srcRect stretched over dstRect (nearest source pixel), tinted, clipped to clip when
// given: for a picture drawn from a raster of a nearby size while it grows or shrinks.
void SurfaceBlendScaled(SDL_Surface* dst, SDL_Surface* src, const SDL_Rect& srcRect, const SDL_Rect& dstRect,
                        const SDL_Rect* clip, uint32_t tint = kNoTint);

// Where a destination pixel's centre comes from in the source, in source pixels:
// u = a x + c y + tx, v = b x + d y + ty.
struct SourceMap {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

// Blends the convex polygon xs/ys (n corners, destination pixels) onto dst, clipped to clip when given,
// each pixel taken from src through toSource (clamped to srcRect; smooth: bilinear, else the nearest
// pixel) and tinted; with no src, the tint itself fills it. For turned and sheared copies and radial
// fills on a software target: SDL's own turned copies cost several times as much.
// disc: where the source is known to be opaque white (the inside of a circle mask, centre and radius in
// destination pixels); those pixels are not read.
struct OpaqueDisc {
    float x = 0, y = 0, radius = 0;
};
void SurfaceBlendPolygon(SDL_Surface* dst, SDL_Surface* src, const SDL_Rect& srcRect, const float* xs,
                         const float* ys, int n, const SourceMap& toSource, const SDL_Rect* clip,
                         uint32_t tint = kNoTint, bool smooth = true, const OpaqueDisc* disc = nullptr);

}  // namespace platform
