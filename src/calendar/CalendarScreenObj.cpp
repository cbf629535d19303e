/*
 * Draws one month of daily games as a grid of cells and runs everything the player does there:
 * stepping between months, choosing a day, starting or paying for its game, and the celebration
 * after a win. A draw goes through CreateCalendar, which binds the cells, selects a day, reads the
 * completed count and sets up the tiers, then either settles the bar at once through EarnReward or
 * starts AnimationDailyComplete. PlayGame notes the count before the game in prevDayComplete, and
 * the next draw compares it with the fresh currentDayComplete to see what the win added. The
 * celebration is a chain of timer tasks and a bar animation, with pendingReward_ and
 * dailySequence_ holding its state until the reward popup or the play button appears. Selection,
 * count and tiers are also written to GameManager, so the order of the steps matters.
 */
#include "calendar/CalendarScreenObj.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <utility>

#include "calendar/CalendarDay.h"
#include "calendar/CalendarItem.h"
#include "calendar/CalendarLabelSpread.h"
#include "calendar/CalendarMonth.h"
#include "calendar/CalendarReward.h"
#include "calendar/CalendarRewardTiers.h"
#include "data/GameMode.h"
#include "data/LevelData.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/LayoutRebuilder.h"
#include "engine/LayoutUtility.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "game/GameManager.h"
#include "localization/LanguageController.h"
#include "localization/LanguageData.h"
#include "ui/EffectManager.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"
#include "ui/SoundManager.h"
#include "ui/SpriteManager.h"
#include "ui/TextMoveEffect.h"
#include "base/Timer.h"
#include "ui/UIAnimation.h"

