#pragma once
// The delayed-task scheduler: "run this callback after N seconds of game time".
//
//   Timer::Schedule(this, 0.3f, [this] { SetUp(); });
//   Timer::StopSchedule(this);  // cancels every pending task (and every other routine) of this owner
//
// A task is a routine of its owner component, so it dies with the owner's object being deactivated or
// destroyed. Nothing is scheduled on an owner whose object is inactive.
//
// An instance is a plain repeating alarm: Tick adds time and fires once the sum passes alarmTime.
#include <functional>

namespace engine {
class Component;
}

class Timer {
  public:
    using Task = std::function<void()>;

    // Owner of the last scheduled task (not owned; may be gone since).
    static inline engine::Component* behaviour = nullptr;

    static void Schedule(engine::Component* owner, float delay, Task task);
    static void StopSchedule(engine::Component* owner);

    float alarmTime = 0;
    float currentTime = 0;

    // Adds `time`; when the sum exceeds alarmTime, resets to 0 and returns true.
    bool Tick(float time);
    void Clear() { currentTime = 0; }
};
