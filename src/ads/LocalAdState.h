#pragma once
// The load state of one local ad, shared by the main thread (load, show, is-loaded) and the provider's
// thread (the load answer). Each load gets a generation number so that the answer of a load that was
// overtaken (a destroy, or a newer load) is dropped.
#include <cstdint>
#include <mutex>

class LocalAdState {
  public:
    // Starts a load unless one is pending or the ad is destroyed; returns its generation (0: refused).
    // With whileLoaded false a ready ad refuses too (the rewarded video keeps a ready video).
    uint64_t BeginLoad(bool whileLoaded);
    // The answer of load `generation`: true when it still counts (the ad is then loaded when ok).
    bool FinishLoad(uint64_t generation, bool ok);
    // Uses up a loaded ad for a show; false when it was not loaded.
    bool Consume();
    bool IsLoaded() const;
    bool IsLoading() const;
    void MarkDestroyed();
    bool IsDestroyed() const;

  private:
    mutable std::mutex mutex_;
    uint64_t generation_ = 0;
    bool loading_ = false;
    bool loaded_ = false;
    bool destroyed_ = false;
};
