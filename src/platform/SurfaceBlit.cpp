/*
 * Blends fills, pictures, scaled pictures and textured polygons into 32-bit surfaces by writing
 * their pixel memory directly. The Surface functions first cut their area to the surface and clip,
 * then pass one row at a time to the row routines: BlendRow for source-over, BlendColor for a
 * single colour, and BlendTinted for tinting followed by blending. Pixels are 0xAARRGGBB with
 * colour not multiplied by alpha. CoveredSpans measures a picture's rows beforehand so that
 * SurfaceBlend can skip, copy or fill parts of them, and the vector and scalar paths use
 * equivalent rounding, so a pixel's result does not depend on which one handles it.
 */
#include "platform/SurfaceBlit.h"

#include <SDL.h>

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cmath>
#include <vector>

namespace platform {

namespace {
// The part of r inside the surface and the clip rect.
bool Clip(const SDL_Surface* dst, SDL_Rect& r, const SDL_Rect* clip) {
    // Shrinks r in place. On false nothing is left to draw and r must not be used.
    SDL_Rect bounds{0, 0, dst->w, dst->h};
    if (!SDL_IntersectRect(&r, &bounds, &r)) return false;
    if (clip && !SDL_IntersectRect(&r, clip, &r)) return false;
    return true;
}

inline uint32_t Div255(uint32_t v) {
    return (v + 1 + (v >> 8)) >> 8;
}

// A row of source-over without branches, so the compiler can run it several pixels at a time.
void BlendRowScalar(const uint32_t* __restrict in, uint32_t* __restrict out, int n) {
    for (int i = 0; i < n; ++i) {
        uint32_t s = in[i], d = out[i];
        uint32_t a = s >> 24, na = 255 - a;
        // Red and blue are worked on together, 16 bits apart. The two weights add up to 255, so a
        // channel reaches at most 255 * 255 + 128 = 65153 and can't carry into its neighbour.
        uint32_t rb = (s & 0xFF00FFu) * a + (d & 0xFF00FFu) * na + 0x800080u;
        // Adding the high byte before the shift divides by 255 with rounding. A channel of 255 at
        // alpha 128 over 0 gives 32640 + 128 = 32768, plus 128 is 32896, and shifted that is 128.
        rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
        uint32_t g = (s & 0x00FF00u) * a + (d & 0x00FF00u) * na + 0x008000u;
        g = ((g + ((g >> 8) & 0x00FF00u)) >> 8) & 0x00FF00u;
        // An opaque destination stays opaque: its share comes to exactly 255 - a, to which a is
        // added. The colour is not divided by the resulting alpha, as in SDL's own blend mode, so
        // 0x80FFFFFF over 0 leaves 0x80808080.
        uint32_t da = (d >> 24) * na + 128;
        da = a + ((da + (da >> 8)) >> 8);
        out[i] = da << 24 | rb | g;
    }
}
#if defined(__SSE2__)
// Four pixels of the same source-over at once, each channel in a 16-bit lane (every product and sum
// of the formulas fits one).
inline __m128i Over4(__m128i s8, __m128i d8) {
    const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255), k128 = _mm_set1_epi16(128);
    // Marks lanes 3 and 7, which hold the alpha of the two pixels in a half.
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    __m128i res[2];
    // Widening bytes to 16 bits leaves room for two pixels a register, so the low and high pairs
    // are done in turn.
    for (int h = 0; h < 2; ++h) {
        __m128i s = h ? _mm_unpackhi_epi8(s8, zero) : _mm_unpacklo_epi8(s8, zero);
        __m128i d = h ? _mm_unpackhi_epi8(d8, zero) : _mm_unpacklo_epi8(d8, zero);
        // Copies each pixel's alpha, lane 3 of its four, into all four lanes, so one
        // multiplication weights every channel.
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
        __m128i na = _mm_sub_epi16(k255, a);
        // The destination's share is kept apart from the sum because alpha needs it alone: alpha
        // adds a itself, not a times a.
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(d, na), k128);
        __m128i v = _mm_add_epi16(t, _mm_mullo_epi16(s, a));
        __m128i rgb = _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
        __m128i al = _mm_add_epi16(a, _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8));
        res[h] = _mm_or_si128(_mm_andnot_si128(alphaLanes, rgb), _mm_and_si128(alphaLanes, al));
    }
    // The values are 255 at most by now, so packing only narrows them and saturation changes
    // nothing.
    return _mm_packus_epi16(res[0], res[1]);
}
#endif
// Takes groups of four while they fit and leaves the last zero to three pixels to the scalar loop.
// Without SSE2 i stays 0 and the scalar loop does the whole row. The two rows must not overlap.
void BlendRow(const uint32_t* __restrict in, uint32_t* __restrict out, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Over4(s, d));
    }
