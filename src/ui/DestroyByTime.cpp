#include "ui/DestroyByTime.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace {
// Frame and step times are sums of floats: allow for their rounding when a duration is reached.
constexpr double kTimeEpsilon = 1e-5;
}

void DestroyByTime::OnEnable() {
    elapsedTime = 0;
    fixedSteps_ = 0;
}

void DestroyByTime::Start() {
    startTime_ = engine::Time::timeAsDouble();
}

void DestroyByTime::Update() {
    if (hideObject) return;
    // Measured from Start, so SetTime called later still counts from the start.
    if (engine::Time::timeAsDouble() - startTime_ + kTimeEpsilon >= destroyTime)
        engine::GameObject::Destroy(gameObject());
}

void DestroyByTime::FixedUpdate() {
    if (!hideObject) return;
    ++fixedSteps_;
    double elapsed = static_cast<double>(fixedSteps_) * engine::Time::fixedDeltaTime();
    elapsedTime = static_cast<float>(elapsed);
    if (elapsed + kTimeEpsilon >= destroyTime) gameObject()->SetActive(false);
}
