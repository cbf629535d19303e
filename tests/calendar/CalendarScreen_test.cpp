// The calendar screen in the real scene: where the days of a month sit, which day a month view
// selects and what the play button then does (free today, gold for an earlier day, the quotation of a
// complete day), month navigation within the calendar's window, and the return from a daily win with
// the bar growing, the tier's marker and the reward popup.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CalendarSceneSupport.h"
#include "data/GameMode.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "progression/RewardPopup.h"
#include "progression/WinPopup.h"
#include "ui/PopupManager.h"
#include "wordlist/QuotePopUp.h"

using namespace caltest;

namespace {

std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
}

bool IsOpen(const GameSceneFixture& game, const std::string& id) {
    for (const std::string& open : game.OpenPopups())
        if (open == id) return true;
    return false;
}

std::string LabelOf(engine::Label* label) {
    return label ? label->text() : std::string("<none>");
}

}  // namespace

TEST(CalendarScreen, DaysSitUnderTheirWeekdaysSundayFirst) {
    CalendarGame c(LocalTime(2025, 3, 15));
    c.Open();
    EXPECT_EQ(c.game.CurrentScreen(), "calendar");
    // March 2025 starts on a Saturday and has 31 days: cells 6 … 36.
    EXPECT_EQ(c.ShownCells(), Range(6, 36));
    EXPECT_EQ(LabelOf(c.Cell(6)->dayInMonth), "1");
    EXPECT_EQ(LabelOf(c.Cell(36)->dayInMonth), "31");
    EXPECT_EQ(LabelOf(c.screen()->monthText), "March 2025");
    // Cells outside the month are there but cannot be seen or tapped.
    for (int p : {0, 5, 37, 41}) {
        EXPECT_EQ(c.Cell(p)->canvasGroup->alpha, 0.0f) << p;
        EXPECT_FALSE(c.Cell(p)->canvasGroup->blocksRaycasts) << p;
    }
    // Days after today are faded and ignore taps.
    CalendarItem* tomorrow = c.Day(16);
    EXPECT_FALSE(tomorrow->CanClick);
    EXPECT_FLOAT_EQ(tomorrow->canvasGroup->alpha, CalendarItem::FUTURE_ALPHA);
    c.TapCell(tomorrow);
    EXPECT_EQ(c.SelectedDay(), 15);
    EXPECT_TRUE(c.Day(15)->todayObj->activeSelf());
    EXPECT_FALSE(c.Day(14)->todayObj->activeSelf());

    // October 2025 starts on a Wednesday: day 1 in cell 3, 31 days to cell 33.
    for (int i = 0; i < 7; ++i) c.screen()->OnEventNextMonth();
    EXPECT_EQ(LabelOf(c.screen()->monthText), "October 2025");
    EXPECT_EQ(c.ShownCells(), Range(3, 33));
    EXPECT_EQ(LabelOf(c.Cell(3)->dayInMonth), "1");
    // A month ahead: nothing to play, nothing selected, no play button.
    EXPECT_EQ(c.SelectedDay(), 0);
    EXPECT_FALSE(c.PlayButtonShown());
    EXPECT_EQ(c.gm()->NamePrefabDaily, "");
    EXPECT_FALSE(c.screen()->selectedDayObj->activeSelf());

    // The calendar opens on today's month again after a visit ahead.
    c.game.screens()->Show("menu");
    c.Open();
    EXPECT_EQ(LabelOf(c.screen()->monthText), "March 2025");
    EXPECT_EQ(c.SelectedDay(), 15);
}

TEST(CalendarScreen, OnTheTenthTheLatestDayStillToPlayIsSelected) {
    CalendarGame c(LocalTime(2025, 3, 10));
    c.Open();
    EXPECT_EQ(c.SelectedDay(), 10);
    EXPECT_EQ(c.PlayBlock(), "today");
    EXPECT_TRUE(c.PlayButtonShown());
    EXPECT_EQ(c.gm()->NamePrefabDaily, "10-03-2025");
    EXPECT_TRUE(c.Day(10)->IsSelected());
    EXPECT_TRUE(c.Day(10)->currentObj->activeSelf());

    // Today complete: the day before, at the price of an earlier day.
    c.game.screens()->Show("menu");
    c.SetDay(10, 3, 2025, true, 1);
    c.Open();
    EXPECT_EQ(c.SelectedDay(), 9);
    EXPECT_EQ(c.PlayBlock(), "earlier");
    EXPECT_EQ(LabelOf(c.screen()->goldCostText), "25");
    EXPECT_EQ(c.gm()->NamePrefabDaily, "09-03-2025");
    EXPECT_TRUE(c.Day(10)->completeObj->activeSelf());
    EXPECT_FALSE(c.Day(10)->IsSelected());

    // A tap on another day moves the selection and the block with it.
    c.TapCell(c.Day(10));
    EXPECT_EQ(c.SelectedDay(), 10);
    EXPECT_EQ(c.PlayBlock(), "complete");
    EXPECT_FALSE(c.Day(9)->IsSelected());
    EXPECT_EQ(c.gm()->NamePrefabDaily, "10-03-2025");
    EXPECT_EQ(c.gm()->currentCalendarItem, (CalendarItemData{true, 1}));
}

