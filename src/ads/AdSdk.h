#pragma once
// The advertising SDK as the game sees it: initialise with the app id, then banners, interstitials
// and the one rewarded-video object. Every call is made on the main thread; the ads' events may come
// on the SDK's own thread (see AdEvent). LocalAdProvider is the implementation the game ships.
#include <memory>
#include <string>

#include "ads/BannerView.h"
#include "ads/InterstitialAd.h"
#include "ads/RewardBasedVideoAd.h"

class AdSdk {
  public:
    virtual ~AdSdk() = default;

    virtual void Initialize(const std::string& appId) = 0;
    // On iOS, pause the game while a full-screen ad shows (other systems ignore it).
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;

    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) = 0;
    // The SDK's single rewarded-video object; it lives as long as the SDK.
    virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
};