#endif
    BlendRowScalar(in + i, out + i, n - i);
}
}  // namespace

void BlendPixels(const uint32_t* src, uint32_t* dst, int n) {
    BlendRow(src, dst, n);
}

void BlendColor(uint32_t s, uint32_t* __restrict out, int n) {
    // BlendRow with the source's share worked out once.
    const uint32_t a = s >> 24, na = 255 - a;
    // Both shortcuts give what the full formula would: alpha 0 leaves the destination as it is,
    // and alpha 255 replaces it, alpha included.
    if (a == 0) return;
    if (a == 255) {
        std::fill(out, out + n, s);
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    const __m128i s4 = _mm_set1_epi32(static_cast<int>(s));
    for (; i + 4 <= n; i += 4) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Over4(s4, d));
    }
#endif
    // The rounding terms are folded into the source's share here, so the loop adds only the
    // destination's part.
    const uint32_t srb = (s & 0xFF00FFu) * a + 0x800080u, sg = (s & 0x00FF00u) * a + 0x008000u;
    for (; i < n; ++i) {
        uint32_t d = out[i];
        uint32_t rb = srb + (d & 0xFF00FFu) * na;
        rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
        uint32_t g = sg + (d & 0x00FF00u) * na;
        g = ((g + ((g >> 8) & 0x00FF00u)) >> 8) & 0x00FF00u;
        uint32_t da = (d >> 24) * na + 128;
        da = a + ((da + (da >> 8)) >> 8);
        out[i] = da << 24 | rb | g;
    }
}

// Multiplies each channel, alpha included, by the tint's and divides by 255, rounding to nearest.
// Nothing is blended: dst is overwritten, and it must not overlap src.
void TintPixels(const uint32_t* __restrict src, uint32_t* __restrict dst, int n, uint32_t tint) {
    const uint32_t ta = tint >> 24, tr = (tint >> 16) & 255, tg = (tint >> 8) & 255, tb = tint & 255;
    int i = 0;
#if defined(__SSE2__)
    {
        // x = v * k + 127 in 16-bit lanes, then (x + 1 + (x >> 8)) >> 8 = x / 255 for every byte pair.
        const short b = static_cast<short>(tb), g = static_cast<short>(tg), r = static_cast<short>(tr),
                    a = static_cast<short>(ta);
        // The lanes run blue, green, red, alpha from the lowest up, matching the bytes of a pixel
        // in memory once they are unpacked.
        const __m128i k = _mm_set_epi16(a, r, g, b, a, r, g, b), k127 = _mm_set1_epi16(127),
                      one = _mm_set1_epi16(1), zero = _mm_setzero_si128();
        auto half = [&](__m128i v) {
            // The largest value is 255 * 255 + 127 = 65152, which still fits an unsigned 16-bit
            // lane. For 255 times 128 it is 32767, and (32767 + 1 + 127) >> 8 gives 128.
            __m128i x = _mm_add_epi16(_mm_mullo_epi16(v, k), k127);
            return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
        };
        for (; i + 4 <= n; i += 4) {
            __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            __m128i lo = half(_mm_unpacklo_epi8(p, zero)), hi = half(_mm_unpackhi_epi8(p, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
        }
    }
#endif
    // (v * k + 127) / 255, exact for bytes, without a division.
    auto mul = [](uint32_t v, uint32_t k) { return ((v * k + 127) * 32897u) >> 23; };
    // Finishes the pixels left over by the groups of four, or the whole row without SSE2. The
    // largest product in mul, 65152 * 32897, stays below 2^32, so unsigned arithmetic doesn't
    // wrap.
    for (; i < n; ++i) {
        uint32_t p = src[i];
        dst[i] = mul(p >> 24, ta) << 24 | mul((p >> 16) & 255, tr) << 16 | mul((p >> 8) & 255, tg) << 8 |
                 mul(p & 255, tb);
    }
}

namespace {
// Blends n source pixels tinted, through a small buffer on the stack.
void BlendTinted(const uint32_t* in, uint32_t* out, int n, uint32_t tint) {
    // With no tint the source can be blended straight from its own memory, without the copy
    // through the buffer.
    if (tint == kNoTint) {
        BlendRow(in, out, n);
        return;
    }
    constexpr int kChunk = 256;
    uint32_t buffer[kChunk];
    // The fixed buffer avoids an allocation per row; a row of 600 pixels goes through as 256, 256
    // and 88.
    for (int i = 0; i < n; i += kChunk) {
        int k = std::min(kChunk, n - i);
        TintPixels(in + i, buffer, k, tint);
        BlendRow(buffer, out + i, k);
    }
}
}  // namespace

void SurfaceFill(SDL_Surface* dst, const SDL_Rect& rect, const SDL_Rect* clip, uint32_t argb) {
    // Works on a copy because Clip changes the rectangle it is given.
    SDL_Rect r = rect;
    if (!Clip(dst, r, clip)) return;
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + y * dst->pitch) + r.x;
        // The colour is blended, so a fill with alpha below 255 lets the old pixels show through.
        BlendColor(argb, row, r.w);
    }
}

