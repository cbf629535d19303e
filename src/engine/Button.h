#pragma once
// A pressable control: clicks when the pointer goes down and up on it (not after a drag). While
// pressed, its target graphic scales to pressedScale (a quick squash that feels like a phone button).
// A button that is not interactable, or under a non-interactable canvas group, does nothing.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"

namespace engine {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerExitHandler {
  public:
    bool interactable = true;
    float pressedScale = 0.94f;
    Event<> onClick;

    bool IsInteractable() const;  // own flag and every canvas group above
    bool isPressed() const { return pressed_; }
    // Clicks as a tap would (tests, scripted play); no-op when not interactable.
    void Click();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnDisable() override;
    std::string TypeName() const override { return "Button"; }

  private:
    void SetPressed(bool pressed);
    bool pressed_ = false;
    Vector2 restScale_{1, 1};
};

}  // namespace engine
