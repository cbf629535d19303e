/*
 * Runs posted jobs one at a time on a private thread, earliest due time first. Post and Advance
 * change the shared state under mutex_ and signal wake_; Run takes a due job, runs it unlocked and
 * signals idle_, which WaitIdle waits on. Stop ends both waits through stop_.
 */
#include "ads/AdEventDispatcher.h"

#include <algorithm>
#include <cmath>
#include <utility>

AdEventDispatcher::AdEventDispatcher() {
    thread_ = std::thread([this] { Run(); });
}

AdEventDispatcher::~AdEventDispatcher() {
    Stop();
}

void AdEventDispatcher::Post(Job job, double delay) {
    if (!job) return;
    // A job with no usable delay is due at once and needs no Advance. Otherwise, at clock 2.5 a
    // delay of 1.5 gives due 4.0, and the job runs once the clock reaches 4.0.
    if (!std::isfinite(delay) || delay < 0) delay = 0;
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        entries_.push_back({now_ + delay, nextSeq_++, std::move(job)});
    }
    wake_.notify_one();
}

void AdEventDispatcher::Advance(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return;
    {
        std::lock_guard lock(mutex_);
        now_ += seconds;
    }
    wake_.notify_one();
}

double AdEventDispatcher::Now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

size_t AdEventDispatcher::PendingCount() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

// The caller must hold mutex_; it is not recursive, so locking here again would deadlock.
bool AdEventDispatcher::HasDueLocked() const {
    return std::any_of(entries_.begin(), entries_.end(), [this](const Entry& e) { return e.due <= now_; });
}

void AdEventDispatcher::WaitIdle() {
    if (std::this_thread::get_id() == thread_.get_id()) return;  // a job waiting for itself
    std::unique_lock lock(mutex_);
    // A job leaves entries_ before it runs, so running_ is needed to cover that span.
    idle_.wait(lock, [this] { return stop_ || (!running_ && !HasDueLocked()); });
}

void AdEventDispatcher::Stop() {
    // Declared outside the locked block so that the jobs' destructors, which may run arbitrary
    // code, do not run under mutex_.
    std::vector<Entry> dropped;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        dropped.swap(entries_);
    }
    wake_.notify_all();
    idle_.notify_all();
    // A thread cannot join itself, so Stop called from a job only sets the flag, and Run leaves
    // after that job returns.
    if (thread_.joinable() && std::this_thread::get_id() != thread_.get_id()) thread_.join();
    // The dropped jobs (and whatever they hold) go here, on the stopping thread.
}

void AdEventDispatcher::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || HasDueLocked(); });
        if (stop_) break;
        // The earliest due job; posting order breaks ties.
        auto next = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        // Moved out and erased before unlocking, because a Post from another thread or from the
        // job itself may reallocate entries_ and invalidate next.
        Job job = std::move(next->job);
        entries_.erase(next);
        running_ = true;
        lock.unlock();
        job();
        job = nullptr;  // release what the job holds before going back under the lock
        lock.lock();
        running_ = false;
        idle_.notify_all();
    }
    running_ = false;
    idle_.notify_all();
}
