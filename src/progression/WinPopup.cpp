/*
 * Runs the win popup as a chain of delayed tasks and routines, where each step starts the next.
 * OnShowing resets the view and schedules ResultStep, which branches on the game mode and on
 * whether the level had been completed before. A first win may go through UpdateNextLevel,
 * ChapterBarDone, UpdateTheme and ThemeBarDone; the slider callbacks link them, and EarnWinReward
 * resumes the chain after a reward. The flags isLevelComplete, earnGold and earnTheme carry the
 * state between steps, so OnShowing must have run first. Normal wins end in the next-level and
 * home buttons, daily wins in the calendar button.
 */
#include "progression/WinPopup.h"

#include <algorithm>
#include <vector>

#include "ads/MobileAdsScript.h"
#include "data/GameMode.h"
#include "data/LevelData.h"
#include "engine/Animation.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "game/GameManager.h"
#include "ui/BoxGift.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"
#include "ui/SoundManager.h"
#include "base/Timer.h"
#include "ui/UIAnimation.h"
#include "wordlist/WordHintTileManager.h"

namespace {

constexpr const char* kRewardPopup = "reward";

// Returns a reference, so the fallback is a static that outlives the call. It serves both a null
// controller and a controller without a current language.
const LanguageData& Texts(GameManager* gm) {
    static const LanguageData english;
    const LanguageInfor* language = gm ? gm->GetCurrentLanguage() : nullptr;
    return language ? language->languageData : english;
}

void PlaySound(const char* name) {
    if (SoundManager::Exists()) SoundManager::instance->SoundPlayOneShot(name);
}

void ShowEffect(engine::ParticleSystem* effect) {
    if (!effect) return;
    effect->gameObject()->SetActive(true);
    effect->Play();
}

void HideEffect(engine::ParticleSystem* effect) {
    if (effect) effect->gameObject()->SetActive(false);
}

void SetAlpha(engine::CanvasGroup* group, float alpha) {
    if (group) group->alpha = alpha;
}

// The waits add up: the buttons appear at 0.1 s, the label is rewritten at 0.6 s and the play
// effect starts at 4.6 s. Clips are looked up before they are played, so a button without one of
// them still appears.
engine::Routine AnimationButtonNext(WinPopup* popup) {
    co_await engine::Wait(0.1f);
    engine::Animation* button = popup->buttonAnimationNext;
    if (button) {
        button->gameObject()->SetActive(true);
        if (button->GetClip(WinPopup::BTN_NEXT_EFFECT)) button->Play(WinPopup::BTN_NEXT_EFFECT);
    }
    if (popup->homeButton) popup->homeButton->SetActive(true);
    co_await engine::Wait(0.5f);
    GameManager* gm = GameManager::Instance();
    // Built again because OnShowing wrote the label before the result step could move the player
    // on. With lastLevel going from 4 to 5, the number changes from 5 to 6.
    popup->sbNextLevel = Texts(gm).level + " " + std::to_string((gm ? gm->dataInGame.lastLevel : 0) + 1);
    if (popup->nextLevelText) popup->nextLevelText->SetText(popup->sbNextLevel);
    co_await engine::Wait(4.0f);
    if (button && button->GetClip(WinPopup::BTN_PLAY_EFFECT)) button->Play(WinPopup::BTN_PLAY_EFFECT);
}

}  // namespace

// Safe to call repeatedly: subscribed_ keeps a second call from adding a second listener, which
// would continue the sequence twice per reward. Without a controller the flag stays false, so a
// later call can still subscribe.
void WinPopup::Initialize() {
    if (subscribed_) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    subscribed_ = true;
    // The controller may outlive this popup. alive_ dies with the popup, so the listener finds the
    // weak pointer expired and leaves the captured this alone.
    std::weak_ptr<bool> alive = alive_;
    gm->EarnWinReward.AddListener([this, alive] {
        if (!alive.expired()) EarnWinReward();
    });
}

