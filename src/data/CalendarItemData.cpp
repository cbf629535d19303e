/*
 * Converts a day record to JSON text and back. Reading goes from the size-limited parser to
 * from_json and then a range check on the index, and text that fails the first step yields the
 * default record.
 */
#include "data/CalendarItemData.h"

#include "data/JsonReadReport.h"
#include "data/JsonRecord.h"
#include "data/SafeJson.h"
#include "engine/Log.h"

using Json = nlohmann::ordered_json;

void to_json(Json& j, const CalendarItemData& d) {
    j = Json::object();
    j["complete"] = d.complete;
    j["levelIndex"] = d.levelIndex;
}

void from_json(const Json& j, CalendarItemData& d) {
    JsonRecord r(j, "CalendarItemData");
    r.Member("complete", d.complete);
    r.Member("levelIndex", d.levelIndex);
}

std::string CalendarItemData::ToJsonText() const {
    return SafeJson::Dump(Json(*this));
}

CalendarItemData CalendarItemData::FromJsonText(std::string_view text, std::string_view key) {
    CalendarItemData record;
    if (text.empty()) return record;
    Json root;
    std::string error;
    // A day record is a few dozen bytes; anything large is not one.
    constexpr size_t kMaxBytes = 4096;
    if (!SafeJson::Parse(text, root, error, kMaxBytes) || !root.is_object()) {
        // The parser may succeed on text such as [1], which leaves no error to report, so the
        // reason is filled in here.
        if (error.empty()) error = "not a JSON object";
        engine::Log::Warning("[Calendar] The day record \"" + std::string(key) + "\" cannot be read (" +
                             error + "); the day counts as not played");
        return record;
    }
    JsonReadReport report("day record \"" + std::string(key) + "\"");
    from_json(root, record);
    // A stored -7 becomes -1, the one value for no level; the upper end is not checked here.
    if (record.levelIndex < -1) record.levelIndex = -1;
    return record;
}
