/*
 * Shows a won prize or a newly unlocked theme, then pays the prize or applies the theme and sends
 * the game on. OnShowing resets the state of the previous showing, lets ReadInput fill the fields
 * from untyped entries, and starts a chain of timers that reveals the prize and then its buttons.
 * A button press ends in OnEventReward or OnEventChangeTheme, which close the popup first and act
 * afterwards. A prize marked as owned is paid inside Hide, so each way of closing that goes
 * through Hide settles it, and the owned_ and settled_ flags keep that to one payment per showing.
 */
#include "progression/RewardPopup.h"

#include <any>
#include <functional>

#include "ads/MobileAdsScript.h"
#include "data/GameMode.h"
#include "economy/BoosterManager.h"
#include "engine/Animation.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Utf8.h"
#include "game/GameManager.h"
#include "ui/OwnedPrize.h"
#include "ui/ScreenObjManager.h"
#include "base/Timer.h"
#include "ui/UIAnimation.h"

namespace {

// The pointer form of any_cast gives null on a type mismatch instead of throwing, so a missing
// entry and one of the wrong type look the same to the caller. The match is exact: a string
// literal stored as const char* is not found as std::string.
template <class T>
const T* Entry(const Popup::Data& data, size_t index) {
    return index < data.size() ? std::any_cast<T>(&data[index]) : nullptr;
}

}  // namespace

// Entry 0 picks the layout: {true, ThemeData} or {false, id, amount, icon, extras}. The three
// prize entries are checked together before any of them is stored, so a bad one leaves rewardID
// and reward as they were.
bool RewardPopup::ReadInput(const Data& inData) {
    const bool* mode = Entry<bool>(inData, 0);
    if (!mode) {
        engine::Log::Error("[RewardPopup] The input data must start with true (a theme) or false (a prize)");
        return false;
    }
    earnTheme = *mode;
    if (earnTheme) {
        const ThemeData* theme = Entry<ThemeData>(inData, 1);
        if (!theme) {
            engine::Log::Error("[RewardPopup] A theme reward needs the theme's ThemeData as entry 1");
            return false;
        }
        themeData = *theme;
        themeData.themeItem = nullptr;
        return true;
    }
    const int* id = Entry<int>(inData, 1);
    const int* amount = Entry<int>(inData, 2);
    const std::string* sprite = Entry<std::string>(inData, 3);
    if (!id || !amount || !sprite) {
        engine::Log::Error("[RewardPopup] A prize needs {false, int rewardID, int amount, std::string icon}");
        return false;
    }
    rewardID = *id;
    reward = *amount;
    if (icon) icon->sprite = *sprite;
    // Extras may come in either order, and a later one replaces an earlier one of its kind. A null
    // RectTransform* also ends in the warning and leaves the start point that OnShowing set.
    for (size_t i = 4; i < inData.size(); ++i) {
        if (const OwnedPrize* owned = Entry<OwnedPrize>(inData, i)) {
            owned_ = true;
            ownedPaid_ = owned->paid;
            continue;
        }
        engine::RectTransform* const* from = Entry<engine::RectTransform*>(inData, i);
        if (from && *from)
            pointGoldMove = *from;
        else
            engine::Log::Warning(
                "[RewardPopup] Entry " + std::to_string(i) +
                " is neither a RectTransform* nor an OwnedPrize: the coins start at the popup");
    }
    return true;
}

void RewardPopup::OnShowing(const Data& inData) {
    GameManager* gm = GameManager::Instance();
    pointGoldMove = nullptr;
    if (gm) gm->ShowButtonsHeader({});
    if (rewardInfor) rewardInfor->SetText("");
    GameManager::VisibleCanvasGroup(rewardButtonsGroup, false);
    GameManager::VisibleCanvasGroup(themeButtonsGroup, false);
    GameManager::VisibleCanvasGroup(buttonClaim, false);
    if (effect_reward) effect_reward->gameObject()->SetActive(false);
    // The default start point has to be in place before ReadInput, which replaces it only when the
    // input brings its own.
    pointGoldMove = earnGoldPoint;

    // Steps still pending from an earlier showing would otherwise reveal buttons in the middle of
    // this one.
    Timer::StopSchedule(this);
    // ReadInput only ever sets owned_ to true, so the flags must be cleared before it runs; a
    // leftover true would pay an ordinary prize on closing.
    owned_ = false;
    settled_ = false;
    ownedPaid_ = nullptr;
    inputValid_ = ReadInput(inData);  // (an owned prize is read only from valid input)
    if (!inputValid_) {
        // Nothing to show or pay: the popup closes again, and whoever opened it goes on.
        Timer::Schedule(this, 0, [this] { Hide(true); });
        return;
    }
    if (icon) {
        icon->rectTransform()->SetLocalScale(0);
        icon->SetEnabled(!earnTheme);
    }
    if (themeObj) themeObj->SetActive(earnTheme);
    if (useThemeText) {
        const LanguageInfor* language = gm ? gm->GetCurrentLanguage() : nullptr;
        // The quest word "Use", in capitals like the popup's other buttons.
        useThemeText->SetText(
            engine::Utf8::ToUpper(language ? language->languageData.use : LanguageData{}.use));
    }
    Timer::Schedule(this, SHOW_DELAY, [this] { ShowPrize(); });
}

