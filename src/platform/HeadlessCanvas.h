#pragma once
// An off-screen drawing target: an ARGB surface with SDL's software renderer on it. Needs no window
// and no video driver; the pixels are the same on every run.
#include <cstdint>
#include <string>

#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

class HeadlessCanvas {
  public:
    HeadlessCanvas(int width, int height);
    ~HeadlessCanvas();
    HeadlessCanvas(const HeadlessCanvas&) = delete;
    HeadlessCanvas& operator=(const HeadlessCanvas&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }

    // Completes pending drawing (the renderer batches commands).
    void Flush();
    // Pixel colour at (x, y), top-left origin, after Flush.
    engine::Color Pixel(int x, int y) const;
    uint32_t RawPixel(int x, int y) const;  // 0xAARRGGBB
    // Writes the surface as a PNG; false with a message when it cannot.
    bool SavePng(const std::string& file, std::string& error);

  private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// Writes any surface as a PNG (creating its folder), false with a message when it cannot.
bool SaveSurfacePng(SDL_Surface* surface, const std::string& file, std::string& error);

}  // namespace platform
