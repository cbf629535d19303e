/*
 * Shows one reward tier as open or reached, and plays the change between the two. Setup stores the
 * tier's numbers and fills the labels, while RewardComplete sets the lasting state.
 * AnimationEarnReward is visual only: it leaves complete_ and the gold line alone, so
 * RewardComplete(true) is still needed to record the tier as reached.
 */
#include "calendar/CalendarReward.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "game/GameManager.h"
#include "ui/SpriteManager.h"
#include "base/Timer.h"

namespace {

std::string StarSprite(bool complete) {
    if (SpriteManager::Exists()) return SpriteManager::instance->GetStarComplete(complete);
    return complete ? "star_complete.svg" : "star_open.svg";
}

}  // namespace

void CalendarReward::Setup(int goldReward, int dayComplete) {
    goldReward_ = goldReward;
    dayComplete_ = dayComplete;
    if (rewardText) rewardText->SetText(std::to_string(goldReward));
    if (dayCompleteText) dayCompleteText->SetText(std::to_string(dayComplete));
}

void CalendarReward::RewardComplete(bool complete) {
    complete_ = complete;
    SetStar(complete);
    if (dayCompleteText) dayCompleteText->SetColor(complete ? colorCompleted : colorLocked);
    if (rewardText) rewardText->gameObject()->SetActive(!complete);
    if (rewardObj) rewardObj->SetActive(!complete);
    if (goldPoint) goldPoint->gameObject()->SetActive(!complete);
}

void CalendarReward::AnimationEarnReward(engine::ParticleSystem* effectReward) {
    // The star goes back to open first, so the pulse starts from the unreached look even if the
    // tier was already shown complete.
    SetStar(false);
    if (starRect && gameObject()->activeInHierarchy())
        StartRoutine(GameManager::ScaleAnimation(starRect, STAR_PULSE_SCALE, STAR_PULSE_TIME));
    // Scheduled even when the pulse was skipped for an inactive marker, so the final look does not
    // depend on it. The effect is captured as a plain pointer and must outlive the 0.3 s delay.
    Timer::Schedule(this, STAR_PULSE_TIME, [this, effectReward] {
        if (dayCompleteText) dayCompleteText->SetColor(colorCompleted);
        if (effectReward) {
            engine::RectTransform* at = starRect ? starRect : rectTransform();
            effectReward->gameObject()->SetActive(true);
            effectReward->rectTransform()->SetCanvasPosition(at->CanvasPosition());
            // Clears particles left from an earlier burst, so one effect can serve several markers
            // in turn.
            effectReward->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
            effectReward->Play();
        }
        SetStar(true);
    });
}

engine::RectTransform* CalendarReward::GetRectT() {
    if (!rectT) rectT = rectTransform();
    return rectT;
}

void CalendarReward::SetStar(bool complete) {
    if (star) star->sprite = StarSprite(complete);
}
