#pragma once
// The popup "reward", shared by the win popup, the calendar and the daily gift. It shows one prize
// and pays it, or a newly unlocked theme, then hands control back by the controller's game mode
// (NORMAL: the win popup goes on; DAILY: back to the calendar; otherwise the menu's quest tips).
//
// Input data, as every opener builds it:
//   reward mode  {false, int rewardID, int amount, std::string iconSprite
//                 [, engine::RectTransform* from] [, OwnedPrize owned]}
//                rewardID 0 gold (coins fly from `from`, else from earnGoldPoint), 1 magnifier,
//                2 hint, 3 magic wand; a booster prize grants `amount` boosters (twice that doubled).
//                A prize is paid by claim, or doubled when the video pays; an OwnedPrize (the daily
//                gift's) is the player's already: it is paid however the popup closes, and doubling
//                adds the same amount again when the video pays (ui/OwnedPrize.h)
//   theme mode   {true, ThemeData theme}
// Bad input data is logged and the popup closes again at once.
//
// Timing (delayed tasks of this popup, cancelled at each showing): 0.5 s the burst and the prize;
// 0.25 s later the prize animation; 1.0 s the doubling (or theme) buttons fade in, usable 0.15 s
// after; in reward mode 3.5 s the plain claim button fades in, usable 0.15 s after.
#include <functional>
#include <string>
#include <vector>

#include "data/ThemeData.h"
#include "ui/Popup.h"

namespace engine {
class Animation;
class CanvasGroup;
class GameObject;
class Image;
class Label;
class ParticleSystem;
class RectTransform;
}  // namespace engine

class RewardPopup : public Popup {
  public:
    static constexpr float SHOW_DELAY = 0.5f;
    static constexpr float GIFT_ANIMATION_DELAY = 0.25f;
    static constexpr float BUTTONS_DELAY = 0.5f;
    static constexpr float FADE_TIME = 0.2f;
    static constexpr float INTERACTIVE_DELAY = 0.15f;
    static constexpr float CLAIM_DELAY = 2.5f;  // after the doubling button began to fade in
    static constexpr int COIN_COUNT = 3;

    engine::Label* rewardInfor = nullptr;
    engine::Image* icon = nullptr;
    engine::GameObject* themeObj = nullptr;
    engine::Image* themeImage = nullptr;
    engine::Label* themeInfor = nullptr;
    engine::ParticleSystem* effect_reward = nullptr;
    engine::GameObject* rewardButtonsObj = nullptr;
    engine::CanvasGroup* rewardButtonsGroup = nullptr;
    engine::GameObject* themeButtonsObj = nullptr;
    engine::CanvasGroup* themeButtonsGroup = nullptr;
    engine::RectTransform* earnGoldPoint = nullptr;
    engine::Animation* giftAnimation = nullptr;
    int rewardID = 0;
    int reward = 0;
    engine::CanvasGroup* buttonClaim = nullptr;
    engine::RectTransform* pointGoldMove = nullptr;
    bool earnTheme = false;
    ThemeData themeData;  // the theme shown in theme mode
    // The label of the "use it now" button: the language's `use` text, set at each showing (it is
    // not one of the texts a LanguageText can show).
    engine::Label* useThemeText = nullptr;

    void OnShowing(const Data& inData) override;
    using Popup::OnShowing;
    // Header buttons of the screen come back when the popup closes.
    void Hide(bool cancelled) override;
    using Popup::Hide;

    void OnEventReward(bool doubleReward);
    void OnEventChangeTheme(bool change);
    void EarnReward(bool earnX2);

    // Pays a prize at once, without the popup and without flying coins (the gold goes straight into
    // the record): a prize owed from a game that was quit before its popup paid it. False (logged)
    // only when there is nothing to pay it with (no controller or booster controller): it is still
    // owed. An id that pays nothing is logged and counts as settled.
    static bool PayAtOnce(int rewardID, int amount);

    std::string TypeName() const override { return "RewardPopup"; }

  private:
    bool ReadInput(const Data& inData);
    void ShowPrize();
    std::string NewThemeUnlockedText() const;
    void FadeInButtons(engine::GameObject* object, engine::CanvasGroup* group);
    static void Pay(int rewardID, int amount, engine::RectTransform* from, int multiplier);
    // An owned prize not paid yet is paid now (once per showing).
    void SettleOwnedPrize();
    bool inputValid_ = false;
    bool owned_ = false;    // this showing's prize is the player's already
    bool settled_ = false;  // and it has been paid
    std::function<void()> ownedPaid_;
};
