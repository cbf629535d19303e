/*
 * Move stores the curve and arms the flight; Update advances it each frame until landing and is
 * idle otherwise.
 */
#include "ui/GoldMoveEffect.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

engine::RectTransform* GoldMoveEffect::GetRect() {
    if (!rect_) rect_ = rectTransform();
    return rect_;
}

void GoldMoveEffect::Move(engine::Vector2 target, int valueGold) {
    p0 = GetRect()->position();
    p2 = target;
    // From (0, 100) to (50, 20) this gives (50, 103).
    p1 = {target.x, p0.y * 1.03f};
    value = valueGold;
    isUpdate = true;
    elapsedTime = 0;
}

void GoldMoveEffect::Update() {
    if (!isUpdate) return;
    float t = elapsedTime + engine::Time::deltaTime() * speed;
    elapsedTime = t;
    if (t < 1) {
        float u = 1 - t;
        GetRect()->SetPosition(p0 * (u * u) + p1 * (2 * t * u) + p2 * (t * t));
        return;
    }
    GetRect()->SetPosition(p2);
    // Cleared before the listeners run, so one of them may send the coin off again.
    isUpdate = false;
    // Deactivated before the listeners run, so one that reactivates the coin for a new flight is
    // not undone here.
    gameObject()->SetActive(false);
    updateGold.Invoke(value);
}