TEST(CalendarScreen, WithEveryDaySoFarCompleteTodayIsSelectedAndShowsItsQuotation) {
    CalendarGame c(LocalTime(2025, 3, 10));
    c.CompleteDays(1, 10, 3, 2025);
    c.Open();
    // From a month with days left to play (February: its 28th) back to this one.
    c.screen()->OnEventPrevMonth();
    EXPECT_EQ(c.SelectedDay(), 28);
    EXPECT_EQ(c.gm()->NamePrefabDaily, "28-02-2025");
    c.screen()->OnEventNextMonth();

    EXPECT_EQ(c.SelectedDay(), 10);
    EXPECT_EQ(c.PlayBlock(), "complete");
    EXPECT_TRUE(c.PlayButtonShown());
    EXPECT_EQ(c.gm()->NamePrefabDaily, "10-03-2025");
    EXPECT_EQ(c.gm()->DayComplete, 10);
    // Nothing of February's selection is left.
    for (CalendarItem* item : c.screen()->calendarItems)
        EXPECT_EQ(item->IsSelected(), item->HasDay() && item->GetDateTime.day == 10) << item->position;

    const int goldBefore = c.gm()->dataInGame.gold;
    c.TapPlay();
    EXPECT_TRUE(IsOpen(c.game, "quote"));
    EXPECT_EQ(c.game.CurrentScreen(), "calendar");
    EXPECT_EQ(c.gm()->dataInGame.gold, goldBefore);
    auto* quote = dynamic_cast<QuotePopUp*>(c.game.popups()->GetPopupById("quote"));
    ASSERT_TRUE(quote);
    std::shared_ptr<LevelData> level = c.gm()->GetAllLevelDaily().at(10 % 3);
    EXPECT_EQ(LabelOf(quote->quoteText), level->GetQuoteFull());
    EXPECT_EQ(LabelOf(quote->authorText), level->GetAuthorQuote());
    EXPECT_FALSE(LabelOf(quote->quoteText).empty());
}

TEST(CalendarScreen, APastMonthWithEveryDayCompleteSelectsItsLastDay) {
    CalendarGame c(LocalTime(2025, 3, 15));
    c.CompleteDays(1, 28, 2, 2025);
    c.Open();
    c.screen()->OnEventPrevMonth();
    EXPECT_EQ(LabelOf(c.screen()->monthText), "February 2025");
    // February 2025 starts on a Saturday: its 28th is cell 33.
    EXPECT_EQ(c.screen()->currentSelect, 33);
    EXPECT_EQ(c.SelectedDay(), 28);
    EXPECT_EQ(c.PlayBlock(), "complete");
    EXPECT_TRUE(c.PlayButtonShown());
    EXPECT_EQ(LabelOf(c.screen()->processText), "28/28");
    EXPECT_FLOAT_EQ(c.screen()->processFill->fillAmount(), 1.0f);

    c.TapPlay();
    ASSERT_TRUE(IsOpen(c.game, "quote"));
    auto* quote = dynamic_cast<QuotePopUp*>(c.game.popups()->GetPopupById("quote"));
    ASSERT_TRUE(quote);
    EXPECT_EQ(LabelOf(quote->quoteText), c.gm()->GetAllLevelDaily().at(28 % 3)->GetQuoteFull());
    // The back key closes the quotation and stays on the calendar.
    c.screen()->Back();
    c.game.Advance(0.4f);
    EXPECT_FALSE(IsOpen(c.game, "quote"));
    EXPECT_EQ(c.game.CurrentScreen(), "calendar");
}

