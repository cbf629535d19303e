#include "platform/SurfaceBlit.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {
// The part of r inside the surface and the clip rect.
bool Clip(const SDL_Surface* dst, SDL_Rect& r, const SDL_Rect* clip) {
    SDL_Rect bounds{0, 0, dst->w, dst->h};
    if (!SDL_IntersectRect(&r, &bounds, &r)) return false;
    if (clip && !SDL_IntersectRect(&r, clip, &r)) return false;
    return true;
}

inline uint32_t Div255(uint32_t v) {
    return (v + 1 + (v >> 8)) >> 8;
}

// Source over destination, exact to the rounding of /255, red and blue in one multiply.
inline uint32_t Over(uint32_t s, uint32_t d) {
    uint32_t a = s >> 24;
    if (a == 255) return s;
    if (a == 0) return d;
    uint32_t na = 255 - a;
    uint32_t rb = (s & 0xFF00FFu) * a + (d & 0xFF00FFu) * na + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t g = (s & 0x00FF00u) * a + (d & 0x00FF00u) * na + 0x008000u;
    g = ((g + ((g >> 8) & 0x00FF00u)) >> 8) & 0x00FF00u;
    uint32_t da = a + Div255((d >> 24) * na);
    return da << 24 | rb | g;
}
// A row of source-over without branches, so the compiler can run it several pixels at a time.
void BlendRow(const uint32_t* __restrict in, uint32_t* __restrict out, int n) {
    for (int i = 0; i < n; ++i) {
        uint32_t s = in[i], d = out[i];
        uint32_t a = s >> 24, na = 255 - a;
        uint32_t rb = (s & 0xFF00FFu) * a + (d & 0xFF00FFu) * na + 0x800080u;
        rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
        uint32_t g = (s & 0x00FF00u) * a + (d & 0x00FF00u) * na + 0x008000u;
        g = ((g + ((g >> 8) & 0x00FF00u)) >> 8) & 0x00FF00u;
        uint32_t da = (d >> 24) * na + 128;
        da = a + ((da + (da >> 8)) >> 8);
        out[i] = da << 24 | rb | g;
    }
}
}  // namespace

void BlendPixels(const uint32_t* src, uint32_t* dst, int n) {
    BlendRow(src, dst, n);
}

void TintPixels(const uint32_t* __restrict src, uint32_t* __restrict dst, int n, uint32_t tint) {
    const uint32_t ta = tint >> 24, tr = (tint >> 16) & 255, tg = (tint >> 8) & 255, tb = tint & 255;
    // (v * k + 127) / 255, exact for bytes, without a division.
    auto mul = [](uint32_t v, uint32_t k) { return ((v * k + 127) * 32897u) >> 23; };
    for (int i = 0; i < n; ++i) {
        uint32_t p = src[i];
        dst[i] = mul(p >> 24, ta) << 24 | mul((p >> 16) & 255, tr) << 16 | mul((p >> 8) & 255, tg) << 8 |
                 mul(p & 255, tb);
    }
}

namespace {
// Blends n source pixels tinted, through a small buffer on the stack.
void BlendTinted(const uint32_t* in, uint32_t* out, int n, uint32_t tint) {
    if (tint == kNoTint) {
        BlendRow(in, out, n);
        return;
    }
    constexpr int kChunk = 256;
    uint32_t buffer[kChunk];
    for (int i = 0; i < n; i += kChunk) {
        int k = std::min(kChunk, n - i);
        TintPixels(in + i, buffer, k, tint);
        BlendRow(buffer, out + i, k);
    }
}
}  // namespace

void SurfaceFill(SDL_Surface* dst, const SDL_Rect& rect, const SDL_Rect* clip, uint32_t argb) {
    SDL_Rect r = rect;
    if (!Clip(dst, r, clip)) return;
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + y * dst->pitch) + r.x;
        if ((argb >> 24) == 255) {
            std::fill(row, row + r.w, argb);
        } else {
            for (int x = 0; x < r.w; ++x) row[x] = Over(argb, row[x]);
        }
    }
}

void SurfaceBlend(SDL_Surface* dst, SDL_Surface* src, const SDL_Rect& srcRect, int x, int y,
                  const SDL_Rect* clip, const SurfaceSpan* spans, uint32_t tint) {
    SDL_Rect s = srcRect;
    SDL_Rect srcBounds{0, 0, src->w, src->h};
    if (!SDL_IntersectRect(&s, &srcBounds, &s)) return;
    x += s.x - srcRect.x;
    y += s.y - srcRect.y;
    SDL_Rect d{x, y, s.w, s.h};
    if (!Clip(dst, d, clip)) return;
    int sx = s.x + (d.x - x), sy = s.y + (d.y - y);
    for (int row = 0; row < d.h; ++row) {
        auto* out =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + (d.y + row) * dst->pitch) + d.x;
        auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                     (sy + row) * src->pitch) +
                   sx;
        int from = 0, to = d.w;
        if (spans) {
            // Only the covered part of the row.
            const SurfaceSpan& span = spans[sy + row];
            from = std::max(0, span.begin - sx);
            to = std::min(d.w, span.end - sx);
        }
        if (to > from) BlendTinted(in + from, out + from, to - from, tint);
    }
}

void SurfaceBlendScaled(SDL_Surface* dst, SDL_Surface* src, const SDL_Rect& srcRect, const SDL_Rect& dstRect,
                        const SDL_Rect* clip, uint32_t tint) {
    SDL_Rect s = srcRect;
    SDL_Rect srcBounds{0, 0, src->w, src->h};
    if (!SDL_IntersectRect(&s, &srcBounds, &s) || dstRect.w <= 0 || dstRect.h <= 0) return;
    SDL_Rect d = dstRect;
    if (!Clip(dst, d, clip)) return;
    // Source column and row of each destination pixel, sampled at pixel centres (16.16 fixed point).
    const int64_t stepX = (static_cast<int64_t>(s.w) << 16) / dstRect.w;
    const int64_t stepY = (static_cast<int64_t>(s.h) << 16) / dstRect.h;
    std::vector<uint32_t> row(static_cast<size_t>(d.w));
    std::vector<int> columns(static_cast<size_t>(d.w));
    for (int x = 0; x < d.w; ++x) {
        int64_t u = (static_cast<int64_t>(d.x - dstRect.x + x) * stepX) + stepX / 2;
        columns[static_cast<size_t>(x)] = s.x + std::min(s.w - 1, static_cast<int>(u >> 16));
    }
    for (int y = 0; y < d.h; ++y) {
        int64_t v = (static_cast<int64_t>(d.y - dstRect.y + y) * stepY) + stepY / 2;
        int sy = s.y + std::min(s.h - 1, static_cast<int>(v >> 16));
        auto* in =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + sy * src->pitch);
        for (int x = 0; x < d.w; ++x) row[static_cast<size_t>(x)] = in[columns[static_cast<size_t>(x)]];
        auto* out =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + (d.y + y) * dst->pitch) + d.x;
        BlendTinted(row.data(), out, d.w, tint);
    }
}

}  // namespace platform

namespace platform {

std::vector<SurfaceSpan> CoveredSpans(SDL_Surface* surface) {
    std::vector<SurfaceSpan> spans(static_cast<size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                      y * surface->pitch);
        int b = 0, e = surface->w;
        while (b < e && (row[b] >> 24) == 0) ++b;
        while (e > b && (row[e - 1] >> 24) == 0) --e;
        spans[static_cast<size_t>(y)] = {b, e};
    }
    return spans;
}

}  // namespace platform
