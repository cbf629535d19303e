/*
 * Plays the gift box's clips and times the reward burst with a routine that runs beside the
 * opening clip. PlayAnimation and Stop both cancel that routine first, so at most one burst
 * started by PlayAnimation is pending.
 */
#include "ui/BoxGift.h"

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "ui/SoundManager.h"

namespace {

// The opening clip's "box opens" moment (routines take their inputs as parameters).
engine::Routine OpenAt(BoxGift* box, float seconds) {
    co_await engine::Wait(seconds);
    box->ActiveEffect();
}

}  // namespace

void BoxGift::PlayAnimation(const std::string& animation) {
    StopAllRoutines();  // a pending burst of an earlier opening
    if (!anim) {
        engine::Log::Error("[BoxGift] " + gameObject()->name + " has no animation to play \"" + animation +
                           "\"");
        return;
    }
    // A clip that fails to play schedules no burst, so the effect cannot appear over a box that
    // stays shut.
    if (!anim->Play(animation)) return;
    if (animation == OPEN_BOX) StartRoutine(OpenAt(this, openEffectTime));
}

void BoxGift::Stop() {
    // Without this, a burst still waiting in OpenAt would show the effect again after the reset.
    StopAllRoutines();
    if (anim) anim->Stop();
    if (effReward) effReward->gameObject()->SetActive(false);
    if (rectTHead) {
        rectTHead->SetAnchoredPosition(HEAD_CLOSED);
        rectTHead->SetLocalRotation(0);
    }
    if (light) light->SetColor(engine::Color::White().WithAlpha(0));
}

void BoxGift::ActiveEffect() {
    if (!effReward) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->SoundPlayOneShot("giftopen");
    effReward->gameObject()->SetActive(true);
    if (effRewardPoint) effReward->rectTransform()->SetPosition(effRewardPoint->position());
    effReward->Play();
}
