#pragma once
// Keyboard reach of the screen's buttons: Tab (Shift+Tab backwards) moves a focus frame over every
// button a tap could press right now, in reading order (top to bottom, then left to right), and
// Confirm (Enter, Space) presses the one in focus exactly as a tap on its centre would. Where no board
// takes the arrow keys (menus, popups), the arrows move the focus to the nearest button that way.
// The frame shows only once a key has been used, and hides again when the pointer is used.
//
// Scene: on a layer above everything; `frame` is its child (anchored at the layer's centre, which is
// the canvas origin), hidden until a key moves the focus.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "base/MonoHandler.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

class KeyboardFocus : public MonoHandler {
  public:
    engine::RectTransform* frame = nullptr;
    // Room between a button's edge and the frame, in canvas units.
    float margin = 10;

    // Every button a tap could press now, in reading order.
    std::vector<engine::GameObject*> Reachable() const;
    // The button in focus (null when the frame is hidden or the button is out of reach).
    engine::GameObject* Focused() const;

    void Update() override;
    std::string TypeName() const override { return "KeyboardFocus"; }

  private:
    void Step(int by);
    void MoveTowards(engine::Vector2 direction);
    void Focus(engine::GameObject* target);
    void Hide();
    void PlaceFrame();

    uint64_t focusedId_ = 0;
    bool shown_ = false;
    // A press that Confirm sent: the pointer's own use hides the frame, this one does not.
    bool ownPress_ = false;
};
