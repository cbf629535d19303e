/*
 * Runs the pointer as a small state machine shared by the contact callback and the frame update. A
 * peg contact sets rotation.z to the kick angle and raises isUpdate; Update then steps the rect
 * towards that target, lowers the target to 0 on arrival and clears isUpdate once the pointer is
 * back at rest. stopped_ overrides this: contacts are ignored and the target is 0 until Enable()
 * clears it.
 */
#include "quests/SpinArrow.h"

#include <cmath>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "quests/SpinItem.h"
#include "ui/SoundManager.h"

namespace {

// Moves `current` towards `target` by at most `step` degrees.
float StepTowards(float current, float target, float step) {
    const float delta = target - current;
    if (std::fabs(delta) <= step) return target;
    return current + (delta > 0 ? step : -step);
}

}  // namespace

engine::Collider2D* SpinArrow::Trigger() {
    if (!trigger) trigger = GetComponent<engine::Collider2D>();
    return trigger;
}

void SpinArrow::Awake() {
    rectT = rectTransform();
}

void SpinArrow::Start() {
    rectT = rectTransform();
}

void SpinArrow::OnTriggerEnter2D(engine::Collider2D* other) {
    if (stopped_ || !other || !other->gameObject()) return;
    const std::string& tag = other->gameObject()->tag;
    if (tag == PEG_TAG) {
        if (SoundManager* sounds = SoundManager::Instance()) sounds->SoundPlayOneShot("arrow_collider");
        rotation.z = angle;
        isUpdate = true;
    } else if (tag == ::SpinItem::TAG) {
        SpinItem = other->gameObject();
    }
}

void SpinArrow::Update() {
    if (!rectT) return;
    if (!isUpdate && !stopped_) return;
    const float target = stopped_ ? 0.0f : rotation.z;
    float z = rectT->localRotation();
    // An angle of 350 is read as -10, so the pointer returns to rest the short way instead of
    // turning through 340 degrees.
    if (z > 180) z -= 360;
    z = StepTowards(z, target, smoothRotation);
    rectT->SetLocalRotation(z);
    if (stopped_) return;
    // Kicked out all the way: fall back to rest.
    if (rotation.z != 0 && std::fabs(z - angle) < 1e-3f) rotation.z = 0;
    if (rotation.z == 0 && std::fabs(z) < 1e-3f) isUpdate = false;
}

// SpinItem is kept, so the winning segment can still be read after the stop; Enable() clears it.
void SpinArrow::Stop() {
    if (engine::Collider2D* c = Trigger()) c->SetEnabled(false);
    isUpdate = false;
    stopped_ = true;
    rotation.z = 0;
}

void SpinArrow::Enable() {
    stopped_ = false;
    isUpdate = false;
    rotation.z = 0;
    SpinItem = nullptr;
    if (rectT) rectT->SetLocalRotation(0);
    if (engine::Collider2D* c = Trigger()) c->SetEnabled(true);
}
