/*
 * Computes how many completed days each reward tier of a month needs and finds the tier that a
 * given count hits. The first tier is fixed, the last is the month's length, and those between are
 * multiples of one rounded step.
 */
#include "calendar/CalendarRewardTiers.h"

#include <string>

#include "engine/Log.h"

namespace {
constexpr int kFirstTier = 3;
constexpr int kWeek = 7;
}  // namespace

int CalendarRewardTiers::RoundHalfToEven(int numerator, int denominator) {
    // Floor division, then compare twice the remainder with the divisor.
    int q = numerator / denominator;
    int r = numerator % denominator;
    // C++ division truncates toward zero, so a negative remainder is moved up and the quotient
    // down: -5 / 2 becomes -3 remainder 1, a tie that then rounds to the even -2.
    if (r < 0) {
        r += denominator;
        --q;
    }
    const long twice = 2L * r;
    if (twice > denominator || (twice == denominator && q % 2 != 0)) ++q;
    return q;
}

std::vector<int> CalendarRewardTiers::CreateDayEarnReward(int daysInMonth, int tierCount) {
    if (daysInMonth < 1) {
        engine::Log::Error("[Calendar] A month of " + std::to_string(daysInMonth) +
                           " days has no reward tiers");
        return {};
    }
    if (tierCount < 2) {
        engine::Log::Error("[Calendar] GOLD_REWARD_CALENDAR has " + std::to_string(tierCount) +
                           " tiers; the calendar needs at least 2");
        if (tierCount == 1) return {daysInMonth};
        return {};
    }
    std::vector<int> tiers;
    tiers.reserve(static_cast<size_t>(tierCount));
    tiers.push_back(kFirstTier);
    if (tierCount > 2) {
        // For 30 days and five tiers this is 23 / 3: quotient 7, remainder 2, and 4 > 3 rounds it
        // up to 8.
        const int step = RoundHalfToEven(daysInMonth - kWeek, tierCount - 2);
        for (int i = 1; i <= tierCount - 2; ++i) tiers.push_back(i * step);
    }
    tiers.push_back(daysInMonth);
    return tiers;
}

int CalendarRewardTiers::TierReached(const std::vector<int>& tiers, int dayComplete) {
    for (size_t i = 0; i < tiers.size(); ++i)
        if (tiers[i] == dayComplete) return static_cast<int>(i);
    return -1;
}
