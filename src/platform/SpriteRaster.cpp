#include "platform/SpriteRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>

namespace platform {

namespace {
bool IsSvg(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg";
}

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
        SDL_RWclose(rw);
        return ToArgb(s);
    }
    return ToArgb(IMG_Load(file.string().c_str()));
}
}  // namespace

std::optional<SpriteSize> ReadSpriteSize(const std::filesystem::path& file) {
    SDL_Surface* s = LoadNatural(file);
    if (!s) return std::nullopt;
    SpriteSize size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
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
            if (exact) SDL_SoftStretchLinear(s, nullptr, exact, nullptr);
            SDL_FreeSurface(s);
            s = exact;
        }
        return s;
    }
    SDL_Surface* natural = LoadNatural(file);
    if (!natural || (natural->w == width && natural->h == height)) return natural;
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (scaled) SDL_SoftStretchLinear(natural, nullptr, scaled, nullptr);
    SDL_FreeSurface(natural);
    return scaled;
}

}  // namespace platform
