/*
 * Drives the banner, the interstitial and the rewarded video from one scene component. Start
 * connects the SDK, subscribes and makes the first requests. From then on an event travels from an
 * SDK listener through queue_ to a handler that Update runs while draining. A full-screen show
 * records its kind in fullScreen_ and pauses the engine, and the matching closed handler undoes
 * both. The reward passes through rewardVideoAction, isUpdate and videoRewarded_, which the show,
 * the rewarded and closed handlers and Update set and clear between them. Teardown closes the
 * queue, because listeners still hold a pointer to the component.
 */
#include "ads/MobileAdsScript.h"

#include <utility>

#include "ads/LocalAdProvider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {
// Returns a reference to one of its arguments, so both must outlive the result; the callers here
// pass members, never temporaries.
const std::string& OrTest(const std::string& setting, const std::string& test) {
    return setting.empty() ? test : setting;
}
}  // namespace

// With no current engine the scene check is skipped, and a live instance is returned as it is. The
// search runs only when nothing usable is remembered, and its result is kept for the next call.
MobileAdsScript* MobileAdsScript::Instance() {
    engine::Engine* e = engine::Engine::Current();
    // Set means alive (the destructor clears it); drop one that is going or belongs to another scene.
    if (instance && (instance->IsDestroyed() || (e && instance->scene() != &e->scene()))) instance = nullptr;
    if (!instance && e) instance = e->scene().FindObjectOfType<MobileAdsScript>(true);
    return instance;
}

// Repeats the teardown of OnDestroy, which does no harm: Unsubscribe finds an empty list the
// second time. The members, sdk among them, are still alive while this body runs, so
// rewardBasedVideo can still be used.
MobileAdsScript::~MobileAdsScript() {
    queue_->Close();
    Unsubscribe();
    if (instance == this) instance = nullptr;
}

void MobileAdsScript::Awake() {
    instance = this;
}

void MobileAdsScript::OnDestroy() {
    // Events still on their way are dropped; the banner stays for the next controller. A game paused
    // under an ad goes on.
    ResumeAfter(fullScreen_);
    queue_->Close();
    Unsubscribe();
    if (instance == this) instance = nullptr;
}

// The indexes follow the order of the list built in Start, so a listener added or moved there must
// be changed here too. The size check skips the removal when nothing is subscribed, and clearing
// the list makes a second call do nothing.
void MobileAdsScript::Unsubscribe() {
    if (rewardBasedVideo) {
        RewardBasedVideoAd& video = *rewardBasedVideo;
        if (videoListeners_.size() == 5) {
            video.OnAdClosed.RemoveListener(videoListeners_[0]);
            video.OnAdRewarded.RemoveListener(videoListeners_[1]);
            video.OnAdFailedToLoad.RemoveListener(videoListeners_[2]);
            video.OnAdLoaded.RemoveListener(videoListeners_[3]);
            video.OnAdCompleted.RemoveListener(videoListeners_[4]);
        }
    }
    videoListeners_.clear();
}

bool MobileAdsScript::Ready(const char* what) const {
    if (sdk) return true;
    engine::Log::Error(std::string("[MobileAdsScript] ") + what + " before the ad SDK was set up");
    return false;
}