// The delays add up: the claim button starts to fade in SHOW_DELAY + BUTTONS_DELAY + CLAIM_DELAY
// after the popup opens, later than the button group above it. In theme mode the chain ends with
// the theme buttons.
void RewardPopup::ShowPrize() {
    if (effect_reward) {
        effect_reward->gameObject()->SetActive(true);
        effect_reward->Play();
    }
    Timer::Schedule(this, GIFT_ANIMATION_DELAY, [this] {
        if (!giftAnimation) return;
        giftAnimation->Stop();
        giftAnimation->Play();
    });
    if (earnTheme) {
        if (rewardInfor) rewardInfor->SetText(NewThemeUnlockedText());
        if (themeImage) themeImage->sprite = themeData.theme;
        if (themeInfor) themeInfor->SetText(themeData.name);
        Timer::Schedule(this, BUTTONS_DELAY, [this] { FadeInButtons(themeButtonsObj, themeButtonsGroup); });
        return;
    }
    if (rewardInfor) rewardInfor->SetText("+" + std::to_string(reward));
    Timer::Schedule(this, BUTTONS_DELAY, [this] {
        FadeInButtons(rewardButtonsObj, rewardButtonsGroup);
        Timer::Schedule(this, CLAIM_DELAY, [this] {
            FadeInButtons(buttonClaim ? buttonClaim->gameObject() : nullptr, buttonClaim);
        });
    });
}

std::string RewardPopup::NewThemeUnlockedText() const {
    // The theme-mode headline, from the current language's texts.
    const GameManager* gm = GameManager::Exists() ? GameManager::instance : nullptr;
    const LanguageInfor* language = gm ? gm->GetCurrentLanguage() : nullptr;
    // Without a language the default text of a fresh LanguageData is used. The result is returned
    // by value because that object is a temporary.
    return language ? language->languageData.newThemeUnlocked : LanguageData{}.newThemeUnlocked;
}

// The group takes input INTERACTIVE_DELAY after the fade starts, whether or not there was an
// object to fade. The timer belongs to the popup, so the StopSchedule in OnShowing covers it too.
void RewardPopup::FadeInButtons(engine::GameObject* object, engine::CanvasGroup* group) {
    if (object)
        if (UIAnimation* fade = UIAnimation::Alpha(object, 1, FADE_TIME)) fade->Play();
    Timer::Schedule(this, INTERACTIVE_DELAY, [group] {
        if (!group) return;
        group->interactable = true;
        group->blocksRaycasts = true;
    });
}

void RewardPopup::Hide(bool cancelled) {
    // Read before the base class closes the popup, so that a repeated Hide neither settles the
    // prize nor restores the header again.
    const bool wasShowing = isShowing;
    Popup::Hide(cancelled);
    if (!wasShowing) return;
    // A prize that is the player's already is not lost by closing the popup some other way.
    SettleOwnedPrize();
    if (GameManager::Exists()) GameManager::instance->ShowButtonHeaderScreen();
}

void RewardPopup::SettleOwnedPrize() {
    if (!owned_ || settled_ || earnTheme) return;
    // Set before paying, so that a Hide reached from the payment or the callback cannot pay a
    // second time. The payment reads rewardID and reward, so it has to come before the callback,
    // which may start a new showing that overwrites them.
    settled_ = true;
    EarnReward(false);
    // The opener learns it right away; it may show this popup again.
    if (std::function<void()> paid = std::move(ownedPaid_)) paid();
}

