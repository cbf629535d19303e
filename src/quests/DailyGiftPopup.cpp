/*
 * Runs the gift wheel from opening to payout. OnShowing deals shuffled rewards to the segments, a
 * click records today's gift as used and starts the spin, and Update turns the wheel until it has
 * slowed to a stop. StopWheel takes the prize from the pointer, stores it as owed and schedules
 * PayReward, which closes the wheel and opens the reward popup. Three flags guard the order:
 * isUpdate holds while the wheel turns, spinStarted_ from the click until the next opening, and
 * paying_ lets Hide through once the prize is being paid.
 */
#include "quests/DailyGiftPopup.h"

#include <algorithm>
#include <cmath>

#include "data/GiftDate.h"
#include "data/ListExtensions.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "game/GameManager.h"
#include "quests/AchievementScreenPopup.h"
#include "quests/GiftPrize.h"
#include "quests/SpinArrow.h"
#include "quests/SpinItem.h"
#include "ui/OwnedPrize.h"
#include "ui/PopupManager.h"
#include "ui/SoundManager.h"
#include "base/Timer.h"
#include "ui/UIAnimation.h"

namespace {

GameManager* Controller() {
    return GameManager::Exists() ? GameManager::instance : nullptr;
}

engine::KeyValueStore* Store() {
    engine::Engine* e = engine::Engine::Current();
    return e ? e->store.get() : nullptr;
}

}  // namespace

void DailyGiftPopup::OnShowing(const Data& inData) {
    // 1. Close button, lights, header.
    if (buttonClose) buttonClose->SetActive(true);
    if (buttonSpin) buttonSpin->SetActive(true);
    if (eff_fireWork) eff_fireWork->gameObject()->SetActive(false);
    elapsedTimeLight = 0;
    spinStarted_ = false;
    paying_ = false;
    canBackClosePopup = true;
    isUpdate = false;
    angle = 0;
    if (spinArrow) spinArrow->Enable();
    for (SpinItem* item : spinItems)
        if (item && item->highlight) item->highlight->SetActive(false);
    GameManager* gm = Controller();
    if (gm) gm->ShowButtonsHeader({});
    if (titleText) titleText->SetText(AchievementScreenPopup::CurrentTexts().spinLuckyWheel);

    // 2-3. A new order of the rewards on the segments.
    if (!gm) {
        engine::Log::Error("[DailyGiftPopup] No game controller: the wheel has no rewards");
        return;
    }
    std::vector<SpinData>& rewards = gm->GetSpinReward();
    // GetSpinReward returns a reference, so this reorders the controller's own list and not a
    // copy.
    ListExtensions::Shuffle(rewards);
    if (rewards.empty()) {
        engine::Log::Error("[DailyGiftPopup] The controller's spinReward is empty: the wheel has no rewards");
        return;
    }
    if (rewards.size() < spinItems.size() && !rewardsMissingLogged_) {
        engine::Log::Warning("[DailyGiftPopup] " + std::to_string(rewards.size()) + " gift rewards for " +
                             std::to_string(spinItems.size()) + " segments: rewards repeat");
        rewardsMissingLogged_ = true;
    }
    // The remainder deals the rewards round again when there are too few: with 6 rewards on 8
    // segments, segments 6 and 7 get rewards 0 and 1. When there are more rewards than segments,
    // the surplus is left out until another shuffle.
    for (size_t k = 0; k < spinItems.size(); ++k)
        if (spinItems[k]) spinItems[k]->Setup(rewards[k % rewards.size()]);
}

void DailyGiftPopup::Hide(bool cancelled) {
    if (!isShowing) return;
    if (spinStarted_ && !paying_) return;  // a spin runs to its prize
    if (GameManager* gm = Controller()) gm->ShowButtonHeaderScreen();
    Popup::Hide(cancelled);
}

