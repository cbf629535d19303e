#pragma once
// The popup "win", opened by the controller 2.9 s after the last word of a level is found. It runs a
// timed sequence (delays are this popup's delayed tasks and routines):
//
//   0 s     ads and sound, everything hidden, the tutorial ends
//   1.5 s   the result step and the celebration:
//           daily win   the day's quotation and the button back to the calendar
//           replay      the next button (the player's level moves on only when the level won
//                       was his current one, and not past the list)
//           first win   (on the most advanced language) the chapter bar fills by one win; at
//                       COMPLETED_STAGES_EARN_GOLD wins the gift opens and the reward popup pays
//                       gold; then the theme bar fills by one win; at the theme's target the theme
//                       unlocks and the reward popup offers it; then the next button
//           first win   (another language is further on) the level moves on, the next button
//
// A win moves the player on (lastLevel + 1) only when the level won is lastLevel itself: replaying
// an earlier level, or the tutorial from the settings, never skips the level he is on.
//
// The reward popup raises the controller's EarnWinReward when it closes, and the sequence goes on
// from there (EarnWinReward below). A win that fills both bars counts towards the theme once: after
// the theme's reward the sequence ends with the next button.
#include <memory>
#include <string>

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

class BoxGift;

class WinPopup : public Popup {
  public:
    static constexpr float RESULT_DELAY = 1.5f;
    static constexpr float PULSE_SCALE = 1.2f;
    static constexpr float PULSE_TIME = 0.2f;
    static constexpr float FADE_TIME = 0.2f;
    static constexpr float LIGHT_DELAY = 0.2f;
    static constexpr float BAR_WAIT = 0.2f;
    static constexpr float DAILY_BUTTON_DELAY = 0.6f;
    static constexpr float GIFT_REWARD_DELAY = 0.9f;
    static constexpr float THEME_EFFECT_DELAY = 0.1f;
    static constexpr float THEME_REWARD_DELAY = 0.7f;
    static constexpr float CONTINUE_DELAY = 0.3f;
    // The interstitial shows from this level on, and on every odd level below it.
    static constexpr int INTERSTITIAL_FROM_LEVEL = 30;
    static constexpr const char* BTN_NEXT_EFFECT = "btn_next_effect";
    static constexpr const char* BTN_PLAY_EFFECT = "btn_play_effect";

    engine::GameObject* dailyNormalObj = nullptr;
    engine::GameObject* normalWinObj = nullptr;
    engine::ParticleSystem* effWin = nullptr;
    engine::Label* progressText = nullptr;
    engine::Animation* buttonAnimationNext = nullptr;  // on the next-level button
    engine::Label* nextLevelText = nullptr;
    engine::CanvasGroup* progressLevelObj = nullptr;
    engine::Image* progressLevelSlider = nullptr;
    BoxGift* winGift = nullptr;
    engine::GameObject* lightGoldObj = nullptr;
    engine::CanvasGroup* progressThemeObj = nullptr;
    engine::Image* progressSliderTheme = nullptr;
    engine::Image* bkgNext = nullptr;  // the next theme's picture; its object may carry an Animation
    engine::Label* progressTextTheme = nullptr;
    engine::Label* themeNameText = nullptr;
    engine::ParticleSystem* effEarnTheme = nullptr;
    engine::GameObject* lightThemeObj = nullptr;
    engine::RectTransform* quoteRect = nullptr;
    engine::RectTransform* buttonNextDaily = nullptr;
    engine::Label* titleInfor = nullptr;
    engine::Label* quoteInfor = nullptr;
    engine::Label* authorInfor = nullptr;
    float levelFillAmount = 0;
    float themeFillAmount = 0;
    int themeIndex = 0;
    bool updateTheme = true;
    bool isLevelComplete = false;
    bool earnGold = false;
    bool earnTheme = false;
    std::string completed = "COMPLETED!";
    std::string sbNextLevel;
    // The icon the reward popup shows for the chapter reward (a sprite of its own: the calendar's
    // reward tiers have nothing to do with chapters).
    std::string chapterRewardIcon = "gold_reward_2.svg";
    // The way home: shown with the next-level button (the back key does the same from then on).
    engine::GameObject* homeButton = nullptr;
    // The trophy the celebration shows before the result step replaces it with the panels.
    engine::GameObject* celebrationObj = nullptr;

    void Initialize() override;
    void OnShowing(const Data& inData) override;
    using Popup::OnShowing;

    void OnEventNextLevel();
    void OnEventReturnCalendar();
    // The home button: back to the menu once the sequence has come to its buttons.
    void OnEventHome();
    // The back key while the popup is on top: home (normal win) or the calendar (daily win), once
    // their button shows; nothing before.
    void OnBackKey();
    void Update() override;
    // The reward popup closed (the controller's EarnWinReward).
    void EarnWinReward();
    void VisibleLightEffect(bool visible);

    // Steps of the sequence, public for the scene's buttons and for tests.
    void ResultStep();
    void UpdateNextLevel();  // chapter progress
    void UpdateTheme();      // theme progress
    void StartAnimationButtonNext();

    std::string TypeName() const override { return "WinPopup"; }

  private:
    void ChapterBarDone();
    void ThemeBarDone(int target);
    void FadeIn(engine::CanvasGroup* group);
    std::string NextLevelLabel() const;

    bool subscribed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