TEST(CalendarScreen, FromThe31stAMonthBackLandsOnThe30thAndTheLimitMonthIsTheLastOneBack) {
    // A first start on 31 May: the calendar starts in May, its limit is April.
    CalendarGame c(LocalTime(2025, 5, 31));
    c.Open();
    EXPECT_TRUE(c.screen()->buttonPrevMonth->activeSelf());
    c.screen()->OnEventPrevMonth();
    EXPECT_EQ(c.screen()->currentDateTime, (GiftDate{30, 4, 2025}));
    EXPECT_EQ(c.screen()->tsFuture, 31);
    EXPECT_FALSE(c.screen()->buttonPrevMonth->activeSelf());
    // April is the limit: no further back.
    c.screen()->OnEventPrevMonth();
    EXPECT_EQ(LabelOf(c.screen()->monthText), "April 2025");
    // Forward again: today's day of month comes back.
    c.screen()->OnEventNextMonth();
    EXPECT_EQ(c.screen()->currentDateTime, (GiftDate{31, 5, 2025}));
    EXPECT_EQ(c.SelectedDay(), 31);

    // A window not moved yet (limit two months back) reaches one month further.
    c.gm()->dataInGame.limitMonthCalendar = 3;
    c.screen()->OnEventPrevMonth();
    EXPECT_TRUE(c.screen()->buttonPrevMonth->activeSelf());
    c.screen()->OnEventPrevMonth();
    EXPECT_EQ(c.screen()->currentDateTime, (GiftDate{31, 3, 2025}));
    EXPECT_FALSE(c.screen()->buttonPrevMonth->activeSelf());
    c.screen()->OnEventPrevMonth();
    EXPECT_EQ(LabelOf(c.screen()->monthText), "March 2025");
}

TEST(CalendarScreen, TodayIsFreeAndKeepsTheLevelItDrewTheFirstTime) {
    CalendarGame c(LocalTime(2025, 3, 10));
    c.Open();
    GameManager* gm = c.gm();
    const int gold = gm->dataInGame.gold;
    const size_t inUse = gm->dataInGame.levelIndexDaily.size();
    c.TapPlay();
    EXPECT_EQ(c.game.CurrentScreen(), "game");
    EXPECT_EQ(gm->GetGameMode(), GameMode::DAILY);
    EXPECT_EQ(gm->dataInGame.gold, gold);
    const CalendarItemData day = c.Record(10, 3, 2025);
    ASSERT_GE(day.levelIndex, 0);
    EXPECT_FALSE(day.complete);
    ASSERT_TRUE(gm->currentLevelData);
    EXPECT_EQ(gm->currentLevelData->ID, day.levelIndex);
    EXPECT_EQ(gm->dataInGame.levelIndexDaily.size(), inUse + 1);
    EXPECT_EQ(gm->dataInGame.levelIndexDaily.back(), day.levelIndex);
    // The win will store the record under this key: it carries the level.
    EXPECT_EQ(gm->NamePrefabDaily, "10-03-2025");
    EXPECT_EQ(gm->currentCalendarItem, day);

    // Back on the calendar and again: the same level, nothing new drawn.
    c.game.Advance(0.3f);
    gm->OnEventBack();
    c.game.Advance(0.4f);
    EXPECT_EQ(c.game.CurrentScreen(), "calendar");
    EXPECT_EQ(c.SelectedDay(), 10);
    c.TapPlay();
    EXPECT_EQ(c.game.CurrentScreen(), "game");
    EXPECT_EQ(gm->currentLevelData->ID, day.levelIndex);
    EXPECT_EQ(gm->dataInGame.levelIndexDaily.size(), inUse + 1);
    EXPECT_EQ(c.Record(10, 3, 2025), day);
}

