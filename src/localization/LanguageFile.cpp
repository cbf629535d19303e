/*
 * Turns the JSON text of the language file into a vector of entries and back. Parse has
 * ParseLimited read the text under a size and depth limit, checks the outer shape, then fills one
 * LanguageInfor per array element. A fault in the shape ends the whole read with one log line and
 * an empty optional, while a faulty text inside an entry leaves the default in place and is
 * reported at the end. Write goes the other way, and both walk LanguageData::AllFields(), so
 * reading and writing agree on the member names.
 */
#include "localization/LanguageFile.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <tuple>

#include "engine/Log.h"

using Json = nlohmann::ordered_json;

namespace {

// Thrown by the parser callback to stop the read at once. It doesn't derive from Json::exception,
// so ParseLimited can tell it from a syntax error and word the reason itself.
struct TooDeep {};

// Why a file cannot be read; empty when it can.
struct Failure {
    std::string reason;
};

void LogUnreadable(std::string_view resourceName, const std::string& reason) {
    engine::Log::Error("[Language] " + std::string(resourceName) + ": not a valid language file (" + reason +
                       "); the English texts are used");
}

// Gives the parsed value, or nullopt with failure.reason set. The size is checked before any
// parsing, so an oversized text costs no parse; a text of exactly 1048576 bytes still passes.
std::optional<Json> ParseLimited(std::string_view text, Failure& failure) {
    if (text.size() > LanguageFile::MAX_BYTES) {
        failure.reason = "larger than " + std::to_string(LanguageFile::MAX_BYTES) + " bytes";
        return std::nullopt;
    }
    // The parser itself is iterative, but copying and destroying a value recurse: refuse deep nesting
    // while reading, before such a value exists.
    Json::parser_callback_t limit = [](int depth, Json::parse_event_t event, Json&) {
        // The parser reports the outermost container at depth 0, so 64 containers inside one
        // another pass (depths 0 to 63) and the 65th, at depth 64, throws.
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= LanguageFile::MAX_DEPTH)
            throw TooDeep{};
        // True keeps the value; false would make the parser drop it from the result without an
        // error.
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), limit);
    } catch (const TooDeep&) {
        failure.reason = "nested deeper than " + std::to_string(LanguageFile::MAX_DEPTH) + " levels";
    } catch (const Json::exception& e) {
        failure.reason = e.what();
    }
    return std::nullopt;
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace

