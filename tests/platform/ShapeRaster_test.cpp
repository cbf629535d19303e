// Rasterised shapes: every pixel of the surface, turned or not, is the shape's coverage at its centre
// (the turned path only works out the part of each row the shape can reach).
#include "platform/ShapeRaster.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

namespace {

TEST(ShapeRaster, EveryPixelIsTheCoverageAtItsCentre) {
    const platform::ShapeOutline shapes[] = {
        {30, 650, 1, 0}, {100, 40, 20, 0}, {7, 7, 3.5f, 0}, {1, 90, 0, 0}};
    for (platform::ShapeOutline shape : shapes) {
        for (float angle : {0.0f, 3.0f, 30.0f, 45.0f, 90.0f, 135.0f, -60.0f, 179.9f}) {
            shape.angle = angle;
            SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + " at " +
                         std::to_string(angle));
            SDL_Surface* s = platform::RasterizeShape(shape);
            ASSERT_NE(s, nullptr);
            int wrong = 0, covered = 0;
            for (int y = 0; y < s->h; ++y) {
                auto* row =
                    reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
                for (int x = 0; x < s->w; ++x) {
                    float c = platform::ShapeCoverage(shape, x + 0.5f - s->w * 0.5f, y + 0.5f - s->h * 0.5f);
                    uint32_t alpha = row[x] >> 24;
                    wrong += alpha != static_cast<uint32_t>(std::lround(c * 255)) ||
                             (row[x] & 0xFFFFFF) != 0xFFFFFF;
                    covered += alpha > 0;
                }
            }
            EXPECT_EQ(wrong, 0);
            // About the shape's area is covered, whatever the angle.
            EXPECT_NEAR(covered, shape.width * shape.height,
                        shape.width * shape.height * 0.1 + 2 * (shape.width + shape.height) + 4);
            SDL_FreeSurface(s);
        }
    }
}

}  // namespace
