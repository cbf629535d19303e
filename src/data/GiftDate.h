#pragma once
// A calendar date (day, month, year) for the daily gift: validation, yesterday, whole days between
// two dates. The stored gift date is player data: one that is not a real date counts as yesterday's.
#include <chrono>

struct GiftDate {
    int day = 1;
    int month = 1;
    int year = 1970;

    friend bool operator==(const GiftDate&, const GiftDate&) = default;

    // A day of the proleptic Gregorian calendar with a four-digit year (1..9999).
    static bool IsValid(int day, int month, int year);
    bool IsValid() const { return IsValid(day, month, year); }
    static int DaysInMonth(int month, int year);

    // The date `days` later (earlier when negative).
    GiftDate AddDays(int days) const;
    GiftDate Yesterday() const { return AddDays(-1); }

    // Whole days from midnight of `from` to midnight of `to` (negative when `to` is earlier): the
    // whole days elapsed from the gift day's midnight to any moment of `to`.
    static int DaysBetween(const GiftDate& from, const GiftDate& to);

    // The stored date when it is a date, else the day before `today`.
    static GiftDate StoredOrYesterday(int day, int month, int year, const GiftDate& today);

    // The local calendar date of a moment (the platform's time zone).
    static GiftDate FromLocalTime(std::chrono::system_clock::time_point moment);

    // Days since 1970-01-01 of a valid date, and back.
    long DaysSinceEpoch() const;
    static GiftDate FromDaysSinceEpoch(long days);
};
