#pragma once
// Routes the one pointer to the scene's raycast targets.
//
// Raycast: the topmost Graphic with raycastTarget under the point (drawn last = later in a depth-first
// pre-order walk), on an active object, enabled, inside its rect (rotation and scale count), not clipped
// away by a RectMask2D above it, and under canvas groups that all block raycasts. Zero alpha still hits.
//
// One gesture (down .. up) goes like this:
//   Down   OnPointerDown to the first object from the hit upwards with an IPointerDownHandler; that
//          object is the press (or, without one, the first IPointerClickHandler upwards). The first
//          IDragHandler upwards is the drag target; it gets OnInitializePotentialDrag if it has one.
//   Move   once the pointer has travelled more than dragThreshold from the press, the drag target gets
//          OnBeginDrag, then OnDrag on every move. A drag target that implements
//          IInitializePotentialDragHandler starts dragging on the first move instead (the letter board
//          follows the finger from the first pixel) - except scroll views, which keep the threshold so
//          a tap on one of their rows stays a tap. A drag that begins on another object than the press
//          cancels the press: the press gets OnPointerUp at once and there is no click.
//   Up     OnPointerUp to the press; OnPointerClick to the first IPointerClickHandler upwards from the
//          hit when it is the one found at the press and nothing was dragged; OnEndDrag to the drag
//          target if dragging. Cancel is an up that never clicks.
// Enter and exit follow the ancestor chain of the hit: objects that leave it get OnPointerExit (deepest
// first), objects that join it OnPointerEnter (deepest first). Lifting the finger exits everything.
// Events go to every enabled component of the object that implements the handler. Objects are
// remembered by id, so one destroyed or deactivated during the gesture is never called again.
#include <cstdint>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"

namespace engine {

class Scene;
class GameObject;

class EventSystem {
  public:
    explicit EventSystem(Scene* scene) : scene_(scene) {}
    void Process(const std::vector<PointerInput>& events);

    // The object of the topmost raycast target under a canvas point, or null.
    GameObject* Raycast(Vector2 canvasPoint) const;

    // Canvas units the pointer must travel from the press before a thresholded drag begins.
    float dragThreshold = 10;

    // The gesture in progress (live objects only; null once gone).
    bool pointerHeld() const { return held_; }
    bool dragging() const { return data_.dragging; }
    GameObject* pointerPress() const { return Live(pressId_); }
    GameObject* pointerDrag() const { return Live(dragId_); }
    GameObject* pointerEnter() const { return Live(enterChain_.empty() ? 0 : enterChain_.front()); }

  private:
    void Down(Vector2 p);
    void Move(Vector2 p);
    void Up(Vector2 p, bool cancelled);
    void UpdateEnter(GameObject* hit);
    void Refresh(Vector2 p);
    // The object if it still exists, is active in the hierarchy and no ancestor is being destroyed.
    GameObject* Live(uint64_t id) const;

    Scene* scene_;
    PointerEventData data_;
    bool held_ = false;
    bool useDragThreshold_ = true;
    uint64_t pressId_ = 0;              // receives up (the down handler, or the click handler without one)
    uint64_t clickId_ = 0;              // the click handler found at the press
    uint64_t dragId_ = 0;               // the drag handler found at the press
    std::vector<uint64_t> enterChain_;  // the hovered object and its ancestors, deepest first
};

}  // namespace engine
