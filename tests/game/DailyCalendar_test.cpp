// The controller's calendar operations on a real save: the draw of a day's level with its
// wrap-around and the case of every daily level in use, day records by key, the reward tiers of a
// daily win and the event after a tier was paid. The English fixture has three daily levels.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "GameStartTestSupport.h"
#include "calendar/CalendarDay.h"
#include "calendar/CalendarRewardTiers.h"

using namespace gametest;

namespace {

class DailyCalendarTest : public GameStartTest {
  protected:
    // A later start on the English levels with these daily levels given to days.
    void StartWith(std::vector<int> inUse) {
        DataInGame d = FirstPlayRecord::Make();
        d.SetGiftDate({15, 3, 2025});
        d.startMonthCalendar = 3;
        d.startYearCalendar = 2025;
        d.limitMonthCalendar = 2;
        d.limitYearCalendar = 2025;
        d.levelIndexDaily = std::move(inUse);
        d.SaveLevelIndexDaily();
        SaveRecord(d);
        StartGame();
    }
};

}  // namespace

TEST_F(DailyCalendarTest, TheDrawSkipsLevelsInUseAndWrapsToTheFirst) {
    struct Case {
        std::vector<int> inUse;
        int expected;
    };
    // Whatever the draw, the one free level comes out; {1, 2} needs the wrap from the last to 0.
    const Case cases[] = {{{0, 2}, 1}, {{1, 2}, 0}, {{2, 0}, 1}, {{0, 1}, 2}};
    for (const Case& c : cases) {
        StartWith(c.inUse);
        for (int draw = 0; draw < 30; ++draw) {
            std::shared_ptr<LevelData> level = gm->GetRandomLevelDaily();
            ASSERT_TRUE(level);
            EXPECT_EQ(level->ID, c.expected);
        }
        EXPECT_EQ(gm->dataInGame.levelIndexDaily, c.inUse);  // the caller assigns
        Restart();
    }

    // With none in use every level is drawn sooner or later.
    StartWith({});
    std::set<int> seen;
    for (int draw = 0; draw < 200; ++draw) seen.insert(gm->GetRandomLevelDaily()->ID);
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(DailyCalendarTest, AFirstPlayKeepsItsLevelForTheDayAcrossARestart) {
    StartWith({0, 2});
    std::shared_ptr<LevelData> level = gm->GetRandomLevelDaily();
    ASSERT_TRUE(level);
    const std::string key = CalendarDay::Key(gm->Today());
    EXPECT_EQ(key, "15-03-2025");
    CalendarItemData day = gm->LoadCalendarItemData(key);
    EXPECT_EQ(day, CalendarItemData{});
    CalendarDay::AssignLevel(gm->dataInGame, &store(), key, day, level->ID);
    gm->SaveData(false);

    Restart();
    StartGame();
    EXPECT_EQ(gm->LoadCalendarItemData(key), (CalendarItemData{false, 1}));
    EXPECT_EQ(gm->dataInGame.levelIndexDaily, (std::vector<int>{0, 2, 1}));
    EXPECT_THAT(gm->levelsIndexDaily, ::testing::IsEmpty());
}

TEST_F(DailyCalendarTest, WhenEveryDailyLevelIsInUseTheOneHandedOutLongestAgoIsPlayedAgainAfresh) {
    StartWith({2, 0, 1});
    store().SetString("LevelData_2_0_0", "progress of an older day");
    store().SetString("LevelData_0_0_0", "progress of level 0");
    engine::LogCapture log;
    std::shared_ptr<LevelData> level = gm->GetRandomLevelDaily();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->ID, 2);
    EXPECT_EQ(store().GetString("LevelData_2_0_0"), "");  // the new day starts from scratch
    EXPECT_EQ(store().GetString("LevelData_0_0_0"), "progress of level 0");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // Handing it out moves it to the back: the next day gets level 0.
    CalendarItemData day;
    CalendarDay::AssignLevel(gm->dataInGame, &store(), "16-03-2025", day, level->ID);
    EXPECT_EQ(gm->GetRandomLevelDaily()->ID, 0);
}

TEST_F(DailyCalendarTest, ATierPaysOnlyOnTheWinThatMakesTheCountExactlyItsOwn) {
    StartWith({});
    gm->GOLD_REWARD_CALENDAR = {10, 20, 30, 40, 50};
    gm->DAY_COMPLETED_EARN_REWARD_CALENDAR =
        CalendarRewardTiers::CreateDayEarnReward(30, static_cast<int>(gm->GOLD_REWARD_CALENDAR.size()));
    ASSERT_EQ(gm->DAY_COMPLETED_EARN_REWARD_CALENDAR, (std::vector<int>{3, 8, 16, 24, 30}));
    struct Case {
        int dayComplete;
        bool earns;
        int index;  // GoldRewardDailyIndex afterwards
        int gold;   // GOLD_REWARD_DAILY afterwards
    };
    // Each row runs on what the one before left.
    const Case cases[] = {{2, false, 0, 10},  {3, true, 0, 10},  {4, false, 0, 10},
                          {8, true, 1, 20},   {9, false, 1, 20}, {24, true, 3, 40},
                          {29, false, 3, 40}, {30, true, 4, 50}, {0, false, 4, 50}};
    gm->GOLD_REWARD_DAILY = 10;
    gm->GoldRewardDailyIndex = 0;
    for (const Case& c : cases) {
        gm->DayComplete = c.dayComplete;
        EXPECT_EQ(gm->CanEarnDailyReward(), c.earns) << c.dayComplete;
        EXPECT_EQ(gm->GoldRewardDailyIndex, c.index) << c.dayComplete;
        EXPECT_EQ(gm->GOLD_REWARD_DAILY, c.gold) << c.dayComplete;
    }

    // A tier without gold (the tier list and the amounts out of step) pays nothing.
    engine::LogCapture log;
    gm->GOLD_REWARD_CALENDAR = {10, 20};
    gm->DayComplete = 16;
    EXPECT_FALSE(gm->CanEarnDailyReward());
    EXPECT_EQ(gm->GOLD_REWARD_DAILY, 50);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(DailyCalendarTest, ReturningAfterATierRewardRaisesCompleteAllLevelInMonth) {
    StartWith({});
    gm->ReturnCalendarWhenEarnReward();  // nobody listens yet
    int raised = 0;
    gm->CompleteAllLevelInMonth += [&] { ++raised; };
    gm->ReturnCalendarWhenEarnReward();
    EXPECT_EQ(raised, 1);
}

TEST_F(DailyCalendarTest, ADayRecordIsReadByItsKeyAndDefaultsWhenAbsentOrUnreadable) {
    StartWith({});
    store().SetString("05-11-2020", R"({"complete":true,"levelIndex":2})");
    store().SetString("12-01-2021", "[1,2]");
    engine::LogCapture log;
    EXPECT_EQ(gm->LoadCalendarItemData("05-11-2020"), (CalendarItemData{true, 2}));
    EXPECT_EQ(gm->LoadCalendarItemData("06-11-2020"), CalendarItemData{});
    EXPECT_EQ(gm->LoadCalendarItemData("12-01-2021"), CalendarItemData{});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}
