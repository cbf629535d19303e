#pragma once
// A full-screen ad of the SDK: loaded ahead, shown once, closed by the player. A shown interstitial
// is used up (IsLoaded turns false); a new one is made for the next show. Events may arrive on the
// SDK's thread (see AdEvent).
#include <string>

#include "ads/AdEvent.h"
#include "ads/AdRequest.h"

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;

    AdEvent<> OnAdLoaded;
    AdEvent<std::string> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;
};
