#pragma once
// The gift wheel's pointer. Its trigger collider (on a kinematic body) meets the wheel's triggers:
// a peg (tag "SpinWheel") plays "arrow_collider" and kicks the pointer out to `angle` degrees, from
// where it falls back to rest, turning at most smoothRotation degrees a frame; a segment (tag
// "SpinItem") is remembered, so the segment last entered is the one under the pointer.
//
// Stop() ends the pointer's part in a spin: its collider is disabled (no more contacts) and it comes
// back to rest. Enable() makes it meet the wheel again (a new showing of the wheel).
#include "base/MonoHandler.h"

namespace engine {
class Collider2D;
class GameObject;
class RectTransform;
}  // namespace engine

class SpinArrow : public MonoHandler {
  public:
    static constexpr const char* PEG_TAG = "SpinWheel";

    struct Angles {
        float x = 0, y = 0, z = 0;
    };

    engine::RectTransform* rectT = nullptr;
    float angle = 30;                        // kick angle, degrees
    float smoothRotation = 30;               // most the pointer turns in a frame, degrees
    Angles rotation;                         // target rotation
    bool isUpdate = false;                   // moving
    engine::GameObject* SpinItem = nullptr;  // the segment last touched
    // The pointer's trigger (its own collider when not set).
    engine::Collider2D* trigger = nullptr;

    void Stop();
    void Enable();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    std::string TypeName() const override { return "SpinArrow"; }

  private:
    engine::Collider2D* Trigger();
    bool stopped_ = false;
};
