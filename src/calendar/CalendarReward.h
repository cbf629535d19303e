#pragma once
// One reward marker on the month bar: a star at the tier's completed-day count, the count under it
// and the tier's gold above it. An open tier shows its gold; a reached one a complete star, its count
// in colorCompleted and no gold.
#include <string>

#include "engine/Math.h"
#include "base/MonoHandler.h"

namespace engine {
class GameObject;
class Image;
class Label;
class ParticleSystem;
class RectTransform;
}  // namespace engine

class CalendarReward : public MonoHandler {
  public:
    static constexpr float STAR_PULSE_SCALE = 1.3f;
    static constexpr float STAR_PULSE_TIME = 0.3f;

    // ---- Fields, in declaration order.
    engine::Label* rewardText = nullptr;
    engine::Label* dayCompleteText = nullptr;
    engine::Image* star = nullptr;
    engine::RectTransform* goldPoint = nullptr;
    engine::RectTransform* starRect = nullptr;
    engine::Color colorCompleted = engine::Color::White();
    engine::Color colorLocked = engine::Color::White();
    engine::RectTransform* rectT = nullptr;
    // The whole gold line (the amount with its coin), hidden with the amount (optional).
    engine::GameObject* rewardObj = nullptr;

    // The tier pays `goldReward` once `dayComplete` days of the month are complete.
    void Setup(int goldReward, int dayComplete);
    void RewardComplete(bool complete);
    // The tier just reached: the star pulses, and 0.3 s later the count takes the completed colour,
    // `effectReward` bursts at the star and the star turns complete.
    void AnimationEarnReward(engine::ParticleSystem* effectReward);

    int DayComplete() const { return dayComplete_; }
    int GoldReward() const { return goldReward_; }
    bool IsComplete() const { return complete_; }
    engine::RectTransform* GetGoldPonit() const { return goldPoint; }
    engine::RectTransform* GetRectT();

    std::string TypeName() const override { return "CalendarReward"; }

  private:
    void SetStar(bool complete);
    int dayComplete_ = 0;
    int goldReward_ = 0;
    bool complete_ = false;
};
