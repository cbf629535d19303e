#pragma once
// A multicast event of the ad SDK. The SDK raises it on its own thread while the game adds and removes
// listeners on the main thread, so the listener list is kept under a lock. Listeners run on the raising
// thread, outside the lock, in the order they were added; a listener added or removed while the event
// is being raised takes effect from the next raise.
//
// Listeners must not touch game state: they hand the event over to the main thread (AdEventQueue).
#include <cstddef>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

template <class... Args>
class AdEvent {
  public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        std::lock_guard lock(mutex_);
        int id = nextId_++;
        listeners_.emplace_back(id, std::move(listener));
        return id;
    }
    void RemoveListener(int id) {
        std::lock_guard lock(mutex_);
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() {
        std::lock_guard lock(mutex_);
        listeners_.clear();
    }
    void Invoke(Args... args) const {
        std::vector<std::pair<int, Listener>> copy;
        {
            std::lock_guard lock(mutex_);
            copy = listeners_;
        }
        for (auto& [id, listener] : copy)
            if (listener) listener(args...);
    }
    size_t Count() const {
        std::lock_guard lock(mutex_);
        return listeners_.size();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};
