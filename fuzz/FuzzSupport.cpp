/*
 * Silences the console log, and ends the process through abort when an invariant is broken.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"

namespace fuzz {

void QuietLog() {
    engine::Log::SetConsoleEnabled(false);
}

void Fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

}  // namespace fuzz
