#pragma once
// The window of calendar months the player can reach, kept in the progress record: the start month
// (the month of the last refresh) and the limit month one calendar month before it, past which the
// calendar screen cannot go back. The window moves only when the game loads:
//
//   days since midnight of the 1st of the start month   what happens
//   0 .. 30 (or a start in the future)                   nothing
//   31 .. 61                                             the levels given to days of the start month are
//                                                        released (play state cleared, index freed; the
//                                                        day records keep their index and completion)
//   above 61                                             every daily level of the language is released
//   after a release the window is refreshed from today.
//
// A start month that is not a real month (a damaged save) counts as long past: everything is
// released and the window starts again from today, after one warning.
//
// The game controller's RefeshCalendar and UpdateCalendar run these on its progress record and then
// save it.
#include <memory>
#include <optional>
#include <vector>

#include "data/DataInGame.h"
#include "data/GiftDate.h"
#include "data/LevelData.h"

namespace engine {
class KeyValueStore;
}

class CalendarWindow {
  public:
    static constexpr int KEEP_DAYS = 30;
    static constexpr int RELEASE_ALL_DAYS = 61;

    enum class Release { None, StartMonth, All };

    // Start month and year := today's; limit := the month before (January gives December of the
    // year before).
    static void Refesh(DataInGame& data, const GiftDate& today);

    // Whole days from midnight of the 1st of the start month to `today`; nullopt when the stored
    // start month is not a month.
    static std::optional<int> DaysSinceStart(const DataInGame& data, const GiftDate& today);
    // What a load `days` after the start releases (nullopt: the start is unknown, everything).
    static Release ReleaseFor(std::optional<int> days);

    // Brings the window up to date: releases what ReleaseFor says, then (after any release) stores
    // the copy of levelIndexDaily and refreshes the window. `dailyLevels` are the daily levels of
    // `language` (their play state is cleared in the save store); day records are read from `store`
    // (null: none are read). Returns what was released; the caller saves the record when it is not None.
    static Release Update(DataInGame& data, const GiftDate& today, int language,
                          const std::vector<std::shared_ptr<LevelData>>& dailyLevels,
                          const engine::KeyValueStore* store);
};
