#pragma once
// The home screen ("menu"): the play button (the player's last level), the buttons to the levels,
// themes and calendar screens and to the quest list, the quest badge (claimable quests), the calendar
// badge (today's daily puzzle not done yet), and the daily-puzzle button, shown once the daily puzzle
// has been introduced. The header's back button and the hardware back key are handled here.
//
// Showing the menu: header title cleared, header buttons [1, 2] (settings, gold; none while a popup
// shows, which restores them as it closes); 0.02 s later the
// play button's outline takes the theme colour; the calendar badge follows today's record; the
// quest badge is refreshed; the screen's transition runs; 0.02 s later the daily-puzzle button shows
// when the daily puzzle was introduced, and once the current level reaches
// LEVEL_SHOW_TIPS_DAILY_PUZZLE the introduction (tips pages 8 and 9) opens 0.18 s after that, once.
//
// The quest count comes from the quest list (AchievementScreenPopup), a library above this one:
// the scene connects `numberAchievementComplete` and calls UpdateAchievement when the list changes
// (subscribeUpdateAchievement is called with UpdateAchievement once, 0.02 s after the menu starts).
// Unconnected, the badge stays hidden.
#include <functional>
#include <memory>
#include <string>

#include "ui/ScreenObj.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

class MenuScreenObj : public ScreenObj {
  public:
    // Pages of the daily-puzzle introduction in the tips window.
    static constexpr int TIPS_DAILY_PUZZLE_FIRST = 8;
    static constexpr int TIPS_DAILY_PUZZLE_SECOND = 9;
    static constexpr float STEP_DELAY = 0.02f;
    static constexpr float TIPS_DELAY = 0.18f;

    // ---- Fields, in order.
    engine::GameObject* notifAchievementObj = nullptr;
    engine::GameObject* notifCalendarObj = nullptr;
    engine::Label* inforAchievement = nullptr;
    engine::GameObject* btnDailyPuzzle = nullptr;
    engine::Image* outLinePlay = nullptr;
    // The level the play button continues ("Level 12"); optional.
    engine::Label* playLevelText = nullptr;

    // ---- Connected by the scene (see above).
    std::function<int()> numberAchievementComplete;
    std::function<void(std::function<void()> listener)> subscribeUpdateAchievement;

    void Show(bool back, bool immediate) override;
    // Whether a popup that hides the header shows now.
    static bool PopupShowing();
    // The hardware back key on the menu: the top popup closes (the free-gold window through its own
    // close action); with no popup the game quits ("Quit Game").
    void Back() override;

    // The play button: the player's last level.
    void OnEventPlay();
    // The header's back button, whatever screen is current: daily play goes back to the calendar (or
    // from the calendar to the menu), anything else to the menu; the play guard is cleared and the
    // tutorial ends.
    void OnEventBack();
    // The other buttons of the menu (screens and popups by id).
    void OnEventLevels();
    void OnEventThemes();
    void OnEventCalendar();
    void OnEventQuests();
    void OnEventDailyPuzzle();

    // The quest list changed: refresh the quest badge.
    void UpdateAchievement();
    void ShowAchievementNotifi();
    // Today's calendar record decides the calendar badge.
    void ShowCalendarNotifi();
    // "Level N" under the play button.
    void ShowPlayLevel();

    void Start() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "MenuScreenObj"; }

  private:
    void TintPlayOutline();
    void ShowDailyPuzzle();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int languageListener_ = -1;
};
