#pragma once
// A multicast callback: listeners are called in the order they were added. Adding or removing during
// Invoke is safe: a listener added during an Invoke is first called by the next one, and one removed
// during an Invoke is not called by it any more (its owner may be going away). The event itself may be
// destroyed by one of its listeners.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // A copy gets listeners of its own: removing from one leaves the other as it was.
    Event(const Event& o) : nextId_(o.nextId_) {
        for (const auto& e : o.listeners_) listeners_.push_back(std::make_shared<Entry>(e->id, e->fn));
    }
    Event& operator=(const Event& o) {
        if (this != &o) {
            Event copy(o);
            *this = std::move(copy);
        }
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&& o) noexcept {
        if (this != &o) {
            for (auto& e : listeners_) e->live = false;
            listeners_ = std::move(o.listeners_);
            nextId_ = o.nextId_;
        }
        return *this;
    }
    ~Event() {
        for (auto& e : listeners_) e->live = false;
    }

    int AddListener(Listener listener) {
        int id = nextId_++;
        listeners_.push_back(std::make_shared<Entry>(id, std::move(listener)));
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const std::shared_ptr<Entry>& e) {
            if (e->id != id) return false;
            e->live = false;
            return true;
        });
    }
    void RemoveAllListeners() {
        for (auto& e : listeners_) e->live = false;
        listeners_.clear();
    }
    Event& operator+=(Listener listener) {
        AddListener(std::move(listener));
        return *this;
    }

    void Invoke(Args... args) const {
        if (listeners_.empty()) return;
        // The entries are shared: a listener stays callable while this call runs, whatever happens to
        // the event, and one removed meanwhile is skipped.
        std::vector<std::shared_ptr<Entry>> copy = listeners_;
        for (const auto& e : copy)
            if (e->live && e->fn) e->fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }
    size_t Count() const { return listeners_.size(); }
    bool Empty() const { return listeners_.empty(); }

  private:
    struct Entry {
        Entry(int i, Listener f) : id(i), fn(std::move(f)) {}
        int id;
        Listener fn;
        bool live = true;
    };
    std::vector<std::shared_ptr<Entry>> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
