#pragma once
// Reading and writing the language file: the JSON text of {"private_ad":[entry, ...]} where each entry
// is {"name": ..., "languageData": {<every text by field name>}} (members in declaration order).
//
// The file is packaged data, checked before it is trusted: a text larger than MAX_BYTES, nesting deeper
// than MAX_DEPTH, a JSON error, a wrong shape (no "private_ad" array, an entry or its texts not an
// object), no language at all or more than MAX_LANGUAGES make the whole file unreadable: Parse logs one
// error line naming the resource and returns nothing, and the caller falls back to English. A text that
// is missing or not a string keeps its English default, and so does a weekday or month list of the day
// label without a name for each day or month; each entry with such faults is one error line naming the
// resource, the entry and the texts. Members the game does not know are ignored.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localization/LanguageInfor.h"

class LanguageFile {
  public:
    static constexpr std::size_t MAX_BYTES = 1u << 20;  // the five languages of the game take about 16 KB
    static constexpr int MAX_DEPTH = 64;
    static constexpr std::size_t MAX_LANGUAGES = 64;  // each entry holds 78 texts: keep a hostile list small

    static std::optional<std::vector<LanguageInfor>> Parse(std::string_view text,
                                                           std::string_view resourceName);
    // Every entry with all its texts; indent < 0 writes compact text.
    static std::string Write(const std::vector<LanguageInfor>& entries, int indent = -1);
};
