#pragma once
// The shine that sweeps over a title: every timeShow seconds the material parameter "_ShineLocation"
// of titleImage runs from 0 to 1, `speed` a frame (a fixed step, not scaled by frame time), then goes
// back to 0 and the wait starts again. Runs while the object is active.
#include "base/MonoHandler.h"

namespace engine {
class Image;
}

class TitleShineEffect : public MonoHandler {
  public:
    static constexpr const char* SHINE_LOCATION = "_ShineLocation";

    engine::Image* titleImage = nullptr;
    float timeShow = 3;
    float elapsedTime = 0;
    float shineValue = 0;
    float speed = 1;

    void Start() override;
    void Update() override;
    std::string TypeName() const override { return "TitleShineEffect"; }
};
