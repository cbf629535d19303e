#pragma once
// A multicast callback: listeners are called in the order they were added. Adding or removing during
// Invoke is safe (the call list is copied first).
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        int id = nextId_++;
        listeners_.emplace_back(id, std::move(listener));
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    Event& operator+=(Listener listener) { AddListener(std::move(listener)); return *this; }

    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& [id, fn] : copy)
            if (fn) fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }
    size_t Count() const { return listeners_.size(); }
    bool Empty() const { return listeners_.empty(); }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
