#pragma once
// The ads controller: the one component that talks to the ad SDK. It initialises the SDK, keeps one ad
// of each kind loaded (a banner at the bottom, an interstitial, a rewarded video), shows them on
// request, and hands the reward of a rewarded video back to the game on the main thread.
//
//   MobileAdsScript::Instance()->ShowRewardBasedVideo([] { /* pay */ });  // runs only if watched to the end
//   MobileAdsScript::Instance()->ShowInterstitial();  // or logs "Interstitial is not ready yet"
//
// Set up by the scene before the object becomes active: `sdk` (a LocalAdProvider is made when left
// empty), the identifier settings (empty ones use the SDK's published test identifiers,
// `testIdentifiers`), `showBanner`, and the hook `resetReturnCheck`.
//
// Threads. The SDK raises its events on its own thread. The listeners subscribed here only post the
// event to a queue; once per frame (Update) the controller first hands over a reward earned in an
// earlier frame (isUpdate: run rewardVideoAction, reset the return check), then runs the handlers of
// the events that arrived since the last frame. So every handler, every log line and every callback
// below runs on the main thread, and a reward runs exactly once, in the frame after its rewarded
// event was handled. A video closed before its end raises no rewarded event: its action never runs
// and the next ShowRewardBasedVideo replaces it; its `skipped` action (if any) runs instead when the
// closed event is handled.
//
// Full-screen ads pause the game. From the moment an interstitial or a rewarded video is shown until
// its closed event is handled, the engine is paused (engine::Engine::SetPaused): delayed tasks,
// routines, tweens, particles and physics stand still and only the ads (this controller and the ad
// provider's drawing) run, in real time; then the game resumes where it stopped. The return check is
// reset on resuming: time spent under an ad is no time away from the game. One full-screen ad shows at
// a time: a show asked for while one is on screen is refused.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdEventQueue.h"
#include "ads/AdRequest.h"
#include "ads/AdReward.h"
#include "ads/AdSdk.h"
#include "ads/AdTestIdentifiers.h"
#include "engine/Event.h"
#include "base/MonoHandler.h"

class MobileAdsScript : public MonoHandler {
  public:
    // The banner; kept across re-creations of the component (one banner exists at a time).
    static inline std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<BannerView> tempBannerView;      // the same banner, last requested
    std::shared_ptr<InterstitialAd> interstitial;    // the current interstitial
    RewardBasedVideoAd* rewardBasedVideo = nullptr;  // the SDK's rewarded-video object (after Start)

    // Set when the component is created, cleared when it goes.
    static inline MobileAdsScript* instance = nullptr;

    AdPosition bannerPosition = AdPosition::Bottom;

    // Identifier settings. Only the Android ones are read; empty ones use the test identifiers.
    std::string APP_ANDROID_ID;
    std::string Ads_Banner_ANDROID_ID;
    std::string Ads_Interstitial_ANDROID_ID;
    std::string Ads_Reward_ANDROID_ID;
    std::string APP_IOS_ID;
    std::string Ads_Banner_IOS_ID;
    std::string Ads_Interstitial_IOS_ID;
    std::string Ads_Reward_IOS_ID;

    bool showGUI = false;     // not used
    bool showBanner = false;  // whether the banner is shown after start
    // Set by the scene: whether the banner may show now (unset: always). With showBanner set, the
    // banner is hidden while this is false and shown again when it turns true (checked once a frame).
    std::function<bool()> bannerAllowed;
    // Whether the banner is meant to be on screen now (showBanner and bannerAllowed).
    bool BannerWanted() const { return showBanner && (!bannerAllowed || bannerAllowed()); }

    engine::Event<> rewardVideoLoaded;  // raised when a rewarded video played to its end
    engine::Event<> rewardVideoClose;   // raised when a rewarded video closed

    std::function<void()> rewardVideoAction;  // the reward of the current rewarded video
    bool isUpdate = false;                    // a reward was earned and waits to be run

    // ---- Set by the scene.
    std::shared_ptr<AdSdk> sdk;
    // The SDK's published test identifiers, used for every empty identifier setting.
    AdTestIdentifiers testIdentifiers;
    // Resets the menu's return check (TimeLeaveGame.Reset), so that coming back from an ad does not
    // count as coming back to the game: called when an interstitial closes and when a reward is
    // handed over. Main thread. Nothing happens while it is empty.
    std::function<void()> resetReturnCheck;

    // The live controller of the current scene (looked up when not set), or null.
    static MobileAdsScript* Instance();

    // Shows a rewarded video if one is loaded and remembers action as its reward; else does nothing.
    void ShowRewardBasedVideo(std::function<void()> action);
    // The same, for a video that improves a prize the player gets anyway (a doubled reward): skipped
    // runs instead of action when the video closes before its reward, and at once (returning false)
    // when no video can be shown. Returns whether the video is showing.
    bool ShowRewardBasedVideo(std::function<void()> action, std::function<void()> skipped);
    bool CheckRewardBasedVideo() const;
    // Shows the loaded interstitial (and requests the next one at once), or logs
    // "Interstitial is not ready yet".
    void ShowInterstitial();
    void VisbileBanner(bool visible);
    // Whether a full-screen ad (interstitial or rewarded video) covers the game, which is then paused.
    bool IsFullScreenAdShowing() const { return fullScreen_ != FullScreen::None; }

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    AdRequest CreateAdRequest() const;

    // Event handlers (main thread; the SDK's listeners hand the events over to them).
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    void RewardVideoClosed();
    void RewardVideoRewarded(const AdReward& reward);
    void RewardVideoFailedToLoad(const std::string& message);
    void RewardVideoLoaded();
    void RewardVideoComplete();
    void HandleRewardBasedVideoLeftApplication();  // not subscribed

    // Events handed over and not yet handled.
    size_t PendingEvents() const { return queue_->pending(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool RunsWhilePaused() const override { return true; }
    ~MobileAdsScript() override;
    std::string TypeName() const override { return "MobileAdsScript"; }

  private:
    enum class FullScreen { None, Interstitial, RewardedVideo };
    bool Ready(const char* what) const;
    // The game stops under a full-screen ad of `kind` and goes on when it closes.
    void PauseFor(FullScreen kind);
    void ResumeAfter(FullScreen kind);
    void Unsubscribe();

    std::shared_ptr<AdEventQueue> queue_ = std::make_shared<AdEventQueue>();
    // The SDK that made the static banner (a banner of another SDK does not count as existing).
    static inline std::weak_ptr<AdSdk> bannerSdk_;
    std::vector<int> videoListeners_;  // on rewardBasedVideo: closed, rewarded, failed, loaded, completed
    FullScreen fullScreen_ = FullScreen::None;
    bool bannerShown_ = false;                  // what the banner was last told (show or hide)
    std::function<void()> rewardVideoSkipped_;  // runs when the current video closes unrewarded
    bool videoRewarded_ = false;                // the current video's rewarded event was handled
};