void DailyGiftPopup::OnSpinWheelClicked() {
    // isUpdate alone is not enough: it is false again once the wheel stops, while spinStarted_
    // still blocks a second spin during the wait for the reward popup.
    if (isUpdate || spinStarted_) return;
    GameManager* gm = Controller();
    // Checked before the gift's date is written, so a wheel that cannot pay does not use up the
    // day's gift.
    if (!gm || gm->GetSpinReward().empty() || spinItems.empty()) {
        engine::Log::Error("[DailyGiftPopup] The wheel has no rewards: it does not spin");
        return;
    }
    spinStarted_ = true;
    canBackClosePopup = false;
    // 1. The close button goes.
    if (buttonClose) buttonClose->SetActive(false);
    // 2. The gift is used up as soon as the spin starts.
    const GiftDate today = gm->Today();
    gm->dataInGame.dayGift = today.day;
    gm->dataInGame.monthGift = today.month;
    gm->dataInGame.yearGift = today.year;
    gm->SaveData(false);
    // 3. Spin.
    isUpdate = true;
    // The two ends of the range may be set in either order.
    const float lo = std::min(spinAroundDuration.x, spinAroundDuration.y);
    const float hi = std::max(spinAroundDuration.x, spinAroundDuration.y);
    // The time until braking starts, not the length of the whole spin; slowing down comes on top
    // of it.
    spinAround = engine::Random::Range(lo, hi);
    elapsedTime = 0;
    if (buttonSpin) buttonSpin->SetActive(false);
    // 4. The quest.
    gm->SetAchievement(AchievementsType::SPIN_LUCKY_WHEEL, 1);
}

void DailyGiftPopup::UpdateLights(float dt) {
    elapsedTimeLight += dt;
    if (elapsedTimeLight < LIGHT_INTERVAL) return;
    for (engine::GameObject* light : lightsObj) {
        if (!light || light->childCount() == 0) continue;
        engine::GameObject* bulb = light->GetChild(0);
        bulb->SetActive(!bulb->activeSelf());
    }
    // Starts again from zero and drops the excess, so one long frame switches the lights once and
    // not several times.
    elapsedTimeLight = 0;
}

void DailyGiftPopup::Update() {
    const float t = engine::Time::deltaTime();
    UpdateLights(t);
    if (spinLight) {
        engine::RectTransform* rt = spinLight->rectTransform();
        rt->SetLocalRotation(std::fmod(rt->localRotation() + spinLightSpeed * t, 360.0f));
    }
    // The lights above move for as long as the popup updates; from here on only a running spin
    // matters.
    if (!isUpdate || !rectCircleSpin) return;

    rectCircleSpin->SetLocalRotation(std::fmod(rectCircleSpin->localRotation() + angle, 360.0f));
    elapsedTime += t;
    if (elapsedTime < spinAround) {
        // angle is the turn added at each update, and it is negative throughout the spin. It falls
        // from 0 to -MAX_SPEED and stays there until spinAround has passed, then climbs back at
        // the same rate. If ACCELERATION were 4 and MAX_SPEED 8, speeding up and braking would
        // take about 2 s each.
        angle = std::max(angle - ACCELERATION * t, -MAX_SPEED);
    } else {
        angle += ACCELERATION * t;
        // Reaching zero ends the spin at once, so the wheel never starts to turn the other way.
        if (angle >= 0) StopWheel();
    }
}

SpinItem* DailyGiftPopup::SegmentUnderPointer() const {
    // Without a pointer the tip is taken to be very far up, so the segment that points most nearly
    // upwards is chosen.
    if (!rectCircleSpin || spinItems.empty()) return nullptr;
    // The pointer's tip: its trigger's centre, else the pointer's own place.
    engine::Vector2 tip = spinArrow ? spinArrow->rectTransform()->CanvasPosition() : engine::Vector2{0, 1e6f};
    if (spinArrow)
        if (auto* c = spinArrow->GetComponent<engine::Collider2D>())
            tip = spinArrow->rectTransform()->TransformPoint(c->LocalShape().center);
    const engine::Vector2 centre = rectCircleSpin->CanvasPosition();
    const engine::Vector2 toTip = tip - centre;
    SpinItem* best = nullptr;
    // Below -1, the lowest value a segment can score, so the first segment present is always
    // accepted and the result is null only when there is none.
    float bestDot = -2;
    for (SpinItem* item : spinItems) {
        if (!item) continue;
        // The segment's middle points along its own up axis.
        const engine::RectTransform* rt = item->rectTransform();
        const engine::Vector2 up = rt->LocalToCanvas().ApplyVector({0, 1});
        const float len = up.Magnitude() * toTip.Magnitude();
        // The cosine of the angle between the segment's middle and the tip: 1 when it points
        // straight at the tip, about 0.87 at 30 degrees off, 0 at a right angle. A zero length
        // scores -1 and avoids a division by zero.
        const float dot = len > 0 ? engine::Vector2::Dot(up, toTip) / len : -1;
        if (dot > bestDot) {
            bestDot = dot;
            best = item;
        }
    }
    return best;
}

