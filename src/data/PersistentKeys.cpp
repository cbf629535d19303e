/*
 * Builds the save store keys that carry numbers or a name. Saved progress is found again only by
 * the identical text, so changing a format here orphans what is already stored.
 */
#include "data/PersistentKeys.h"

#include <cstdio>

namespace {
// The underscores keep neighbouring numbers apart: 1 and 12 give "1_12", 11 and 2 give "11_2".
std::string Triple(const char* prefix, int a, int b, int c) {
    return std::string(prefix) + std::to_string(a) + "_" + std::to_string(b) + "_" + std::to_string(c);
}
}  // namespace

std::string PersistentKeys::LevelData(int id, int levelType, int language) {
    return Triple("LevelData_", id, levelType, language);
}

std::string PersistentKeys::LevelWordsDrop(int id, int levelType, int language) {
    return LevelData(id, levelType, language) + "_WordsDrop";
}

std::string PersistentKeys::LevelCompleted(int id, int levelType, int language) {
    return Triple("LevelCompleted_", id, levelType, language);
}

std::string PersistentKeys::Theme(int themeIndex) {
    return "Theme_" + std::to_string(themeIndex);
}

std::string PersistentKeys::Quest(std::string_view kindName, int level) {
    return std::string(kindName) + "_" + std::to_string(level);
}

std::string PersistentKeys::CalendarDay(int day, int month, int year) {
    // Three ints of at most 11 characters, two dashes and the terminator need 36 bytes, so no date
    // is cut off.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", day, month, year);
    return buf;
}

std::string PersistentKeys::CalendarDayPaid(int day, int month, int year) {
    return CalendarDay(day, month, year) + "_Paid";
}
