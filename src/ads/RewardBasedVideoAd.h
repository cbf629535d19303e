#pragma once
// The SDK's one rewarded-video object: load a video for a unit, show it once loaded; the player may
// close it at any moment, and only a video watched to the end raises OnAdCompleted and OnAdRewarded.
// A shown video is used up until the next load. Events may arrive on the SDK's thread (see AdEvent).
#include <string>

#include "ads/AdEvent.h"
#include "ads/AdRequest.h"
#include "ads/AdReward.h"

class RewardBasedVideoAd {
  public:
    virtual ~RewardBasedVideoAd() = default;

    // A load while one is pending or a video is ready is ignored.
    virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    AdEvent<> OnAdLoaded;
    AdEvent<std::string> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;
    AdEvent<AdReward> OnAdRewarded;  // watched to the end: the reward is earned
    AdEvent<> OnAdCompleted;         // the video played to its end
};