// The order matters: the requests need sdk, and RequestRewardBasedVideo returns without loading
// until rewardBasedVideo is set.
void MobileAdsScript::Start() {
    if (!sdk) sdk = LocalAdProvider::Create();

    const std::string& appId = OrTest(APP_ANDROID_ID, testIdentifiers.appId);
    sdk->SetiOSAppPauseOnBackground(true);
    sdk->Initialize(appId);

    // The listeners run on the SDK's thread: they only hand the event over.
    Unsubscribe();
    rewardBasedVideo = &sdk->RewardBasedVideo();
    // Each listener holds its own share of the queue, so posting stays possible even after the
    // component is gone. The component pointer is only used inside the posted function, which runs
    // when Update drains the queue.
    std::shared_ptr<AdEventQueue> q = queue_;
    videoListeners_ = {
        rewardBasedVideo->OnAdClosed.AddListener([q, this] { q->Post([this] { RewardVideoClosed(); }); }),
        rewardBasedVideo->OnAdRewarded.AddListener(
            [q, this](AdReward reward) { q->Post([this, reward] { RewardVideoRewarded(reward); }); }),
        rewardBasedVideo->OnAdFailedToLoad.AddListener([q, this](std::string message) {
            q->Post([this, message] { RewardVideoFailedToLoad(message); });
        }),
        rewardBasedVideo->OnAdLoaded.AddListener([q, this] { q->Post([this] { RewardVideoLoaded(); }); }),
        rewardBasedVideo->OnAdCompleted.AddListener(
            [q, this] { q->Post([this] { RewardVideoComplete(); }); }),
    };

    // An expired bannerSdk_ locks to null, which never equals the sdk set above, so a banner whose
    // SDK is gone is replaced as well.
    bool bannerExists = bannerView && !bannerView->IsDestroyed() && bannerSdk_.lock() == sdk;
    if (!bannerExists) {
        if (bannerView && !bannerView->IsDestroyed()) bannerView->Destroy();  // another SDK's
        bannerView.reset();
        RequestBanner();
    }
    // Remembered so that Update only acts when the wanted state changes.
    bannerShown_ = BannerWanted();
    if (bannerView) {
        if (bannerShown_) {
            bannerView->Show();
        } else {
            // Needed even for a new banner, since a LocalBannerView starts out visible.
            bannerView->Hide();
        }
    }

    RequestRewardBasedVideo();
    RequestInterstitial();
}

void MobileAdsScript::Update() {
    // A reward earned in an earlier frame: hand it over now.
    if (isUpdate) {
        // The action is taken out and both fields are cleared before it runs, because it may
        // itself start another rewarded video; clearing afterwards would wipe the action of that
        // new video. Example: a rewarded event drained in frame 10 sets isUpdate, and the action
        // runs at the start of Update in frame 11.
        std::function<void()> action = std::move(rewardVideoAction);
        rewardVideoAction = nullptr;
        isUpdate = false;
        if (action) action();
        if (resetReturnCheck) resetReturnCheck();
    }
    // The SDK's events since the last frame.
    queue_->Drain();
    // The scene may keep the banner off for a while (the tutorial).
    if (showBanner && bannerView) {
        const bool wanted = BannerWanted();
        if (wanted != bannerShown_) {
            bannerShown_ = wanted;
            VisbileBanner(wanted);
        }
    }
}

// ---- Requests.

void MobileAdsScript::RequestBanner() {
    if (!Ready("RequestBanner")) return;
    const std::string& unitId = OrTest(Ads_Banner_ANDROID_ID, testIdentifiers.bannerId);
    // bannerView is static and may still hold an earlier banner, which has to go before the new
    // one takes its place.
    if (bannerView) bannerView->Destroy();
    bannerPosition = AdPosition::Bottom;
    std::shared_ptr<BannerView> banner = sdk->CreateBannerView(unitId, AdSize::Banner, bannerPosition);
    if (!banner) {
        engine::Log::Error("[MobileAdsScript] The ad SDK made no banner");
        bannerView.reset();
        return;
    }
    std::shared_ptr<AdEventQueue> q = queue_;
    // The listeners are added before LoadAd, since the answer may come on another thread as soon
    // as the load is asked for.
    banner->OnAdLoaded.AddListener([q, this] { q->Post([this] { HandleAdLoaded(); }); });
    banner->OnAdFailedToLoad.AddListener(
        [q, this](std::string message) { q->Post([this, message] { HandleAdFailedToLoad(message); }); });
    banner->OnAdOpening.AddListener([q, this] { q->Post([this] { HandleAdOpened(); }); });
    banner->OnAdClosed.AddListener([q, this] { q->Post([this] { HandleAdClosed(); }); });
    banner->OnAdLeavingApplication.AddListener([q, this] { q->Post([this] { HandleAdLeftApplication(); }); });
    banner->LoadAd(CreateAdRequest());
    bannerView = banner;
    tempBannerView = banner;
    // Lets the Start of a later controller tell whether this banner belongs to its own SDK.
    bannerSdk_ = sdk;
}