TEST(CalendarScreen, AnEarlierDayCostsGoldOnceAndStaysPaidUntilWon) {
    CalendarGame c(LocalTime(2025, 3, 10));
    GameManager* gm = c.gm();
    gm->dataInGame.gold = 60;
    gm->UpdateGold(0, false);
    c.Open();
    auto startDay = [&](int day, const char* block) {
        c.TapCell(c.Day(day));
        ASSERT_EQ(c.SelectedDay(), day);
        ASSERT_EQ(c.PlayBlock(), block);
        c.TapPlay();
    };
    auto backToCalendar = [&] {
        c.game.Advance(0.3f);
        gm->OnEventBack();
        c.game.Advance(0.4f);
    };

    // The first start pays, once, however quickly the button is pressed again.
    ASSERT_NO_FATAL_FAILURE(startDay(5, "earlier"));
    c.screen()->OnEventPlayDailyGame();
    EXPECT_EQ(gm->dataInGame.gold, 35);
    EXPECT_EQ(c.game.CurrentScreen(), "game");
    EXPECT_EQ(gm->NamePrefabDaily, "05-03-2025");
    EXPECT_EQ(c.game.store().GetInt("05-03-2025_Paid"), 1);
    const int level = c.Record(5, 3, 2025).levelIndex;
    EXPECT_GE(level, 0);

    // Backing out and opening it again is free, also after the game was quit in between.
    backToCalendar();
    ASSERT_NO_FATAL_FAILURE(startDay(5, "today"));
    EXPECT_EQ(gm->dataInGame.gold, 35);
    EXPECT_EQ(c.game.CurrentScreen(), "game");
    EXPECT_EQ(gm->currentLevelData->ID, level);
    c.game.Restart();
    c.game.ClosePopups();
    gm = c.gm();
    c.Open();
    ASSERT_NO_FATAL_FAILURE(startDay(5, "today"));
    EXPECT_EQ(gm->dataInGame.gold, 35);
    EXPECT_EQ(c.game.CurrentScreen(), "game");

    // Another earlier day has its own price; without the gold nothing starts and the counter pulses.
    backToCalendar();
    ASSERT_NO_FATAL_FAILURE(startDay(6, "earlier"));
    EXPECT_EQ(gm->dataInGame.gold, 10);
    backToCalendar();
    ASSERT_NO_FATAL_FAILURE(startDay(7, "earlier"));
    c.game.Advance(0.15f);
    EXPECT_EQ(gm->dataInGame.gold, 10);
    EXPECT_EQ(c.game.CurrentScreen(), "calendar");
    EXPECT_GT(gm->goldContainer->localScale().x, 1.05f);
    EXPECT_FALSE(c.game.store().HasKey("07-03-2025_Paid"));
    // A day paid for plays with no gold left.
    ASSERT_NO_FATAL_FAILURE(startDay(6, "today"));
    EXPECT_EQ(c.game.CurrentScreen(), "game");
    EXPECT_EQ(gm->dataInGame.gold, 10);
}

TEST(CalendarScreen, MarkersSitAlongTheBarByTheirDayCount) {
    CalendarGame c(LocalTime(2025, 4, 10));
    c.Open();
    CalendarScreenObj* s = c.screen();
    EXPECT_EQ(c.gm()->DAY_COMPLETED_EARN_REWARD_CALENDAR, (std::vector<int>{3, 8, 16, 24, 30}));
    // A bar 635 wide: (635 - 35) / 30 = 20 units a day from the markers' origin.
    s->processRectT->SetSizeDelta({635, s->processRectT->sizeDelta().y});
    s->RefreshRewardPosition();
    const float origin = s->startPositionMedal->anchoredPosition().x;
    const std::vector<int> gold = c.gm()->GOLD_REWARD_CALENDAR;
    ASSERT_EQ(s->rewards.size(), 5u);
    for (size_t i = 0; i < s->rewards.size(); ++i) {
        CalendarReward* r = s->rewards[i];
        EXPECT_NEAR(r->GetRectT()->anchoredPosition().x - origin, 20.0f * r->DayComplete(), 1e-3) << i;
        EXPECT_EQ(LabelOf(r->rewardText), std::to_string(gold[i]));
        EXPECT_EQ(LabelOf(r->dayCompleteText), std::to_string(r->DayComplete()));
    }
    // May has 31 days: the last tier is the whole month, at the bar's end less the inset.
    c.SetDay(1, 5, 2025, true, 0);
    s->OnEventNextMonth();
    EXPECT_EQ(c.gm()->DAY_COMPLETED_EARN_REWARD_CALENDAR, (std::vector<int>{3, 8, 16, 24, 31}));
    const float w = s->processRectT->rect().width;
    EXPECT_NEAR(s->rewards.back()->GetRectT()->anchoredPosition().x - origin,
                w - CalendarScreenObj::MARKER_INSET, 1e-3);
    // No tier of May is reached with one day: every marker open, with its gold.
    for (CalendarReward* r : s->rewards) {
        EXPECT_FALSE(r->IsComplete());
        EXPECT_TRUE(r->rewardText->gameObject()->activeSelf());
    }
}

