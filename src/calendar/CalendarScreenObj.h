#pragma once
// The screen "calendar": one month as 42 day cells (six weeks, Sunday first), the month's progress
// bar with its reward markers, the play button and month navigation.
//
// Selecting and playing. Drawing a month selects its latest day that can still be played (an
// incomplete day up to today). When there is none:
//   a past month         its last day (a complete month opens that day's quotation)
//   this month           today, complete: the play button opens today's quotation
//   a month ahead        nothing is selected (no day there can be played; the play button is hidden)
// so the play button always stands for a day of the month on screen. The play area shows one of three
// blocks for the selected day: today (free), an earlier day (GOLD_COST_PLAY_CALENDAR, paid when it
// first starts; from then on it plays free, with the free block, until it is won), or a complete day
// (its quotation in the popup "quote"). A day played the first time draws its level
// (GetRandomLevelDaily) and keeps it.
//
// After a daily win (the controller's WinDaily, set by the win popup) the next draw pops a star over
// the day won, grows the bar to the new count, and when the count reaches a tier animates its marker
// and 1.2 s later opens the popup "reward" with the tier's gold; once that popup has paid
// (CompleteAllLevelInMonth) the marker turns complete.
//
// The month on screen is kept across visits unless it lay ahead of today. Months reach back to the
// limit month of the calendar window and forward without limit (days ahead of today cannot be played).
#include <memory>
#include <string>
#include <vector>

#include "data/GiftDate.h"
#include "ui/ScreenObj.h"
#include "ui/Template.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class Label;
class ParticleSystem;
class RectTransform;
}  // namespace engine

class CalendarItem;
class CalendarReward;
class GameManager;
class LanguageData;

class CalendarScreenObj : public ScreenObj {
  public:
    static constexpr int NO_CELL = -99;
    static constexpr float PLAY_GUARD_TIME = 0.2f;
    static constexpr float COMPLETE_ANIMATION_TIME = 0.8f;
    static constexpr float BAR_WAIT = 0.7f;
    static constexpr int BAR_FRAMES = 30;
    static constexpr float REWARD_POPUP_DELAY = 1.2f;
    static constexpr float PLAY_BUTTON_DELAY = 0.3f;
    static constexpr float MARK_TIER_DELAY = 0.65f;
    static constexpr float MARKER_INSET = 35.0f;
    // The least room between the gold lines of two tiers (a short month puts tiers close together).
    static constexpr float REWARD_GOLD_GAP = 24.0f;
    // How far past the bar's start and end a tier's gold line may reach.
    static constexpr float GOLD_OVERHANG_START = 20.0f;
    static constexpr float GOLD_OVERHANG_END = 60.0f;

    // ---- Fields, in declaration order.
    static constexpr int totalDate = 42;
    engine::GameObject* currentDayObj = nullptr;   // today, not complete: free
    engine::GameObject* prevDayObj = nullptr;      // earlier, not complete: shows goldCostText
    engine::GameObject* completeDayObj = nullptr;  // complete: opens the quotation
    engine::GameObject* buttonPrevMonth = nullptr;
    engine::Image* processFill = nullptr;
    engine::RectTransform* processRectT = nullptr;
    engine::Label* goldCostText = nullptr;
    engine::Label* processText = nullptr;
    engine::Label* monthText = nullptr;
    std::vector<CalendarItem*> calendarItems;
    std::vector<engine::GameObject*> calendarContainers;  // the six rows
    std::vector<CalendarReward*> rewards;                 // in tier order
    engine::RectTransform* startPositionMedal = nullptr;
    engine::GameObject* buttonPlay = nullptr;
    engine::ParticleSystem* effectEarnReward = nullptr;
    engine::Animation* dailyCompleteAnimation = nullptr;
    engine::RectTransform* pointProgress = nullptr;
    CalendarReward* calendarReward = nullptr;
    GiftDate currentDateTime;
    int prevCellSelected = NO_CELL;
    int currentDayComplete = 0;
    int prevDayComplete = 0;
    int currentSelect = NO_CELL;
    int currentPlay = NO_CELL;
    int tsFuture = 0;  // whole days from currentDateTime to today (negative: a month ahead)
    std::string sbMonthYear;
    // The day cell (PrefabContainer's calendarItemPrefab in the scene): builds an object with a
    // CalendarItem under the given row.
    Template calendarItemPrefab;
    // The clip played by dailyCompleteAnimation (its default clip when empty).
    std::string dailyCompleteClip;
    // The selected day in words ("Wed 9 April", the current language's names) on its backdrop,
    // shown while a day is selected (optional).
    engine::Label* selectedDayText = nullptr;
    engine::GameObject* selectedDayObj = nullptr;
    // The grid of the month, slid in from the side of the month it comes from (optional).
    engine::RectTransform* monthContainer = nullptr;

