// Included first in every file of the web build only: what Emscripten 3.1.6's libc++ lacks of the
// C++20 library the game uses.
#pragma once
#ifdef __cplusplus
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace std {
// Floating-point to_chars (libc++ 14 has the integer ones only): the shortest text that reads back as
// the same value, fixed or scientific, whichever is shorter (fixed on a tie), as the standard's does.
inline bool ws_reads_back(const char* text, double value, bool isFloat) {
    return isFloat ? strtof(text, nullptr) == static_cast<float>(value) : strtod(text, nullptr) == value;
}
inline to_chars_result ws_shortest_to_chars(char* first, char* last, double value, int maxDigits,
                                            bool isFloat) {
    char sci[64], fixed[400];
    for (int digits = 0; digits < maxDigits; ++digits) {
        snprintf(sci, sizeof sci, "%.*e", digits, value);
        if (ws_reads_back(sci, value, isFloat)) break;
    }
    fixed[0] = 0;
    for (int decimals = 0; decimals <= 340; ++decimals) {
        snprintf(fixed, sizeof fixed, "%.*f", decimals, value);
        if (ws_reads_back(fixed, value, isFloat)) break;
        if (strlen(fixed) > strlen(sci)) break;  // fixed can only get longer
    }
    const char* best = strlen(fixed) <= strlen(sci) && ws_reads_back(fixed, value, isFloat) ? fixed : sci;
    size_t n = strlen(best);
    if (static_cast<ptrdiff_t>(n) > last - first) return {last, errc::value_too_large};
    memcpy(first, best, n);
    return {first + n, errc()};
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return ws_shortest_to_chars(first, last, value, 9, true);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return ws_shortest_to_chars(first, last, value, 17, false);
}
}  // namespace std
#endif
