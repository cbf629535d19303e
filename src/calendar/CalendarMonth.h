#pragma once
// Date arithmetic of the month view: weekdays in a Sunday-first week, where day 1 of a month falls in
// the 42-cell grid, and stepping whole months while keeping a day of month (clamped to shorter months:
// from the 31st, one month back into a 30-day month lands on the 30th).
#include "data/GiftDate.h"

class CalendarMonth {
  public:
    static constexpr int DAYS_IN_WEEK = 7;
    static constexpr int CELL_COUNT = 42;  // six weeks

    // Sunday 0 … Saturday 6 (a date that is not a date gives 0).
    static int Weekday(const GiftDate& date);
    // The empty cells before day 1 of the month: the weekday of its first day.
    static int LeadingCells(int month, int year);
    // The cell of `day` of the month in the Sunday-first grid.
    static int CellOf(int day, int month, int year) { return LeadingCells(month, year) + day - 1; }

    // The month `months` away from the month of `date` (back when negative), on `day` clamped to
    // that month's length (and to at least 1).
    static GiftDate AddMonths(const GiftDate& date, int months, int day);
    // The first day of the month of `date`.
    static GiftDate FirstOf(const GiftDate& date) { return GiftDate{1, date.month, date.year}; }
    static bool SameMonth(const GiftDate& a, const GiftDate& b) {
        return a.month == b.month && a.year == b.year;
    }
};