// lastLevel counts from zero and the label from one: lastLevel 0 gives number 1, as does a missing
// controller.
std::string WinPopup::NextLevelLabel() const {
    GameManager* gm = GameManager::Instance();
    return Texts(gm).level + " " + std::to_string((gm ? gm->dataInGame.lastLevel : 0) + 1);
}

void WinPopup::OnShowing(const Data& inData) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // A showing starts afresh: nothing of an earlier one may still be pending.
    Timer::StopSchedule(this);

    // Kept in the current language for the two progress texts, which show it in place of the count
    // when their bar is full.
    completed = Texts(gm).complete;
    gm->PlayClick = false;

    // Ads and sound. Every daily win shows an interstitial: an ad the player did not ask for, so one
    // that promises and pays no reward. Normal wins show one from INTERSTITIAL_FROM_LEVEL on and on odd
    // levels. The game stands still under the ad; the win's sound plays as the game goes on (at once
    // when no ad shows).
    MobileAdsScript* ads = MobileAdsScript::Instance();
    // For a normal win, lastLevel 12 shows no ad, 13 does because it is odd, and 30 does because
    // it reaches the limit.
    const int lastLevel = gm->dataInGame.lastLevel;
    if (ads &&
        (gm->GetGameMode() == GameMode::DAILY || lastLevel >= INTERSTITIAL_FROM_LEVEL || lastLevel % 2 != 0))
        ads->ShowInterstitial();
    if (ads && ads->IsFullScreenAdShowing())
        Timer::Schedule(this, 0, [] { PlaySound("complete_level"); });
    else
        PlaySound("complete_level");

    // Both flags describe the present showing alone. Left set from an earlier win, they would send
    // EarnWinReward down the wrong branch.
    earnGold = false;
    earnTheme = false;
    if (winGift) winGift->Stop();
    if (buttonAnimationNext) {
        buttonAnimationNext->Stop();
        buttonAnimationNext->gameObject()->SetActive(false);
    }
    if (homeButton) homeButton->SetActive(false);
    if (celebrationObj) celebrationObj->SetActive(true);
    if (gm->endTutorial) gm->endTutorial();

    sbNextLevel = NextLevelLabel();
    if (nextLevelText) nextLevelText->SetText(sbNextLevel);

    if (dailyNormalObj) dailyNormalObj->SetActive(false);
    if (normalWinObj) normalWinObj->SetActive(false);
    // Scaled to zero rather than deactivated: ResultStep grows them back, and OnBackKey reads the
    // button's scale to tell whether it has appeared.
    if (quoteRect) quoteRect->SetLocalScale(0);
    if (buttonNextDaily) buttonNextDaily->SetLocalScale(0);
    HideEffect(effEarnTheme);
    VisibleLightEffect(false);

    // Read before ResultStep saves the level, so the flag tells a replay from a first win. The
    // later steps use this stored value and do not ask the level again.
    std::shared_ptr<LevelData> level = gm->GetCurrentLevelData();
    isLevelComplete = level && level->IsLevelCompleted(gm->dataInGame.currentLanguage);

    SetAlpha(progressLevelObj, 0);
    SetAlpha(progressThemeObj, 0);

    Timer::Schedule(this, RESULT_DELAY, [this] { ResultStep(); });
    ShowEffect(effWin);
}

