#pragma once
// Anti-aliased shapes rasterised on the CPU into white ARGB surfaces whose alpha is the coverage:
// rounded rectangles (tiles, buttons, panels) and capsules, optionally rotated, so the renderer can
// draw them tinted at exactly the pixel size and angle they appear on screen.
#include <cstdint>

struct SDL_Rect;
struct SDL_Surface;

namespace platform {

struct ShapeOutline {
    int width = 0;  // pixels of the unrotated shape
    int height = 0;
    float radius = 0;  // corner radius in pixels (clamped to half the shorter side)
    float angle = 0;   // degrees, clockwise on screen (as SDL_RenderCopyEx)
};

// The surface is the shape's bounding box (the rotated box when angle != 0), the shape centred in it.
// Null when the size is not positive or too large.
SDL_Surface* RasterizeShape(const ShapeOutline& shape);

// The size of the surface RasterizeShape makes for shape.
void ShapeBox(const ShapeOutline& shape, int& width, int& height);

// Draws the shape in colour straight onto dst (ARGB8888), its box's top-left at (left, top), clipped
// to clip when given: the same pixels as rasterising it, tinting the copy and blending that, without
// making either (a shape that turns every frame would otherwise be rasterised anew every frame).
void BlendShape(SDL_Surface* dst, const ShapeOutline& shape, int left, int top, uint32_t argb,
                const SDL_Rect* clip);

// Coverage of the shape at a point relative to its centre (pixels, y down): 0..1.
float ShapeCoverage(const ShapeOutline& shape, float x, float y);

}  // namespace platform
