#pragma once
// Takes the gallery's pictures: draws a game's current frame headless with the platform's renderer
// into an off-screen surface and writes it as a PNG, and looks over the labels on screen for what a
// reviewer should check (text that does not fit its box even at its smallest size, text that runs
// off the screen, very small text). The drawing target and the renderer's caches are kept from one
// picture to the next, whichever game is drawn.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace platform {
class HeadlessCanvas;
class Renderer;
}  // namespace platform

namespace gallery {

// What the camera found on one picture.
struct PictureFacts {
    std::vector<std::string> notes;             // the label problems, one line each
    std::map<std::string, std::string> labels;  // every visible label: its object path -> its plain text
    std::map<std::string, float> sizes;         // and the size its text is drawn at (canvas units)
};

class GalleryCamera {
  public:
    GalleryCamera(const std::filesystem::path& assets, int width, int height);
    ~GalleryCamera();
    GalleryCamera(const GalleryCamera&) = delete;
    GalleryCamera& operator=(const GalleryCamera&) = delete;

    bool ok() const;
    // Draws the engine's scene and writes it to `file` (false with a message when it cannot).
    bool Take(engine::Engine& engine, const std::filesystem::path& file, std::string& error);
    // The labels of the frame just drawn.
    static PictureFacts Inspect(engine::Engine& engine);

    // Text drawn smaller than this (canvas units on the 1920-high canvas) is noted as hard to read.
    static constexpr float kSmallText = 22.0f;

  private:
    std::unique_ptr<platform::HeadlessCanvas> canvas_;
    std::unique_ptr<platform::Renderer> renderer_;
};

}  // namespace gallery