void WinPopup::ResultStep() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Taken before the branches below can move the player on. The shared pointer keeps the won
    // level at hand, so the save at the end goes to it and not to the level that follows.
    std::shared_ptr<LevelData> level = gm->GetCurrentLevelData();
    const int language = gm->dataInGame.currentLanguage;
    if (celebrationObj) celebrationObj->SetActive(false);

    if (gm->GetGameMode() == GameMode::DAILY) {
        gm->CanEarnDailyReward();
        if (dailyNormalObj) dailyNormalObj->SetActive(true);
        if (normalWinObj) normalWinObj->SetActive(false);
        if (level) {
            if (titleInfor) titleInfor->SetText(level->GetLevelName(1));
            if (quoteInfor) quoteInfor->SetText(level->GetQuoteFull());
            if (authorInfor) authorInfor->SetText(level->GetAuthorQuote());
        }
        if (WordHintTileManager::Exists()) WordHintTileManager::instance->Reset();
        if (quoteRect) StartRoutine(GameManager::ScaleAnimation(quoteRect, PULSE_SCALE, PULSE_TIME));
        Timer::Schedule(this, DAILY_BUTTON_DELAY, [this] {
            if (buttonNextDaily)
                StartRoutine(GameManager::ScaleAnimation(buttonNextDaily, PULSE_SCALE, PULSE_TIME));
        });
        gm->SetAchievement(AchievementsType::WIN_DAILY_GAME, 1);
    } else {
        // The panel first: the bars below fade in inside it.
        if (normalWinObj) normalWinObj->SetActive(true);
        if (dailyNormalObj) dailyNormalObj->SetActive(false);
        // Only the win of the player's current level moves him on: a replay of an earlier level (or
        // the tutorial from the settings) must not skip the level he is on and lock it away.
        const bool movesOn = gm->PlayingCurrentLevel();
        // A replay skips both bars. ExtendLevel is asked only if the level won is the player's
        // current one, and a true result leaves lastLevel as it is.
        if (isLevelComplete) {
            if (movesOn && !gm->ExtendLevel()) {
                gm->UpdateNextLevel();
                gm->SaveData(true);
            }
            StartAnimationButtonNext();
        } else if (gm->HighestLevel()) {
            UpdateNextLevel();
        } else {
            if (movesOn) gm->UpdateNextLevel();
            gm->SaveData(true);
            StartAnimationButtonNext();
        }
        // Replays do not count towards this achievement, so one level cannot be won again and
        // again for it.
        if (!isLevelComplete) gm->SetAchievement(AchievementsType::WIN_GAME, 1);
    }
    if (level) level->Save(language);
}

void WinPopup::FadeIn(engine::CanvasGroup* group) {
    if (!group) return;
    if (UIAnimation* fade = UIAnimation::Alpha(group->gameObject(), 1, FADE_TIME)) fade->Play();
}

// Shows the count before this win, adds the win, then animates to the new count. With 10 wins
// needed and 3 counted, the fill starts at 0.3, the text reads 4/10 and the bar runs to 0.4. The
// same order holds in UpdateTheme.
void WinPopup::UpdateNextLevel() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // At least 1, so the division below cannot be by zero.
    const int wins = std::max(1, gm->COMPLETED_STAGES_EARN_GOLD);
    const float step = 1.0f / static_cast<float>(wins);
    DataInGame& data = gm->dataInGame;
    if (progressLevelSlider)
        progressLevelSlider->SetFillAmount(step * static_cast<float>(data.ProgressEarnReward));
    if (!isLevelComplete) {
        if (gm->PlayingCurrentLevel()) gm->UpdateNextLevel();
        ++data.ProgressEarnReward;
        gm->SaveData(true);
    }
    if (progressText)
        progressText->SetText(std::to_string(data.ProgressEarnReward) + "/" + std::to_string(wins));
    levelFillAmount = step * static_cast<float>(data.ProgressEarnReward);

    FadeIn(progressLevelObj);
    // LIGHT_DELAY equals FADE_TIME, so the light comes on as the panel's fade ends.
    Timer::Schedule(this, LIGHT_DELAY, [this] {
        if (lightGoldObj) lightGoldObj->SetActive(true);
    });
    // The step is a thirtieth of one win's share: with 10 wins, 0.1 / 30. ChapterBarDone runs as
    // the callback of this animation and decides how the sequence goes on.
    StartRoutine(GameManager::AnimationProgressSlider(
        progressLevelSlider, levelFillAmount, step / 30.0f, [this] { ChapterBarDone(); }, BAR_WAIT));
}

