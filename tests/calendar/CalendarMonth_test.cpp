// Month arithmetic of the month view: weekdays Sunday first, and month steps across years with the
// day of month clamped to shorter months.
#include <gtest/gtest.h>

#include "calendar/CalendarMonth.h"

TEST(CalendarMonth, WeekdaysAndLeadingCellsAreSundayFirst) {
    struct Case {
        GiftDate date;
        int weekday;
    };
    const Case cases[] = {
        {{1, 1, 1970}, 4},  // a Thursday
        {{1, 3, 2025}, 6},  // a Saturday
        {{1, 10, 2025}, 3}, {{1, 6, 2025}, 0}, {{29, 2, 2024}, 4}, {{31, 12, 1969}, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalendarMonth::Weekday(c.date), c.weekday) << c.date.day << "/" << c.date.month;
    EXPECT_EQ(CalendarMonth::LeadingCells(10, 2025), 3);
    EXPECT_EQ(CalendarMonth::CellOf(31, 3, 2025), 36);
}

TEST(CalendarMonth, MonthStepsCrossYearsAndClampTheDay) {
    struct Case {
        GiftDate from;
        int months;
        int day;
        GiftDate expected;
    };
    const Case cases[] = {
        {{31, 1, 2025}, -1, 31, {31, 12, 2024}},
        {{31, 3, 2025}, -1, 31, {28, 2, 2025}},
        {{31, 3, 2024}, -1, 31, {29, 2, 2024}},
        {{28, 2, 2025}, 1, 31, {31, 3, 2025}},  // today's day comes back in a longer month
        {{15, 12, 2025}, 1, 15, {15, 1, 2026}},
        {{15, 1, 2025}, -13, 15, {15, 12, 2023}},
        {{10, 5, 2025}, 0, 31, {31, 5, 2025}},
    };
    for (const Case& c : cases) {
        const GiftDate got = CalendarMonth::AddMonths(c.from, c.months, c.day);
        EXPECT_EQ(got, c.expected) << c.from.day << "/" << c.from.month << "/" << c.from.year << " "
                                   << c.months;
    }
}
