#pragma once
// The hand-off from the ad SDK's thread to the main thread: SDK listeners post tasks (any thread),
// the ads controller runs them once per frame on the main thread. Tasks posted while a drain runs
// wait for the next drain, so one frame never chases events it caused itself. Once closed (its owner
// is going) every pending and later task is dropped.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

class AdEventQueue {
  public:
    using Task = std::function<void()>;

    // Any thread. Dropped when the queue is closed.
    void Post(Task task);
    // Main thread: runs the tasks posted before the call, in order. Returns how many ran.
    size_t Drain();
    // Drops the pending tasks and refuses new ones.
    void Close();

    bool closed() const;
    size_t pending() const;

  private:
    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
    bool closed_ = false;
};
