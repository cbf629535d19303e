#pragma once
// Parsing of stored or outside JSON text with limits, and compact writing that cannot throw.
//
// nlohmann's parser is iterative, but copying and dumping a value recurse, so a hostile save of a
// million nested brackets would overflow the stack later. Parse therefore refuses texts above a
// size cap and values nested deeper than kMaxDepth (a parser callback rejects deeper arrays and
// objects; a quick scan refuses them before the parser starts). It never throws: a failure is
// `false` with a short reason in `error`.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class SafeJson {
  public:
    using Json = nlohmann::ordered_json;

    static constexpr size_t kDefaultMaxBytes = size_t{4} << 20;  // 4 MiB
    static constexpr int kMaxDepth = 64;                         // nesting levels of arrays and objects

    // One JSON value (surrounding white space allowed), members kept in their text order.
    static bool Parse(std::string_view text, Json& out, std::string& error,
                      size_t maxBytes = kDefaultMaxBytes);

    // Compact text (no indentation); ill-formed UTF-8 in strings becomes U+FFFD. Empty only if the
    // value cannot be written at all (out of memory).
    static std::string Dump(const Json& value);
};