void SurfaceBlend(SDL_Surface* dst, SDL_Surface* src, const SDL_Rect& srcRect, int x, int y,
                  const SDL_Rect* clip, const SurfaceSpan* spans, uint32_t tint) {
    SDL_Rect s = srcRect;
    SDL_Rect srcBounds{0, 0, src->w, src->h};
    if (!SDL_IntersectRect(&s, &srcBounds, &s)) return;
    // Cutting the source rectangle on the left or top moves the target by the same amount, so the
    // remaining pixels keep their place. With srcRect.x = -3 the cut starts at 0 and x grows by 3.
    x += s.x - srcRect.x;
    y += s.y - srcRect.y;
    SDL_Rect d{x, y, s.w, s.h};
    if (!Clip(dst, d, clip)) return;
    // The source pixel that belongs to the first destination pixel left after clipping.
    int sx = s.x + (d.x - x), sy = s.y + (d.y - y);
    for (int row = 0; row < d.h; ++row) {
        auto* out =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + (d.y + row) * dst->pitch) + d.x;
        auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                     (sy + row) * src->pitch) +
                   sx;
        if (!spans) {
            BlendTinted(in, out, d.w, tint);
            continue;
        }
        // Only the covered part of the row; its opaque middle is copied (tinted) rather than blended,
        // and the white middle of a mask is the tint itself. The same pixels as blending them all.
        const SurfaceSpan& span = spans[sy + row];
        // Turns a source column into an offset in the clipped row. With sx = 10 and 20 pixels to
        // draw, a span from 5 to 25 becomes 0 to 15.
        auto cut = [&](int at) { return std::clamp(at - sx, 0, d.w); };
        const int from = cut(span.begin), to = std::max(from, cut(span.end));
        // The nested clamps keep the order from, opaqueFrom, whiteFrom, whiteTo, opaqueTo, to even
        // where clipping cuts a run away. The pieces below then neither overlap nor leave gaps.
        int opaqueFrom = std::clamp(cut(span.opaqueBegin), from, to),
            opaqueTo = std::clamp(cut(span.opaqueEnd), opaqueFrom, to);
        int whiteFrom = std::clamp(cut(span.whiteBegin), opaqueFrom, opaqueTo),
            whiteTo = std::clamp(cut(span.whiteEnd), whiteFrom, opaqueTo);
        if ((tint >> 24) != 255) {
            // A see-through tint blends everything; only the white middle is one colour.
            opaqueFrom = opaqueTo = whiteFrom;
        }
        if (opaqueFrom > from) BlendTinted(in + from, out + from, opaqueFrom - from, tint);
        // Overwriting is enough here because opaque source pixels under an opaque tint stay opaque
        // and hide what was below.
        auto copy = [&](int a, int b) {
            if (b <= a) return;
            if (tint == kNoTint)
                std::copy(in + a, in + b, out + a);
            else
                TintPixels(in + a, out + a, b - a, tint);
        };
        copy(opaqueFrom, whiteFrom);
        if (whiteTo > whiteFrom) BlendColor(tint, out + whiteFrom, whiteTo - whiteFrom);
        copy(whiteTo, opaqueTo);
        // With a see-through tint opaqueTo was moved back to whiteFrom, so the larger of the two
        // ends is where the white part stopped. Starting from opaqueTo alone would draw the white
        // pixels twice.
        const int rest = std::max(opaqueTo, whiteTo);
        if (to > rest) BlendTinted(in + rest, out + rest, to - rest, tint);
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
    // Steps come from the full dstRect, not from its clipped part, so clipping hides pixels
    // without shifting or rescaling the picture.
    const int64_t stepY = (static_cast<int64_t>(s.h) << 16) / dstRect.h;
    std::vector<uint32_t> row(static_cast<size_t>(d.w));
    // The column table is the same for each row, so it is worked out once.
    std::vector<int> columns(static_cast<size_t>(d.w));
    for (int x = 0; x < d.w; ++x) {
        // Half a step moves the sample to the pixel's centre. Two source columns over four pixels
        // give a step of 32768 and positions 16384, 49152, 81920 and 114688, hence columns 0, 0,
        // 1, 1.
        int64_t u = (static_cast<int64_t>(d.x - dstRect.x + x) * stepX) + stepX / 2;
        columns[static_cast<size_t>(x)] = s.x + std::min(s.w - 1, static_cast<int>(u >> 16));
    }
    for (int y = 0; y < d.h; ++y) {
        int64_t v = (static_cast<int64_t>(d.y - dstRect.y + y) * stepY) + stepY / 2;
        int sy = s.y + std::min(s.h - 1, static_cast<int>(v >> 16));
        auto* in =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + sy * src->pitch);
        // Gathers the scaled row first, so that the ordinary row blend can do the rest.
        for (int x = 0; x < d.w; ++x) row[static_cast<size_t>(x)] = in[columns[static_cast<size_t>(x)]];
        auto* out =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + (d.y + y) * dst->pitch) + d.x;
        BlendTinted(row.data(), out, d.w, tint);
    }
}

}  // namespace platform

