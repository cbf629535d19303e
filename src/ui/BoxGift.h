#pragma once
// The gift box of the win popup. PlayAnimation plays a named clip of `anim` ("Open_Box" opens it);
// openEffectTime seconds into the opening clip, when the lid comes off, ActiveEffect fires the reward
// burst (sound "giftopen", the particle effect at effRewardPoint). Stop() puts the box back: burst
// hidden, lid closed and straight, glow transparent. Every part is optional.
#include <string>

#include "engine/Math.h"
#include "base/MonoHandler.h"

namespace engine {
class Animation;
class Image;
class ParticleSystem;
class RectTransform;
}  // namespace engine

class BoxGift : public MonoHandler {
  public:
    static constexpr const char* OPEN_BOX = "Open_Box";
    // Where the closed lid sits (anchored position).
    static constexpr engine::Vector2 HEAD_CLOSED{0.5f, -111.4f};

    engine::RectTransform* rectTHead = nullptr;
    engine::Image* light = nullptr;
    engine::RectTransform* effRewardPoint = nullptr;
    engine::ParticleSystem* effReward = nullptr;
    engine::Animation* anim = nullptr;
    // The moment of the opening clip at which the box opens and the burst fires.
    float openEffectTime = 0.45f;

    void PlayAnimation(const std::string& animation);
    void Stop();
    void ActiveEffect();

    std::string TypeName() const override { return "BoxGift"; }
};
