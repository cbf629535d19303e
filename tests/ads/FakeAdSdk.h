/*
 * Implements the ad interfaces with plain public fields that a test reads and sets directly. The
 * SDK object creates banners and interstitials on request and keeps a shared pointer to each, so a
 * test can still inspect an ad after the game has dropped its own pointer. The rewarded video is a
 * single member, handed out by reference, so that reference is valid only as long as the SDK
 * object. No load request sets a loaded flag here.
 */
#pragma once
// A synchronous stand-in for the ad SDK: it records what the game asks for, and the test decides what
// is loaded and raises the events itself (on the test's thread, or another one).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdSdk.h"

namespace ads_test {

class FakeBanner : public BannerView {
  public:
    FakeBanner(std::string unit, AdSize s, AdPosition p) : unitId(std::move(unit)), size(s), position(p) {}
    void LoadAd(const AdRequest& request) override { loads.push_back(request); }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    void Destroy() override { destroyed = true; }
    bool IsDestroyed() const override { return destroyed; }

    std::string unitId;
    AdSize size;
    AdPosition position;
    std::vector<AdRequest> loads;
    // Starts true: a banner counts as shown from its creation, before any call to Show.
    bool visible = true;
    bool destroyed = false;
};

class FakeInterstitial : public InterstitialAd {
  public:
    explicit FakeInterstitial(std::string unit) : unitId(std::move(unit)) {}
    void LoadAd(const AdRequest& request) override { loads.push_back(request); }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
        // Counts each call, whether or not an ad was loaded, so a test can also detect a show that
        // came too early.
        ++shows;
        loaded = false;
    }
    // Only marks the ad. Later loads and shows are still recorded, which lets a test notice them.
    void Destroy() override { destroyed = true; }

    std::string unitId;
    std::vector<AdRequest> loads;
    bool loaded = false;
    bool destroyed = false;
    int shows = 0;
};

class FakeRewardedVideo : public RewardBasedVideoAd {
  public:
    void LoadAd(const AdRequest& request, const std::string& unitId) override {
        loads.emplace_back(request, unitId);
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
        ++shows;
        // With consumeOnShow off the video stays loaded, so a test can show it repeatedly without
        // setting the flag again.
        if (consumeOnShow) loaded = false;
    }

    std::vector<std::pair<AdRequest, std::string>> loads;
    bool loaded = false;
    bool consumeOnShow = true;
    int shows = 0;
};

class FakeAdSdk : public AdSdk {
  public:
    void Initialize(const std::string& id) override {
        appId = id;
        ++initializations;
    }
    void SetiOSAppPauseOnBackground(bool pause) override { pauseOnBackground = pause; }
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                 AdPosition position) override {
        banners.push_back(std::make_shared<FakeBanner>(unitId, size, position));
        return banners.back();
    }
    std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) override {
        interstitials.push_back(std::make_shared<FakeInterstitial>(unitId));
        return interstitials.back();
    }
    RewardBasedVideoAd& RewardBasedVideo() override { return video; }

    std::string appId;
    int initializations = 0;
    bool pauseOnBackground = false;
    std::vector<std::shared_ptr<FakeBanner>> banners;
    std::vector<std::shared_ptr<FakeInterstitial>> interstitials;
    FakeRewardedVideo video;
};

}  // namespace ads_test
