#pragma once
// Anti-aliased shapes rasterised on the CPU into white ARGB surfaces whose alpha is the coverage:
// rounded rectangles (tiles, buttons, panels) and capsules, optionally rotated, so the renderer can
// draw them tinted at exactly the pixel size and angle they appear on screen.
#include <cstdint>

struct SDL_Surface;

namespace platform {

struct ShapeSpec {
    int width = 0;        // pixels of the unrotated shape
    int height = 0;
    float radius = 0;     // corner radius in pixels (clamped to half the shorter side)
    float angle = 0;      // degrees, clockwise on screen (as SDL_RenderCopyEx)
};

// The surface is the shape's bounding box (the rotated box when angle != 0), the shape centred in it.
// Null when the size is not positive or too large.
SDL_Surface* RasterizeShape(const ShapeSpec& shape);

// Coverage of the shape at a point relative to its centre (pixels, y down): 0..1.
float ShapeCoverage(const ShapeSpec& shape, float x, float y);

}  // namespace platform
