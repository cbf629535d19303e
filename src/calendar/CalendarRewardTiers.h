#pragma once
// The reward tiers of a calendar month: how many completed days each tier needs. With N tiers (the
// length of the controller's GOLD_REWARD_CALENDAR) and a month of D days the counts are
// [3, step, 2·step, …, (N−2)·step, D], step = (D − 7) / (N − 2) rounded to the nearest integer with
// halves to the even neighbour; two tiers give [3, D]. A 30-day month with five tiers gives
// [3, 8, 16, 24, 30]; with four tiers a 28-day month has step 10 (from 10.5), a 30-day month 12
// (from 11.5).
#include <vector>

class CalendarRewardTiers {
  public:
    // The completed-day count of each tier. Fewer than two tiers is a configuration error (logged):
    // one tier pays for the whole month ([D]), none gives an empty list; a month length below 1 is
    // an error too and gives an empty list.
    static std::vector<int> CreateDayEarnReward(int daysInMonth, int tierCount);

    // The first tier whose count equals `dayComplete`, -1 when none: a tier is reached only on the
    // win that makes the count exactly its own.
    static int TierReached(const std::vector<int>& tiers, int dayComplete);

    // numerator / denominator to the nearest integer, halves to even (denominator > 0).
    static int RoundHalfToEven(int numerator, int denominator);
};