void RewardPopup::OnEventReward(bool doubleReward) {
    // Hide ends the showing, so a second press finds nothing to claim.
    if (!isShowing) return;
    // The prize is taken now (a later showing may change it).
    const bool owned = owned_;
    const bool theme = earnTheme;
    const int id = rewardID;
    const int amount = reward;
    engine::RectTransform* from = pointGoldMove;
    Hide(false);  // an owned prize is paid here
    if (theme) return;
    GameManager* gm = GameManager::Instance();
    if (doubleReward) {
        // Doubled if the video runs to its end; closed early (or with no video to show) the prize is
        // paid as the claim button pays it. An owned prize was paid once already: the video adds the
        // second share, and a video closed early adds nothing.
        const int multiplier = owned ? 1 : 2;
        // With an amount of 50, an ordinary prize pays 100 after a full video and 50 otherwise. An
        // owned one has already paid 50 in Hide, so the video adds 50 and an early close adds 0.
        // The lambdas hold copies and not the popup, which is why Pay must be callable without an
        // object.
        auto doubled = [id, amount, from, multiplier] { Pay(id, amount, from, multiplier); };
        auto plain = [owned, id, amount, from] {
            if (!owned) Pay(id, amount, from, 1);
        };
        if (MobileAdsScript* ads = MobileAdsScript::Instance())
            ads->ShowRewardBasedVideo(doubled, plain);
        else
            plain();
    } else if (!owned) {
        Pay(id, amount, from, 1);
    }
    // The game moves on without waiting for the video's callback, so nothing below may rely on the
    // prize having been paid.
    if (!gm) return;
    switch (gm->GetGameMode()) {
        case GameMode::NORMAL:
            Hide(false);
            gm->WinReward();
            break;
        case GameMode::DAILY:
            if (ScreenObjManager* screens = ScreenObjManager::Instance()) screens->Show("calendar");
            gm->ShowButtonsHeader({0, 2});
            gm->ReturnCalendarWhenEarnReward();
            // Comes last, so the calendar calls above are made before the mode is switched back.
            gm->SetGameMode(GameMode::NORMAL);
            break;
        default:
            engine::Log::Info("Show Quest Tips");
            gm->ShowQuestTips();
            gm->ShowButtonsHeader({1, 2});
            break;
    }
}

// Pays from the current fields, so it must run before another showing changes them.
void RewardPopup::EarnReward(bool earnX2) {
    Pay(rewardID, reward, pointGoldMove, earnX2 ? 2 : 1);
}

// Id 0 is gold, 1 to 3 are boosters, and any other id only logs a warning. For id 2, amount 3 and
// multiplier 2, kTypes[1] gives 6 hints.
void RewardPopup::Pay(int rewardID, int amount, engine::RectTransform* from, int multiplier) {
    GameManager* gm = GameManager::Instance();
    switch (rewardID) {
        case 0: {
            if (!gm) return;
            // The start point may be gone by the time a video pays.
            engine::Scene* scene = gm->scene();
            // The pointer is checked with the scene before it is dereferenced; a null or vanished
            // start point falls back to a default Vector2, and the gold is still paid.
            const bool live = from && scene && scene->IsLive(from);
            const engine::Vector2 start = live ? from->position() : engine::Vector2{};
            gm->EarnRewardGold(amount * multiplier, start, COIN_COUNT);
            break;
        }
        case 1:
        case 2:
        case 3: {
            static constexpr BoosterType kTypes[] = {BoosterType::MAGNIFIER, BoosterType::HINT,
                                                     BoosterType::MAGIC_WAND};
            BoosterManager* boosters = BoosterManager::Instance();
            if (!boosters) {
                engine::Log::Error("[RewardPopup] No booster controller: a booster prize is not paid");
                return;
            }
            boosters->AddBooster(kTypes[rewardID - 1], amount * multiplier);
            break;
        }
        default:
            engine::Log::Warning("[RewardPopup] Reward id " + std::to_string(rewardID) + " pays nothing");
            break;
    }
}

// Pays without a showing or flying coins. False means that the needed controller is missing and
// nothing was paid; an unknown id returns true, as it has nothing to pay.
bool RewardPopup::PayAtOnce(int rewardID, int amount) {
    switch (rewardID) {
        case 0: {
            GameManager* gm = GameManager::Instance();
            if (!gm) {
                engine::Log::Error("[RewardPopup] No game controller: a gold prize is not paid");
                return false;
            }
            gm->UpdateGold(amount, false);
            return true;
        }
        case 1:
        case 2:
        case 3: {
            // Checked here because Pay returns nothing and could not report the failure to the
            // caller.
            if (!BoosterManager::Instance()) {
                engine::Log::Error("[RewardPopup] No booster controller: a booster prize is not paid");
                return false;
            }
            Pay(rewardID, amount, nullptr, 1);
            return true;
        }
        default:
            engine::Log::Warning("[RewardPopup] Reward id " + std::to_string(rewardID) + " pays nothing");
            return true;
    }
}

// Both answers continue through WinReward; the chosen theme is applied before it. themeData is
// still valid after Hide, since a theme showing has no owned prize whose callback could replace
// it.
void RewardPopup::OnEventChangeTheme(bool change) {
    if (!isShowing) return;
    Hide(false);
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (change) gm->ChangeTheme(themeData.themeIndex);
    gm->WinReward();
}