void DailyGiftPopup::StopWheel() {
    angle = 0;
    isUpdate = false;
    SpinItem* prize = nullptr;
    if (spinArrow) {
        // Read before the pointer is stopped, so the choice does not depend on what Stop() does to
        // the touched segment.
        if (spinArrow->SpinItem) prize = spinArrow->SpinItem->GetComponent<SpinItem>();
        spinArrow->Stop();
    }
    if (!prize) {
        engine::Log::Error(
            "[DailyGiftPopup] The pointer touched no segment: the prize is the segment nearest to it");
        prize = SegmentUnderPointer();
    }
    if (prize) {
        // Kept in a member because PayReward runs later from a timer and has no access to the
        // segment.
        currentReward = prize->Reward;
        // The prize is the player's from now on: a game quit before the reward popup pays it pays it
        // at its next start.
        GiftPrize::Keep(Store(), currentReward);
    }
    if (eff_fireWork) {
        eff_fireWork->gameObject()->SetActive(true);
        eff_fireWork->Play();
    }
    if (SoundManager* sounds = SoundManager::Instance()) sounds->SoundPlayOneShot("successwheel");
    if (prize) StartRoutine(CelebratePrize(prize));
    Timer::Schedule(this, REWARD_DELAY, [this] { PayReward(); });
}

engine::Routine DailyGiftPopup::CelebratePrize(SpinItem* prize) {
    // The winning segment flashes and its icon pops, three times.
    engine::RectTransform* rt = prize->icon ? prize->icon->rectTransform() : nullptr;
    // Each round takes 0.44 s, so the three take about 1.32 s. The scale animations last 0.16 s
    // and the waits 0.22 s, which lets each one finish before the opposite one starts.
    for (int i = 0; i < 3; ++i) {
        if (prize->highlight) prize->highlight->SetActive(true);
        if (rt) {
            if (UIAnimation* a = UIAnimation::ScaleX(rt, 1.35f, 0.16f)) a->Play();
            if (UIAnimation* a = UIAnimation::ScaleY(rt, 1.35f, 0.16f)) a->Play();
        }
        co_await engine::Wait(0.22f);
        if (prize->highlight) prize->highlight->SetActive(false);
        if (rt) {
            if (UIAnimation* a = UIAnimation::ScaleX(rt, 1.0f, 0.16f)) a->Play();
            if (UIAnimation* a = UIAnimation::ScaleY(rt, 1.0f, 0.16f)) a->Play();
        }
        co_await engine::Wait(0.22f);
    }
    // The winner stays lit after the flashing; the next OnShowing switches all highlights off.
    if (prize->highlight) prize->highlight->SetActive(true);
}

void DailyGiftPopup::PayReward() {
    // Must come before Hide, which otherwise refuses to close a wheel that has been spun.
    paying_ = true;
    Hide(false);
    PopupManager* popups = PopupManager::Instance();
    if (!popups) {
        engine::Log::Error("[DailyGiftPopup] No popup manager: the gift is paid at the next start");
        // GiftPrize::Clear is not reached on this path, so the prize stored by StopWheel stays
        // owed.
        return;
    }
    // However the reward popup closes, it pays the prize; then it is no longer owed.
    popups->Show(REWARD_POPUP_ID, Data{false, currentReward.rewardID, currentReward.reward,
                                       currentReward.icon, OwnedPrize{[] { GiftPrize::Clear(Store()); }}});
}
