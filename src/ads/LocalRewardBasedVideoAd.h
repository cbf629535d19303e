#pragma once
// The rewarded video of the local ad provider: a house ad card with a countdown and a progress bar.
// Watched to the end it reports completed and rewarded; closed early it only reports closed.
#include <memory>
#include <string>

#include "ads/LocalAdState.h"
#include "ads/RewardBasedVideoAd.h"

class LocalAdProvider;

class LocalRewardBasedVideoAd final : public RewardBasedVideoAd,
                                      public std::enable_shared_from_this<LocalRewardBasedVideoAd> {
  public:
    explicit LocalRewardBasedVideoAd(std::weak_ptr<LocalAdProvider> provider);

    void LoadAd(const AdRequest& request, const std::string& unitId) override;
    bool IsLoaded() const override { return state_.IsLoaded(); }
    void Show() override;

    // The unit of the last load (main thread).
    const std::string& unitId() const { return unitId_; }
    LocalAdState& state() { return state_; }

  private:
    std::weak_ptr<LocalAdProvider> provider_;
    std::string unitId_;
    LocalAdState state_;
};