namespace platform {

// Gives one entry per row, with half-open column ranges nested as white within opaque within
// covered. Pixels with alphas 0, 128, 255, 255, 0 give a covered range of 1 to 4 and an opaque one
// of 2 to 4. The surface must hold 32-bit pixels with alpha in the top byte.
std::vector<SurfaceSpan> CoveredSpans(SDL_Surface* surface) {
    std::vector<SurfaceSpan> spans(static_cast<size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                      y * surface->pitch);
        // In a fully transparent row b runs up to the width, so its ranges are all empty.
        // Transparent gaps between the first and last visible pixel stay in the covered range.
        int b = 0, e = surface->w;
        while (b < e && (row[b] >> 24) == 0) ++b;
        while (e > b && (row[e - 1] >> 24) == 0) --e;
        SurfaceSpan& span = spans[static_cast<size_t>(y)];
        span = {b, e, b, b, b, b};
        // The longest runs of opaque pixels and, inside it, of opaque white ones.
        for (int x = b; x < e;) {
            if ((row[x] >> 24) != 255) {
                ++x;
                continue;
            }
            int start = x;
            while (x < e && (row[x] >> 24) == 255) ++x;
            // Strictly longer, so the first of equally long runs is kept.
            if (x - start > span.opaqueEnd - span.opaqueBegin) {
                span.opaqueBegin = start;
                span.opaqueEnd = x;
            }
        }
        // The white range starts out empty at the opaque run's start, and the search stays inside
        // that run. This gives the nesting that SurfaceBlend relies on.
        span.whiteBegin = span.whiteEnd = span.opaqueBegin;
        for (int x = span.opaqueBegin; x < span.opaqueEnd;) {
            if (row[x] != 0xFFFFFFFFu) {
                ++x;
                continue;
            }
            int start = x;
            while (x < span.opaqueEnd && row[x] == 0xFFFFFFFFu) ++x;
            if (x - start > span.whiteEnd - span.whiteBegin) {
                span.whiteBegin = start;
                span.whiteEnd = x;
            }
        }
    }
    return spans;
}

