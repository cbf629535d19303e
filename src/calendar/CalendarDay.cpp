/*
 * Turns a day's date and saved record into what the player can do with it, and keeps the day
 * entries in the save store. Nothing is held here: store, keys and records come in as arguments. A
 * record from Load feeds StateOf, whose state goes into PlayPrice together with the flag from
 * IsPaid. The paid mark has its own key, so saving a record never touches it.
 */
#include "calendar/CalendarDay.h"

#include "data/PersistentKeys.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

std::string CalendarDay::Key(int day, int month, int year) {
    return PersistentKeys::CalendarDay(day, month, year);
}

CalendarItemData CalendarDay::Load(const engine::KeyValueStore* store, std::string_view key) {
    if (!store) return {};
    return CalendarItemData::FromJsonText(store->GetString(key), key);
}

void CalendarDay::Save(engine::KeyValueStore* store, std::string_view key, const CalendarItemData& record) {
    if (!store) {
        engine::Log::Error("[Calendar] No save store: the day \"" + std::string(key) + "\" is not saved");
        return;
    }
    store->SetString(key, record.ToJsonText());
}

CalendarDay::State CalendarDay::StateOf(const GiftDate& day, const GiftDate& today,
                                        const CalendarItemData& record) {
    if (!day.IsValid() || !today.IsValid()) {
        engine::Log::Error("[Calendar] " + Key(day) + " or today " + Key(today) +
                           " is not a date; the day cannot be played");
        return State::Future;
    }
    // Positive when the day lies after today: with today the 10th, the 12th gives 2 and the 9th
    // gives -1. The sign is tested before the record, so a day ahead stays Future even if its
    // record says complete.
    const int ahead = GiftDate::DaysBetween(today, day);
    if (ahead > 0) return State::Future;
    if (record.complete) return State::Complete;
    return ahead == 0 ? State::Today : State::Past;
}

std::optional<int> CalendarDay::PlayPrice(State state, int costEarlierDay, bool paid) {
    switch (state) {
        case State::Today: return 0;
        case State::Past: return paid ? 0 : costEarlierDay;
        case State::Future:
        case State::Complete: break;
    }
    // No value differs from 0, which is a free start, so a caller must test for a value before
    // using the price.
    return std::nullopt;
}

bool CalendarDay::IsPaid(const engine::KeyValueStore* store, const GiftDate& day) {
    return store && store->GetInt(PersistentKeys::CalendarDayPaid(day.day, day.month, day.year)) == 1;
}

void CalendarDay::MarkPaid(engine::KeyValueStore* store, const GiftDate& day) {
    if (!store) {
        engine::Log::Error("[Calendar] No save store: the price paid for " + Key(day) + " is not kept");
        return;
    }
    store->SetInt(PersistentKeys::CalendarDayPaid(day.day, day.month, day.year), 1);
}

int CalendarDay::CompletedDays(const engine::KeyValueStore* store, int month, int year) {
    const int days = GiftDate::DaysInMonth(month, year);
    int complete = 0;
    // Each day costs one store lookup and one parse, so a call makes up to 31 of them.
    for (int day = 1; day <= days; ++day)
        if (Load(store, Key(day, month, year)).complete) ++complete;
    return complete;
}

void CalendarDay::AssignLevel(DataInGame& data, engine::KeyValueStore* store, std::string_view key,
                              CalendarItemData& record, int levelId) {
    if (levelId < 0) {
        engine::Log::Error("[Calendar] The day \"" + std::string(key) + "\" cannot get the daily level " +
                           std::to_string(levelId));
        return;
    }
    // A negative id has been turned away before anything changes. The id is appended without a
    // duplicate check, so call this once per day.
    record.levelIndex = levelId;
    Save(store, key, record);
    data.levelIndexDaily.push_back(levelId);
    data.SaveLevelIndexDaily();
}
