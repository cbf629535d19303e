/*
 * Runs a callback after a delay as a coroutine on the owner component, so stopping the owner's
 * routines cancels it; Tick is a separate counter that uses none of this.
 */
#include "base/Timer.h"

#include <utility>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"

namespace {

// Inputs are parameters, so they live in the coroutine frame.
engine::Routine RunAfter(float delay, Timer::Task task) {
    co_await engine::Wait(delay);
    if (task) task();
}

}  // namespace

void Timer::Schedule(engine::Component* owner, float delay, Task task) {
    if (!owner) {
        engine::Log::Error("[Timer] Schedule called without an owner");
        return;
    }
    // Set before the checks below, so it changes even when nothing gets scheduled.
    behaviour = owner;
    if (!task) return;
    engine::GameObject* object = owner->gameObject();
    if (!object || !object->activeInHierarchy()) return;
    owner->StartRoutine(RunAfter(delay, std::move(task)));
}

void Timer::StopSchedule(engine::Component* owner) {
    if (!owner) return;
    engine::GameObject* object = owner->gameObject();
    if (!object || !object->activeInHierarchy()) return;
    owner->StopAllRoutines();
}

bool Timer::Tick(float time) {
    currentTime += time;
    if (currentTime > alarmTime) {
        // The excess is dropped: with alarmTime 1, 0.9 plus 0.3 fires and restarts at 0, not at
        // 0.2.
        currentTime = 0;
        return true;
    }
    return false;
}
