// The ads controller against a synchronous fake SDK: identifiers and requests, the reward hand-off
// frame by frame, skipped videos, interstitials, log lines, retries, and the watch-video button.
#include "ads/MobileAdsScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/ButtonWatchAds.h"
#include "ads/FakeAdSdk.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

using ads_test::FakeAdSdk;
using engine::GameObject;

namespace {

// Each test plays the ad provider by hand: it sets the fake SDK's flags, raises its events, and
// ticks the engine to let the controller react. The controller queues an event when it is raised
// and handles it in a later frame, so checks placed before and after Frame() tell arrival from
// effect. SetUp builds a controller that starts in the first frame, which leaves tests time to set
// identifiers, flags and listeners. The SDK, the engine, the static banner and the two counters
// are shared by the whole test. The button tests at the end add a button whose click asks for a
// rewarded video.
class MobileAdsTest : public ::testing::Test {
  protected:
    // A controller on the fake SDK; settings may be changed before the first frame starts it.
    MobileAdsScript* MakeAds(std::shared_ptr<FakeAdSdk> with = nullptr) {
        GameObject* o = GameObject::Create("Ads");
        MobileAdsScript* a = o->AddComponent<MobileAdsScript>();
        // Without an argument the controller shares the fixture's SDK; passing another one lets a
        // test watch a controller change providers.
        a->sdk = with ? with : sdk;
        // Stands in for the game's own return check, so a test can count how often the controller
        // calls it: once when a reward is paid, once when a full-screen ad's closed event is
        // handled.
        a->resetReturnCheck = [this] { ++returnResets; };
        return a;
    }
    void SetUp() override {
        // The banner is kept across controllers; each test starts without one.
        MobileAdsScript::bannerView.reset();
        // No frame runs here, so the controller has asked the SDK for nothing yet when the test
        // body begins.
        ads = MakeAds();
    }
    // One step of 1/60 s. Events raised since the last step are handled in it.
    void Frame() { engine.Tick(1.0f / 60.0f); }

