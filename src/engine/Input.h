#pragma once
// The engine's one pointer, the back key and the keys of keyboard play, fed by the platform (or a test)
// in canvas coordinates. Events queue up between frames and are dispatched in step 1 of the next Tick,
// in order; keys are polled for the frame they arrive in.
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class PointerEventType { Down, Move, Up, Cancel };

// Keys of keyboard play (arrows move, Confirm is Enter or Space; Escape is the back key).
enum class Key { Left, Right, Up, Down, Confirm, Tab, BackTab };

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
    void KeyDown(Key key) { keysQueued_.push_back(key); }

    // Polled state of this frame (game code).
    bool GetBackKeyDown() const { return backDown_; }
    // While game code holds the back key (a selection waiting on the board), a press arrives here
    // instead of GetBackKeyDown, so that it cancels that and does not leave the screen.
    bool holdBackKey = false;
    bool GetHeldBackKeyDown() const { return heldBackDown_; }
    // A board in play takes the arrow keys for its cursor (claimed each frame; read the next).
    void ClaimArrowKeys() { arrowsClaimedNext_ = true; }
    bool arrowKeysClaimed() const { return arrowsClaimed_; }
    // Set while the keyboard focus is on a button: Confirm presses it rather than the board's cursor.
    bool buttonFocus = false;
    // Keys pressed this frame, in order.
    const std::vector<Key>& keysDown() const { return keysDown_; }
    bool GetKeyDown(Key key) const {
        for (Key k : keysDown_)
            if (k == key) return true;
        return false;
    }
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
        backDown_ = backQueued_ && !holdBackKey;
        heldBackDown_ = backQueued_ && holdBackKey;
        backQueued_ = false;
        keysDown_.swap(keysQueued_);
        keysQueued_.clear();
        arrowsClaimed_ = arrowsClaimedNext_;
        arrowsClaimedNext_ = false;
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
    bool heldBackDown_ = false;
    std::vector<Key> keysQueued_;
    std::vector<Key> keysDown_;
    bool arrowsClaimed_ = false;
    bool arrowsClaimedNext_ = false;
    bool held_ = false;
    bool downThisFrame_ = false;
    bool upThisFrame_ = false;
    Vector2 position_{};
};

}  // namespace engine
