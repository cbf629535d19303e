/*
 * Does calendar arithmetic by turning a date into a count of days from 1970-01-01 and back, so
 * AddDays and DaysBetween are plain integer sums on that count. The conversions do not check their
 * fields; StoredOrYesterday runs IsValid before it accepts stored numbers.
 */
#include "data/GiftDate.h"

#include <ctime>

bool GiftDate::IsValid(int day, int month, int year) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    return day >= 1 && day <= DaysInMonth(month, year);
}

int GiftDate::DaysInMonth(int month, int year) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Civil-from-days and days-from-civil (H. Hinnant's algorithms).
long GiftDate::DaysSinceEpoch() const {
    // Years start in March here, so a leap day falls at the end: 1970-01-01 gives y = 1969, mp =
    // 10, doy = 306, and the sum comes to 0.
    const long y = static_cast<long>(year) - (month <= 2 ? 1 : 0);
    // Integer division rounds toward zero; the shift by 399 makes it round down for negative
    // years, so yoe stays in 0..399.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long mp = (month + 9) % 12;
    const long doy = (153 * mp + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

GiftDate GiftDate::FromDaysSinceEpoch(long z) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    GiftDate d;
    d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
    return d;
}

GiftDate GiftDate::AddDays(int days) const {
    return FromDaysSinceEpoch(DaysSinceEpoch() + days);
}

int GiftDate::DaysBetween(const GiftDate& from, const GiftDate& to) {
    return static_cast<int>(to.DaysSinceEpoch() - from.DaysSinceEpoch());
}

GiftDate GiftDate::StoredOrYesterday(int day, int month, int year, const GiftDate& today) {
    if (IsValid(day, month, year)) return GiftDate{day, month, year};
    return today.Yesterday();
}

GiftDate GiftDate::FromLocalTime(std::chrono::system_clock::time_point moment) {
    const std::time_t t = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_mon counts months from 0 and tm_year counts years from 1900.
    return GiftDate{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}
