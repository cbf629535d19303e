#pragma once
// The daily gift wheel (popup "gift"), opened by the controller's start-up once a day. Each showing
// deals the gift rewards (the controller's spinReward) onto the segments in a new random order. SPIN
// uses the day's gift at once (the date is saved), counts a SPIN_LUCKY_WHEEL quest and spins the
// wheel: it speeds up by 3 degrees a frame per second up to 15 degrees a frame (clockwise) for a
// random run time in spinAroundDuration, then slows down by the same amount until it stands. The
// segment the pointer touched last is the prize: fireworks, "successwheel", and 1.5 s later the
// popup closes and the reward popup "reward" pays [false, rewardID, amount, icon, OwnedPrize].
//
// The prize is the player's once the wheel stands: it is kept in the save store (GiftPrize) until the
// reward popup has paid it, which it does however it closes (claim, doubling, or closed otherwise); a
// game quit in between pays it at the next start.
//
// The lights around the wheel blink every half second; the close button works until the spin starts.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "data/SpinData.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class Label;
class ParticleSystem;
class RectTransform;
}  // namespace engine

class SpinArrow;
class SpinItem;

class DailyGiftPopup : public Popup {
  public:
    static constexpr const char* POPUP_ID = "gift";
    static constexpr const char* REWARD_POPUP_ID = "reward";
    static constexpr float ACCELERATION = 3;  // degrees a frame, gained or lost per second
    static constexpr float MAX_SPEED = 15;    // degrees a frame
    static constexpr float LIGHT_INTERVAL = 0.5f;
    static constexpr float REWARD_DELAY = 1.5f;

    engine::GameObject* buttonSpin = nullptr;
    engine::GameObject* spinLight = nullptr;
    engine::GameObject* buttonClose = nullptr;
    SpinArrow* spinArrow = nullptr;
    engine::RectTransform* rectCircleSpin = nullptr;
    engine::Vector2 spinAroundDuration{4, 6};  // minimum and maximum run time, seconds
    std::vector<SpinItem*> spinItems;          // the segments in wheel order
    engine::ParticleSystem* eff_fireWork = nullptr;
    std::vector<engine::GameObject*> lightsObj;
    SpinData currentReward;
    bool isUpdate = false;  // spinning
    float spinAround = 0;
    float elapsedTime = 0;
    float angle = 0;  // the wheel's turn per frame, degrees (negative: clockwise)
    float elapsedTimeLight = 0;
    // Shows the language's "Spin Lucky Wheel" (optional).
    engine::Label* titleText = nullptr;
    // Turns slowly behind the wheel (degrees a second).
    float spinLightSpeed = 12;

    void OnShowing(const Data& inData) override;
    using Popup::OnShowing;
    // The close button (and the back key): restores the header of the current screen and hides. Once
    // a spin has started the wheel closes only by itself, when it hands the prize over.
    void Hide(bool cancelled) override;
    using Popup::Hide;
    void OnSpinWheelClicked();

    // The segment whose middle lies nearest to the pointer's tip, by geometry (null without segments).
    SpinItem* SegmentUnderPointer() const;
    // A spin has been started in this showing (the button no longer answers).
    bool spinStarted() const { return spinStarted_; }

    void Update() override;
    std::string TypeName() const override { return "DailyGiftPopup"; }

  private:
    void UpdateLights(float dt);
    void StopWheel();
    void PayReward();
    engine::Routine CelebratePrize(SpinItem* prize);

    bool spinStarted_ = false;
    bool paying_ = false;
    bool rewardsMissingLogged_ = false;
};
