/*
 * Runs coroutines cooperatively, a stretch at a time. Start moves a coroutine into a RoutineState
 * and calls Run, which resumes the innermost handle on the state's stack until the routine waits,
 * ends or is cancelled. An awaitable only records in the state what to wait for; Step later
 * compares that with the scheduler's clock and calls Run again, so the clock fields must be set
 * before Step. Finished states are counted and later erased by Compact, outside the loop in Step.
 */
#include "engine/Routine.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/Log.h"

namespace engine {

namespace {
// The scheduler whose routine is running right now (awaitables read its clock).
thread_local RoutineScheduler* tRunning = nullptr;
}  // namespace

void Routine::promise_type::unhandled_exception() {
    // Returning from here ends the coroutine as if it had run to its end, so an awaiting parent
    // goes on after its co_await.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::await_suspend(Handle parent) {
    RoutineState* s = parent.promise().state;
    // Ownership of the child's frame moves to the stack, so the Routine object no longer destroys
    // it. Nothing is resumed here; pushedChild tells Run to continue with the child.
    Handle child = Release();
    child.promise().state = s;
    s->stack.push_back(child);
    s->pushedChild = true;
    s->wait = WaitKind::None;
}

RoutineState::~RoutineState() {
    // Innermost first, as nested calls would unwind.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    RoutineState* s = h.promise().state;
    RoutineScheduler* sch = tRunning;
    s->wait = realtime ? WaitKind::RealSeconds : WaitKind::Seconds;
    double now = sch ? (realtime ? sch->realTime : sch->time) : 0;
    // Wait(0.5f) begun at time 5 in frame 10 gives 5.5 and frame 11; the frame bound holds back
    // even a wait of 0 seconds until the next frame.
    s->resumeAt = now + static_cast<double>(seconds);
    s->resumeFrame = (sch ? sch->frame : 0) + 1;
}

void WaitFrames::await_suspend(Routine::Handle h) const {
    RoutineState* s = h.promise().state;
    s->wait = WaitKind::Frames;
    // Frames(3) in frame 10 resumes in frame 13; zero or less counts as 1.
    s->resumeFrame = (tRunning ? tRunning->frame : 0) + (frames < 1 ? 1 : frames);
}

void WaitUntilTrue::await_suspend(Routine::Handle h) const {
    RoutineState* s = h.promise().state;
    s->wait = WaitKind::Until;
    s->until = predicate;
    s->resumeFrame = (tRunning ? tRunning->frame : 0) + 1;
}

RoutineScheduler::~RoutineScheduler() = default;

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return 0;
    auto state = std::make_unique<RoutineState>();
    state->id = nextId_++;
    state->owner = owner;
    Routine::Handle h = routine.Release();
    h.promise().state = state.get();
    state->stack.push_back(h);
    // The raw pointer stays valid when Run starts further routines and states_ grows, since only
    // the unique_ptrs move.
    RoutineState* s = state.get();
    states_.push_back(std::move(state));
    Run(s);
    if (s->finished) {
        ++finishedCount_;
        if (!stepping_) Compact();
        return 0;
    }
    return s->id;
}

void RoutineScheduler::Run(RoutineState* s) {
    // A routine may start another one, so the previous value is put back once the inner Run ends.
    RoutineScheduler* previous = tRunning;
    tRunning = this;
    s->running = true;
    while (!s->stack.empty() && !s->cancelled) {
        Routine::Handle h = s->stack.back();
        s->pushedChild = false;
        s->wait = WaitKind::None;
        h.resume();
        if (s->cancelled) break;
        if (h.done()) {
            s->stack.pop_back();
            h.destroy();
            continue;  // the parent goes on after its co_await
        }
        if (s->pushedChild) continue;  // a child was pushed: run it now
        break;                         // suspended on a wait
    }
    s->running = false;
    tRunning = previous;
    // A cancelled routine may still have suspended frames here; they can be destroyed only now
    // that none of them is executing.
    if (s->cancelled || s->stack.empty()) {
        for (auto it = s->stack.rbegin(); it != s->stack.rend(); ++it) it->destroy();
        s->stack.clear();
        s->finished = true;
    }
}

void RoutineScheduler::Stop(RoutineId id) {
    if (id == 0) return;
    for (auto& s : states_) {
        if (s->id == id && !s->finished) {
            s->cancelled = true;
            if (!s->running) {
                for (auto it = s->stack.rbegin(); it != s->stack.rend(); ++it) it->destroy();
                s->stack.clear();
                s->finished = true;
                ++finishedCount_;
            }
            // A running routine that stops itself is cleaned up when it suspends (Run sees cancelled).
            return;
        }
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    // Index loop: destroying a routine's frame runs the destructors of its locals, which may start
    // routines (growing states_).
    for (size_t i = 0; i < states_.size(); ++i) {
        RoutineState* s = states_[i].get();
        if (s->owner == owner && !s->finished && !s->cancelled) Stop(s->id);
    }
    // Erasing shifts the indexes the loop in Step relies on, so during a step it is left to Step.
    if (!stepping_) Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (auto& s : states_)
        if (s->id == id) return !s->finished && !s->cancelled;
    return false;
}

int RoutineScheduler::CountFor(const Component* owner) const {
    int n = 0;
    for (auto& s : states_) n += (s->owner == owner && !s->finished && !s->cancelled);
    return n;
}

void RoutineScheduler::Step() {
    stepping_ = true;
    // Routines started during this step were already run once by Start; the snapshot leaves them alone.
    size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState* s = states_[i].get();
        if (s->finished || s->cancelled) continue;
        // Checked before the wait kind, which is why Frames needs no test of its own below.
        if (frame < s->resumeFrame) continue;
        bool ready = false;
        switch (s->wait) {
            case WaitKind::None: ready = true; break;
            case WaitKind::Seconds: ready = time >= s->resumeAt; break;
            case WaitKind::RealSeconds: ready = realTime >= s->resumeAt; break;
            case WaitKind::Frames: ready = true; break;
            // An empty predicate counts as true.
            case WaitKind::Until: ready = !s->until || s->until(); break;
        }
        if (!ready) continue;
        Run(s);
        if (s->finished) ++finishedCount_;
    }
    stepping_ = false;
    Compact();
}

void RoutineScheduler::Compact() {
    if (finishedCount_ == 0) return;
    std::erase_if(states_, [](const std::unique_ptr<RoutineState>& s) { return s->finished; });
    // Count() subtracts this counter from the size of states_, so it returns to 0 together with
    // the erasing.
    finishedCount_ = 0;
}

}  // namespace engine