// A win on 10 April, a 30-day month with days 1 and 2 already complete: the third completed day
// reaches the first tier [3, 8, 16, 24, 30].
class CalendarDailyWin : public ::testing::Test {
  protected:
    void SetUp() override {
        c.CompleteDays(1, 2, 4, 2025);
        c.Open();
        ASSERT_EQ(c.SelectedDay(), 10);
        c.TapPlay();
        ASSERT_EQ(c.game.CurrentScreen(), "game");
        c.game.Advance(1.0f);
        c.game.ClearSounds();
        c.WinAndReturn();
        start = c.game.Time();
    }
    // Advances to `t` seconds after the return to the calendar.
    void At(float t) { c.game.Advance(t - (c.game.Time() - start)); }
    RewardPopup* Reward() const {
        return dynamic_cast<RewardPopup*>(c.game.popups()->GetPopupById("reward"));
    }

    CalendarGame c{LocalTime(2025, 4, 10)};
    float start = 0;
};

TEST_F(CalendarDailyWin, TheBarGrowsToTheNewCountAndTheFirstTierPaysThroughTheRewardPopup) {
    CalendarScreenObj* s = c.screen();
    CalendarReward* first = s->rewards.front();
    ASSERT_EQ(first->DayComplete(), 3);
    const float step = 1.0f / 30;

    // At once: the star over the day won, the count before this win, no play button.
    EXPECT_EQ(c.game.CurrentScreen(), "calendar");
    EXPECT_TRUE(s->dailyCompleteAnimation->gameObject()->activeSelf());
    EXPECT_EQ(c.game.CountSound("star"), 1);
    EXPECT_EQ(LabelOf(s->processText), "2/30");
    EXPECT_NEAR(s->processFill->fillAmount(), 2 * step, 1e-4);
    EXPECT_FALSE(c.PlayButtonShown());
    EXPECT_TRUE(c.Day(10)->completeObj->activeSelf());
    EXPECT_FALSE(first->IsComplete());  // the tier about to be reached stays open
    EXPECT_EQ(first->star->sprite, "star_open.svg");

    // The month stays while the win plays out.
    s->OnEventPrevMonth();
    s->OnEventNextMonth();
    EXPECT_EQ(LabelOf(s->monthText), "April 2025");

    // 0.8 s: the star has gone; the bar waits 0.7 s, then fills over 0.6 s.
    At(0.9f);
    EXPECT_FALSE(s->dailyCompleteAnimation->gameObject()->activeSelf());
    EXPECT_NEAR(s->processFill->fillAmount(), 2 * step, 1e-4);
    At(1.8f);
    const float midway = s->processFill->fillAmount();
    EXPECT_GT(midway, 2 * step + 1e-4);
    EXPECT_LT(midway, 3 * step);
    At(2.25f);
    EXPECT_NEAR(s->processFill->fillAmount(), 3 * step, 1e-4);
    EXPECT_EQ(LabelOf(s->processText), "3/30");
    EXPECT_EQ(s->calendarReward, first);
    EXPECT_FALSE(c.gm()->WinDaily);

    // The marker's star turns complete 0.3 s into its pulse; 1.2 s after the bar the reward popup
    // opens with the first tier's gold, coins starting at the marker.
    At(2.7f);
    EXPECT_EQ(first->star->sprite, "star_complete.svg");
    EXPECT_FALSE(IsOpen(c.game, "reward"));
    At(3.5f);
    ASSERT_TRUE(IsOpen(c.game, "reward"));
    RewardPopup* reward = Reward();
    ASSERT_TRUE(reward);
    c.game.Advance(0.6f);
    EXPECT_EQ(reward->rewardID, 0);
    EXPECT_EQ(reward->reward, c.gm()->GOLD_REWARD_CALENDAR[0]);
    EXPECT_EQ(reward->pointGoldMove, first->GetGoldPonit());
    EXPECT_TRUE(c.PlayButtonShown());
    EXPECT_FALSE(first->IsComplete());
    EXPECT_FALSE(s->DailySequenceRunning());

    // Claimed: back on the calendar, the marker complete 0.65 s later, the gold on the counter.
    const int gold = c.gm()->dataInGame.gold;
    reward->OnEventReward(false);
    c.game.Advance(0.5f);
    EXPECT_FALSE(first->IsComplete());
    c.game.Advance(0.3f);
    EXPECT_TRUE(first->IsComplete());
    EXPECT_FALSE(first->rewardText->gameObject()->activeSelf());
    c.game.Advance(2.0f);
    EXPECT_EQ(c.gm()->dataInGame.gold, gold + c.gm()->GOLD_REWARD_CALENDAR[0]);
    EXPECT_EQ(c.game.CurrentScreen(), "calendar");
    EXPECT_EQ(c.gm()->GetGameMode(), GameMode::NORMAL);
}