namespace {
// floor(f) as an int without a call into the maths library (this runs for every pixel).
inline int FloorInt(float f) {
    // Converting a float beyond int's range is undefined, so such values are replaced by large
    // limits. Written as a negated test it catches NaN as well, which ends up at the negative
    // limit.
    if (!(f > -2e9f && f < 2e9f)) return f > 0 ? 2000000000 : -2000000000;
    const int i = static_cast<int>(f);
    // The cast drops the fraction towards zero, so negative fractions need one less: -0.5 becomes
    // 0, then -1.
    return i - (f < static_cast<float>(i) ? 1 : 0);
}

// Bilinear sample of the source at (u, v) (pixel units, centres at .5), clamped to r, with the colour
// weighted by alpha so transparent neighbours do not darken edges.
inline uint32_t Bilinear(const SDL_Surface* src, const SDL_Rect& r, float u, float v) {
    float fu = u - 0.5f, fv = v - 0.5f;
    int x0 = FloorInt(fu), y0 = FloorInt(fv);
    // The fractions are taken before clamping. Beyond an edge both neighbours clamp to the same
    // pixel, so the weights no longer matter there.
    float tx = fu - x0, ty = fv - y0;
    int x1 = std::clamp(x0 + 1, r.x, r.x + r.w - 1), y1 = std::clamp(y0 + 1, r.y, r.y + r.h - 1);
    x0 = std::clamp(x0, r.x, r.x + r.w - 1);
    y0 = std::clamp(y0, r.y, r.y + r.h - 1);
    auto row = [&](int y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
    };
    const uint32_t p[4] = {row(y0)[x0], row(y0)[x1], row(y1)[x0], row(y1)[x1]};
    const float w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    float a = 0, cr = 0, cg = 0, cb = 0;
    for (int i = 0; i < 4; ++i) {
        // Halfway between opaque red and a transparent pixel the alpha sum is 127.5 and the red
        // sum 127.5 * 255. Dividing gives red 255 at alpha 128, not a darkened red.
        float wa = w[i] * static_cast<float>(p[i] >> 24);
        a += wa;
        cr += wa * static_cast<float>((p[i] >> 16) & 255);
        cg += wa * static_cast<float>((p[i] >> 8) & 255);
        cb += wa * static_cast<float>(p[i] & 255);
    }
    // Such an alpha would round to 0 anyway, and leaving here keeps the division below away from
    // zero.
    if (a < 0.5f) return 0;
    const float k = 1.0f / a;
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
    return byte(a) << 24 | byte(cr * k) << 16 | byte(cg * k) << 8 | byte(cb * k);
}
}  // namespace

