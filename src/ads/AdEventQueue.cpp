#include "ads/AdEventQueue.h"

#include <utility>

void AdEventQueue::Post(Task task) {
    if (!task) return;
    std::lock_guard lock(mutex_);
    if (closed_) return;
    tasks_.push_back(std::move(task));
}

size_t AdEventQueue::Drain() {
    std::vector<Task> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
    }
    size_t ran = 0;
    for (Task& task : batch) {
        // A task may close the queue (its owner went away): the rest of the batch is dropped too.
        if (closed()) break;
        task();
        ++ran;
    }
    return ran;
}

void AdEventQueue::Close() {
    std::vector<Task> dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(tasks_);
    }
    // The dropped tasks are destroyed here, outside the lock.
}

bool AdEventQueue::closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

size_t AdEventQueue::pending() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}
