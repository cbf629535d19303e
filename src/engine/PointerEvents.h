#pragma once
// Pointer events sent by the event system to the components of the object hit (bubbling up to the
// first object with a handler of that kind).
#include "engine/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vector2 position;                    // canvas units, now
    Vector2 pressPosition;               // canvas units, where the pointer went down
    Vector2 delta;                       // canvas units since the last event
    GameObject* pointerPress = nullptr;  // the object that received the down event
    GameObject* pointerDrag = nullptr;   // the object that receives drag events
    GameObject* pointerEnter = nullptr;  // the raycast hit under the pointer now
    bool dragging = false;
    bool eligibleForClick = false;
    // Set by the event system before OnInitializePotentialDrag: false for drag handlers that take the
    // potential-drag call (they drag from the first pixel, like the letter board); a handler may set it
    // back to true there to keep the usual threshold (a scroll view does).
    bool useDragThreshold = true;
    bool used = false;
    void Use() { used = true; }
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// A component that wants drag events without the drag threshold (the letter board) implements this too.
class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};

}  // namespace engine
