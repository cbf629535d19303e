#pragma once
// A background worker: StartWorker runs Begin once and then DoWork until a stop is requested, on a
// thread of its own. The stop request and the finished mark are only touched under stopLock, the
// optional progress under progressLock; the main thread polls Stopped once per frame.
//
// Whoever owns a started worker keeps it alive until its thread has ended: Join waits for it, and a
// derived worker joins in its own destructor (its fields must outlive the thread).
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/Event.h"

namespace WordLevelCreator {

class Action {
  public:
    Action() = default;
    virtual ~Action();
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // Starts a new thread that runs Run(); returns at once. A failure that escapes Run on that
    // thread is logged as an error and kept (Failure()); it never ends the program.
    virtual void StartWorker();
    // Begin, then DoWork while no stop is requested; marks the worker stopped in every case, and
    // raises a failure of Begin or DoWork again afterwards.
    void Run();
    // Requests a stop (under stopLock).
    void Stop();
    bool Stopping() const;
    bool Stopped() const;
    float Progress() const;
    void SetProgress(float value);
    // Ready for another run: clears the stop request and the finished mark. Only for a worker whose
    // thread is not running.
    virtual void Reload();
    // Waits for the worker thread, if one was started (at once when called from that thread).
    void Join();
    bool HasThread() const { return worker_.joinable(); }
    // The failure that ended the last run on the worker thread, if any (read after Stopped).
    std::exception_ptr Failure() const;

    // Raised on the worker's thread once it has finished, outside the lock.
    engine::Event<> OnStopped;

  protected:
    virtual void DoWork() = 0;
    virtual void Begin() = 0;
    virtual void SetStopped();
    // A lock-free look at the stop request for tight loops; decisions still go through Stopping().
    bool StopRequestedHint() const { return stopHint_.load(std::memory_order_relaxed); }
    // Requests the stop and waits for the thread: what a derived destructor calls first.
    void StopAndJoin();

  private:
    mutable std::mutex stopLock;
    mutable std::mutex progressLock;
    bool stopping = false;
    bool stopped = false;
    float progress = 0;

    std::atomic<bool> stopHint_{false};
    std::exception_ptr failure_;  // under stopLock
    std::thread worker_;
};

}  // namespace WordLevelCreator