// Fills the polygon row by row, with the tint alone when src is null and otherwise with source
// pixels found through m, which maps destination pixel centres to source coordinates. Only the
// outermost crossings of a row are used, so the polygon is taken to be convex: a notch in its side
// would be filled across.
void SurfaceBlendPolygon(SDL_Surface* dst, SDL_Surface* src, const SDL_Rect& srcRect, const float* xs,
                         const float* ys, int n, const SourceMap& m, const SDL_Rect* clip, uint32_t tint,
                         bool smooth, const OpaqueDisc* disc) {
    if (n < 3) return;
    SDL_Rect bounds{0, 0, dst->w, dst->h};
    if (clip && !SDL_IntersectRect(&bounds, clip, &bounds)) return;
    SDL_Rect s = srcRect;
    if (src) {
        SDL_Rect all{0, 0, src->w, src->h};
        if (!SDL_IntersectRect(&s, &all, &s)) return;
    }
    float top = ys[0], bottom = ys[0];
    for (int i = 1; i < n; ++i) {
        top = std::min(top, ys[i]);
        bottom = std::max(bottom, ys[i]);
    }
    // Takes the rows whose centres lie from top up to but not including bottom. From 2.5 to 4.5
    // that is rows 2 and 3, so polygons meeting at 4.5 don't both draw row 4.
    int y0 = std::max(bounds.y, static_cast<int>(std::ceil(top - 0.5f)));
    int y1 = std::min(bounds.y + bounds.h, static_cast<int>(std::ceil(bottom - 0.5f)));
    std::vector<uint32_t> row(static_cast<size_t>(std::max(bounds.w, 1)));
    for (int y = y0; y < y1; ++y) {
        const float yc = y + 0.5f;
        float left = 1e30f, right = -1e30f;
        for (int i = 0; i < n; ++i) {
            // Each edge from its upper end, so an edge two polygons share cuts both the same way.
            float ax = xs[i], ay = ys[i], bx = xs[(i + 1) % n], by = ys[(i + 1) % n];
            if (ay > by) {
                std::swap(ax, bx);
                std::swap(ay, by);
            }
            // The lower end is left out, so a corner between two stacked edges counts for one of
            // them, and horizontal edges drop out before the division by their height.
            if (yc < ay || yc >= by || by - ay <= 0) continue;
            float x = ax + (yc - ay) * (bx - ax) / (by - ay);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (left > right) continue;
        // The same centre rule as for rows: of two polygons sharing a side, a pixel centred
        // exactly on it goes to the right-hand one.
        int x0 = std::max(bounds.x, static_cast<int>(std::ceil(left - 0.5f)));
        int x1 = std::min(bounds.x + bounds.w, static_cast<int>(std::ceil(right - 0.5f)));
        if (x0 >= x1) continue;
        const int count = x1 - x0;
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + y * dst->pitch) + x0;
        if (!src) {
            std::fill(row.begin(), row.begin() + count, tint);
            BlendRow(row.data(), out, count);
            continue;
        }
        // Pixels [inA, inB) lie inside the opaque disc: opaque white, no need to read them.
        int inA = count, inB = count;
        if (disc) {
            // The disc is given in destination pixels. At dy = 3 a radius of 5 leaves r2 = 16 and
            // half a chord of 4, so around x = 10 the pixels 6 to 13 are inside.
            const float dy = yc - disc->y, r2 = disc->radius * disc->radius - dy * dy;
            if (disc->radius > 0 && r2 > 0) {
                const float half = std::sqrt(r2);
                inA = std::clamp(static_cast<int>(std::ceil(disc->x - half - 0.5f)) - x0, 0, count);
                inB = std::clamp(static_cast<int>(std::floor(disc->x + half - 0.5f)) + 1 - x0, inA, count);
            }
        }
        // Maps the centre of the first pixel; each further pixel just adds m.a and m.b. The loop
        // adds them inside the disc as well, so the sampling is in the right place after it.
        float u = m.a * (x0 + 0.5f) + m.c * yc + m.tx, v = m.b * (x0 + 0.5f) + m.d * yc + m.ty;
        for (int i = 0; i < count; ++i, u += m.a, v += m.b) {
            if (i >= inA && i < inB) {
                row[static_cast<size_t>(i)] = 0xFFFFFFFFu;
            } else if (smooth) {
                row[static_cast<size_t>(i)] = Bilinear(src, s, u, v);
            } else {
                // Clamping to the source rectangle keeps rounding at the polygon's border from
                // reading a neighbouring picture or beyond the surface.
                int iu = std::clamp(FloorInt(u), s.x, s.x + s.w - 1);
                int iv = std::clamp(FloorInt(v), s.y, s.y + s.h - 1);
                row[static_cast<size_t>(i)] = reinterpret_cast<const uint32_t*>(
                    static_cast<const uint8_t*>(src->pixels) + iv * src->pitch)[iu];
            }
        }
        // Opaque white source pixels (the inside of a shape mask) blend as the tint itself.
        for (int i = 0; i < count;) {
            // Splits the row into alternating white and other runs. The pixel at i belongs to the
            // run it starts, so j moves on by at least one and the loop ends.
            int j = i;
            if (row[static_cast<size_t>(i)] == 0xFFFFFFFFu) {
                while (j < count && row[static_cast<size_t>(j)] == 0xFFFFFFFFu) ++j;
                BlendColor(tint, out + i, j - i);
            } else {
                while (j < count && row[static_cast<size_t>(j)] != 0xFFFFFFFFu) ++j;
                BlendTinted(row.data() + i, out + i, j - i, tint);
            }
            i = j;
        }
    }
}

}  // namespace platform
