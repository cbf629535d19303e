/*
 * Decides when saved daily levels are too old to keep, clears them, and starts the calendar window
 * again from the current month. Update counts the days since the stored start month, ReleaseFor
 * turns that count into how much to release, and Refesh writes the new window. The old start month
 * has to be used before Refesh overwrites it.
 */
#include "calendar/CalendarWindow.h"

#include <algorithm>
#include <string>

#include "data/CalendarItemData.h"
#include "data/PersistentKeys.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

// The limit is the month before the start: March 2025 gives February 2025, and January 2025 wraps
// to December 2024.
void CalendarWindow::Refesh(DataInGame& data, const GiftDate& today) {
    data.startMonthCalendar = today.month;
    data.startYearCalendar = today.year;
    if (today.month == 1) {
        data.limitMonthCalendar = 12;
        data.limitYearCalendar = today.year - 1;
    } else {
        data.limitMonthCalendar = today.month - 1;
        data.limitYearCalendar = today.year;
    }
}

// Counts from the 1st of the start month, so a start of March and a today of 15 March gives 14.
// Empty when the stored start isn't a valid month.
std::optional<int> CalendarWindow::DaysSinceStart(const DataInGame& data, const GiftDate& today) {
    if (!GiftDate::IsValid(1, data.startMonthCalendar, data.startYearCalendar)) return std::nullopt;
    return GiftDate::DaysBetween(GiftDate{1, data.startMonthCalendar, data.startYearCalendar}, today);
}

CalendarWindow::Release CalendarWindow::ReleaseFor(std::optional<int> days) {
    // An unknown age counts as too old. Both limits are exclusive, and the larger must be tested
    // first or StartMonth would hide All.
    if (!days) return Release::All;
    if (*days > RELEASE_ALL_DAYS) return Release::All;
    if (*days > KEEP_DAYS) return Release::StartMonth;
    return Release::None;
}

CalendarWindow::Release CalendarWindow::Update(DataInGame& data, const GiftDate& today, int language,
                                               const std::vector<std::shared_ptr<LevelData>>& dailyLevels,
                                               const engine::KeyValueStore* store) {
    const std::optional<int> days = DaysSinceStart(data, today);
    const Release release = ReleaseFor(days);
    if (!days) {
        engine::Log::Warning(
            "[Calendar] The saved calendar start " + std::to_string(data.startMonthCalendar) + "/" +
            std::to_string(data.startYearCalendar) +
            " is not a month; every daily level is released and the calendar starts this month");
    }
    switch (release) {
        // Returns before the save and Refesh, so the start month stays put and its age keeps
        // growing.
        case Release::None: return release;
        case Release::All:
            for (const auto& level : dailyLevels)
                if (level) level->ClearDataWhenReplay(language);
            data.levelIndexDaily.clear();
            break;
        case Release::StartMonth: {
            const int month = data.startMonthCalendar;
            const int year = data.startYearCalendar;
            const int daysInMonth = GiftDate::DaysInMonth(month, year);
            for (int day = 1; day <= daysInMonth && store; ++day) {
                const std::string key = PersistentKeys::CalendarDay(day, month, year);
                const CalendarItemData record = CalendarItemData::FromJsonText(store->GetString(key), key);
                // Must precede the cast below, which would turn -1 into a huge index.
                if (record.levelIndex < 0) continue;
                const size_t at = static_cast<size_t>(record.levelIndex);
                if (at < dailyLevels.size() && dailyLevels[at])
                    dailyLevels[at]->ClearDataWhenReplay(language);
                auto it =
                    std::find(data.levelIndexDaily.begin(), data.levelIndexDaily.end(), record.levelIndex);
                if (it != data.levelIndexDaily.end()) data.levelIndexDaily.erase(it);
            }
            break;
        }
    }
    data.SaveLevelIndexDaily();
    Refesh(data, today);
    return release;
}
