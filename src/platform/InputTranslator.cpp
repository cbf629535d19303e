/*
 * Follows one gesture at a time and passes it to the engine as pointer down, move and up, and maps
 * a few keys to engine keys. Handle keeps two pieces of state, the held mouse button and the
 * followed finger, and accepts a press only while both are clear, so at most one is set. Positions
 * go from the window to renderer pixels and then through the engine to the canvas. Cancel ends a
 * gesture from outside the event stream.
 */
#include "platform/InputTranslator.h"

#include <SDL.h>

#include "engine/Engine.h"

namespace platform {

bool InputTranslator::Handle(const SDL_Event& e, engine::Engine& engine, const ScreenMapping& map) {
    engine::Input& input = engine.input();
    // Mouse positions come in window points: in a window 400 points wide with an 800 pixel output,
    // x = 100 becomes pixel 200.
    auto canvasFromWindow = [&](int x, int y) {
        return engine.ScreenToCanvas(map.WindowToPixel({static_cast<float>(x), static_cast<float>(y)}));
    };
    auto canvasFromTouch = [&](float x, float y) {
        return engine.ScreenToCanvas(map.NormalizedToPixel({x, y}));
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            if (finger_ || mouseDown_) return false;
            mouseDown_ = true;
            input.PointerDown(canvasFromWindow(e.button.x, e.button.y));
            return true;
        case SDL_MOUSEMOTION:
            // Moves without an accepted press are hovering and never reach the engine.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
            input.PointerMove(canvasFromWindow(e.motion.x, e.motion.y));
            return true;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after an accepted press, so each PointerUp here follows a
            // PointerDown.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                return false;
            mouseDown_ = false;
            input.PointerUp(canvasFromWindow(e.button.x, e.button.y));
            return true;
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || finger_ || mouseDown_) return false;
            finger_ = e.tfinger.fingerId;
            input.PointerDown(canvasFromTouch(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            // A second finger has another id, so its moves cannot drag the pointer away from the
            // first.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || !finger_ || *finger_ != e.tfinger.fingerId)
                return false;
            input.PointerMove(canvasFromTouch(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || !finger_ || *finger_ != e.tfinger.fingerId)
                return false;
            finger_.reset();
            input.PointerUp(canvasFromTouch(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_KEYDOWN: {
            // A held arrow key repeats (the cursor keeps moving); every other key counts once.
            const SDL_Keycode sym = e.key.keysym.sym;
            const bool arrow = sym == SDLK_LEFT || sym == SDLK_RIGHT || sym == SDLK_UP || sym == SDLK_DOWN;
            if (e.key.repeat && !arrow) return false;
            switch (sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK: input.BackKey(); return true;
                case SDLK_LEFT: input.KeyDown(engine::Key::Left); return true;
                case SDLK_RIGHT: input.KeyDown(engine::Key::Right); return true;
                case SDLK_UP: input.KeyDown(engine::Key::Up); return true;
                case SDLK_DOWN: input.KeyDown(engine::Key::Down); return true;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                case SDLK_SPACE: input.KeyDown(engine::Key::Confirm); return true;
                case SDLK_TAB:
                    input.KeyDown((e.key.keysym.mod & KMOD_SHIFT) ? engine::Key::BackTab : engine::Key::Tab);
                    return true;
                default: return false;
            }
        }
        default: return false;
    }
}

void InputTranslator::Cancel(engine::Engine& engine) {
    // With nothing held the engine gets no cancel. Clearing both fields also makes the later
    // button or finger release a no-op, so no PointerUp follows the cancel.
    if (!pointerDown()) return;
    mouseDown_ = false;
    finger_.reset();
    engine.input().PointerCancel();
}

}  // namespace platform
