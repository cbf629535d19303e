#pragma once
// The ad SDK the game ships: no network, no outside ads. It serves the game's own house ads (HouseAd)
// and draws them with engine objects under a top-level overlay object (HouseAdOverlay), so the front
// end draws them like the rest of the game:
//   banner         a strip at the bottom of the safe area, as high as the safe-area layout reserves
//                  for it (AdjustRectTransformForSafeArea), or bannerHeight when no layout does
//   interstitial   a card over a dimmed screen; its close button appears after a countdown
//   rewarded video a card with a countdown and a progress bar; watched to the end it pays (completed,
//                  then rewarded) and closes itself shortly after; closed early it pays nothing
// While a full-screen ad shows it takes every tap; once it closes, input goes to the game again.
//
// Threads. Every call is made on the main thread. Loads answer after loadDelay seconds, and every ad
// event is raised on the provider's own thread (AdEventDispatcher), as a real SDK's callbacks are;
// listeners must hand them over to the main thread. The provider's clock is the unscaled frame time
// the overlay sees, so delays are game time and nothing reads the wall clock.
//
//   auto provider = LocalAdProvider::Create();
//   provider->failToLoad = true;      // every load fails with failMessage (tests, offline checks)
//   ads->sdk = provider;              // MobileAdsScript
//
// Tests wait for the events due so far with WaitIdle() after a frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdEventDispatcher.h"
#include "ads/AdRequest.h"
#include "ads/AdReward.h"
#include "ads/AdSdk.h"
#include "ads/AdTexts.h"
#include "ads/AdTestIdentifiers.h"
#include "ads/HouseAd.h"

class HouseAdOverlay;
class LocalBannerView;
class LocalInterstitialAd;
class LocalRewardBasedVideoAd;

class LocalAdProvider final : public AdSdk, public std::enable_shared_from_this<LocalAdProvider> {
  public:
    enum class AdKind { Banner = 0, Interstitial = 1, RewardedVideo = 2 };
    struct LoadRecord {
        AdKind kind;
        std::string unitId;
        AdRequest request;
    };
    enum class FullScreen { None = 0, Interstitial = 1, RewardedVideo = 2 };

    static std::shared_ptr<LocalAdProvider> Create();
    ~LocalAdProvider() override;
    LocalAdProvider(const LocalAdProvider&) = delete;
    LocalAdProvider& operator=(const LocalAdProvider&) = delete;

    // ---- Settings (main thread; read when a load is asked for or an ad is shown).
    float loadDelay = 0.5f;   // seconds until a load answers
    bool failToLoad = false;  // every load fails with failMessage
    std::string failMessage = "No fill";
    float interstitialCloseDelay = 3;  // seconds before an interstitial may be closed
    float rewardedVideoDuration = 5;   // seconds to watch for the reward
    float rewardedCloseDelay = 1.5f;   // after the reward the video closes itself
    AdReward reward{"reward", 1};
    float bannerHeight = 150;         // canvas units, when no safe-area layout reserves a height
    float bannerRefreshSeconds = 30;  // the banner shows the next house ad this often
    std::vector<HouseAd> houseAds = HouseAd::Defaults();
    AdTestIdentifiers testIdentifiers;  // units with these ids show the test badge
    // Texts drawn around the ads, by interface language (AdTexts); a language beyond the list shows
    // the first entry, an empty list the English texts.
    std::vector<AdTexts> texts = AdTexts::Defaults();
    // The interface language the ads are drawn in. Unset: the language controller's current language
    // (0 when there is none). The overlay redraws what it shows when this changes.
    std::function<int()> currentLanguage;
    // Main thread, after a tap on a house ad's call to action (banner or interstitial): the scene may
    // open what the ad promotes (HouseAd::id).
    std::function<void(const HouseAd&)> onHouseAdClicked;
    // Main thread: whether an ad's feature can be had now (the gift wheel only when a spin is due).
    // Ads that cannot are passed over while another can be served. Unset: every ad can.
    std::function<bool(const HouseAd&)> houseAdAvailable;

    // ---- AdSdk.
    void Initialize(const std::string& appId) override;
    void SetiOSAppPauseOnBackground(bool pause) override { pauseOnBackground_ = pause; }
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                 AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) override;
    RewardBasedVideoAd& RewardBasedVideo() override;

    // ---- What happened (main thread).
    bool initialized() const { return initialized_; }
    const std::string& appId() const { return appId_; }
    bool pauseOnBackground() const { return pauseOnBackground_; }
    // The latest loads asked for (the last 64), oldest first.
    const std::vector<LoadRecord>& loads() const { return loads_; }
    int loadCount(AdKind kind) const;
    int interstitialsShown() const { return interstitialsShown_; }
    int videosShown() const { return videosShown_; }
    FullScreen fullScreen() const;
    // The overlay of the current scene (made on first use), or null without an engine.
    HouseAdOverlay* overlay() const { return overlay_; }
    HouseAdOverlay* EnsureOverlay();

    // Blocks until every event due by the provider's clock has been raised (tests; main thread).
    void WaitIdle() { dispatcher_.WaitIdle(); }
    double clock() const { return dispatcher_.Now(); }

    // ---- Used by the ads and the overlay (main thread).
    using LoadAnswer = std::function<void(bool ok, const std::string& message)>;
    // Records the load and runs answer on the provider's thread loadDelay seconds later.
    void AnswerLoad(AdKind kind, const std::string& unitId, const AdRequest& request, LoadAnswer answer);
    bool CanShowFullScreen() const;
    void ShowInterstitial(std::shared_ptr<LocalInterstitialAd> ad);
    void ShowRewardedVideo(std::shared_ptr<LocalRewardBasedVideoAd> ad);
    // The banner to draw this frame (the newest one, loaded, shown, not destroyed), or null.
    std::shared_ptr<LocalBannerView> DrawnBanner() const;
    // The house ad after the last one shown (empty when the list is), with its own texts: the overlay
    // draws it InLanguage(Language()).
    HouseAd NextHouseAd();
    int Language() const;
    // The texts of Language().
    const AdTexts& Texts() const;
    bool IsTestUnit(const std::string& unitId) const { return testIdentifiers.IsTestUnit(unitId); }
    void AdvanceClock(float seconds) { dispatcher_.Advance(seconds); }
    void BannerClicked(const HouseAd& ad);
    void RewardedVideoFinished();
    void FullScreenClosed(bool viaCallToAction, const HouseAd& ad);
    void OverlayGone(HouseAdOverlay* overlay);

  private:
    LocalAdProvider() = default;
    // Raises ad's event `member` on the provider's thread, unless the ad is destroyed by then.
    template <class Ad, class Member, class... Args>
    void Raise(const std::shared_ptr<Ad>& ad, Member member, Args... args);

    AdEventDispatcher dispatcher_;
    std::shared_ptr<LocalRewardBasedVideoAd> video_;
    std::weak_ptr<LocalBannerView> banner_;
    std::shared_ptr<LocalInterstitialAd> showingInterstitial_;
    std::shared_ptr<LocalRewardBasedVideoAd> showingVideo_;
    bool videoFinished_ = false;
    HouseAdOverlay* overlay_ = nullptr;
    std::vector<LoadRecord> loads_;
    std::vector<int> loadCounts_ = std::vector<int>(3, 0);
    std::string appId_;
    bool initialized_ = false;
    bool pauseOnBackground_ = false;
    int interstitialsShown_ = 0;
    int videosShown_ = 0;
    size_t nextHouseAd_ = 0;
};
