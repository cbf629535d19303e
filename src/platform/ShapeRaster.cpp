#include "platform/ShapeRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr int kMaxSide = 8192;

struct Prepared {
    float hw, hh, r, cosA, sinA;
};

Prepared Prepare(const ShapeSpec& s) {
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
}  // namespace

float ShapeCoverage(const ShapeSpec& shape, float x, float y) { return Coverage(Prepare(shape), x, y); }

SDL_Surface* RasterizeShape(const ShapeSpec& shape) {
    if (shape.width <= 0 || shape.height <= 0 || shape.width > kMaxSide || shape.height > kMaxSide) return nullptr;
    Prepared p = Prepare(shape);
    bool rotated = std::fabs(p.sinA) > 1e-6f || p.cosA < 0;
    int bw = shape.width, bh = shape.height;
    if (rotated) {
        bw = static_cast<int>(std::ceil(std::fabs(shape.width * p.cosA) + std::fabs(shape.height * p.sinA))) + 2;
        bh = static_cast<int>(std::ceil(std::fabs(shape.width * p.sinA) + std::fabs(shape.height * p.cosA))) + 2;
    }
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
                row[x] = (static_cast<uint32_t>(std::lround(c * 255)) << 24) | 0x00FFFFFFu;
            }
            continue;
        }
        for (int x = 0; x < bw; ++x) {
            float c = Coverage(p, x + 0.5f - cx, py);
            row[x] = (static_cast<uint32_t>(std::lround(c * 255)) << 24) | 0x00FFFFFFu;
        }
    }
    return surface;
}

}  // namespace platform
