#pragma once
// The record of one calendar day, stored under the day key "{dd}-{mm}-{yyyy}" (PersistentKeys::
// CalendarDay) as {"complete":..,"levelIndex":..}, members in this order.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

struct CalendarItemData {
    bool complete = false;  // the day's puzzle has been won
    int levelIndex = -1;    // index of the day's level in the daily list of the language; -1: none yet

    friend bool operator==(const CalendarItemData&, const CalendarItemData&) = default;

    // Compact JSON text.
    std::string ToJsonText() const;
    // A stored day record. Absent or empty text is the default record; text that is not a record
    // (player data is not trusted) is the default record too, after one warning naming `key`.
    static CalendarItemData FromJsonText(std::string_view text, std::string_view key = "");
};

void to_json(nlohmann::ordered_json& j, const CalendarItemData& d);
void from_json(const nlohmann::ordered_json& j, CalendarItemData& d);
