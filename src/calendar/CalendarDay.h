#pragma once
// One calendar day as the calendar plays it: its key in the save store, its record, what it costs
// to play, and the completed days of a month.
//
//   day                          state      play
//   after today                  Future     not selectable
//   complete (any earlier day)   Complete   not replayed: its quotation is shown
//   today, not complete          Today      free
//   earlier, not complete        Past       GOLD_COST_PLAY_CALENDAR once: the day stays paid (its own
//                                           key, "{dd}-{mm}-{yyyy}_Paid") and plays free until won
//
// Day records and levelIndexDaily are shared by every language: after a language change a day's
// stored index picks that position of the new language's daily list.
#include <optional>
#include <string>
#include <string_view>

#include "data/CalendarItemData.h"
#include "data/DataInGame.h"
#include "data/GiftDate.h"

namespace engine {
class KeyValueStore;
}

class CalendarDay {
  public:
    enum class State { Future, Today, Past, Complete };

    // "{dd}-{mm}-{yyyy}": day and month with two digits (the 7th of March 2021 is "07-03-2021").
    static std::string Key(int day, int month, int year);
    static std::string Key(const GiftDate& date) { return Key(date.day, date.month, date.year); }

    // The record under `key`; the default record when the key is absent, empty or unreadable (one
    // warning) or when there is no store.
    static CalendarItemData Load(const engine::KeyValueStore* store, std::string_view key);
    // Writes the record under `key` (an error is logged when there is no store).
    static void Save(engine::KeyValueStore* store, std::string_view key, const CalendarItemData& record);

    // A date that is not a date (logged) counts as Future: it cannot be played.
    static State StateOf(const GiftDate& day, const GiftDate& today, const CalendarItemData& record);
    // The gold a start of the day costs: 0 today, `costEarlierDay` for an earlier incomplete day not
    // paid for yet (0 once `paid`), nullopt when the day cannot be started (future or complete).
    static std::optional<int> PlayPrice(State state, int costEarlierDay, bool paid = false);

    // Whether the price of the day was paid (its paid key holds 1). A paid day is never charged
    // again; the key is written once and never removed (a completed day costs nothing anyway).
    static bool IsPaid(const engine::KeyValueStore* store, const GiftDate& day);
    static void MarkPaid(engine::KeyValueStore* store, const GiftDate& day);

    // The days 1 … (days in the month) whose record is complete; 0 for a month that is not one.
    static int CompletedDays(const engine::KeyValueStore* store, int month, int year);

    // First play of a day: `levelId` becomes the day's level, the record is written under `key`,
    // the id joins data.levelIndexDaily and its text copy is refreshed. The caller saves the
    // progress record.
    static void AssignLevel(DataInGame& data, engine::KeyValueStore* store, std::string_view key,
                            CalendarItemData& record, int levelId);
};
