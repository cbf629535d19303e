#pragma once
// Removes its object after a while: destroys it destroyTime seconds after it starts, or, with
// hideObject, deactivates it once destroyTime has passed since it was last enabled (counted in fixed
// physics steps, so a pooled effect can be re-enabled and hides itself again).
#include "base/MonoHandler.h"

class DestroyByTime : public MonoHandler {
  public:
    bool hideObject = false;
    float destroyTime = 3;
    float elapsedTime = 0;

    void SetTime(float destroyTime_) { destroyTime = destroyTime_; }

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    std::string TypeName() const override { return "DestroyByTime"; }

  private:
    double startTime_ = 0;
    int fixedSteps_ = 0;
};