    engine::Engine engine;
    std::shared_ptr<FakeAdSdk> sdk = std::make_shared<FakeAdSdk>();
    // A plain pointer that nothing clears. Tests that destroy the controller's object do not use
    // it afterwards.
    MobileAdsScript* ads = nullptr;
    int returnResets = 0;
    int rewards = 0;
};

TEST_F(MobileAdsTest, EmptyIdentifiersUseTheTestIdentifiersAndTheIosOnesAreNeverRead) {
    // The iOS fields get recognisable values while the Android ones stay as they are, so a mix-up
    // would show in what the SDK records below.
    ads->APP_IOS_ID = "ios-app";
    ads->Ads_Banner_IOS_ID = "ios-banner";
    ads->Ads_Interstitial_IOS_ID = "ios-interstitial";
    ads->Ads_Reward_IOS_ID = "ios-reward";
    Frame();
    const AdTestIdentifiers test;
    EXPECT_EQ(sdk->appId, test.appId);
    EXPECT_TRUE(sdk->pauseOnBackground);
    ASSERT_EQ(sdk->banners.size(), 1u);
    EXPECT_EQ(sdk->banners[0]->unitId, test.bannerId);
    EXPECT_EQ(sdk->banners[0]->size, AdSize::Banner);
    EXPECT_EQ(sdk->banners[0]->position, AdPosition::Bottom);
    ASSERT_EQ(sdk->interstitials.size(), 1u);
    EXPECT_EQ(sdk->interstitials[0]->unitId, test.interstitialId);
    ASSERT_EQ(sdk->video.loads.size(), 1u);
    EXPECT_EQ(sdk->video.loads[0].second, test.rewardedVideoId);
}

TEST_F(MobileAdsTest, SetIdentifiersAreUsedAsGiven) {
    ads->APP_ANDROID_ID = "app-1";
    ads->Ads_Banner_ANDROID_ID = "banner-1";
    ads->Ads_Interstitial_ANDROID_ID = "interstitial-1";
    ads->Ads_Reward_ANDROID_ID = "reward-1";
    Frame();
    EXPECT_EQ(sdk->appId, "app-1");
    EXPECT_EQ(sdk->banners.at(0)->unitId, "banner-1");
    EXPECT_EQ(sdk->interstitials.at(0)->unitId, "interstitial-1");
    EXPECT_EQ(sdk->video.loads.at(0).second, "reward-1");
}

TEST_F(MobileAdsTest, BannerAndInterstitialCarryTheGameRequestTheVideoAnEmptyOne) {
    Frame();
    ASSERT_EQ(sdk->banners.at(0)->loads.size(), 1u);
    ASSERT_EQ(sdk->interstitials.at(0)->loads.size(), 1u);
    // The braces copy both requests, so one set of checks holds the banner and the interstitial to
    // the same content.
    for (const AdRequest& r : {sdk->banners[0]->loads[0], sdk->interstitials[0]->loads[0]}) {
        EXPECT_EQ(r.testDevices, (std::vector<std::string>{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"}));
        EXPECT_EQ(r.keywords, std::vector<std::string>{"game"});
        EXPECT_EQ(r.gender, AdRequest::Gender::Male);
        EXPECT_EQ(r.birthday, (AdRequest::Date{1985, 1, 1}));
        EXPECT_EQ(r.tagForChildDirectedTreatment, false);
        EXPECT_EQ(r.extras, (std::vector<std::pair<std::string, std::string>>{{"color_bg", "9B30FF"}}));
    }
    EXPECT_TRUE(sdk->video.loads.at(0).first.IsEmpty());
}

TEST_F(MobileAdsTest, ShowBannerDecidesWhetherTheBannerShowsAfterStart) {
    for (bool show : {true, false}) {
        SCOPED_TRACE(show);
        MobileAdsScript::bannerView.reset();
        // A fresh SDK for each round keeps its banner list starting at zero, so index 0 is this
        // round's banner.
        auto other = std::make_shared<FakeAdSdk>();
        MobileAdsScript* a = MakeAds(other);
        a->showBanner = show;
        Frame();
        ASSERT_EQ(other->banners.size(), 1u);
        EXPECT_EQ(other->banners[0]->visible, show);
        // Flipping the start value covers both directions: a shown banner is hidden in the first
        // round, a hidden one is shown in the second.
        a->VisbileBanner(!show);
        EXPECT_EQ(other->banners[0]->visible, !show);
    }
}

TEST_F(MobileAdsTest, TheBannerOutlivesTheControllerButNotItsSdk) {
    Frame();
    ASSERT_EQ(sdk->banners.size(), 1u);
    // The banner is held in a static member, so it outlives the object; the instance pointer is
    // cleared by the end of the next frame.
    GameObject::Destroy(ads->gameObject());
    Frame();
    EXPECT_EQ(MobileAdsScript::instance, nullptr);

    // A new controller on the same SDK keeps the banner.
    MobileAdsScript* again = MakeAds();
    Frame();
    // The count staying at 1 proves that the new controller took over the existing banner instead
    // of requesting a second one.
    EXPECT_EQ(sdk->banners.size(), 1u);
    EXPECT_FALSE(sdk->banners[0]->destroyed);
    EXPECT_EQ(MobileAdsScript::Instance(), again);

    // Requesting a banner destroys the old one first.
    again->RequestBanner();
    ASSERT_EQ(sdk->banners.size(), 2u);
    EXPECT_TRUE(sdk->banners[0]->destroyed);
    EXPECT_EQ(MobileAdsScript::bannerView, sdk->banners[1]);
    // The static pointer and the controller's own must move to the new banner together, or one
    // would keep pointing at the destroyed one.
    EXPECT_EQ(again->tempBannerView, sdk->banners[1]);

    // A controller on another SDK makes its own and takes the old one down.
    GameObject::Destroy(again->gameObject());
    // No frame runs between destroying the old controller and creating this one, so the handover
    // has to work within a single tick.
    auto other = std::make_shared<FakeAdSdk>();
    MakeAds(other);
    Frame();
    EXPECT_TRUE(sdk->banners[1]->destroyed);
    EXPECT_EQ(other->banners.size(), 1u);
}

TEST_F(MobileAdsTest, WatchedVideoPaysExactlyOnceInTheFrameAfterTheRewardedEvent) {
    Frame();
    sdk->video.loaded = true;
    EXPECT_TRUE(ads->CheckRewardBasedVideo());
    ads->ShowRewardBasedVideo([this] { ++rewards; });
    EXPECT_EQ(sdk->video.shows, 1);
    // Taken after the show, so the check further down counts just the loads caused by the two
    // events.
    size_t loadsBefore = sdk->video.loads.size();

    sdk->video.OnAdCompleted.Invoke();
    sdk->video.OnAdRewarded.Invoke(AdReward{"coins", 1});
    EXPECT_EQ(ads->PendingEvents(), 2u);  // nothing is handled outside a frame
    EXPECT_FALSE(ads->isUpdate);

    Frame();  // the events are handled: the reward waits for the next frame
    EXPECT_TRUE(ads->isUpdate);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(sdk->video.loads.size(), loadsBefore + 1);  // the next video is on its way

    Frame();
    // The first frame turned the rewarded event into isUpdate, and this second one pays, even
    // though the video's closed event has not come yet.
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(returnResets, 1);
    EXPECT_FALSE(ads->isUpdate);
    // Dropping the action after paying is what keeps a further event from paying it again.
    EXPECT_FALSE(ads->rewardVideoAction);

    sdk->video.OnAdClosed.Invoke();
    // Five frames leave room for a late second payment, which the check for exactly one reward
    // would catch.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(returnResets, 2) << "and once more as the game resumes";
}

TEST_F(MobileAdsTest, SkippedVideoPaysNothingAndTheNextShowReplacesItsReward) {
    int closes = 0, stale = 0;
    ads->rewardVideoClose.AddListener([&] { ++closes; });
    Frame();
    sdk->video.loaded = true;
    // This action belongs to a video that is closed unrewarded. If it were kept, the next video's
    // reward could run it.
    ads->ShowRewardBasedVideo([&] { ++stale; });
    size_t loadsBefore = sdk->video.loads.size();
    sdk->video.OnAdClosed.Invoke();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(closes, 1);
    // Closing without a reward requests one new video, so skipping does not leave the player
    // without a next one.
    EXPECT_EQ(sdk->video.loads.size(), loadsBefore + 1);

    // Showing a video uses it up in the fake unless consumeOnShow is off, so the flag is set
    // again.
    sdk->video.loaded = true;
    ads->ShowRewardBasedVideo([this] { ++rewards; });
    // An empty reward still pays: what the player gets comes from the action given to the show
    // call, not from the event's type or amount.
    sdk->video.OnAdRewarded.Invoke(AdReward{});
    Frame();
    Frame();
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(rewards, 1);
}

TEST_F(MobileAdsTest, NoVideoReadyMeansNothingIsShownOrRemembered) {
    Frame();
    ads->ShowRewardBasedVideo([this] { ++rewards; });
    EXPECT_EQ(sdk->video.shows, 0);
    // A remembered action could be paid by some later video, so a refused show must leave none
    // behind.
    EXPECT_FALSE(ads->rewardVideoAction);
    EXPECT_FALSE(ads->CheckRewardBasedVideo());
}

TEST_F(MobileAdsTest, InterstitialNotLoadedLogsAndChangesNothing) {
    Frame();
    // Opened after the first frame so that lines logged at start are not captured.
    engine::LogCapture log;
    ads->ShowInterstitial();
    EXPECT_TRUE(log.Contains("Interstitial is not ready yet"));
    EXPECT_EQ(sdk->interstitials.size(), 1u);
    EXPECT_EQ(sdk->interstitials[0]->shows, 0);
    // The same object stays in place with its load still pending, so a later call can show it once
    // it is ready.
    EXPECT_EQ(ads->interstitial, sdk->interstitials[0]);
}

TEST_F(MobileAdsTest, ShownInterstitialIsReplacedByANewRequestAtOnce) {
    Frame();
    sdk->interstitials[0]->loaded = true;
    ads->ShowInterstitial();
    EXPECT_EQ(sdk->interstitials[0]->shows, 1);
    // No frame has passed since the show: the replacement is created and loaded inside
    // ShowInterstitial itself.
    ASSERT_EQ(sdk->interstitials.size(), 2u);
    EXPECT_EQ(ads->interstitial, sdk->interstitials[1]);
    EXPECT_EQ(sdk->interstitials[1]->loads.size(), 1u);

    // The shown one still reports to the controller.
    engine::LogCapture log;
    // Its subscriptions must survive the replacement, since this event is what resumes the game
    // after the ad.
    sdk->interstitials[0]->OnAdClosed.Invoke();
    Frame();
    EXPECT_TRUE(log.Contains("HandleInterstitialClosed event received"));
    EXPECT_EQ(returnResets, 1);
}

// A full-screen ad stops the game from its show until its closed event is handled; the other one is
// refused meanwhile.
TEST_F(MobileAdsTest, AFullScreenAdPausesTheGameUntilItsClosedEventIsHandled) {
    Frame();
    sdk->interstitials[0]->loaded = true;
    // Both ads are ready, so the refusal below can come only from the one already showing.
    sdk->video.loaded = true;
    ads->ShowInterstitial();
    EXPECT_TRUE(engine.paused());
    EXPECT_TRUE(ads->IsFullScreenAdShowing());
    int paid = 0, skipped = 0;
    // The refusal runs the skipped action before returning, which is why skipped is already 1 with
    // no frame in between.
    EXPECT_FALSE(ads->ShowRewardBasedVideo([&] { ++paid; }, [&] { ++skipped; }));
    EXPECT_EQ(sdk->video.shows, 0) << "one full-screen ad at a time";
    EXPECT_EQ(skipped, 1) << "a prize the video would have improved is paid as it stands";
    sdk->interstitials[0]->OnAdClosed.Invoke();
    EXPECT_TRUE(engine.paused()) << "until the main thread handles the event";
    Frame();
    EXPECT_FALSE(engine.paused());

    // The refused call did not use the video up, so it can be shown now without another load.
    ASSERT_TRUE(ads->ShowRewardBasedVideo([&] { ++paid; }, [&] { ++skipped; }));
    EXPECT_TRUE(engine.paused());
    sdk->video.OnAdCompleted.Invoke();
    sdk->video.OnAdRewarded.Invoke(AdReward{"coins", 1});
    Frame();
    sdk->video.OnAdClosed.Invoke();
    Frame();
    EXPECT_FALSE(engine.paused());
    Frame();
    EXPECT_EQ(paid, 1);
    // The 1 is still the one from the refused call; this video added nothing to it.
    EXPECT_EQ(skipped, 1) << "a watched video is no skipped one";
}

// A video closed before its reward runs its skipped action once, and never its reward.
TEST_F(MobileAdsTest, AVideoClosedEarlyRunsItsSkippedActionInstead) {
    Frame();
    sdk->video.loaded = true;
    int paid = 0, skipped = 0;
    ASSERT_TRUE(ads->ShowRewardBasedVideo([&] { ++paid; }, [&] { ++skipped; }));
    // Half a second with the video open: time alone does not count as skipping, the closed event
    // does.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(skipped, 0);
    sdk->video.OnAdClosed.Invoke();
    Frame();
    EXPECT_EQ(skipped, 1);
    EXPECT_FALSE(engine.paused());
    // The first close has settled this show, so neither a reward nor a second close may find an
    // action left to run.
    sdk->video.OnAdRewarded.Invoke(AdReward{"coins", 1});  // a stray late reward
    sdk->video.OnAdClosed.Invoke();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(skipped, 1);
}

TEST_F(MobileAdsTest, EveryEventIsLoggedVerbatimOnTheNextFrame) {
    Frame();
    auto& banner = *sdk->banners[0];
    auto& inter = *sdk->interstitials[0];
    struct Case {
        std::function<void()> raise;
        std::string line;
    };
    const std::vector<Case> cases = {
        {[&] { banner.OnAdLoaded.Invoke(); }, "HandleAdLoaded event received"},
        {[&] { banner.OnAdFailedToLoad.Invoke("No fill"); },
         "HandleFailedToReceiveAd event received with message: No fill"},
        {[&] { banner.OnAdOpening.Invoke(); }, "HandleAdOpened event received"},
        {[&] { banner.OnAdClosed.Invoke(); }, "HandleAdClosed event received"},
        {[&] { banner.OnAdLeavingApplication.Invoke(); }, "HandleAdLeftApplication event received"},
        {[&] { inter.OnAdLoaded.Invoke(); }, "HandleInterstitialLoaded event received"},
        {[&] { inter.OnAdFailedToLoad.Invoke("Timeout"); },
         "HandleInterstitialFailedToLoad event received with message: Timeout"},
        {[&] { inter.OnAdOpening.Invoke(); }, "HandleInterstitialOpened event received"},
        {[&] { inter.OnAdClosed.Invoke(); }, "HandleInterstitialClosed event received"},
        {[&] { inter.OnAdLeavingApplication.Invoke(); }, "HandleInterstitialLeftApplication event received"},
        {[&] { sdk->video.OnAdCompleted.Invoke(); }, "Reward Video Loader"},
        {[&] { ads->HandleRewardBasedVideoLeftApplication(); },
         "HandleRewardBasedVideoLeftApplication event received"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new capture for each case keeps earlier lines out, so the count of one below also
        // catches an event handled twice.
        engine::LogCapture log;
        c.raise();
        Frame();
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST_F(MobileAdsTest, CompletedVideoRaisesRewardVideoLoaded) {
    int raised = 0;
    ads->rewardVideoLoaded.AddListener([&] { ++raised; });
    Frame();
    sdk->video.OnAdCompleted.Invoke();
    EXPECT_EQ(raised, 0);
    Frame();
    EXPECT_EQ(raised, 1);
}

TEST_F(MobileAdsTest, FailedVideoIsRequestedAgainAtOnceOtherFailuresOnlyLog) {
    Frame();
    size_t videoLoads = sdk->video.loads.size();
    // All three failures are handled in the same frame, yet just the video gains a load; the
    // others keep the single load from the start.
    sdk->video.OnAdFailedToLoad.Invoke("No fill");
    sdk->interstitials[0]->OnAdFailedToLoad.Invoke("No fill");
    sdk->banners[0]->OnAdFailedToLoad.Invoke("No fill");
    Frame();
    EXPECT_EQ(sdk->video.loads.size(), videoLoads + 1);
    EXPECT_EQ(sdk->interstitials.size(), 1u);
    EXPECT_EQ(sdk->interstitials[0]->loads.size(), 1u);
    EXPECT_EQ(sdk->banners.size(), 1u);
    EXPECT_EQ(sdk->banners[0]->loads.size(), 1u);
}

TEST_F(MobileAdsTest, EventsArrivingAfterTheControllerWentAreDropped) {
    Frame();
    sdk->video.loaded = true;
    // Leaves a reward outstanding when the controller goes, so a rewarded event reaching it would
    // have something to pay.
    ads->ShowRewardBasedVideo([this] { ++rewards; });
    GameObject::Destroy(ads->gameObject());
    Frame();
    EXPECT_EQ(sdk->video.OnAdRewarded.Count(), 0u);  // unsubscribed from the SDK's video
    sdk->banners[0]->OnAdLoaded.Invoke();            // the banner stays subscribed: dropped
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(rewards, 0);
}

// ---- The watch-video button.

class ButtonWatchAdsTest : public MobileAdsTest {
  protected:
    void SetUp() override {
        // The base must run first: the click listener below uses the controller it creates.
        MobileAdsTest::SetUp();
        GameObject* o = GameObject::Create("WatchVideo");
        button = o->AddComponent<engine::Button>();
        button->onClick.AddListener([this] { ads->ShowRewardBasedVideo([this] { ++rewards; }); });
        // Added after the Button, which it has already found and switched off before any frame
        // runs.
        watch = o->AddComponent<ButtonWatchAds>();
    }
    engine::Button* button = nullptr;
    ButtonWatchAds* watch = nullptr;
};

TEST_F(ButtonWatchAdsTest, EnabledOnlyWhileAVideoIsReady) {
    EXPECT_EQ(watch->button, button);
    EXPECT_FALSE(button->interactable);  // from the moment it is created
    Frame();
    EXPECT_FALSE(button->interactable);
    sdk->video.loaded = true;
    // Readiness is checked again as frames pass, so the button follows the flag both ways without
    // any event from the SDK.
    Frame();
    EXPECT_TRUE(button->interactable);
    sdk->video.loaded = false;
    Frame();
    EXPECT_FALSE(button->interactable);
}

TEST_F(ButtonWatchAdsTest, TwoQuickPressesShowAtMostOneVideo) {
    sdk->video.consumeOnShow = false;  // only the button's pause stands between the presses
    sdk->video.loaded = true;
    Frame();
    ASSERT_TRUE(button->interactable);
    button->Click();
    EXPECT_EQ(sdk->video.shows, 1);
    EXPECT_FALSE(button->interactable);
    engine.Advance(0.3f);
    button->Click();
    EXPECT_EQ(sdk->video.shows, 1);
    // The game stands still under the video; once it closes, the button's pause runs out.
    engine.Advance(0.3f);
    // 0.6 s have passed since the press, but under the video they do not count towards the pause.
    EXPECT_FALSE(button->interactable);
    sdk->video.OnAdClosed.Invoke();
    Frame();
    // Counted from the resume, 0.4 s is too short and the further 0.2 s is enough, so the pause
    // ends between about 0.4 and 0.6 s of running time.
    engine.Advance(0.4f);
    EXPECT_FALSE(button->interactable);
    engine.Advance(0.2f);
    EXPECT_TRUE(button->interactable);
    button->Click();
    EXPECT_EQ(sdk->video.shows, 2);
}

TEST_F(ButtonWatchAdsTest, ReactivatedDuringThePauseItChecksAgainAtOnce) {
    sdk->video.consumeOnShow = false;
    sdk->video.loaded = true;
    Frame();
    button->Click();
    // Closing the video resumes the game, so the button's own pause is all that could still hold
    // it off.
    sdk->video.OnAdClosed.Invoke();
    Frame();
    button->gameObject()->SetActive(false);  // the pause ends with the object
    Frame();
    button->gameObject()->SetActive(true);
    Frame();
    // Only three frames, 0.05 s, have run since the press, far less than the pause, so it was cut
    // short and not waited out.
    EXPECT_TRUE(button->interactable);
}

TEST_F(ButtonWatchAdsTest, WithoutAControllerTheButtonStaysOff) {
    GameObject::Destroy(ads->gameObject());
    Frame();
    // The first frame removes the controller; the second makes the button check with no instance
    // to ask.
    Frame();
    EXPECT_FALSE(button->interactable);
}

}  // namespace
