#pragma once
// Shared by the fuzz targets: a quiet log, and a check that stops the run with a message when an
// invariant of the code under test does not hold (libFuzzer then keeps the input).
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

void QuietLog();
[[noreturn]] void Fail(const char* what);
inline void Check(bool ok, const char* what) {
    if (!ok) Fail(what);
}
inline std::string_view Text(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
