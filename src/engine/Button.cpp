/*
 * Pointer events become clicks and a temporary squash: pressing saves the scale and shrinks it;
 * release, exit or disabling restores it.
 */
#include "engine/Button.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::Interactable(gameObject());
}

void Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) SetPressed(true);
}

// Not gated on IsInteractable, so a button that turns non-interactable while held still regains
// its scale.
void Button::OnPointerUp(PointerEventData&) {
    SetPressed(false);
}

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerExit(PointerEventData&) {
    SetPressed(false);
}

void Button::OnDisable() {
    SetPressed(false);
}

void Button::SetPressed(bool pressed) {
    // A repeated press must not save the squashed scale as the rest scale: 1 would become 0.94,
    // then 0.8836.
    if (pressed == pressed_) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    pressed_ = pressed;
    if (pressed) {
        restScale_ = rt->localScale();
        rt->SetLocalScale(restScale_ * pressedScale);
    } else {
        rt->SetLocalScale(restScale_);
    }
}

}  // namespace engine
