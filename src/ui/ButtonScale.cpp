/*
 * Shrinks the object on a press and restores it on a click, both from one scale recorded at first
 * use.
 */
#include "ui/ButtonScale.h"

#include "engine/RectTransform.h"
#include "ui/UIAnimation.h"

void ButtonScale::Start() {
    TakeOrigin();
}

void ButtonScale::TakeOrigin() {
    // Only the first call records the scale; reading it again while pressed would take 0.95 for 1
    // and shrink the next press to 0.9025.
    if (started_) return;
    started_ = true;
    rectT = rectTransform();
    if (rectT) originScale = rectT->localScale().x;
}

void ButtonScale::OnPointerDown(engine::PointerEventData&) {
    TakeOrigin();  // a press may come before the first Start of a component made this frame
    if (rectT) rectT->SetLocalScale(originScale * PRESSED_SCALE);
}

void ButtonScale::OnPointerClick(engine::PointerEventData&) {
    TakeOrigin();
    if (rectT) rectT->SetLocalScale(originScale);
}

void ButtonScale::AnimationScale(engine::RectTransform* rectTransform, float scale, float time) {
    UIAnimation* x = UIAnimation::ScaleX(rectTransform, scale, time);
    UIAnimation* y = UIAnimation::ScaleY(rectTransform, scale, time);
    if (x) x->Play();
    if (y) y->Play();
}
