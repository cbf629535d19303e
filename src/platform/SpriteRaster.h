#pragma once
// Sprite files (SVG and PNG) turned into ARGB surfaces by SDL2_image: SVGs are rasterised at the very
// pixel size they are drawn at; bitmaps are loaded once and resampled.
#include <filesystem>
#include <optional>

struct SDL_Surface;

namespace platform {

struct SpriteSize {
    int width = 0;
    int height = 0;
};

// The natural size of the file (an SVG's width and height, a bitmap's pixels); nullopt when unreadable.
std::optional<SpriteSize> ReadSpriteSize(const std::filesystem::path& file);

// The file at width x height pixels (ARGB8888), or null when it cannot be read. The caller frees it.
SDL_Surface* RasterizeSprite(const std::filesystem::path& file, int width, int height);

// True when the raster (square, ARGB8888) looks the same turned by any angle: a disc, a round glow.
// Tested by turning it by several angles that no other symmetry passes all of, within what
// resampling changes.
bool LooksTheSameTurned(SDL_Surface* surface);

}  // namespace platform
