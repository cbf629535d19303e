#pragma once
// Turns SDL input events into the engine's one pointer (canvas coordinates) and back key.
//
// Mouse and touch both drive the pointer, but never twice for one gesture: mouse events that SDL
// synthesises from touches (which == SDL_TOUCH_MOUSEID) and touch events synthesised from the mouse
// (touchId == SDL_MOUSE_TOUCHID) are ignored. Only the first finger down is followed until it lifts.
// Escape and the Android back key are the back key.
#include <cstdint>
#include <optional>

#include "engine/Math.h"

union SDL_Event;

namespace engine {
class Engine;
}

namespace platform {

// Window points to renderer pixels (high-density screens have more pixels than points).
struct ScreenMapping {
    int windowWidth = 1;  // points
    int windowHeight = 1;
    int pixelWidth = 1;  // renderer output
    int pixelHeight = 1;

    engine::Vector2 WindowToPixel(engine::Vector2 point) const {
        return {point.x * pixelWidth / static_cast<float>(windowWidth),
                point.y * pixelHeight / static_cast<float>(windowHeight)};
    }
    // Touch positions come normalised to 0..1 of the window.
    engine::Vector2 NormalizedToPixel(engine::Vector2 n) const {
        return {n.x * pixelWidth, n.y * pixelHeight};
    }
};

class InputTranslator {
  public:
    // Feeds the event to the engine's input; true when it was pointer or key input.
    bool Handle(const SDL_Event& event, engine::Engine& engine, const ScreenMapping& mapping);
    bool pointerDown() const { return mouseDown_ || finger_.has_value(); }
    // Lifts a held pointer (the window lost focus, the app went to the background).
    void Cancel(engine::Engine& engine);

  private:
    bool mouseDown_ = false;
    std::optional<int64_t> finger_;
};

}  // namespace platform