// Makes a new ad object for each request. When the SDK makes none, the previous interstitial stays
// in place.
void MobileAdsScript::RequestInterstitial() {
    if (!Ready("RequestInterstitial")) return;
    const std::string& unitId = OrTest(Ads_Interstitial_ANDROID_ID, testIdentifiers.interstitialId);
    std::shared_ptr<InterstitialAd> ad = sdk->CreateInterstitialAd(unitId);
    if (!ad) {
        engine::Log::Error("[MobileAdsScript] The ad SDK made no interstitial");
        return;
    }
    std::shared_ptr<AdEventQueue> q = queue_;
    ad->OnAdLoaded.AddListener([q, this] { q->Post([this] { HandleInterstitialLoaded(); }); });
    ad->OnAdFailedToLoad.AddListener([q, this](std::string message) {
        q->Post([this, message] { HandleInterstitialFailedToLoad(message); });
    });
    ad->OnAdOpening.AddListener([q, this] { q->Post([this] { HandleInterstitialOpened(); }); });
    ad->OnAdClosed.AddListener([q, this] { q->Post([this] { HandleInterstitialClosed(); }); });
    ad->OnAdLeavingApplication.AddListener(
        [q, this] { q->Post([this] { HandleInterstitialLeftApplication(); }); });
    ad->LoadAd(CreateAdRequest());
    // Replaces the previous ad, which may be on screen just then. Its closed event still arrives,
    // because its listeners refer to the queue and this component and not to the member.
    interstitial = std::move(ad);
}

// May be called more often than needed, as a load is ignored while one is pending or a video is
// ready. After a watched video both the rewarded and the closed handler call it.
void MobileAdsScript::RequestRewardBasedVideo() {
    if (!Ready("RequestRewardBasedVideo") || !rewardBasedVideo) return;
    const std::string& unitId = OrTest(Ads_Reward_ANDROID_ID, testIdentifiers.rewardedVideoId);
    rewardBasedVideo->LoadAd(AdRequest{}, unitId);
}

// Used for the banner and the interstitial; the rewarded video is loaded with a default AdRequest.
AdRequest MobileAdsScript::CreateAdRequest() const {
    AdRequest request;
    request.testDevices = {AdRequest::TestDeviceSimulator, "0123456789ABCDEF0123456789ABCDEF"};
    request.keywords = {"game"};
    request.gender = AdRequest::Gender::Male;
    request.birthday = AdRequest::Date{1985, 1, 1};
    request.tagForChildDirectedTreatment = false;
    request.extras = {{"color_bg", "9B30FF"}};
    return request;
}

// ---- Showing.

void MobileAdsScript::PauseFor(FullScreen kind) {
    fullScreen_ = kind;
    engine::Scene* s = scene();
    if (engine::Engine* e = s ? s->engine() : engine::Engine::Current()) e->SetPaused(true);
}

// Acts only when the kind matches the ad on record: a closed interstitial does not resume a game
// paused under a rewarded video. OnDestroy passes fullScreen_ itself, which matches unless it is
// None.
void MobileAdsScript::ResumeAfter(FullScreen kind) {
    if (fullScreen_ == FullScreen::None || fullScreen_ != kind) return;
    fullScreen_ = FullScreen::None;
    engine::Scene* s = scene();
    engine::Engine* e = s ? s->engine() : nullptr;
    if (e) e->SetPaused(false);
    // Time under a video is no time away (a closed interstitial resets the check itself).
    if (kind == FullScreen::RewardedVideo && resetReturnCheck) resetReturnCheck();
}

void MobileAdsScript::ShowRewardBasedVideo(std::function<void()> action) {
    ShowRewardBasedVideo(std::move(action), nullptr);
}

// On refusal skipped runs before this returns, action is dropped, and the callbacks of a video
// already on screen stay untouched.
bool MobileAdsScript::ShowRewardBasedVideo(std::function<void()> action, std::function<void()> skipped) {
    if (!rewardBasedVideo || !rewardBasedVideo->IsLoaded() || IsFullScreenAdShowing()) {
        if (skipped) skipped();
        return false;
    }
    // The callbacks and flags are set before Show, so they are in place for whatever events the
    // show raises.
    rewardVideoAction = std::move(action);
    rewardVideoSkipped_ = std::move(skipped);
    videoRewarded_ = false;
    PauseFor(FullScreen::RewardedVideo);
    rewardBasedVideo->Show();
    return true;
}

