#pragma once
// The monotonic clock the tool hands to the generator. The time budget is counted in whole
// milliseconds and is two seconds by default, so the coarse clock (a few milliseconds of
// resolution, a fraction of the cost of a precise reading) is the right one where it exists.
#include <chrono>

#include "generator/Stopwatch.h"

#if defined(__linux__)
#include <time.h>
#endif

namespace levelgen {

inline WordLevelCreator::MonotonicClock ToolClock() {
#if defined(__linux__) && defined(CLOCK_MONOTONIC_COARSE)
    return [] {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
        return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
    };
#else
    return [] { return std::chrono::steady_clock::now().time_since_epoch(); };
#endif
}

}  // namespace levelgen
