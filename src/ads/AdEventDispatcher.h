#pragma once
// The local ad provider's own thread: it runs the provider's jobs (load answers, ad events) when they
// fall due. Its clock is not the wall clock: the main thread moves it forward by the frame time it has
// seen (Advance), so a load delay is game time and a run can be replayed; the jobs themselves run on
// the dispatcher's thread, as a real SDK's callbacks would. Jobs due at the same moment run in the
// order they were posted.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class AdEventDispatcher {
  public:
    using Job = std::function<void()>;

    AdEventDispatcher();
    ~AdEventDispatcher();  // Stop()
    AdEventDispatcher(const AdEventDispatcher&) = delete;
    AdEventDispatcher& operator=(const AdEventDispatcher&) = delete;

    // Any thread: runs job on the dispatcher's thread once the clock has moved `delay` seconds on.
    void Post(Job job, double delay = 0);
    // Moves the clock forward (negative or non-finite steps are ignored) and wakes the thread.
    void Advance(double seconds);
    double Now() const;
    // Blocks until no job that is due is waiting or running (jobs in the future may remain).
    // Returns at once when stopped. Never call it from a job.
    void WaitIdle();
    // Jobs not yet run (due or not).
    size_t PendingCount() const;
    // Drops every pending job and ends the thread; later posts are dropped. Idempotent.
    void Stop();

  private:
    struct Entry {
        double due = 0;
        uint64_t seq = 0;
        Job job;
    };
    void Run();
    bool HasDueLocked() const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Entry> entries_;
    double now_ = 0;
    uint64_t nextSeq_ = 1;
    bool running_ = false;
    bool stop_ = false;
    std::thread thread_;
};