// Below the goal the theme bar follows at once. At the goal the sequence pauses on the reward
// popup, and EarnWinReward calls UpdateTheme when that closes.
void WinPopup::ChapterBarDone() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    DataInGame& data = gm->dataInGame;
    if (data.ProgressEarnReward < gm->COMPLETED_STAGES_EARN_GOLD) {
        UpdateTheme();
        return;
    }
    if (progressText) progressText->SetText(completed);
    earnGold = true;
    // Starts the next chapter's count at zero and saves it before the reward popup opens. The bar
    // and text on screen keep showing the full chapter.
    data.ProgressEarnReward = 0;
    gm->SaveData(false);
    if (winGift) winGift->PlayAnimation(BoxGift::OPEN_BOX);
    Timer::Schedule(this, GIFT_REWARD_DELAY, [this] {
        GameManager* gm = GameManager::Instance();
        VisibleLightEffect(false);
        PopupManager* popups = PopupManager::Instance();
        if (!popups || !gm) return;
        popups->Show(kRewardPopup, {false, 0, gm->GOLD_REWARD_COMPLETED_WORD, chapterRewardIcon});
    });
}

void WinPopup::UpdateTheme() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    DataInGame& data = gm->dataInGame;
    const std::vector<ThemeData>& themes = gm->GetThemeDatas;
    // Kept in a member because ThemeBarDone needs the index of the theme shown here. With 5
    // themes, indexes 0 to 3 can be earned and 4 goes straight to the buttons; an empty list does
    // the same.
    themeIndex = data.themeIndexEarn;
    // The last theme is never earned through wins.
    if (themeIndex < 0 || themeIndex >= static_cast<int>(themes.size()) - 1) {
        StartAnimationButtonNext();
        return;
    }
    const ThemeData& theme = themes[static_cast<size_t>(themeIndex)];
    if (bkgNext) bkgNext->sprite = theme.theme;
    if (themeNameText) themeNameText->SetText(theme.name);

    // Themes 0 and 1 use their own requirement as the target. From index 2 on, the target is the
    // number of wins counted from the theme before, since ProgressEarnTheme returns to zero at
    // each unlock.
    const int target = themeIndex <= 1 ? theme.levelRequestUnlockTheme
                                       : gm->CompleteStageEarnTheme(themeIndex, std::max(themeIndex - 1, 0));
    // The target divides below, so zero must not pass, and a negative one would give a meaningless
    // fill. The player still gets the next button.
    if (target <= 0) {
        engine::Log::Error("[WinPopup] Theme \"" + theme.name + "\" needs " + std::to_string(target) +
                           " wins after the theme before it; its progress is not counted");
        StartAnimationButtonNext();
        return;
    }
    if (progressSliderTheme)
        progressSliderTheme->SetFillAmount(static_cast<float>(data.ProgressEarnTheme) /
                                           static_cast<float>(target));
    if (!isLevelComplete) {
        ++data.ProgressEarnTheme;
        gm->SaveData(false);
    }

    FadeIn(progressThemeObj);
    Timer::Schedule(this, LIGHT_DELAY, [this] {
        if (lightThemeObj) lightThemeObj->SetActive(true);
    });
    themeFillAmount = static_cast<float>(data.ProgressEarnTheme) / static_cast<float>(target);
    if (progressTextTheme)
        progressTextTheme->SetText(std::to_string(data.ProgressEarnTheme) + "/" + std::to_string(target));
    const float step = (1.0f / static_cast<float>(target)) / 30.0f;
    StartRoutine(GameManager::AnimationProgressSlider(
        progressSliderTheme, themeFillAmount, step, [this, target] { ThemeBarDone(target); }, BAR_WAIT));
}

// The target comes in by value from the callback, so the comparison uses the same number the bar
// was drawn with. With target 3, a count of 2 ends the sequence and 3 unlocks the theme.
void WinPopup::ThemeBarDone(int target) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    DataInGame& data = gm->dataInGame;
    if (data.ProgressEarnTheme < target) {
        StartAnimationButtonNext();
        return;
    }
    earnTheme = true;
    if (progressTextTheme) progressTextTheme->SetText(completed);
    Timer::Schedule(this, THEME_EFFECT_DELAY, [this] { ShowEffect(effEarnTheme); });
    if (bkgNext)
        if (auto* anim = bkgNext->gameObject()->GetComponent<engine::Animation>()) anim->Play();
    data.ProgressEarnTheme = 0;
    gm->UnlockTheme(themeIndex);
    // From here on themeIndexEarn names the next theme to earn, while themeIndex still names the
    // one just unlocked.
    ++data.themeIndexEarn;
    gm->SaveData(false);
    // Copied into the task, so the popup offers this theme whatever the members hold 0.7 s later.
    // The index is checked again there because the list is read afresh.
    const int unlocked = themeIndex;
    Timer::Schedule(this, THEME_REWARD_DELAY, [this, unlocked] {
        VisibleLightEffect(false);
        GameManager* gm = GameManager::Instance();
        PopupManager* popups = PopupManager::Instance();
        if (!gm || !popups || unlocked >= static_cast<int>(gm->GetThemeDatas.size())) return;
        popups->Show(kRewardPopup, {true, gm->GetThemeDatas[static_cast<size_t>(unlocked)]});
    });
}