    // ---- Screen.
    void Start() override;
    void OnDestroy() override;
    void Show(bool back, bool immediate) override;
    void Back() override;
    void Hide(bool back, bool immediate) override;
    using ScreenObj::Hide;

    // ---- Buttons.
    void OnEventPrevMonth();
    void OnEventNextMonth();
    void OnEventPlayDailyGame();
    // A cell was tapped (or the draw selects it).
    void CellSelected(int selected);
    // The reward popup of a tier has paid.
    void CompleteAllLevelInMonth();

    // ---- Month on screen.
    int DayInMonth() const;
    std::string MonthName() const;
    std::string MonthYearName() const;
    // `day` when below 7, else 0.
    static int GetDayofWeek(int day) { return day < 7 ? day : 0; }
    // The short weekday name (Sunday 0 … Saturday 6) of the current language.
    std::string WeekdayName(int weekday) const;
    // The selected day's label in the current language ("Wed, April 9", "mié, 9 de abril").
    std::string DayName(const GiftDate& date) const;

    // Today's date on the engine's clock.
    GiftDate Today() const;
    // The selected cell, or null.
    CalendarItem* SelectedItem() const;
    // Whether the month has been drawn at least once.
    bool Drawn() const { return drawn_; }
    // The cell at grid index `cell`, or null.
    CalendarItem* Item(int cell) const;
    // The marker of the tier a daily win is about to reach, until its reward popup opens.
    CalendarReward* PendingReward() const { return pendingReward_; }
    // Whether the return from a daily win is still being played out (the month cannot change then).
    bool DailySequenceRunning() const { return dailySequence_; }

    std::string TypeName() const override { return "CalendarScreenObj"; }

    // ---- Steps (public for the scene's tools and tests).
    void CreateDatePoolObj();
    void CreateCalendar();
    int TrophyEarnCurrentMonth(const GiftDate& date) const;
    void CreateDayEarnReward();
    void RefreshRewardPosition();
    // Moves the gold lines of crowded tiers apart over their stars (the stars stay on their days).
    void SpreadRewardGold();
    void EarnReward(const GiftDate& date);
    void AnimationDailyComplete();
    void PlayGame(int price);

  private:
    GameManager* Gm() const;
    const LanguageData& Texts() const;
    void RewardCheck();
    // The marker whose tier count is `dayComplete`, or null.
    CalendarReward* TierMarker(int dayComplete) const;
    // Leaving during a daily win's celebration: the bar and the reward popup at once.
    void FinishDailySequence();
    void OpenRewardPopup(CalendarReward* reward);
    void OpenQuote(CalendarItem* item);
    void ClearSelection();
    // The play area: the quotation (complete), the free play block (today or a day paid for) or the
    // priced one.
    void ShowPlayBlocks(bool complete, bool playsFree);
    void StepMonth(int months);
    void RefreshMonthText();
    void RefreshSelectedDayText();
    bool PrevMonthReachable() const;
    void SetBarText(int complete, int days);

    CalendarReward* pendingReward_ = nullptr;
    bool dailySequence_ = false;
    bool drawn_ = false;
    bool started_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
