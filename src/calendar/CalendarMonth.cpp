/*
 * Computes weekdays and month steps for the grid with plain integer arithmetic on GiftDate values.
 */
#include "calendar/CalendarMonth.h"

#include <algorithm>

int CalendarMonth::Weekday(const GiftDate& date) {
    if (!date.IsValid()) return 0;
    // 1970-01-01 was a Thursday (4).
    const long days = date.DaysSinceEpoch();
    // The remainder can be negative before 1970, so a week is added: day -1 gives (-1 + 7 + 4) % 7
    // = 3, a Wednesday.
    const long weekday = (days % DAYS_IN_WEEK + DAYS_IN_WEEK + 4) % DAYS_IN_WEEK;
    return static_cast<int>(weekday);
}

int CalendarMonth::LeadingCells(int month, int year) {
    return Weekday(GiftDate{1, month, year});
}

GiftDate CalendarMonth::AddMonths(const GiftDate& date, int months, int day) {
    // Months counted from year 0 so that negative steps cross years like positive ones.
    const long index = static_cast<long>(date.year) * 12 + (date.month - 1) + months;
    GiftDate out;
    // Subtracting 11 makes the division round down: index -1 gives year -1 and month 12.
    out.year = static_cast<int>(index >= 0 ? index / 12 : (index - 11) / 12);
    out.month = static_cast<int>(index - static_cast<long>(out.year) * 12) + 1;
    out.day = std::clamp(day, 1, std::max(1, GiftDate::DaysInMonth(out.month, out.year)));
    return out;
}
