/*
 * Decodes picture files into ARGB8888 surfaces, at their own size or at a requested one, and tests
 * whether a picture is round. The file extension alone chooses between the SVG and the bitmap
 * route, and ToArgb brings the results of both to one pixel format, which the stretching and the
 * pixel test rely on. A surface handed from one function to another changes owner, and a failure
 * on the way comes out as null or nullopt.
 */
#include "platform/SpriteRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {
bool IsSvg(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg";
}

// Takes ownership of s: it is either returned as it is or freed after conversion. Null passes
// through, so a loader's result can be given to it unchecked.
SDL_Surface* ToArgb(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

SDL_Surface* LoadNatural(const std::filesystem::path& file) {
    if (IsSvg(file)) {
        SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
        if (!rw) return nullptr;
        SDL_Surface* s = IMG_LoadSVG_RW(rw);
        // The SVG loader leaves the stream open, so it is closed here whether or not loading
        // worked.
        SDL_RWclose(rw);
        return ToArgb(s);
    }
    return ToArgb(IMG_Load(file.string().c_str()));
}
}  // namespace

std::optional<SpriteSize> ReadSpriteSize(const std::filesystem::path& file) {
    // Decodes the whole picture just to measure it, so the cost is that of a full load.
    SDL_Surface* s = LoadNatural(file);
    if (!s) return std::nullopt;
    SpriteSize size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
}

bool LooksTheSameTurned(SDL_Surface* s) {
    if (!s || s->w != s->h || s->w < 8 || s->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    const int n = s->w;
    // Premultiplied channels, 0..1, 0 outside.
    auto at = [&](int x, int y, int channel) -> float {
        if (x < 0 || y < 0 || x >= n || y >= n) return 0;
        uint32_t p =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
        float a = (p >> 24) / 255.0f;
        if (channel == 3) return a;
        // Channels 0, 1 and 2 are red, green and blue, by shifts of 16, 8 and 0. Weighting by
        // alpha keeps the unseen colour of transparent pixels out of the comparison.
        return a * ((p >> (16 - 8 * channel)) & 255) / 255.0f;
    };
    auto sample = [&](float x, float y, int channel) {
        // Pixel centres lie at .5: x = 3.5 gives fx = 3 and tx = 0, which is pixel 3 alone.
        float fx = std::floor(x - 0.5f), fy = std::floor(y - 0.5f);
        float tx = x - 0.5f - fx, ty = y - 0.5f - fy;
        int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        return (at(ix, iy, channel) * (1 - tx) + at(ix + 1, iy, channel) * tx) * (1 - ty) +
               (at(ix, iy + 1, channel) * (1 - tx) + at(ix + 1, iy + 1, channel) * tx) * ty;
    };
    const float c = n * 0.5f;
    // Each angle weeds out shapes the one before lets through: a square matches itself at 90
    // degrees but not at 45, an octagon at 45 but not at 30.
    for (float degrees : {90.0f, 45.0f, 30.0f, 20.0f}) {
        const float a = degrees * 3.14159265f / 180.0f, cs = std::cos(a), sn = std::sin(a);
        double total = 0;
        float worst = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float px = x + 0.5f - c, py = y + 0.5f - c;
                float rx = px * cs - py * sn + c, ry = px * sn + py * cs + c;
                for (int ch = 0; ch < 4; ++ch) {
                    // Compares each pixel with the picture at the place the turn about the centre
                    // takes it to. Turned corners fall outside the square and read as 0, so a
                    // picture with filled corners fails.
                    float d = std::fabs(at(x, y, ch) - sample(rx, ry, ch));
                    total += d;
                    worst = std::max(worst, d);
                }
            }
        // Soft pictures come back from the rasteriser up to half a pixel off centre, which turning shows as
        // a small difference everywhere; a shape of its own (a star, a cross) differs by whole levels.
        if (worst > 0.1f || total / (4.0 * n * n) > 0.03) return false;
    }
    return true;
}

SDL_Surface* RasterizeSprite(const std::filesystem::path& file, int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return nullptr;
    if (IsSvg(file)) {
        SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
        if (!rw) return nullptr;
        SDL_Surface* s = ToArgb(IMG_LoadSizedSVG_RW(rw, width, height));
        SDL_RWclose(rw);
        if (s && (s->w != width || s->h != height)) {
            // Some sizes come back a pixel off; stretch to the exact box.
            SDL_Surface* exact =
                SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
            // Null rectangles stretch the whole picture over the whole box. If the box could not
            // be created, s is still freed and null is returned.
            if (exact) SDL_SoftStretchLinear(s, nullptr, exact, nullptr);
            SDL_FreeSurface(s);
            s = exact;
        }
        return s;
    }
    SDL_Surface* natural = LoadNatural(file);
    // A bitmap already at the right size is handed over without resampling; a failed load leaves
    // here as null too.
    if (!natural || (natural->w == width && natural->h == height)) return natural;
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (scaled) SDL_SoftStretchLinear(natural, nullptr, scaled, nullptr);
    SDL_FreeSurface(natural);
    return scaled;
}

}  // namespace platform
