/*
 * Serves house ads from a local list, judging ad loads and turning what happens on screen into ad
 * events. A load is judged at once, but its answer goes through the dispatcher after a delay. A
 * show records the ad as showing, queues its opening event and hands the next house ad to the
 * overlay; the reports that come back as RewardedVideoFinished, FullScreenClosed or OverlayGone
 * become further events. The recorded showing ad decides whether another full-screen ad may start,
 * so each end of a show has to pass through FullScreenClosed.
 */
#include "ads/LocalAdProvider.h"

#include <utility>

#include "ads/HouseAdOverlay.h"
#include "ads/LocalBannerView.h"
#include "ads/LocalInterstitialAd.h"
#include "ads/LocalRewardBasedVideoAd.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "localization/LanguageController.h"

namespace {
constexpr size_t kLoadsKept = 64;
}

std::shared_ptr<LocalAdProvider> LocalAdProvider::Create() {
    std::shared_ptr<LocalAdProvider> provider(new LocalAdProvider());
    // Made here and not in the constructor, because the video is given a shared pointer to the
    // provider, which exists only once the line above has run.
    provider->video_ = std::make_shared<LocalRewardBasedVideoAd>(provider);
    return provider;
}

LocalAdProvider::~LocalAdProvider() {
    // No event is raised after this; the jobs still pending are dropped with what they hold.
    dispatcher_.Stop();
    // The overlay removes itself on its next frame.
    if (overlay_) overlay_->Detach();
    overlay_ = nullptr;
}

template <class Ad, class Member, class... Args>
void LocalAdProvider::Raise(const std::shared_ptr<Ad>& ad, Member member, Args... args) {
    // The job holds the ad and copies of the arguments, so both outlive the caller. Destruction is
    // checked when the job runs, so an ad destroyed after the event was queued still stays silent.
    dispatcher_.Post([ad, member, args...] {
        if (ad->state().IsDestroyed()) return;
        ((*ad).*member).Invoke(args...);
    });
}

void LocalAdProvider::Initialize(const std::string& appId) {
    if (appId.empty()) engine::Log::Error("[LocalAdProvider] Initialize without an app id");
    appId_ = appId;
    initialized_ = true;
    EnsureOverlay();
}

std::shared_ptr<BannerView> LocalAdProvider::CreateBannerView(const std::string& unitId, AdSize size,
                                                              AdPosition position) {
    auto banner = std::make_shared<LocalBannerView>(weak_from_this(), unitId, size, position);
    // Only the newest banner is remembered, and weakly: once its other owners let go of it,
    // DrawnBanner returns null.
    banner_ = banner;
    EnsureOverlay();
    return banner;
}

std::shared_ptr<InterstitialAd> LocalAdProvider::CreateInterstitialAd(const std::string& unitId) {
    EnsureOverlay();
    return std::make_shared<LocalInterstitialAd>(weak_from_this(), unitId);
}

RewardBasedVideoAd& LocalAdProvider::RewardBasedVideo() {
    return *video_;
}

int LocalAdProvider::loadCount(AdKind kind) const {
    return loadCounts_[static_cast<size_t>(kind)];
}

LocalAdProvider::FullScreen LocalAdProvider::fullScreen() const {
    if (showingInterstitial_) return FullScreen::Interstitial;
    if (showingVideo_) return FullScreen::RewardedVideo;
    return FullScreen::None;
}

bool LocalAdProvider::CanShowFullScreen() const {
    return fullScreen() == FullScreen::None;
}

HouseAdOverlay* LocalAdProvider::EnsureOverlay() {
    engine::Engine* e = engine::Engine::Current();
    if (!e) return nullptr;
    if (overlay_ && overlay_->scene() == &e->scene() && !overlay_->IsDestroyed()) return overlay_;
    // Letting the old overlay go also closes a full-screen ad recorded as showing, before the new
    // overlay is made.
    if (overlay_) OverlayGone(overlay_);  // another engine's scene, or on its way out
    if (e->scene().tearingDown()) return nullptr;
    engine::GameObject* object = engine::GameObject::Create("HouseAds");
    overlay_ = object->AddComponent<HouseAdOverlay>();
    overlay_->Attach(weak_from_this());
    return overlay_;
}

void LocalAdProvider::OverlayGone(HouseAdOverlay* overlay) {
    // A late report from an overlay already replaced must not disturb the current one.
    if (overlay != overlay_) return;
    overlay_->Attach({});
    overlay_ = nullptr;
    // An ad on screen went with it: report it closed, so that nobody waits for it.
    if (!CanShowFullScreen()) FullScreenClosed(false, HouseAd{});
}

void LocalAdProvider::AnswerLoad(AdKind kind, const std::string& unitId, const AdRequest& request,
                                 LoadAnswer answer) {
    EnsureOverlay();  // its frames move the clock the answer waits for
    loads_.push_back({kind, unitId, request});
    // Drops the oldest record only; the count per kind keeps growing. After 65 loads the list
    // holds 64, while the counts add up to 65.
    if (loads_.size() > kLoadsKept) loads_.erase(loads_.begin());
    ++loadCounts_[static_cast<size_t>(kind)];

    // The outcome is fixed now, not when the answer runs: changing failToLoad during the delay
    // does not affect a load already asked for. The first check that fails supplies the message.
    bool ok = true;
    std::string message;
    if (!initialized_) {
        ok = false;
        message = "The ad SDK is not initialized";
        engine::Log::Error("[LocalAdProvider] Ad load before Initialize");
    } else if (unitId.empty()) {
        ok = false;
        message = "Missing ad unit id";
        engine::Log::Error("[LocalAdProvider] Ad load without an ad unit id");
    } else if (failToLoad) {
        ok = false;
        message = failMessage;
    } else if (houseAds.empty()) {
        ok = false;
        message = "No house ads to serve";
    }
    dispatcher_.Post([answer = std::move(answer), ok, message] { answer(ok, message); }, loadDelay);
}

