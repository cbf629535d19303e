/*
 * Runs a derived class's Begin and DoWork on a thread and reports the end through flags, a stored
 * exception and OnStopped. Stopping is cooperative: Stop only sets flags, and Run looks at them
 * between DoWork calls, so a long step delays Join unless it checks for itself.
 */
#include "generator/Action.h"

#include <string>

#include "engine/Log.h"

namespace WordLevelCreator {

Action::~Action() {
    StopAndJoin();
}

void Action::StopAndJoin() {
    if (!worker_.joinable()) return;
    Stop();
    Join();
}

void Action::StartWorker() {
    // Assigning to a std::thread that is still joinable would terminate the program.
    Join();  // a finished earlier thread of this worker
    worker_ = std::thread([this] {
        try {
            Run();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Level generator worker failed: ") + e.what());
        } catch (...) {
            engine::Log::Error("Level generator worker failed");
        }
    });
}

void Action::Run() {
    try {
        Begin();
        while (!Stopping()) DoWork();
    } catch (...) {
        {
            std::lock_guard lock(stopLock);
            // Stored before the stopped mark is set, so whoever sees Stopped() return true also
            // finds the failure.
            failure_ = std::current_exception();
        }
        SetStopped();
        // The worker lambda catches and logs this; a direct caller of Run receives it.
        throw;
    }
    SetStopped();
}

void Action::Stop() {
    std::lock_guard lock(stopLock);
    stopping = true;
    stopHint_.store(true, std::memory_order_relaxed);
}

bool Action::Stopping() const {
    std::lock_guard lock(stopLock);
    return stopping;
}

bool Action::Stopped() const {
    std::lock_guard lock(stopLock);
    return stopped;
}

float Action::Progress() const {
    std::lock_guard lock(progressLock);
    return progress;
}

void Action::SetProgress(float value) {
    std::lock_guard lock(progressLock);
    progress = value;
}

void Action::SetStopped() {
    {
        std::lock_guard lock(stopLock);
        stopped = true;
    }
    // Raised after the lock is released, because a listener calling Stopped() or Stop() would
    // deadlock on the non-recursive mutex.
    if (!OnStopped.Empty()) OnStopped.Invoke();
}

void Action::Reload() {
    std::lock_guard lock(stopLock);
    stopping = false;
    stopped = false;
    failure_ = nullptr;
    stopHint_.store(false, std::memory_order_relaxed);
}

void Action::Join() {
    if (!worker_.joinable()) return;
    if (worker_.get_id() == std::this_thread::get_id()) {
        worker_.detach();  // asked from inside the worker (an OnStopped listener): it is ending anyway
        return;
    }
    worker_.join();
}

std::exception_ptr Action::Failure() const {
    std::lock_guard lock(stopLock);
    return failure_;
}

}  // namespace WordLevelCreator
