#pragma once
// A banner ad of the SDK: a strip kept at the top or bottom of the screen. It is visible once loaded
// unless hidden. Events may arrive on the SDK's thread (see AdEvent).
#include <string>

#include "ads/AdEvent.h"
#include "ads/AdRequest.h"

// Standard banner, or the large banner of twice its height.
enum class AdSize { Banner = 0, LargeBanner = 1 };
enum class AdPosition { Top = 0, Bottom = 1 };

class BannerView {
  public:
    virtual ~BannerView() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Takes the banner off the screen for good; no event is raised after it.
    virtual void Destroy() = 0;
    // Destroyed, or its SDK is gone.
    virtual bool IsDestroyed() const = 0;

    AdEvent<> OnAdLoaded;
    AdEvent<std::string> OnAdFailedToLoad;  // the SDK's message
    AdEvent<> OnAdOpening;                  // the player tapped it; its full view opens
    AdEvent<> OnAdClosed;                   // that view closed
    AdEvent<> OnAdLeavingApplication;       // the tap leads out of the game
};
