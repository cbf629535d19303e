#include "platform/ShapeRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/SurfaceBlit.h"

namespace platform {

namespace {

// std::lround without the call into the maths library (this runs for every pixel): halves away from zero.
inline long RoundCoverage(float v) {
    if (!(v >= 0 && v < 1e9f)) return std::lround(v);
    const long i = static_cast<long>(v);
    return v - static_cast<float>(i) >= 0.5f ? i + 1 : i;
}
constexpr int kMaxSide = 8192;

struct Prepared {
    float hw, hh, r, cosA, sinA;
};

Prepared Prepare(const ShapeOutline& s) {
    float hw = s.width * 0.5f, hh = s.height * 0.5f;
    float r = std::clamp(s.radius, 0.0f, std::min(hw, hh));
    float a = s.angle * 3.14159265358979f / 180.0f;
    return {hw, hh, r, std::cos(a), std::sin(a)};
}

// Signed distance (pixels, negative inside) from a point in the shape's own frame to its edge.
inline float Distance(const Prepared& p, float x, float y) {
    float qx = std::fabs(x) - (p.hw - p.r);
    float qy = std::fabs(y) - (p.hh - p.r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - p.r;
}

inline float Coverage(const Prepared& p, float x, float y) {
    // Undo the clockwise screen rotation to reach the shape's own frame.
    float lx = x * p.cosA + y * p.sinA;
    float ly = -x * p.sinA + y * p.cosA;
    return std::clamp(0.5f - Distance(p, lx, ly), 0.0f, 1.0f);
}
// The x range [lo, hi] (relative to the centre) where the row at y lies inside the shape's turned box
// grown by `grow` on every side (shrunk when negative): |x cos + y sin| <= hw + grow and
// |-x sin + y cos| <= hh + grow, each solved for x. False when the row misses it.
bool BoxRowCut(const Prepared& p, float y, float grow, float& lo, float& hi) {
    lo = -1e30f;
    hi = 1e30f;
    auto clip = [&](float k, float offset, float half) {
        if (std::fabs(k) < 1e-6f) return std::fabs(offset) <= half;
        float a = (-half - offset) / k, b = (half - offset) / k;
        if (a > b) std::swap(a, b);
        lo = std::max(lo, a);
        hi = std::min(hi, b);
        return lo <= hi;
    };
    return clip(p.cosA, y * p.sinA, p.hw + grow) && clip(-p.sinA, y * p.cosA, p.hh + grow);
}
// The pixels [from, to) of the row whose centres lie at y (relative to the centre) that can be covered:
// the row cut by the shape's turned box grown by a pixel (coverage ends half a pixel out). False when
// the row misses the box.
bool RowSpan(const Prepared& p, float y, float cx, int width, int& from, int& to) {
    constexpr float kMargin = 1.0f;
    float lo = 0, hi = 0;
    if (!BoxRowCut(p, y, kMargin, lo, hi)) return false;
    from = std::clamp(static_cast<int>(std::floor(lo + cx - 0.5f)), 0, width);
    to = std::clamp(static_cast<int>(std::ceil(hi + cx - 0.5f)) + 1, 0, width);
    return from < to;
}
// The pixels [from, to) of the row whose centres lie so deep inside the shape that they are fully
// covered: inside the box shrunk by the corner radius (and half a pixel). False when there are none.
bool InnerSpan(const Prepared& p, float y, float cx, int width, int& from, int& to) {
    const float inset = std::max(p.r, 0.5f) + 0.02f;
    if (p.hw <= inset || p.hh <= inset) return false;
    float lo = 0, hi = 0;
    if (!BoxRowCut(p, y, -inset, lo, hi)) return false;
    // Pixel x's centre lies at x + 0.5 - cx: keep the pixels whose centres are within [lo, hi].
    from = std::clamp(static_cast<int>(std::ceil(lo + cx - 0.5f)), 0, width);
    to = std::clamp(static_cast<int>(std::floor(hi + cx - 0.5f)) + 1, 0, width);
    return from < to;
}
bool IsTurned(const Prepared& p) {
    return std::fabs(p.sinA) > 1e-6f || p.cosA < 0;
}

void Box(const ShapeOutline& shape, const Prepared& p, int& bw, int& bh) {
    bw = shape.width;
    bh = shape.height;
    if (IsTurned(p)) {
        bw = static_cast<int>(std::ceil(std::fabs(shape.width * p.cosA) + std::fabs(shape.height * p.sinA))) +
             2;
        bh = static_cast<int>(std::ceil(std::fabs(shape.width * p.sinA) + std::fabs(shape.height * p.cosA))) +
             2;
    }
}
}  // namespace

float ShapeCoverage(const ShapeOutline& shape, float x, float y) {
    return Coverage(Prepare(shape), x, y);
}

void ShapeBox(const ShapeOutline& shape, int& width, int& height) {
    Box(shape, Prepare(shape), width, height);
}

void BlendShape(SDL_Surface* dst, const ShapeOutline& shape, int left, int top, uint32_t argb,
                const SDL_Rect* clip) {
    if (shape.width <= 0 || shape.height <= 0 || shape.width > kMaxSide || shape.height > kMaxSide) return;
    Prepared p = Prepare(shape);
    int bw = 0, bh = 0;
    Box(shape, p, bw, bh);
    int x0 = std::max(0, -left), x1 = std::min(bw, dst->w - left);
    int y0 = std::max(0, -top), y1 = std::min(bh, dst->h - top);
    if (clip) {
        x0 = std::max(x0, clip->x - left);
        x1 = std::min(x1, clip->x + clip->w - left);
        y0 = std::max(y0, clip->y - top);
        y1 = std::min(y1, clip->y + clip->h - top);
    }
    const uint32_t alpha = argb >> 24, rgb = argb & 0x00FFFFFFu;
    std::vector<uint32_t> run(static_cast<size_t>(std::max(bw, 1)));
    float cx = bw * 0.5f, cy = bh * 0.5f;
    for (int y = y0; y < y1; ++y) {
        float py = y + 0.5f - cy;
        int from = 0, to = bw;
        if (!RowSpan(p, py, cx, bw, from, to)) continue;
        from = std::max(from, x0);
        to = std::min(to, x1);
        if (from >= to) continue;
        auto* out =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + (top + y) * dst->pitch) + left;
        // The fully covered middle of the row is one colour; only its ends need the distance.
        int inFrom = to, inTo = to;
        if (InnerSpan(p, py, cx, bw, inFrom, inTo)) {
            inFrom = std::clamp(inFrom, from, to);
            inTo = std::clamp(inTo, inFrom, to);
        } else {
            inFrom = inTo = to;
        }
        auto edge = [&](int a, int b) {
            for (int x = a; x < b; ++x) {
                // As the white coverage mask tinted: alpha times the tint's alpha, /255 rounded.
                uint32_t c = static_cast<uint32_t>(RoundCoverage(Coverage(p, x + 0.5f - cx, py) * 255));
                run[static_cast<size_t>(x - a)] = ((c * alpha + 127) / 255) << 24 | rgb;
            }
            if (b > a) BlendPixels(run.data(), out + a, b - a);
        };
        edge(from, inFrom);
        if (inTo > inFrom) BlendColor(argb, out + inFrom, inTo - inFrom);
        edge(inTo, to);
    }
}

SDL_Surface* RasterizeShape(const ShapeOutline& shape) {
    if (shape.width <= 0 || shape.height <= 0 || shape.width > kMaxSide || shape.height > kMaxSide)
        return nullptr;
    Prepared p = Prepare(shape);
    bool rotated = IsTurned(p);
    int bw = 0, bh = 0;
    Box(shape, p, bw, bh);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, bw, bh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    float cx = bw * 0.5f, cy = bh * 0.5f;
    for (int y = 0; y < bh; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        float py = y + 0.5f - cy;
        if (!rotated && std::fabs(py) <= p.hh - p.r - 1) {
            // Rows between the corners: only the two side edges need anti-aliasing.
            for (int x = 0; x < bw; ++x) {
                float px = x + 0.5f - cx;
                float c = std::clamp(0.5f - (std::fabs(px) - p.hw), 0.0f, 1.0f);
                row[x] = (static_cast<uint32_t>(RoundCoverage(c * 255)) << 24) | 0x00FFFFFFu;
            }
            continue;
        }
        int from = 0, to = bw;
        if (rotated) {
            // A turned shape fills only part of its box: only the run of this row that can reach
            // it is worth its distance (a thin turning ray would otherwise cost its whole box).
            std::fill(row, row + bw, 0x00FFFFFFu);
            if (!RowSpan(p, py, cx, bw, from, to)) continue;
        }
        for (int x = from; x < to; ++x) {
            float c = Coverage(p, x + 0.5f - cx, py);
            row[x] = (static_cast<uint32_t>(RoundCoverage(c * 255)) << 24) | 0x00FFFFFFu;
        }
    }
    return surface;
}

}  // namespace platform
