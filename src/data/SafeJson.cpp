/*
 * Parses JSON text under a size and a nesting limit, and writes it back, reporting failure through
 * return values instead of exceptions. Parse applies the cheap tests first: the byte count, then a
 * character scan for depth, and only then the library parser, whose callback enforces the same
 * depth. `out` is assigned only after all of them pass.
 */
#include "data/SafeJson.h"

#include <exception>

namespace {

// Deepest nesting of arrays and objects outside strings, stopping early past `limit`.
int NestingDepth(std::string_view text, int limit) {
    // Brackets inside strings do not count, and `escaped` keeps a \" from ending the string early.
    // With limit 2, "[[[" returns 3 at the third bracket without reading further.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > deepest) {
                    deepest = depth;
                    if (deepest > limit) return deepest;
                }
                break;
            case ']':
            case '}':
                // Stopping at 0 keeps stray closing brackets from offsetting later opening ones:
                // "]][[[" still measures 3.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

}  // namespace

bool SafeJson::Parse(std::string_view text, Json& out, std::string& error, size_t maxBytes) {
    if (text.size() > maxBytes) {
        error = "text of " + std::to_string(text.size()) + " bytes is above the limit of " +
                std::to_string(maxBytes);
        return false;
    }
    if (NestingDepth(text, kMaxDepth) > kMaxDepth) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    bool tooDeep = false;
    // depth counts the arrays and objects already open around the one starting.
    auto limitDepth = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= kMaxDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    try {
        Json value = Json::parse(text.begin(), text.end(), limitDepth, /*allow_exceptions=*/true,
                                 /*ignore_comments=*/false);
        // Returning false from the callback discards only the value being started, and the parser
        // carries on, so the outer value can look complete. The flag is what reveals that
        // something was dropped.
        if (tooDeep || value.is_discarded()) {
            error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
            return false;
        }
        out = std::move(value);
        return true;
    } catch (const Json::parse_error& e) {
        error = e.what();
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown failure";
    }
    return false;
}

std::string SafeJson::Dump(const Json& value) {
    try {
        // Indent -1 gives compact text on one line, and the replace handler substitutes U+FFFD for
        // invalid UTF-8 where the default would throw. Any other failure yields an empty string,
        // which is never valid JSON.
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (...) {
        return {};
    }
}