// Tells only whether a video is loaded. While a full-screen ad is showing this can be true and
// ShowRewardBasedVideo still refuses.
bool MobileAdsScript::CheckRewardBasedVideo() const {
    return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

void MobileAdsScript::ShowInterstitial() {
    if (IsFullScreenAdShowing()) {
        engine::Log::Info("Interstitial not shown: another full-screen ad is showing");
        return;
    }
    if (interstitial && interstitial->IsLoaded()) {
        PauseFor(FullScreen::Interstitial);
        interstitial->Show();
        // The shown ad is used up, so the next one is requested at once and not when this one
        // closes.
        RequestInterstitial();
    } else {
        engine::Log::Info("Interstitial is not ready yet");
    }
}

// Leaves bannerShown_ alone: with showBanner set, a call from outside lasts until the result of
// BannerWanted next changes.
void MobileAdsScript::VisbileBanner(bool visible) {
    if (!bannerView) return;
    if (visible) {
        bannerView->Show();
    } else {
        bannerView->Hide();
    }
}

// ---- Banner events.

void MobileAdsScript::HandleAdLoaded() {
    engine::Log::Info("HandleAdLoaded event received");
}

void MobileAdsScript::HandleAdFailedToLoad(const std::string& message) {
    engine::Log::Info("HandleFailedToReceiveAd event received with message: " + message);
}

void MobileAdsScript::HandleAdOpened() {
    engine::Log::Info("HandleAdOpened event received");
}

void MobileAdsScript::HandleAdClosed() {
    engine::Log::Info("HandleAdClosed event received");
}

void MobileAdsScript::HandleAdLeftApplication() {
    engine::Log::Info("HandleAdLeftApplication event received");
}

// ---- Interstitial events.

void MobileAdsScript::HandleInterstitialLoaded() {
    engine::Log::Info("HandleInterstitialLoaded event received");
}

void MobileAdsScript::HandleInterstitialFailedToLoad(const std::string& message) {
    engine::Log::Info("HandleInterstitialFailedToLoad event received with message: " + message);
}

void MobileAdsScript::HandleInterstitialOpened() {
    engine::Log::Info("HandleInterstitialOpened event received");
}

void MobileAdsScript::HandleInterstitialClosed() {
    if (resetReturnCheck) resetReturnCheck();
    engine::Log::Info("HandleInterstitialClosed event received");
    ResumeAfter(FullScreen::Interstitial);
}

void MobileAdsScript::HandleInterstitialLeftApplication() {
    engine::Log::Info("HandleInterstitialLeftApplication event received");
}

// ---- Rewarded-video events.

void MobileAdsScript::RewardVideoClosed() {
    // Closed before its reward: the prize it would have improved is paid as it stands.
    std::function<void()> skipped = std::move(rewardVideoSkipped_);
    rewardVideoSkipped_ = nullptr;
    // If the rewarded event came in frame 8 and the closed one in frame 12, isUpdate is already
    // false again and videoRewarded_ alone keeps skipped from running. If the closed event is
    // handled first, action is cleared here, and a later rewarded event finds nothing to run.
    if (!videoRewarded_ && !isUpdate) {
        rewardVideoAction = nullptr;
        if (skipped) skipped();
    }
    videoRewarded_ = false;
    // Raised while fullScreen_ is still set, so a listener that asks for another full-screen ad
    // here is refused; the same holds for skipped above.
    rewardVideoClose.Invoke();
    RequestRewardBasedVideo();
    ResumeAfter(FullScreen::RewardedVideo);
}

// The content of the reward is not read; what the player gets is decided by rewardVideoAction,
// which Update runs in the next frame.
void MobileAdsScript::RewardVideoRewarded(const AdReward& reward) {
    isUpdate = true;
    videoRewarded_ = true;
    RequestRewardBasedVideo();
}

void MobileAdsScript::RewardVideoFailedToLoad(const std::string& message) {
    engine::Log::Info("RewardVideoFailedToLoad event received with message: " + message);
    // Runs from the drained queue, so the new load starts on the main thread and not inside the
    // SDK's failure callback.
    RequestRewardBasedVideo();
}

// Nothing to record, since IsLoaded is asked at the time of a show.
void MobileAdsScript::RewardVideoLoaded() {}

// Handles the end of playback, not a load, despite the names of the event and the log text. It
// pays nothing: the reward depends on the separate rewarded event.
void MobileAdsScript::RewardVideoComplete() {
    engine::Log::Info("Reward Video Loader");
    rewardVideoLoaded.Invoke();
}

void MobileAdsScript::HandleRewardBasedVideoLeftApplication() {
    engine::Log::Info("HandleRewardBasedVideoLeftApplication event received");
}
