#pragma once
// Measures the generator's time budget. The game logic never reads the clock itself: whoever
// starts a run hands in a monotonic clock (the tool and the platform use the system's steady
// clock; tests may use a fake one that advances as they like).
#include <chrono>
#include <cstdint>
#include <functional>

namespace WordLevelCreator {

// Monotonic time since some fixed point.
using MonotonicClock = std::function<std::chrono::nanoseconds()>;

class Stopwatch {
  public:
    Stopwatch() = default;
    explicit Stopwatch(MonotonicClock clock) : clock_(std::move(clock)) {}

    bool HasClock() const { return static_cast<bool>(clock_); }
    void Start();
    void Stop();
    void Reset();
    bool IsRunning() const { return running_; }
    // Whole milliseconds measured so far (0 without a clock). Read before every word the search
    // places, so it stays inline.
    int64_t ElapsedMilliseconds() const {
        auto total = accumulated_;
        if (running_) total += clock_() - startedAt_;
        return std::chrono::duration_cast<std::chrono::milliseconds>(total).count();
    }

  private:
    MonotonicClock clock_;
    std::chrono::nanoseconds startedAt_{0};
    std::chrono::nanoseconds accumulated_{0};
    bool running_ = false;
};

}  // namespace WordLevelCreator