std::optional<std::vector<LanguageInfor>> LanguageFile::Parse(std::string_view text,
                                                              std::string_view resourceName) {
    Failure failure;
    std::optional<Json> root = ParseLimited(text, failure);
    if (!root) {
        LogUnreadable(resourceName, failure.reason);
        return std::nullopt;
    }
    // The order matters: operator[] throws on a value that is neither object nor null, outside the
    // try block of ParseLimited, and on a non-const object it would insert a missing key.
    if (!root->is_object() || !root->contains("private_ad") || !(*root)["private_ad"].is_array()) {
        LogUnreadable(resourceName, "no \"private_ad\" array");
        return std::nullopt;
    }
    const Json& list = (*root)["private_ad"];
    if (list.empty()) {
        LogUnreadable(resourceName, "it lists no language");
        return std::nullopt;
    }

    // Checked before the reserve and the loop, so the file's own count can't drive the allocation
    // past 64 entries.
    if (list.size() > MAX_LANGUAGES) {
        LogUnreadable(resourceName, "it lists " + std::to_string(list.size()) + " languages, more than " +
                                        std::to_string(MAX_LANGUAGES));
        return std::nullopt;
    }

    std::vector<LanguageInfor> entries;
    std::vector<std::string>
        problems;  // one line per entry with missing texts, logged once the file is known good
    entries.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& item = list[i];
        // Log lines count entries from 0, the same way as languageIndex.
        std::string where = "entry " + std::to_string(i);
        if (!item.is_object()) {
            LogUnreadable(resourceName, where + " is not an object");
            return std::nullopt;
        }
        LanguageInfor entry;
        std::vector<std::string> missing;
        auto name = item.find("name");
        if (name != item.end() && name->is_string())
            entry.name = name->get<std::string>();
        else
            missing.push_back("name");

        auto data = item.find("languageData");
        // An absent "languageData" is tolerated and makes every text of the entry count as
        // missing; one that is present with another type, null included, rejects the file.
        if (data != item.end() && !data->is_object()) {
            LogUnreadable(resourceName, where + ": \"languageData\" is not an object");
            return std::nullopt;
        }
        // A field found as a string is stored through its member pointer and skips the push below;
        // each other field keeps the default that LanguageInfor gave it and is noted by name.
        for (const LanguageData::Field& field : LanguageData::AllFields()) {
            if (data != item.end()) {
                auto it = data->find(field.name);
                if (it != data->end() && it->is_string()) {
                    entry.languageData.*field.member = it->get<std::string>();
                    continue;
                }
            }
            missing.push_back(field.name);
        }
        // What is wrong with the entry, all in one line: texts missing, and name lists of the day
        // label without a name for every weekday or month.
        std::vector<std::string> faults;
        if (!missing.empty()) {
            std::string names;
            // At most eight names are spelled out. With ten missing, the line says "lacks 10
            // texts", gives the first eight and ends in ", ..."; with exactly eight there is no
            // ellipsis.
            for (size_t k = 0; k < missing.size() && k < 8; ++k) names += (k ? ", " : "") + missing[k];
            if (missing.size() > 8) names += ", ...";
            faults.push_back("lacks " + std::to_string(missing.size()) + " text" +
                             (missing.size() == 1 ? "" : "s") + " (" + names +
                             "); their English texts are used");
        }
        // This runs after the texts are read, since it judges the lists the entry ended up with,
        // whether from the file or from the defaults.
        for (auto [member, count, name] : {std::tuple{&LanguageData::dateWeekdays, 7, "dateWeekdays"},
                                           std::tuple{&LanguageData::dateMonths, 12, "dateMonths"}}) {
            std::string& list = entry.languageData.*member;
            // Names are separated by '|', so there is one more name than bars: "a|b|c" has 2 bars
            // and 3 names, and an empty text counts as 1. Weekdays thus need 6 bars and months 11.
            const long names = std::count(list.begin(), list.end(), '|') + 1;
            if (names == count) continue;
            faults.push_back(std::string(name) + " lists " + std::to_string(names) + " names, not " +
                             std::to_string(count) + "; the English names are used");
            // The whole list is replaced, not just topped up, so one label can't mix names of two
            // languages.
            list = LanguageData{}.*member;
        }
        if (!faults.empty()) {
            std::string line = "[Language] " + std::string(resourceName) + ": " + where +
                               (entry.name.empty() ? "" : " (" + Quoted(entry.name) + ")");
            for (size_t k = 0; k < faults.size(); ++k) line += (k ? "; " : " ") + faults[k];
            problems.push_back(std::move(line));
        }
        // Entries with faults are kept too: dropping one would shift the positions of those behind
        // it, and languages are picked by index.
        entries.push_back(std::move(entry));
    }
    for (const std::string& line : problems) engine::Log::Error(line);
    return entries;
}

// Json is the ordered variant, so members come out in the order they are inserted here: "name"
// before "languageData", and the texts in the order of AllFields().
std::string LanguageFile::Write(const std::vector<LanguageInfor>& entries, int indent) {
    Json list = Json::array();
    for (const LanguageInfor& entry : entries) {
        Json data = Json::object();
        for (const LanguageData::Field& field : LanguageData::AllFields())
            data[field.name] = entry.languageData.*field.member;
        Json item = Json::object();
        item["name"] = entry.name;
        item["languageData"] = std::move(data);
        list.push_back(std::move(item));
    }
    Json root = Json::object();
    root["private_ad"] = std::move(list);
    // Texts come from the file or from code; a broken byte is replaced rather than thrown on.
    return root.dump(indent, ' ', false, Json::error_handler_t::replace);
}
