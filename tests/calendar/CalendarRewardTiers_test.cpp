/*
 * Checks how the length of a month and a number of tiers become the counts of completed days that
 * earn a reward, and how a count is matched to its tier. The rounding behind the step between
 * tiers is also tested by itself, negative values included. Bad input has to give a short or empty
 * list and a logged error.
 */
#include "calendar/CalendarRewardTiers.h"

#include <gtest/gtest.h>

#include "engine/Log.h"

namespace {

struct TierCase {
    int days;
    int tiers;
    std::vector<int> expected;
};

}  // namespace

TEST(CalendarRewardTiersTest, TiersStartAtThreeEndAtTheMonthAndStepWithHalvesToEven) {
    // The step is (days - 7) / (tiers - 2), rounded first and then multiplied. For 30 days and 5
    // tiers, 23/3 becomes 8 and gives 8, 16, 24; rounding each multiple instead would turn 15.33
    // into 15.
    const TierCase cases[] = {
        {30, 5, {3, 8, 16, 24, 30}},  // 23/3 = 7.67
        {28, 5, {3, 7, 14, 21, 28}},  // 21/3 = 7
        {29, 5, {3, 7, 14, 21, 29}},  // 22/3 = 7.33
        {31, 5, {3, 8, 16, 24, 31}},  // 24/3 = 8
        {28, 4, {3, 10, 20, 28}},     // 10.5 goes down to 10
        {30, 4, {3, 12, 24, 30}},     // 11.5 goes up to 12
        {29, 4, {3, 11, 22, 29}},     // 11
        {31, 4, {3, 12, 24, 31}},     // 12
        {30, 2, {3, 30}},             // no step
        {31, 3, {3, 24, 31}},
        {31, 6, {3, 6, 12, 18, 24, 31}},      // 24/4 = 6
        {29, 6, {3, 6, 12, 18, 24, 29}},      // 5.5 goes up to 6
        {31, 7, {3, 5, 10, 15, 20, 25, 31}},  // 24/5 = 4.8
    };
    for (const TierCase& c : cases)
        EXPECT_EQ(CalendarRewardTiers::CreateDayEarnReward(c.days, c.tiers), c.expected)
            << c.days << " days, " << c.tiers << " tiers";
}

TEST(CalendarRewardTiersTest, RoundingIsToTheNearestWithHalvesToTheEvenNeighbour) {
    struct Case {
        int n, d, expected;
    };
    // 21/2 is 10.5 and goes to 10, while 23/2 is 11.5 and goes to 12.
    const Case cases[] = {{21, 2, 10}, {23, 2, 12}, {1, 2, 0},   {3, 2, 2},   {5, 2, 2}, {7, 3, 2},
                          {8, 3, 3},   {-1, 2, 0},  {-3, 2, -2}, {-7, 3, -2}, {12, 4, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(CalendarRewardTiers::RoundHalfToEven(c.n, c.d), c.expected) << c.n << "/" << c.d;
}

TEST(CalendarRewardTiersTest, TooFewTiersOrNoMonthIsAnErrorAndNeverACrash) {
    engine::LogCapture log;
    // A single tier still yields the month's end but counts as an error, hence four in total
    // below.
    EXPECT_EQ(CalendarRewardTiers::CreateDayEarnReward(30, 1), std::vector<int>{30});
    EXPECT_TRUE(CalendarRewardTiers::CreateDayEarnReward(30, 0).empty());
    EXPECT_TRUE(CalendarRewardTiers::CreateDayEarnReward(30, -2).empty());
    EXPECT_TRUE(CalendarRewardTiers::CreateDayEarnReward(0, 5).empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4);
    EXPECT_TRUE(log.ContainsSubstring("GOLD_REWARD_CALENDAR"));
}

TEST(CalendarRewardTiersTest, ATierIsReachedOnlyAtItsExactCountAndTheFirstMatchWins) {
    const std::vector<int> tiers = {3, 8, 16, 24, 30};
    struct Case {
        int complete, tier;
    };
    // Having 4 days gives -1 although 3 was passed, so a caller must check at each new count or
    // miss the tier.
    const Case cases[] = {{0, -1}, {2, -1}, {3, 0},   {4, -1}, {7, -1}, {8, 1},
                          {16, 2}, {24, 3}, {29, -1}, {30, 4}, {31, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(CalendarRewardTiers::TierReached(tiers, c.complete), c.tier) << c.complete;
    // A short month whose step lands on 3 again: the first tier is the one reached.
    EXPECT_EQ(CalendarRewardTiers::TierReached({3, 3, 6, 9}, 3), 0);
    EXPECT_EQ(CalendarRewardTiers::TierReached({}, 3), -1);
}
