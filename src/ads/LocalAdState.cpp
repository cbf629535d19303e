/*
 * Guards three flags and a load counter with one mutex, so that each test and the change that
 * follows it are one step for both threads.
 */
#include "ads/LocalAdState.h"

uint64_t LocalAdState::BeginLoad(bool whileLoaded) {
    std::lock_guard lock(mutex_);
    if (destroyed_ || loading_ || (loaded_ && !whileLoaded)) return 0;
    loading_ = true;
    loaded_ = false;
    // The first load gets 1, which leaves 0 free to mean refused.
    return ++generation_;
}

bool LocalAdState::FinishLoad(uint64_t generation, bool ok) {
    std::lock_guard lock(mutex_);
    // The loading_ test turns away a second answer to the same load.
    if (destroyed_ || generation != generation_ || !loading_) return false;
    loading_ = false;
    loaded_ = ok;
    return true;
}

bool LocalAdState::Consume() {
    std::lock_guard lock(mutex_);
    // One load pays for one show.
    if (destroyed_ || !loaded_) return false;
    loaded_ = false;
    return true;
}

bool LocalAdState::IsLoaded() const {
    std::lock_guard lock(mutex_);
    return loaded_ && !destroyed_;
}

bool LocalAdState::IsLoading() const {
    std::lock_guard lock(mutex_);
    return loading_ && !destroyed_;
}

void LocalAdState::MarkDestroyed() {
    std::lock_guard lock(mutex_);
    destroyed_ = true;
    loading_ = false;
    loaded_ = false;
    ++generation_;
}

bool LocalAdState::IsDestroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
}