HouseAd LocalAdProvider::NextHouseAd() {
    if (houseAds.empty()) return {};
    // The next one in turn whose feature can be had now (the next in turn when none can).
    for (size_t tried = 0; tried < houseAds.size(); ++tried) {
        // With 4 ads and nextHouseAd_ at 5, the search starts at index 1. If that one is
        // unavailable and index 2 is available, tried is 1, index 2 is served and nextHouseAd_
        // becomes 7, so the next search starts at index 3.
        const HouseAd& ad = houseAds[(nextHouseAd_ + tried) % houseAds.size()];
        if (!houseAdAvailable || houseAdAvailable(ad)) {
            nextHouseAd_ += tried + 1;
            return ad;
        }
    }
    const HouseAd& ad = houseAds[nextHouseAd_ % houseAds.size()];
    ++nextHouseAd_;
    return ad;
}

int LocalAdProvider::Language() const {
    if (currentLanguage) return currentLanguage();
    return LanguageController::Exists() ? LanguageController::instance->CurrentLanguage() : 0;
}

const AdTexts& LocalAdProvider::Texts() const {
    // Static because a reference to it is returned and must stay valid after the call.
    static const AdTexts english;
    if (texts.empty()) return english;
    const int language = Language();
    if (language < 0 || language >= static_cast<int>(texts.size())) return texts.front();
    return texts[static_cast<size_t>(language)];
}

void LocalAdProvider::ShowInterstitial(std::shared_ptr<LocalInterstitialAd> ad) {
    // Recorded before the overlay is sought, so that FullScreenClosed finds the ad and reports it
    // closed when there is no scene to draw in.
    showingInterstitial_ = ad;
    ++interstitialsShown_;
    Raise(ad, &InterstitialAd::OnAdOpening);
    HouseAdOverlay* overlay = EnsureOverlay();
    if (!overlay) {
        engine::Log::Error("[LocalAdProvider] No scene to show the interstitial in");
        FullScreenClosed(false, HouseAd{});
        return;
    }
    overlay->ShowInterstitial(NextHouseAd(), IsTestUnit(ad->unitId()), interstitialCloseDelay);
}

void LocalAdProvider::ShowRewardedVideo(std::shared_ptr<LocalRewardBasedVideoAd> ad) {
    showingVideo_ = ad;
    // Reset for each show, since RewardedVideoFinished pays only while this is false.
    videoFinished_ = false;
    ++videosShown_;
    Raise(ad, &RewardBasedVideoAd::OnAdOpening);
    HouseAdOverlay* overlay = EnsureOverlay();
    if (!overlay) {
        engine::Log::Error("[LocalAdProvider] No scene to show the rewarded video in");
        FullScreenClosed(false, HouseAd{});
        return;
    }
    overlay->ShowRewardedVideo(NextHouseAd(), IsTestUnit(ad->unitId()), rewardedVideoDuration,
                               rewardedCloseDelay);
}

std::shared_ptr<LocalBannerView> LocalAdProvider::DrawnBanner() const {
    std::shared_ptr<LocalBannerView> banner = banner_.lock();
    if (banner && !banner->IsDestroyed() && banner->visible() && banner->IsLoaded()) return banner;
    return nullptr;
}

void LocalAdProvider::BannerClicked(const HouseAd& ad) {
    if (std::shared_ptr<LocalBannerView> banner = DrawnBanner()) {
        Raise(banner, &BannerView::OnAdOpening);
        Raise(banner, &BannerView::OnAdLeavingApplication);
        Raise(banner, &BannerView::OnAdClosed);
    }
    // Called directly, not through the dispatcher, and even when no banner is drawn any more.
    if (onHouseAdClicked) onHouseAdClicked(ad);
}

void LocalAdProvider::RewardedVideoFinished() {
    // Repeated reports, or one arriving after the video was closed, pay nothing.
    if (!showingVideo_ || videoFinished_) return;
    videoFinished_ = true;
    Raise(showingVideo_, &RewardBasedVideoAd::OnAdCompleted);
    Raise(showingVideo_, &RewardBasedVideoAd::OnAdRewarded, reward);
}

void LocalAdProvider::FullScreenClosed(bool viaCallToAction, const HouseAd& ad) {
    // Moving the pointer out empties the member, so fullScreen() is already None when the events
    // are queued and onHouseAdClicked runs. A second call finds neither ad and returns without
    // raising anything.
    if (std::shared_ptr<LocalInterstitialAd> shown = std::move(showingInterstitial_)) {
        showingInterstitial_.reset();
        if (viaCallToAction) Raise(shown, &InterstitialAd::OnAdLeavingApplication);
        Raise(shown, &InterstitialAd::OnAdClosed);
    } else if (std::shared_ptr<LocalRewardBasedVideoAd> video = std::move(showingVideo_)) {
        showingVideo_.reset();
        if (viaCallToAction) Raise(video, &RewardBasedVideoAd::OnAdLeavingApplication);
        Raise(video, &RewardBasedVideoAd::OnAdClosed);
    } else {
        return;
    }
    if (viaCallToAction && onHouseAdClicked) onHouseAdClicked(ad);
}
