#pragma once
// Step-by-step routines as C++20 coroutines.
//
//   Routine Blink(Image* img) {
//       for (int i = 0; i < 3; ++i) { img->SetEnabled(false); co_await Wait(0.2f); img->SetEnabled(true); co_await NextFrame(); }
//   }
//   component->StartRoutine(Blink(img));
//
// A started routine runs at once up to its first wait (like the engines players know), then is resumed by
// the scheduler in step 3 of each frame. It belongs to the component that started it: it stops with
// StopRoutine / StopAllRoutines, and when the component's object becomes inactive or is destroyed.
// A routine may co_await another Routine: the inner one runs at once and the outer one goes on when it ends.
//
// Routines take their inputs as parameters (copied into the coroutine frame). Never make a capturing
// lambda a coroutine: its captures die with the lambda object.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class RoutineScheduler;
struct RoutineState;

class Routine {
  public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    // co_await on a Routine runs it as a child of the awaiting routine.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

enum class WaitKind { None, Seconds, RealSeconds, Frames, Until };

// What a suspended routine waits for, and its stack of nested routines (innermost last).
struct RoutineState {
    uint64_t id = 0;
    Component* owner = nullptr;
    std::vector<Routine::Handle> stack;
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;      // game or real time, per wait kind
    int64_t resumeFrame = 0;  // frame count from which the routine may go on
    std::function<bool()> until;
    bool pushedChild = false;
    bool running = false;
    bool cancelled = false;
    bool finished = false;
    ~RoutineState();
};

// Awaitables. All of them resume in the routine step of a later frame, never in the frame they began.
struct WaitForSeconds {
    float seconds;
    bool realtime = false;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitFrames {
    int frames = 1;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntilTrue {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Seconds of scaled game time.
inline WaitForSeconds Wait(float seconds) {
    return {seconds, false};
}
// Seconds of unscaled (real) frame time.
inline WaitForSeconds WaitRealtime(float seconds) {
    return {seconds, true};
}
inline WaitFrames NextFrame() {
    return {1};
}
inline WaitFrames Frames(int n) {
    return {n};
}
inline WaitUntilTrue WaitUntil(std::function<bool()> predicate) {
    return {std::move(predicate)};
}

using RoutineId = uint64_t;

// Owns every live routine of one scene and resumes them once per frame.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait. Returns 0 when it finished at once.
    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineId id) const;
    int CountFor(const Component* owner) const;
    size_t Count() const { return states_.size() - finishedCount_; }

    // Step 3 of a frame.
    void Step();

    // Clock the awaitables read; set by the engine each frame.
    double time = 0;
    double realTime = 0;
    int64_t frame = 0;

  private:
    void Run(RoutineState* s);
    void Compact();
    std::vector<std::unique_ptr<RoutineState>> states_;
    size_t finishedCount_ = 0;
    uint64_t nextId_ = 1;
    bool stepping_ = false;
};

}  // namespace engine
