/*
 * Adds up clock time over Start/Stop spans; Start while running keeps the earlier start, and Reset
 * also stops the watch.
 */
#include "generator/Stopwatch.h"

namespace WordLevelCreator {

void Stopwatch::Start() {
    if (running_ || !clock_) return;
    startedAt_ = clock_();
    running_ = true;
}

void Stopwatch::Stop() {
    if (!running_) return;
    accumulated_ += clock_() - startedAt_;
    running_ = false;
}

void Stopwatch::Reset() {
    accumulated_ = std::chrono::nanoseconds{0};
    running_ = false;
}

}  // namespace WordLevelCreator