namespace {

constexpr const char* kTag = "[Calendar] ";
constexpr float kTextPulseScale = 1.4f;
constexpr float kTextPulseTime = 0.3f;
constexpr float kPointPulseScale = 1.2f;
constexpr float kPointPulseTime = 0.3f;
constexpr float kStarFlightStart = 0.3f;  // into the completion animation
constexpr float kStarFlightSmoothing = 0.16f;

// The store stays owned by the engine; the result is null while no engine is current.
engine::KeyValueStore* Store() {
    engine::Engine* e = engine::Engine::Current();
    return e ? e->store.get() : nullptr;
}

void SetActive(engine::GameObject* o, bool active) {
    if (o) o->SetActive(active);
}

PopupManager* Popups() {
    return PopupManager::Instance();
}

ScreenObjManager* Screens() {
    return ScreenObjManager::Exists() ? ScreenObjManager::instance : ScreenObjManager::Instance();
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Screen.

void CalendarScreenObj::Start() {
    // Both Show and the regular start come here, and the first one does the work. A second pass
    // would add the listeners twice, so each payout would schedule its marker twice.
    if (started_) return;
    started_ = true;
    GameManager* gm = Gm();
    if (goldCostText && gm) goldCostText->SetText(std::to_string(gm->GOLD_COST_PLAY_CALENDAR));
    if (!gm) return;
    if (rewards.size() > gm->GOLD_REWARD_CALENDAR.size())
        engine::Log::Error(std::string(kTag) + "The screen has " + std::to_string(rewards.size()) +
                           " reward markers for " + std::to_string(gm->GOLD_REWARD_CALENDAR.size()) +
                           " tiers: the extra markers stay hidden");
    // The listeners capture `this` but are held by the controller, so they can be called after
    // this screen is gone. The weak token covers both cases: the flag is false once OnDestroy has
    // run, and the lock fails once the screen is deleted.
    std::weak_ptr<bool> alive = alive_;
    gm->CompleteAllLevelInMonth.AddListener([this, alive] {
        if (auto a = alive.lock(); a && *a) CompleteAllLevelInMonth();
    });
    // Before the first draw there is no month text to translate, and the draw itself writes it in
    // the language current by then.
    gm->ChangeLanguage.AddListener([this, alive] {
        if (auto a = alive.lock(); a && *a && drawn_) RefreshMonthText();
    });
}

// The flag goes down before the base class tears the screen down, so a controller event from here
// on returns without touching it.
void CalendarScreenObj::OnDestroy() {
    *alive_ = false;
    ScreenObj::OnDestroy();
}

void CalendarScreenObj::Show(bool back, bool immediate) {
    Start();  // a screen shown in the frame it was made in
    GameManager* gm = Gm();
    // What is left of an earlier celebration is dropped; CreateCalendar below sets it up again if
    // a win is waiting.
    calendarReward = nullptr;
    pendingReward_ = nullptr;
    dailySequence_ = false;
    if (gm) gm->ShowHeaderInfor({Texts().daily});
    // With a win to play out the button stays hidden, so no new game can start during the
    // celebration. It returns in RewardCheck's tasks, in FinishDailySequence, or in EarnReward
    // when the count did not change.
    SetActive(buttonPlay, !(gm && gm->WinDaily));
    if (gm) gm->ShowButtonsHeader({0, 2});
    if (dailyCompleteAnimation) dailyCompleteAnimation->gameObject()->SetActive(false);
    if (effectEarnReward) effectEarnReward->gameObject()->SetActive(false);
    // A month ahead is not kept: the calendar opens on today's month again.
    if (drawn_ && tsFuture < 0) currentDateTime = Today();
    // The cells are made once and reused for every month. A successful build also sets
    // currentDateTime to today, so it has to come before the draw.
    if (calendarItems.empty()) CreateDatePoolObj();
    CreateCalendar();  // binds every cell afresh: no selection is carried over (prevCellSelected -99)
    ScreenObj::Show(back, immediate);
}

void CalendarScreenObj::Back() {
    GameManager* gm = Gm();
    // The first Back during a celebration with a tier opens its reward popup and stays on the
    // screen. Opening the popup clears pendingReward_, so the next Back takes the normal way out.
    if (pendingReward_) {
        // The celebration of a reached tier is skipped, not its reward.
        FinishDailySequence();
        return;
    }
    // Cleared on leaving, otherwise the next Show would play the same win again.
    if (gm) gm->WinDaily = false;
    PopupManager* popups = Popups();
    if (popups && popups->IsPopupOpen()) {
        popups->Hide();
    } else if (ScreenObjManager* screens = Screens()) {
        screens->Show("menu");
    }
    Timer::StopSchedule(this);
    ScreenObj::Back();
}

void CalendarScreenObj::Hide(bool back, bool immediate) {
    if (GameManager* gm = Gm()) gm->WinDaily = false;
    pendingReward_ = nullptr;
    dailySequence_ = false;
    // The tasks scheduled on this screen work on its markers, bar and popup, so none may fire
    // while another screen is up.
    Timer::StopSchedule(this);
    ScreenObj::Hide(back, immediate);
}

// ---------------------------------------------------------------------------------------------------
// Buttons.

void CalendarScreenObj::OnEventPrevMonth() {
    // Checked on the tap as well as for the button's visibility, so the handler holds the limit by
    // itself.
    if (!PrevMonthReachable()) return;
    StepMonth(-1);
}

void CalendarScreenObj::OnEventNextMonth() {
    StepMonth(1);
}

void CalendarScreenObj::OnEventPlayDailyGame() {
    CalendarItem* item = SelectedItem();
    if (!item) return;  // nothing selected: nothing to play
    GameManager* gm = Gm();
    if (!gm) return;
    // The state is worked out at the tap from the current date, not taken from the block on show,
    // so a screen left open over midnight is judged by the new day.
    const CalendarDay::State state = CalendarDay::StateOf(item->GetDateTime, Today(), item->GetData());
    switch (state) {
        case CalendarDay::State::Complete: OpenQuote(item); return;
        case CalendarDay::State::Past: {
            // A second tap while the first start is under way must not pay twice.
            if (gm->PlayClick) return;
            // A day paid for once plays free until it is won.
            const int price = CalendarDay::PlayPrice(state, gm->GOLD_COST_PLAY_CALENDAR,
                                                     CalendarDay::IsPaid(Store(), item->GetDateTime))
                                  .value_or(0);
            // Nothing is deducted here: PlayGame takes the gold once it has a level to start. A
            // price of 0 skips the check, so a day already paid for opens even with no gold.
            if (price > 0 && !gm->CanBuy(price)) return;  // the gold counter pulses
            PlayGame(price);
            return;
        }
        case CalendarDay::State::Today: PlayGame(0); return;
        case CalendarDay::State::Future: return;
    }
}

void CalendarScreenObj::CellSelected(int selected) {
    if (selected < 0 || selected >= static_cast<int>(calendarItems.size()) ||
        !calendarItems[static_cast<size_t>(selected)]) {
        engine::Log::Error(std::string(kTag) + "No day cell " + std::to_string(selected));
        return;
    }
    // Set before anything else because RefreshSelectedDayText finds the day through currentSelect.
    currentSelect = selected;
    CalendarItem* item = calendarItems[static_cast<size_t>(selected)];
    const bool complete = item->GetData().complete;
    // Today, and an earlier day already paid for, show the free play block.
    const bool playsFree =
        !complete && (item->GetDateTime == Today() || CalendarDay::IsPaid(Store(), item->GetDateTime));
    ShowPlayBlocks(complete, playsFree);
    // A second tap on the same cell still refreshes the play blocks above, since the day may have
    // been paid for or completed meanwhile; mark, record and label are already right.
    if (selected == prevCellSelected) return;
    // After a fresh draw prevCellSelected is NO_CELL (-99), for which Item returns null, so there
    // is nothing to unmark.
    if (CalendarItem* previous = Item(prevCellSelected)) previous->VisibleCurrent(false);
    prevCellSelected = selected;
    if (GameManager* gm = Gm()) {
        // For a day not played before, this copy is made before it has a level; PlayGame writes
        // both again after the draw.
        gm->NamePrefabDaily = item->DayData;
        gm->currentCalendarItem = item->GetData();
    }
    item->VisibleCurrent(true);
    RefreshSelectedDayText();
}

void CalendarScreenObj::CompleteAllLevelInMonth() {
    // calendarReward is read when the task runs, not when it is scheduled. A Show in between
    // resets it to null, and then nothing is marked.
    Timer::Schedule(this, MARK_TIER_DELAY, [this] {
        if (calendarReward) calendarReward->RewardComplete(true);
    });
}

// ---------------------------------------------------------------------------------------------------
// Month on screen.

int CalendarScreenObj::DayInMonth() const {
    return GiftDate::DaysInMonth(currentDateTime.month, currentDateTime.year);
}

std::string CalendarScreenObj::MonthName() const {
    return Texts().MonthName(currentDateTime.month);
}

std::string CalendarScreenObj::MonthYearName() const {
    return MonthName() + " " + std::to_string(currentDateTime.year);
}

GiftDate CalendarScreenObj::Today() const {
    // The controller's date comes first so that the screen and the game agree on which day is
    // today. Without controller and engine the clock's epoch stands in, which gives a fixed date.
    if (GameManager::Exists()) return GameManager::instance->Today();
    engine::Engine* e = engine::Engine::Current();
    return GiftDate::FromLocalTime(e ? e->Now() : std::chrono::system_clock::time_point{});
}

CalendarItem* CalendarScreenObj::SelectedItem() const {
    CalendarItem* item = Item(currentSelect);
    // The cells before the 1st and after the last day exist in the grid but hold no day, so they
    // never count as a selection.
    return item && item->HasDay() ? item : nullptr;
}

CalendarItem* CalendarScreenObj::Item(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(calendarItems.size())) return nullptr;
    return calendarItems[static_cast<size_t>(cell)];
}

// ---------------------------------------------------------------------------------------------------
// Steps.

void CalendarScreenObj::CreateDatePoolObj() {
    if (!calendarItems.empty()) return;
    // Rows are checked before any cell is made: a missing or null row means no grid at all, rather
    // than one with gaps that would shift days to wrong weekdays.
    if (calendarContainers.size() < static_cast<size_t>(totalDate / CalendarMonth::DAYS_IN_WEEK) ||
        std::find(calendarContainers.begin(), calendarContainers.end(), nullptr) !=
            calendarContainers.end()) {
        engine::Log::Error(std::string(kTag) + "The month grid needs six rows, it has " +
                           std::to_string(calendarContainers.size()) + ": no day cells");
        return;
    }
    if (!calendarItemPrefab) {
        engine::Log::Error(std::string(kTag) + "No day cell template: no day cells");
        return;
    }
    for (int j = 0; j < totalDate; ++j) {
        // Cells fill the rows from left to right, so cell 15 goes into row 2 as its second column.
        engine::GameObject* row = calendarContainers[static_cast<size_t>(j / CalendarMonth::DAYS_IN_WEEK)];
        engine::GameObject* o = calendarItemPrefab(row);
        CalendarItem* item = o ? o->GetComponent<CalendarItem>() : nullptr;
        if (!item) {
            engine::Log::Error(std::string(kTag) + "The day cell template made no CalendarItem");
            if (o) engine::GameObject::Destroy(o);
            calendarItems.clear();
            return;
        }
        o->rectTransform()->SetLocalScale(1);
        o->rectTransform()->SetLocalRotation(0);
        calendarItems.push_back(item);
    }
    // Reached only when the whole grid was built; the first month drawn is today's.
    currentDateTime = Today();
}

void CalendarScreenObj::CreateCalendar() {
    GameManager* gm = Gm();
    const GiftDate today = Today();
    // The month on screen keeps today's day of month (clamped to its length).
    if (!currentDateTime.IsValid()) currentDateTime = today;
    // Passing today's day on every draw undoes an earlier clamp: on the 31st, a 30-day month is
    // held as its 30th, and the following 31-day month is back on the 31st. The day counts in
    // tsFuture and PrevMonthReachable rely on this.
    currentDateTime = CalendarMonth::AddMonths(currentDateTime, 0, today.day);
    const int month = currentDateTime.month;
    const int year = currentDateTime.year;
    // Day d sits in cell lead + d − 1. A month that begins on a Wednesday has a lead of 3 (Sunday
    // first), so its 9th is cell 11.
    const int lead = CalendarMonth::LeadingCells(month, year);
    const int days = GiftDate::DaysInMonth(month, year);

    // Read afresh on every draw; after a win it is already the new count, while prevDayComplete
    // still holds the old one.
    currentDayComplete = TrophyEarnCurrentMonth(currentDateTime);
    if (gm) gm->DayComplete = currentDayComplete;

    // Every cell is bound afresh, so no cell keeps the mark of a day of another month.
    if (CalendarItem* previous = Item(prevCellSelected)) previous->VisibleCurrent(false);
    // Reset after the old mark is removed, since that needs the index. Without the reset,
    // CellSelected would return early when the new month selects the same grid index, leaving the
    // new day unmarked.
    prevCellSelected = NO_CELL;
    currentSelect = NO_CELL;

    // Goes down by one for each day that can still be played, so it equals `days` at the end
    // exactly when there is none. With three open days in a 30-day month it ends at 27.
    int remaining = days;
    int placed = 0;
    int latest = NO_CELL;
    for (int p = 0; p < static_cast<int>(calendarItems.size()); ++p) {
        CalendarItem* item = calendarItems[static_cast<size_t>(p)];
        item->VisibleObj(false);
        // Only cells lead to lead + days − 1 stay visible: with a lead of 3 and 30 days, cells 3
        // to 32.
        if (p < lead || placed >= days) continue;
        item->VisibleObj(true);
        item->Setup(p, placed + 1, currentDateTime, this);
        ++placed;
        // The selection goes to the latest day that can still be played.
        if (!item->GetData().complete && item->CanClick) {
            // Cells run in date order, so the last assignment is the latest open day.
            latest = p;
            --remaining;
        }
    }
    if (latest != NO_CELL) CellSelected(latest);

    // Both dates share a day of month (or its clamp), so the sign tells the month: on 15 April,
    // March gives 31, April 0 and May −30. EarnReward below reads it for the play button and the
    // next Show for whether to keep the month.
    tsFuture = GiftDate::DaysBetween(currentDateTime, today);
    if (remaining == days && !calendarItems.empty()) {
        if (tsFuture >= 1) {
            // A past month with nothing left to play: its last day (its quotation).
            currentSelect = lead + days - 1;
            // The month's last cell: with a lead of 3 and 30 days, cell 32.
            CellSelected(currentSelect);
        } else if (CalendarMonth::SameMonth(currentDateTime, today)) {
            // Every day so far is complete: today, whose quotation the play button opens.
            CellSelected(lead + today.day - 1);
        } else {
            ClearSelection();
        }
    }
    drawn_ = true;

    // The month's tiers first: the completion sequence looks up the tier it is about to reach.
    CreateDayEarnReward();
    // Only one of the two runs now: the animation calls EarnReward itself when it ends, and leaves
    // WinDaily set until then so that the bar grows.
    if (gm && gm->WinDaily)
        AnimationDailyComplete();
    else
        EarnReward(currentDateTime);

    SetActive(buttonPrevMonth, PrevMonthReachable());
    // Has to follow the tier setup, which decides the visible markers and their counts, and
    // EarnReward, which brings prevDayComplete level when there was no win. Before that, a tier
    // reached long ago could look like one just reached and be shown open.
    RefreshRewardPosition();
    RefreshMonthText();
}

int CalendarScreenObj::TrophyEarnCurrentMonth(const GiftDate& date) const {
    return CalendarDay::CompletedDays(Store(), date.month, date.year);
}

void CalendarScreenObj::CreateDayEarnReward() {
    GameManager* gm = Gm();
    if (!gm) return;
    const std::vector<int>& gold = gm->GOLD_REWARD_CALENDAR;
    gm->DAY_COMPLETED_EARN_REWARD_CALENDAR =
        CalendarRewardTiers::CreateDayEarnReward(DayInMonth(), static_cast<int>(gold.size()));
    const std::vector<int>& tiers = gm->DAY_COMPLETED_EARN_REWARD_CALENDAR;
    for (size_t j = 0; j < rewards.size(); ++j) {
        if (!rewards[j]) continue;
        // A marker needs both a tier and its gold. When the tier list comes back empty for a bad
        // configuration, this hides every marker instead of reading past the end.
        const bool used = j < tiers.size() && j < gold.size();
        rewards[j]->gameObject()->SetActive(used);
        if (used) rewards[j]->Setup(gold[j], tiers[j]);
    }
}

void CalendarScreenObj::RefreshRewardPosition() {
    GameManager* gm = Gm();
    float w = 0;
    if (processRectT) {
        // The width is read right after, so the layout has to be brought up to date first;
        // otherwise the markers would be placed along an old width.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(processRectT);
        w = processRectT->rect().width;
    }
    const int days = DayInMonth();
    if (gm) gm->DayInMonth = days;
    // Guards the division by `days` below.
    if (days <= 0) return;
    const float originX = startPositionMedal ? startPositionMedal->anchoredPosition().x : 0.0f;
    const int dayComplete = gm ? gm->DayComplete : currentDayComplete;
    for (CalendarReward* reward : rewards) {
        if (!reward || !reward->gameObject()->activeSelf()) continue;
        const int tier = reward->DayComplete();
        reward->RewardComplete(dayComplete >= tier);
        // The tier just reached stays open until its animation.
        if (currentDayComplete != prevDayComplete && currentDayComplete == tier)
            reward->RewardComplete(false);
        // Days are spread evenly over the bar less its inset. With a bar 635 wide and 30 days,
        // each day takes (635 − 35) / 30 = 20, so tier 8 stands 160 right of the origin and tier
        // 30 at 600.
        engine::RectTransform* rt = reward->GetRectT();
        rt->SetAnchoredPositionX(originX +
                                 (w - MARKER_INSET) / static_cast<float>(days) * static_cast<float>(tier));
    }
    SpreadRewardGold();
}

void CalendarScreenObj::SpreadRewardGold() {
    std::vector<CalendarReward*> shown;
    std::vector<float> centres;
    std::vector<float> widths;
    // Practically no bounds, for markers whose parent gives no bar to measure.
    float lo = -1e9f;
    float hi = 1e9f;
    for (CalendarReward* reward : rewards) {
        if (!reward || !reward->gameObject()->activeSelf() || !reward->rewardObj) continue;
        engine::RectTransform* line = reward->rewardObj->rectTransform();
        // Back over its star first: a line stays there unless it crowds another.
        line->SetAnchoredPositionX(0);
        if (reward->goldPoint) reward->goldPoint->SetAnchoredPositionX(0);
        if (!reward->rewardObj->activeSelf()) continue;
        if (engine::RectTransform* bar = reward->GetRectT()->parentRect()) {
            // The gold may reach a little past the bar's ends (the trophy and the count sit lower).
            const engine::Rect area = bar->rect();
            lo = area.xMin() - GOLD_OVERHANG_START;
            hi = area.xMax() + GOLD_OVERHANG_END;
        }
        // The line's width for the amount it shows now.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(line);
        shown.push_back(reward);
        centres.push_back(reward->GetRectT()->anchoredPosition().x);
        widths.push_back(engine::LayoutUtility::GetPreferredSize(line, engine::Axis::Horizontal));
    }
    // A single line cannot crowd another and stays over its star.
    if (shown.size() < 2) return;
    const std::vector<float> spread = CalendarLabelSpread::Spread(centres, widths, REWARD_GOLD_GAP, lo, hi);
    for (size_t i = 0; i < shown.size(); ++i) {
        // Spread works with centres along the bar, while a line's position is relative to its own
        // marker, so only the difference is applied: a centre moved from 60 to 48 gives −12.
        // goldPoint gets the same shift to stay with its line.
        const float dx = spread[i] - centres[i];
        shown[i]->rewardObj->rectTransform()->SetAnchoredPositionX(dx);
        if (shown[i]->goldPoint) shown[i]->goldPoint->SetAnchoredPositionX(dx);
    }
}

void CalendarScreenObj::EarnReward(const GiftDate& date) {
    GameManager* gm = Gm();
    const int days = GiftDate::DaysInMonth(date.month, date.year);
    if (days <= 0) return;
    const float step = 1.0f / static_cast<float>(days);
    const bool winDaily = gm && gm->WinDaily;
    // The bar grows only when a win really changed the count; otherwise it is set directly below.
    if (winDaily && currentDayComplete != prevDayComplete) {
        SetBarText(prevDayComplete, days);
        const float from = step * static_cast<float>(prevDayComplete);
        const float to = step * static_cast<float>(currentDayComplete);
        if (processFill) processFill->SetFillAmount(from);
        // The step is the whole distance divided by BAR_FRAMES: one day of a 30-day month is 1/30
        // of the bar, so about 0.0011 a step. RewardCheck takes over when the bar arrives.
        StartRoutine(GameManager::AnimationProgressSlider(
            processFill, to, std::fabs(to - from) / BAR_FRAMES, [this] { RewardCheck(); }, BAR_WAIT));
        // Used up here, so a later draw settles the bar without repeating the animation.
        // dailySequence_ stays set until the popup or the play button appears.
        gm->WinDaily = false;
        return;
    }
    // Without a win the two counts are made equal, so stepping to a month with another count does
    // not look like progress.
    if (!winDaily) prevDayComplete = currentDayComplete;
    SetBarText(currentDayComplete, days);
    // Hidden for a month ahead, where no day can be played.
    SetActive(buttonPlay, tsFuture >= 0);
    if (processFill) processFill->SetFillAmount(step * static_cast<float>(currentDayComplete));
    if (gm) gm->WinDaily = false;
    // Also ends a sequence whose win left the count unchanged; month navigation would stay blocked
    // otherwise.
    dailySequence_ = false;
}

void CalendarScreenObj::AnimationDailyComplete() {
    if (SoundManager::Exists()) SoundManager::instance->SoundPlayOneShot("star");
    // Tasks left from an earlier draw must not run into this sequence.
    Timer::StopSchedule(this);
    // Until the bar grows it shows the count before this win.
    const int days = DayInMonth();
    if (days > 0) {
        SetBarText(prevDayComplete, days);
        if (processFill)
            processFill->SetFillAmount(static_cast<float>(prevDayComplete) / static_cast<float>(days));
    }
    // Set before the animation starts, so Back can still hand out the reward at any point until
    // the popup opens. It relies on the tiers having been computed for this month.
    pendingReward_ = currentDayComplete != prevDayComplete ? TierMarker(currentDayComplete) : nullptr;
    dailySequence_ = true;

    // The star pops over the day just won, then flies to the month's count.
    CalendarItem* played = Item(currentPlay);
    // currentPlay is a grid index from before the game; if that cell holds no day now, the star
    // has no place to start and is left out.
    if (played && !played->HasDay()) played = nullptr;
    engine::RectTransform* from =
        played ? (played->GetStarPoint() ? played->GetStarPoint() : played->rectTransform()) : nullptr;
    if (dailyCompleteAnimation) {
        engine::GameObject* o = dailyCompleteAnimation->gameObject();
        o->SetActive(true);
        if (from) o->rectTransform()->SetCanvasPosition(from->CanvasPosition());
        if (dailyCompleteClip.empty())
            dailyCompleteAnimation->Play();
        else
            dailyCompleteAnimation->Play(dailyCompleteClip);
    }
    if (from && pointProgress) {
        // The start point is copied now, so the delayed flight does not depend on the cell any
        // more.
        const engine::Vector2 start = from->position();
        Timer::Schedule(this, kStarFlightStart, [this, start] {
            if (!EffectManager::Exists() || !pointProgress) return;
            TextMoveEffect* star = EffectManager::instance->RegisterStarMove();
            if (!star) return;
            star->speed = kStarFlightSmoothing;
            star->Move(pointProgress->position(), start, [] {});
        });
    }
    Timer::Schedule(this, COMPLETE_ANIMATION_TIME, [this] {
        if (dailyCompleteAnimation) dailyCompleteAnimation->gameObject()->SetActive(false);
        if (pointProgress)
            StartRoutine(GameManager::ScaleAnimation(pointProgress, kPointPulseScale, kPointPulseTime));
        // WinDaily is still set here, so this call grows the bar from the old count to the new
        // one.
        EarnReward(currentDateTime);
    });
}

void CalendarScreenObj::PlayGame(int price) {
    GameManager* gm = Gm();
    CalendarItem* item = SelectedItem();
    if (!gm || !item) return;
    // Today's free game comes here without an earlier check of PlayClick, so this is what stops a
    // double tap from drawing two levels.
    if (gm->PlayClick) return;
    gm->PlayClick = true;
    // On the controller: this screen's own tasks end when it hides for the game.
    Timer::Schedule(gm, PLAY_GUARD_TIME, [gm] { gm->PlayClick = false; });

    // The day's level: the one it was given, or a new draw on its first play.
    const std::vector<std::shared_ptr<LevelData>>& levels = gm->GetAllLevelDaily();
    std::shared_ptr<LevelData> level;
    bool firstPlay = item->FirstPlay();
    if (!firstPlay) {
        const int index = item->GetData().levelIndex;
        if (index >= 0 && index < static_cast<int>(levels.size()) && levels[static_cast<size_t>(index)]) {
            level = levels[static_cast<size_t>(index)];
        } else {
            engine::Log::Warning(std::string(kTag) + "The day " + item->DayData + " has the daily level " +
                                 std::to_string(index) +
                                 ", which this language does not have: it gets a new one");
            // Treated like a first play from here on: the new level is drawn, stored with the day
            // and recorded below.
            firstPlay = true;
        }
    }
    if (firstPlay) level = gm->GetRandomLevelDaily();
    if (!level) return;  // logged by the draw; nothing is paid

    // Free starts skip this, so today's game is not marked as paid.
    if (price > 0) {
        // Marked first: a game killed in between has the day paid rather than the gold gone twice.
        CalendarDay::MarkPaid(Store(), item->GetDateTime);
        gm->UpdateGold(-price, false);
    }
    gm->SetGameMode(GameMode::DAILY);
    // The baseline for the next draw. With 7 days done before the game and 8 after it, the bar
    // grows from 7/30 to 8/30, and in a 30-day month with five tiers the marker for 8 becomes
    // pending.
    prevDayComplete = currentDayComplete;
    // Remembered apart from currentSelect, which the next draw resets before the star looks for
    // the day just won.
    currentPlay = currentSelect;
    // The drawn level is tied to the day and recorded before the game opens, so the day keeps it
    // even if this game is not won. Its ID also leaves levelsIndexDaily.
    if (firstPlay) {
        item->Play(level->ID);
        gm->dataInGame.levelIndexDaily.push_back(level->ID);
        gm->dataInGame.SaveLevelIndexDaily();
        std::erase(gm->levelsIndexDaily, level->ID);
        gm->SaveData(false);
    }
    // The win marks this record complete under this key: it must carry the day's level.
    gm->NamePrefabDaily = item->DayData;
    gm->currentCalendarItem = item->GetData();
    gm->PlayGameSelectedLevel(level->ID);
    if (ScreenObjManager* screens = Screens()) screens->Show("game");
}

// ---------------------------------------------------------------------------------------------------
// Private.

GameManager* CalendarScreenObj::Gm() const {
    if (GameManager::Exists()) return GameManager::instance;
    return GameManager::Instance();
}

const LanguageData& CalendarScreenObj::Texts() const {
    // Static because the function returns a reference, which must outlive the call.
    static const LanguageData english;
    if (LanguageController::Exists()) return LanguageController::instance->CurrentTexts();
    return english;
}

CalendarReward* CalendarScreenObj::TierMarker(int dayComplete) const {
    GameManager* gm = Gm();
    if (!gm) return nullptr;
    const std::vector<int>& tiers = gm->DAY_COMPLETED_EARN_REWARD_CALENDAR;
    // Matches the exact count, not "at least", so a win between two tiers finds no marker. Bounded
    // by both lists, and with equal counts the first visible marker is taken.
    for (size_t i = 0; i < tiers.size() && i < rewards.size(); ++i)
        if (tiers[i] == dayComplete && rewards[i] && rewards[i]->gameObject()->activeSelf())
            return rewards[i];
    return nullptr;
}

void CalendarScreenObj::RewardCheck() {
    if (processText)
        StartRoutine(
            GameManager::ScaleAnimation(processText->rectTransform(), kTextPulseScale, kTextPulseTime));
    SetBarText(currentDayComplete, DayInMonth());
    calendarReward = TierMarker(currentDayComplete);
    if (calendarReward) {
        calendarReward->AnimationEarnReward(effectEarnReward);
        // pendingReward_ stays set during this wait: a Back now goes through FinishDailySequence,
        // which cancels this task and opens the popup itself, so it does not open twice.
        Timer::Schedule(this, REWARD_POPUP_DELAY, [this] {
            SetActive(buttonPlay, true);
            OpenRewardPopup(calendarReward);
        });
        return;
    }
    pendingReward_ = nullptr;
    // No tier was reached: the sequence ends after a short pause, which unlocks month navigation
    // and brings the button back.
    Timer::Schedule(this, PLAY_BUTTON_DELAY, [this] {
        dailySequence_ = false;
        SetActive(buttonPlay, true);
    });
}

void CalendarScreenObj::OpenRewardPopup(CalendarReward* reward) {
    // Cleared before the checks below, so that Back and month navigation work again even when no
    // popup can be shown.
    pendingReward_ = nullptr;
    dailySequence_ = false;
    GameManager* gm = Gm();
    if (!gm || !reward) return;
    // The amount and icon of the tier reached (the win popup recorded them; the same count gives the same).
    gm->DayComplete = currentDayComplete;
    // Called for what it records from DayComplete, the icon index and gold amount read below; its
    // result is not needed.
    gm->CanEarnDailyReward();
    const std::string icon = SpriteManager::Exists()
                                 ? SpriteManager::instance->GetGoldRewardIcon(gm->GoldRewardDailyIndex)
                                 : std::string("coin.svg");
    if (PopupManager* popups = Popups())
        popups->Show("reward", Popup::Data{false, 0, gm->GOLD_REWARD_DAILY, icon, reward->GetGoldPonit()});
}

void CalendarScreenObj::FinishDailySequence() {
    // Kept in a local because OpenRewardPopup clears pendingReward_.
    CalendarReward* reward = pendingReward_;
    Timer::StopSchedule(this);
    if (dailyCompleteAnimation) dailyCompleteAnimation->gameObject()->SetActive(false);
    if (GameManager* gm = Gm()) gm->WinDaily = false;
    const int days = DayInMonth();
    SetBarText(currentDayComplete, days);
    if (processFill && days > 0)
        processFill->SetFillAmount(static_cast<float>(currentDayComplete) / static_cast<float>(days));
    // The win is now fully shown, so the next draw must not see it as new progress.
    prevDayComplete = currentDayComplete;
    // CompleteAllLevelInMonth marks this marker once the popup has paid; RewardCheck, which
    // normally sets it, may not have run yet.
    calendarReward = reward;
    SetActive(buttonPlay, true);
    OpenRewardPopup(reward);
}

void CalendarScreenObj::OpenQuote(CalendarItem* item) {
    GameManager* gm = Gm();
    if (!gm) return;
    const std::vector<std::shared_ptr<LevelData>>& levels = gm->GetAllLevelDaily();
    const int index = item->GetData().levelIndex;
    if (index < 0 || index >= static_cast<int>(levels.size()) || !levels[static_cast<size_t>(index)]) {
        engine::Log::Error(std::string(kTag) + "The complete day " + item->DayData + " has no daily level (" +
                           std::to_string(index) + "): no quotation to show");
        return;
    }
    LevelData& level = *levels[static_cast<size_t>(index)];
    if (PopupManager* popups = Popups())
        popups->Show("quote",
                     Popup::Data{level.GetQuoteFull(), level.GetAuthorQuote(), level.GetLevelName(1)});
}

void CalendarScreenObj::ClearSelection() {
    if (CalendarItem* previous = Item(prevCellSelected)) previous->VisibleCurrent(false);
    prevCellSelected = NO_CELL;
    currentSelect = NO_CELL;
    SetActive(currentDayObj, false);
    SetActive(prevDayObj, false);
    SetActive(completeDayObj, false);
    RefreshSelectedDayText();
    // The controller's key and record are emptied too, so no day of the month left behind stays
    // selected there.
    if (GameManager* gm = Gm()) {
        gm->NamePrefabDaily.clear();
        gm->currentCalendarItem = CalendarItemData{};
    }
}

void CalendarScreenObj::ShowPlayBlocks(bool complete, bool playsFree) {
    // The three conditions exclude one another, so one block shows at a time, and a complete day
    // shows its quotation even if it was paid for.
    SetActive(completeDayObj, complete);
    SetActive(currentDayObj, !complete && playsFree);
    SetActive(prevDayObj, !complete && !playsFree);
}

void CalendarScreenObj::StepMonth(int months) {
    // The bar and the marker of the month just won are still animating.
    if (dailySequence_) return;
    // Today's day is passed rather than the one on screen, which may have been clamped by a
    // shorter month.
    currentDateTime = CalendarMonth::AddMonths(currentDateTime, months, Today().day);
    CreateCalendar();
    // The new month slides in from the side it comes from.
    if (monthContainer) {
        const float x = monthContainer->anchoredPosition().x;
        UIAnimation* slide =
            UIAnimation::PositionX(monthContainer, x + (months > 0 ? 60.0f : -60.0f), x, 0.22f);
        if (slide) {
            slide->style = UIAnimation::Style::EaseOut;
            slide->startOnFirstFrame = true;
            slide->Play();
        }
        if (UIAnimation* fade = UIAnimation::Alpha(monthContainer->gameObject(), 0.25f, 1.0f, 0.22f)) {
            fade->style = UIAnimation::Style::EaseOut;
            fade->startOnFirstFrame = true;
            fade->Play();
        }
    }
}

void CalendarScreenObj::RefreshMonthText() {
    sbMonthYear = MonthYearName();
    if (monthText) monthText->SetText(sbMonthYear);
    RefreshSelectedDayText();
}

void CalendarScreenObj::RefreshSelectedDayText() {
    CalendarItem* item = SelectedItem();
    SetActive(selectedDayObj, item != nullptr);
    if (selectedDayText) selectedDayText->SetText(item ? DayName(item->GetDateTime) : std::string());
}

std::string CalendarScreenObj::WeekdayName(int weekday) const {
    const LanguageData& t = Texts();
    // The order is the index order, Sunday at 0; a number outside 0 to 6 gives an empty name.
    const std::string* names[7] = {&t.sunday,   &t.monday, &t.tuesday, &t.wednesday,
                                   &t.thursday, &t.friday, &t.saturday};
    return weekday >= 0 && weekday < 7 ? *names[weekday] : std::string();
}

std::string CalendarScreenObj::DayName(const GiftDate& date) const {
    return Texts().DayLabel(CalendarMonth::Weekday(date), date.day, date.month);
}

bool CalendarScreenObj::PrevMonthReachable() const {
    const GiftDate today = Today();
    // Month 0 is not valid, so without a controller the fallback below applies.
    GiftDate limit{1, 0, 0};
    if (GameManager* gm = Gm())
        limit = GiftDate{1, gm->dataInGame.limitMonthCalendar, gm->dataInGame.limitYearCalendar};
    if (!limit.IsValid()) {
        // No window yet (or a damaged one): one month back from today's.
        limit = CalendarMonth::AddMonths(today, -1, 1);
    }
    // The month on screen carries today's day, so in the limit month itself the distance is at
    // most today.day − 1. On 15 April with a limit of 1 March, April gives 45 and can step back,
    // while March gives 14 and cannot. A clamped day only makes the distance in the limit month
    // smaller.
    return GiftDate::DaysBetween(limit, currentDateTime) >= today.day;
}

void CalendarScreenObj::SetBarText(int complete, int days) {
    if (processText) processText->SetText(std::to_string(complete) + "/" + std::to_string(days));
}