TEST_F(CalendarDailyWin, LeavingDuringTheCelebrationSkipsItButNotTheReward) {
    CalendarScreenObj* s = c.screen();
    At(0.5f);
    s->Back();
    // The bar and the reward at once; the calendar stays until the reward is claimed.
    EXPECT_EQ(c.game.CurrentScreen(), "calendar");
    EXPECT_NEAR(s->processFill->fillAmount(), 3.0f / 30, 1e-4);
    EXPECT_EQ(LabelOf(s->processText), "3/30");
    EXPECT_FALSE(s->dailyCompleteAnimation->gameObject()->activeSelf());
    ASSERT_TRUE(IsOpen(c.game, "reward"));
    c.game.Advance(0.6f);
    ASSERT_TRUE(Reward());
    EXPECT_EQ(Reward()->reward, c.gm()->GOLD_REWARD_CALENDAR[0]);
    // Nothing of the cancelled sequence comes later.
    c.game.Advance(3.0f);
    EXPECT_EQ(c.game.OpenPopups(), std::vector<std::string>{"reward"});
}

TEST_F(CalendarDailyWin, AWinThatReachesNoTierShowsThePlayButtonAgainAfterTheBar) {
    // Undo the tier: with day 3 of April complete too the win makes four.
    c.SetDay(3, 4, 2025, true, 0);
    c.game.screens()->Show("menu");
    c.game.Advance(0.4f);
    c.gm()->WinDaily = true;
    c.screen()->prevDayComplete = 3;
    c.Open();
    c.game.Advance(2.2f);
    EXPECT_EQ(LabelOf(c.screen()->processText), "4/30");
    EXPECT_EQ(c.screen()->calendarReward, nullptr);
    EXPECT_TRUE(c.PlayButtonShown());
    c.game.Advance(2.0f);
    EXPECT_FALSE(IsOpen(c.game, "reward"));
}

TEST(CalendarScreen, MonthAndDayNamesFollowTheLanguage) {
    CalendarGame c(LocalTime(2025, 3, 15));
    c.Open();
    EXPECT_EQ(LabelOf(c.screen()->selectedDayText), "Sat, March 15");
    c.gm()->UpdateLanguage(1);  // Español
    c.game.Advance(0.2f);
    EXPECT_EQ(LabelOf(c.screen()->monthText), "Marzo 2025");
    EXPECT_EQ(LabelOf(c.screen()->selectedDayText), "sáb, 15 de marzo");
    EXPECT_EQ(c.game.LabelText("Weekday0"), "Dom");
    c.screen()->OnEventPrevMonth();
    EXPECT_EQ(LabelOf(c.screen()->monthText), "Febrero 2025");
}

TEST(CalendarScreen, ADailyPuzzleSolvedOnTheBoardComesBackCompleteOnTheCalendar) {
    CalendarGame c(LocalTime(2025, 4, 10));
    c.CompleteDays(1, 2, 4, 2025);
    c.Open();
    c.TapPlay();
    ASSERT_EQ(c.game.CurrentScreen(), "game");
    c.game.Advance(2.0f);  // the level's intro and the board
    std::shared_ptr<LevelData> level = c.game.level();
    ASSERT_TRUE(level);
    for (const WordData& word : std::vector<WordData>(level->wordsOnLevel)) {
        c.game.FindWord(word);
        c.game.Advance(0.3f);
    }
    ASSERT_TRUE(level->CompleteAllWordLevel());
    c.game.Advance(3.5f);
    ASSERT_TRUE(IsOpen(c.game, "win"));
    c.game.CloseAd();  // a daily win shows an interstitial when one is ready
    const CalendarItemData day = c.Record(10, 4, 2025);
    EXPECT_TRUE(day.complete);
    EXPECT_EQ(day.levelIndex, level->ID);

    auto* win = dynamic_cast<WinPopup*>(c.game.popups()->GetPopupById("win"));
    ASSERT_TRUE(win);
    c.game.Advance(2.0f);
    win->OnEventReturnCalendar();
    c.game.Tick();
    EXPECT_EQ(c.game.CurrentScreen(), "calendar");
    EXPECT_TRUE(c.screen()->dailyCompleteAnimation->gameObject()->activeSelf());
    EXPECT_TRUE(c.Day(10)->completeObj->activeSelf());
    c.game.Advance(3.5f);
    EXPECT_EQ(LabelOf(c.screen()->processText), "3/30");
    EXPECT_TRUE(IsOpen(c.game, "reward"));
}
