#pragma once
// The engine's one pointer and the back key, fed by the platform (or a test) in canvas coordinates.
// Events queue up between frames and are dispatched in step 1 of the next Tick, in order.
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class PointerEventType { Down, Move, Up, Cancel };

struct PointerInput {
    PointerEventType type;
    Vector2 position;  // canvas units, origin at the canvas centre, y up
};

class Input {
  public:
    // Feeding (platform, tests).
    void PointerDown(Vector2 canvasPosition) { queue_.push_back({PointerEventType::Down, canvasPosition}); }
    void PointerMove(Vector2 canvasPosition) { queue_.push_back({PointerEventType::Move, canvasPosition}); }
    void PointerUp(Vector2 canvasPosition) { queue_.push_back({PointerEventType::Up, canvasPosition}); }
    void PointerCancel() { queue_.push_back({PointerEventType::Cancel, position_}); }
    void BackKey() { backQueued_ = true; }

    // Polled state of this frame (game code).
    bool GetBackKeyDown() const { return backDown_; }
    // Takes this frame's back key: nobody after the caller sees it.
    void ConsumeBackKey() { backDown_ = false; }
    bool pointerHeld() const { return held_; }
    bool pointerDownThisFrame() const { return downThisFrame_; }
    bool pointerUpThisFrame() const { return upThisFrame_; }
    Vector2 pointerPosition() const { return position_; }
    // When false, the platform feeds only the first finger (the game turns multi-touch off).
    bool multiTouchEnabled = false;

    // Engine side.
    std::vector<PointerInput> TakeQueue() {
        std::vector<PointerInput> q;
        q.swap(queue_);
        return q;
    }
    void BeginFrame() {
        backDown_ = backQueued_;
        backQueued_ = false;
        downThisFrame_ = upThisFrame_ = false;
    }
    void Track(const PointerInput& e) {
        position_ = e.position;
        if (e.type == PointerEventType::Down) {
            held_ = true;
            downThisFrame_ = true;
        }
        if (e.type == PointerEventType::Up || e.type == PointerEventType::Cancel) {
            held_ = false;
            upThisFrame_ = true;
        }
    }

  private:
    std::vector<PointerInput> queue_;
    bool backQueued_ = false;
    bool backDown_ = false;
    bool held_ = false;
    bool downThisFrame_ = false;
    bool upThisFrame_ = false;
    Vector2 position_{};
};

}  // namespace engine
