/*
 * Draws into a surface in memory, reads single pixels back and writes the picture as a PNG. The
 * constructor makes the surface first and the renderer on top of it, so ok() is false if either
 * step fails.
 */
#include "platform/HeadlessCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/Log.h"

namespace platform {

HeadlessCanvas::HeadlessCanvas(int width, int height) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        engine::Log::Error(std::string("Cannot make an off-screen surface: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) engine::Log::Error(std::string("Cannot make the software renderer: ") + SDL_GetError());
}

HeadlessCanvas::~HeadlessCanvas() {
    // The renderer draws into the surface, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessCanvas::Flush() {
    if (renderer_) SDL_RenderFlush(renderer_);
}

uint32_t HeadlessCanvas::RawPixel(int x, int y) const {
    // Outside the canvas the answer is 0, which Pixel turns into transparent black.
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                             y * surface_->pitch)[x];
}

engine::Color HeadlessCanvas::Pixel(int x, int y) const {
    uint32_t p = RawPixel(x, y);
    // 0x80FF4020 gives red 255, green 64, blue 32 and alpha 128.
    return engine::Color::FromBytes(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                                    static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 24));
}

bool SaveSurfacePng(SDL_Surface* surface, const std::string& file, std::string& error) {
    if (!surface) {
        error = "nothing to save";
        return false;
    }
    std::error_code ec;
    std::filesystem::path p(file);
    // The error code is dropped: if the folder cannot be made, IMG_SavePNG fails next and reports
    // it.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    if (IMG_SavePNG(surface, file.c_str()) != 0) {
        error = "cannot write " + file + ": " + IMG_GetError();
        return false;
    }
    return true;
}

bool HeadlessCanvas::SavePng(const std::string& file, std::string& error) {
    // Drawing still queued in the renderer would be absent from the file.
    Flush();
    return SaveSurfacePng(surface_, file, error);
}

}  // namespace platform