void WinPopup::EarnWinReward() {
    if (!isShowing) return;  // a reward opened elsewhere
    // earnTheme must be tested first: after a win that fills both bars earnGold is still set, and
    // taking its branch again would run UpdateTheme a second time and add another win.
    if (earnTheme) {
        // The theme came last: this win has been counted for it.
        Timer::Schedule(this, CONTINUE_DELAY, [this] { StartAnimationButtonNext(); });
    } else if (earnGold) {
        Timer::Schedule(this, CONTINUE_DELAY, [this] { UpdateTheme(); });
    }
    VisibleLightEffect(true);
}

// Both buttons stay inactive until this routine shows them, which keeps the player from leaving a
// normal win halfway through its bars.
void WinPopup::StartAnimationButtonNext() {
    StartRoutine(AnimationButtonNext(this));
}

void WinPopup::VisibleLightEffect(bool visible) {
    if (lightGoldObj) lightGoldObj->SetActive(visible);
    // The theme light also depends on the updateTheme flag, which is a field apart from the method
    // UpdateTheme.
    if (lightThemeObj) lightThemeObj->SetActive(visible && updateTheme);
}

// Starts lastLevel, which the result step has already moved on where the win allowed it. The mode
// is set to normal before the level starts.
void WinPopup::OnEventNextLevel() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->ShowHeaderInfor({""});
    gm->SetGameMode(GameMode::NORMAL);
    HideEffect(effWin);
    Hide(false);
    gm->PlayGameLastLevel();
}

void WinPopup::OnEventHome() {
    GameManager* gm = GameManager::Instance();
    // The back key comes here too, so the button's visibility is what tells whether the sequence
    // has reached its end.
    if (!gm || !homeButton || !homeButton->activeInHierarchy()) return;
    gm->ShowHeaderInfor({""});
    gm->SetGameMode(GameMode::NORMAL);
    HideEffect(effWin);
    Hide(false);
    if (ScreenObjManager* screens = ScreenObjManager::Instance()) screens->Show("menu");
}

void WinPopup::OnBackKey() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !isShowing) return;
    // While the daily panel shows, the key is used up here even if the calendar button has not
    // grown in yet. Falling through would lead to the menu instead.
    if (dailyNormalObj && dailyNormalObj->activeInHierarchy()) {
        if (buttonNextDaily && buttonNextDaily->localScale().x >= 0.99f) OnEventReturnCalendar();
        return;
    }
    OnEventHome();
}

void WinPopup::Update() {
    if (!isShowing) return;
    engine::Scene* s = scene();
    engine::Engine* e = s && s->engine() ? s->engine() : engine::Engine::Current();
    if (!e || !e->input().GetBackKeyDown()) return;
    PopupManager* popups = PopupManager::Instance();
    // Reacts only while this popup is the last one opened, so a back press with the reward popup
    // on top does not also close the win.
    if (popups && popups->IsPopupOpen() && popups->LastPopupOpen() == "win") OnBackKey();
}

// Leaves for the calendar with WinDaily set before that screen is shown. Unlike the two other ways
// out, it does not touch the game mode.
void WinPopup::OnEventReturnCalendar() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->ShowHeaderInfor({""});
    gm->WinDaily = true;
    Hide(false);
    if (ScreenObjManager* screens = ScreenObjManager::Instance()) screens->Show("calendar");
}
