// The local ad provider end to end with the ads controller: loads answered on the provider's thread,
// house ads on screen, the reward handed over on the main thread, early closes, interstitial
// countdowns, failing loads, the banner's reserved height, and the hand-off under load (run these
// under ThreadSanitizer).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdEvent.h"
#include "ads/AdEventDispatcher.h"
#include "ads/AdEventQueue.h"
#include "ads/ButtonWatchAds.h"
#include "ads/HouseAdOverlay.h"
#include "ads/LocalAdProvider.h"
#include "ads/MobileAdsScript.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "ui/AdjustRectTransformForSafeArea.h"

using engine::GameObject;
using Mode = HouseAdOverlay::Mode;

namespace {

// Runs MobileAdsScript against a real LocalAdProvider with frames stepped by hand. An ad event
// takes two steps: the provider's own thread raises it, then the controller handles it on the main
// thread in a later Tick. Frame() joins the two by ticking the engine and then waiting for the
// provider, so results are the same on a fast or a slow machine. The tests go through Run() and
// Tap(), which are built on Frame(), and read the outcome from the overlay, the log and the
// counters below. The classes at the end test the queue, the event and the dispatcher alone.
class LocalAdsTest : public ::testing::Test {
  protected:
    // The controller is only built here; its Start runs in the first Frame(). The sdk has to be
    // set before that, because a controller that starts without one makes a provider of its own.
    void SetUp() override {
        // The banner is static and outlives a controller, so one left by an earlier test would
        // still be there when this one starts.
        MobileAdsScript::bannerView.reset();
        provider = LocalAdProvider::Create();
        provider->loadDelay = 0.2f;
        GameObject* o = GameObject::Create("Ads");
        ads = o->AddComponent<MobileAdsScript>();
        ads->sdk = provider;
        ads->showBanner = true;
        ads->resetReturnCheck = [this] { ++returnResets; };
    }
    // Runs before the members are destroyed, so the static banner goes while the engine is still
    // alive.
    void TearDown() override { MobileAdsScript::bannerView.reset(); }

    // One frame, then every ad event it caused has been raised (and waits for the next frame).
    void Frame() {
        engine.Tick(1.0f / 60.0f);
        provider->WaitIdle();
    }
    // Rounds to whole frames instead of truncating, so a float just under a whole number doesn't
    // lose one: 0.1 s is 6 frames, 4.8 s is 288.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) Frame();
    }
    // Press and release fall in separate frames, so the engine sees a pointer that is down for one
    // tick and up in the next. Positions are in canvas units with the origin in the middle of the
    // screen.
    void Tap(engine::Vector2 at) {
        engine.input().PointerDown(at);
        Frame();
        engine.input().PointerUp(at);
        Frame();
    }
    HouseAdOverlay* overlay() const { return provider->overlay(); }
    // The reward callback handed to the controller. It counts in the fixture, so a test can tell
    // no payment from a double one.
    std::function<void()> Pay() {
        return [this] { ++rewards; };
    }

    // Declared first and so destroyed last: the provider's pointer is released while the engine
    // still exists.
    engine::Engine engine;
    std::shared_ptr<LocalAdProvider> provider;
    // Owned by the scene through its GameObject, so it dangles once that object is destroyed.
    MobileAdsScript* ads = nullptr;
    int returnResets = 0;
    int rewards = 0;
};

TEST_F(LocalAdsTest, StartLoadsEveryKindAfterTheDelayAndTheEventsComeFromTheProvidersThread) {
    engine::LogCapture log;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Atomic because the listener below writes it on the provider's thread while the test reads it
    // on the main one.
    std::atomic<int> offMain{0};
    Frame();  // Start
    // Can be added only after the first frame, since Start creates rewardBasedVideo. The load is
    // still pending then, so the listener doesn't miss the event.
    ads->rewardBasedVideo->OnAdLoaded.AddListener([&] {
        if (std::this_thread::get_id() != mainThread) ++offMain;
    });
    EXPECT_EQ(provider->appId(), AdTestIdentifiers{}.appId);
    EXPECT_TRUE(provider->pauseOnBackground());
    for (auto kind : {LocalAdProvider::AdKind::Banner, LocalAdProvider::AdKind::Interstitial,
                      LocalAdProvider::AdKind::RewardedVideo})
        EXPECT_EQ(provider->loadCount(kind), 1);

    // Seven frames in all, about 0.12 s, are still short of the 0.2 s load delay. The next twelve
    // bring it to about 0.32 s, with frames to spare for handing the events over.
    Run(0.1f);
    EXPECT_FALSE(ads->CheckRewardBasedVideo());
    EXPECT_FALSE(overlay()->banner()->activeSelf());
    Run(0.2f);
    EXPECT_TRUE(ads->CheckRewardBasedVideo());
    EXPECT_EQ(offMain.load(), 1);
    EXPECT_TRUE(log.Contains("HandleAdLoaded event received"));
    EXPECT_TRUE(log.Contains("HandleInterstitialLoaded event received"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // The banner strip: a house ad at the bottom, above the game.
    ASSERT_TRUE(overlay()->banner()->activeSelf());
    EXPECT_FLOAT_EQ(overlay()->bannerHeight(), provider->bannerHeight);
    EXPECT_EQ(overlay()->bannerTitle()->text(), provider->houseAds[0].title);
    EXPECT_EQ(overlay()->gameObject()->GetSiblingIndex(), engine.scene().root()->childCount() - 1);
    engine::Rect strip = overlay()->banner()->rectTransform()->CanvasBounds();
    EXPECT_NEAR(strip.yMin(), -engine.scene().canvasSize().y / 2, 0.01f);
}

TEST_F(LocalAdsTest, VideoWatchedToTheEndPaysOnceInTheFrameAfterItsRewardedEventThenCloses) {
    int closes = 0;
    ads->rewardVideoClose.AddListener([&] { ++closes; });
    Run(0.3f);
    ASSERT_TRUE(ads->CheckRewardBasedVideo());
    ads->ShowRewardBasedVideo(Pay());
    ASSERT_EQ(overlay()->mode(), Mode::RewardedVideo);
    EXPECT_TRUE(overlay()->curtain()->activeSelf());
    EXPECT_EQ(overlay()->statusLabel()->text(), "Reward in 5 s");
    EXPECT_FALSE(ads->CheckRewardBasedVideo());  // used up until the next load

    // Of the 5 s video 0.2 s are left. The label rounds up, so it reads 1 and not 0 while the
    // reward is still to be earned.
    Run(4.8f);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(overlay()->videoFinished());
    EXPECT_EQ(overlay()->statusLabel()->text(), "Reward in 1 s");

    // Steps frame by frame to the one in which isUpdate rises, checking that nothing is paid on
    // the way. The limit of 60 frames makes a reward that doesn't come fail at the assertion below
    // instead of looping forever.
    int frames = 0;
    while (!ads->isUpdate && frames++ < 60) {
        Frame();
        ASSERT_EQ(rewards, 0);
    }
    ASSERT_TRUE(ads->isUpdate);  // the rewarded event was handled in this frame
    EXPECT_EQ(rewards, 0);
    // Payment takes two frames: handling the rewarded event only raises isUpdate, and the
    // following tick calls the callback.
    Frame();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(returnResets, 1);
    EXPECT_EQ(overlay()->statusLabel()->text(), "Reward earned!");

    // Nobody presses close: a video that has ended goes away by itself, and these two seconds also
    // cover the 0.2 s load of the next one.
    Run(2);
    EXPECT_EQ(overlay()->mode(), Mode::None);
    EXPECT_FALSE(overlay()->curtain()->activeSelf());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(ads->CheckRewardBasedVideo());  // the next one is ready
}

TEST_F(LocalAdsTest, VideoClosedEarlyPaysNothingAndInputGoesBackToTheGame) {
    int gameTaps = 0, closes = 0;
    // A 300 by 300 button in the middle of the screen, where Tap({0, 0}) lands. The same tap is
    // made under the ad and after it.
    GameObject* play = GameObject::Create("Play");
    play->rectTransform()->SetSizeDelta({300, 300});
    play->AddComponent<engine::Image>();
    play->AddComponent<engine::Button>()->onClick.AddListener([&] { ++gameTaps; });
    ads->rewardVideoClose.AddListener([&] { ++closes; });
    Run(0.3f);

    ads->ShowRewardBasedVideo(Pay());
    Tap({0, 0});
    EXPECT_EQ(gameTaps, 0);  // the ad takes the taps
    Run(2);
    ASSERT_TRUE(overlay()->canClose());
    Tap(overlay()->closeButton()->rectTransform()->CanvasPosition());
    EXPECT_EQ(overlay()->mode(), Mode::None);

    // Longer than the whole 5 s video, so a reward timer still running after the early close would
    // show up here.
    Run(8);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(ads->isUpdate);
    Tap({0, 0});
    EXPECT_EQ(gameTaps, 1);
    EXPECT_TRUE(ads->CheckRewardBasedVideo());
}

TEST_F(LocalAdsTest, TwoQuickPressesOnAWatchButtonShowOneVideo) {
    GameObject* o = GameObject::Create("WatchVideo");
    auto* button = o->AddComponent<engine::Button>();
    button->onClick.AddListener([this] { ads->ShowRewardBasedVideo(Pay()); });
    o->AddComponent<ButtonWatchAds>();
    Run(0.3f);
    ASSERT_TRUE(button->interactable);
    button->Click();
    Frame();
    button->Click();
    // Three times the load delay, yet the button stays off: no further video becomes available
    // while one is on screen.
    Run(0.6f);
    button->Click();
    EXPECT_EQ(provider->videosShown(), 1);
    EXPECT_FALSE(button->interactable);  // the video on screen used up the loaded one
}

TEST_F(LocalAdsTest, InterstitialClosesOnlyAfterItsCountdownAndTheNextOneIsReady) {
    engine::LogCapture log;
    Run(0.3f);
    ads->ShowInterstitial();
    ASSERT_EQ(overlay()->mode(), Mode::Interstitial);
    EXPECT_EQ(overlay()->countdownLabel()->text(), "3");
    EXPECT_EQ(overlay()->badgeLabel()->text(), "TEST AD");
    // With the countdown still at 3 the click has no effect, even though it calls the button
    // directly and not through a tap.
    overlay()->closeButton()->Click();
    EXPECT_EQ(overlay()->mode(), Mode::Interstitial);
    // 1.8 s of the 3 s are left, shown rounded up as 2. The next 2 s bring the total to 3.2 s,
    // past the end of the countdown.
    Run(1.2f);
    EXPECT_EQ(overlay()->countdownLabel()->text(), "2");
    Run(2);
    ASSERT_TRUE(overlay()->canClose());
    overlay()->closeButton()->Click();
    EXPECT_EQ(overlay()->mode(), Mode::None);
    Run(0.1f);
    EXPECT_TRUE(log.Contains("HandleInterstitialOpened event received"));
    EXPECT_TRUE(log.Contains("HandleInterstitialClosed event received"));
    EXPECT_EQ(returnResets, 1);

    ads->ShowInterstitial();  // requested when the first one showed, loaded since
    EXPECT_EQ(provider->interstitialsShown(), 2);
    EXPECT_FALSE(log.Contains("Interstitial is not ready yet"));
}

TEST_F(LocalAdsTest, FailingLoadsAreLoggedAndOnlyTheVideoIsRequestedAgain) {
    provider->failToLoad = true;
    engine::LogCapture log;
    Run(1);
    // Each round takes the 0.2 s delay plus the frame that handles the failure, so one second
    // holds at least four requests. It is a lower bound because the exact number depends on those
    // extra frames.
    EXPECT_GE(provider->loadCount(LocalAdProvider::AdKind::RewardedVideo), 4);
    EXPECT_EQ(provider->loadCount(LocalAdProvider::AdKind::Interstitial), 1);
    EXPECT_EQ(provider->loadCount(LocalAdProvider::AdKind::Banner), 1);
    EXPECT_TRUE(log.Contains("HandleFailedToReceiveAd event received with message: No fill"));
    EXPECT_TRUE(log.Contains("HandleInterstitialFailedToLoad event received with message: No fill"));
    EXPECT_FALSE(overlay()->banner()->activeSelf());
    ads->ShowInterstitial();
    EXPECT_TRUE(log.Contains("Interstitial is not ready yet"));
    EXPECT_EQ(overlay()->mode(), Mode::None);

    provider->failToLoad = false;  // back online: the next retry brings a video
    // Two load delays and some frames, so there is time for another request even if the one under
    // way still fails.
    Run(0.5f);
    EXPECT_TRUE(ads->CheckRewardBasedVideo());
}

// The screen ratio is 2340 / 1080, about 2.17, so the layout's height for screens taller than 2:1
// applies: 170, not 140. The safe area starts 60 pixels above the bottom edge, and canvasScale
// turns that into the canvas units the banner is placed in.
TEST_F(LocalAdsTest, BannerTakesTheHeightTheSafeAreaLayoutReservesInsideTheSafeArea) {
    engine::ScreenInfo screen;
    screen.width = 1080;
    screen.height = 2340;  // taller than 2:1
    screen.safeArea = {0, 60, 1080, 2200};
    engine.SetScreen(screen);
    GameObject* area = GameObject::Create("PlayArea");
    auto* layout = area->AddComponent<AdjustRectTransformForSafeArea>();
    layout->adjustForBannerAd = true;
    layout->bannerHeightMobile = 140;
    layout->bannerHeightLarge2 = 170;
    Run(0.3f);
    ASSERT_TRUE(overlay()->banner()->activeSelf());
    EXPECT_FLOAT_EQ(overlay()->bannerHeight(), 170);
    EXPECT_FLOAT_EQ(overlay()->banner()->rectTransform()->anchoredPosition().y, 60 * engine.canvasScale());

    layout->adjustForBannerAd = false;  // no layout keeps room for it: the provider's own height
    Run(0.1f);
    EXPECT_FLOAT_EQ(overlay()->bannerHeight(), provider->bannerHeight);

    ads->VisbileBanner(false);
    Frame();
    EXPECT_FALSE(overlay()->banner()->activeSelf());
}

TEST_F(LocalAdsTest, TheBannerAndTheCardsReadInThePlayersLanguageAndSwitchWhileShown) {
    int language = 3;  // German
    // Reads the local variable through a reference, so assigning to it is the language switch; the
    // labels change in the next frame.
    provider->currentLanguage = [&language] { return language; };
    Run(0.3f);
    ASSERT_TRUE(overlay()->banner()->activeSelf());
    const HouseAd& shown = overlay()->bannerAd();
    ASSERT_EQ(shown.id, provider->houseAds[0].id);
    const HouseAd german = shown.InLanguage(3);
    // Makes sure the ad really has German texts. Without it the comparisons below would also pass
    // for an ad that fell back to its own.
    EXPECT_NE(german.title, shown.title);
    EXPECT_EQ(overlay()->bannerTitle()->text(), german.title);
    EXPECT_EQ(overlay()->bannerSubtitle()->text(), german.subtitle);
    EXPECT_EQ(overlay()->bannerCallToAction()->text(), german.buttonText);
    EXPECT_EQ(overlay()->bannerTagLabel()->text(), "Werbung");
    // The tag is sized to its text, so the shorter "Pub" has to make it narrower than "Werbung".
    const float germanTag = overlay()->bannerTagLabel()->rectTransform()->rect().width;

    language = 4;  // switched in the settings: the banner follows in the next frame
    Frame();
    EXPECT_EQ(overlay()->bannerTitle()->text(), shown.InLanguage(4).title);
    EXPECT_EQ(overlay()->bannerTagLabel()->text(), "Pub");
    EXPECT_LT(overlay()->bannerTagLabel()->rectTransform()->rect().width, germanTag);

    ads->ShowInterstitial();
    ASSERT_EQ(overlay()->mode(), Mode::Interstitial);
    const HouseAd card = overlay()->fullScreenAd().InLanguage(4);
    EXPECT_EQ(overlay()->titleLabel()->text(), card.title);
    EXPECT_EQ(overlay()->subtitleLabel()->text(), card.subtitle);
    EXPECT_EQ(overlay()->callToActionLabel()->text(), card.buttonText);
    EXPECT_EQ(overlay()->badgeLabel()->text(), "PUB DE TEST");
    language = 1;
    Frame();
    EXPECT_EQ(overlay()->titleLabel()->text(), overlay()->fullScreenAd().InLanguage(1).title);
    EXPECT_EQ(overlay()->badgeLabel()->text(), "ANUNCIO DE PRUEBA");
    Run(3.1f);
    overlay()->closeButton()->Click();
    Run(0.1f);  // the closed event reaches the controller: the game goes on

    ads->ShowRewardBasedVideo(Pay());
    EXPECT_EQ(overlay()->statusLabel()->text(), "Recompensa en 5 s");
    // Just past the end of the 5 s video but before it closes by itself, so the finished text can
    // be read and then switched to another language.
    Run(5.1f);
    ASSERT_TRUE(overlay()->videoFinished());
    EXPECT_EQ(overlay()->statusLabel()->text(), "¡Recompensa conseguida!");
    language = 2;
    Frame();
    EXPECT_EQ(overlay()->statusLabel()->text(), "Recompensa garantida!");
}

TEST_F(LocalAdsTest, TappingAHouseAdReportsLeavingTheGameAndReachesTheScene) {
    std::vector<std::string> opened;
    provider->onHouseAdClicked = [&](const HouseAd& ad) { opened.push_back(ad.id); };
    Run(0.3f);
    // Started after the loads, so it holds only what the clicks cause.
    engine::LogCapture log;
    overlay()->bannerButton()->Click();
    Run(0.05f);
    EXPECT_TRUE(log.Contains("HandleAdOpened event received"));
    EXPECT_TRUE(log.Contains("HandleAdLeftApplication event received"));
    EXPECT_TRUE(log.Contains("HandleAdClosed event received"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], overlay()->bannerAd().id);

    ads->ShowInterstitial();
    // Kept before the click, because the click closes the card.
    std::string shown = overlay()->fullScreenAd().id;
    overlay()->callToAction()->Click();  // the call to action works at once, the close button later
    EXPECT_EQ(overlay()->mode(), Mode::None);
    Run(0.05f);
    EXPECT_TRUE(log.Contains("HandleInterstitialLeftApplication event received"));
    EXPECT_TRUE(log.Contains("HandleInterstitialClosed event received"));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], shown);
}

TEST_F(LocalAdsTest, ManyVideosInARowEachWatchedOnePaysOnceAndNoSkippedOneDoes) {
    // No load delay, a half-second video and a close button without a wait keep forty rounds
    // short.
    provider->loadDelay = 0;
    provider->rewardedVideoDuration = 0.5f;
    provider->rewardedCloseDelay = 0;
    int shown = 0, watched = 0;
    bool skipThisOne = false;
    auto skipIfAsked = [&] {
        // Closed as soon as its close button shows, before its end.
        if (skipThisOne && overlay() && overlay()->mode() == Mode::RewardedVideo && overlay()->canClose())
            overlay()->closeButton()->Click();
    };
    // No waiting for the provider here: its thread races the frames, for as many frames as the forty
    // videos take on this machine. The time-out only guards against a hang.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (shown < 40) {
        if (std::chrono::steady_clock::now() > giveUp) FAIL() << "only " << shown << " videos were shown";
        engine.Tick(1.0f / 60.0f);
        std::this_thread::yield();  // room for the provider's thread on a busy machine
        skipIfAsked();
        // The next video waits until the last one is off screen, its close has been handled and a
        // pending reward is paid. Otherwise a payment could not be matched to its own video.
        if (overlay() && overlay()->mode() == Mode::None && !ads->isUpdate && !ads->IsFullScreenAdShowing() &&
            ads->CheckRewardBasedVideo()) {
            // Odd numbers are watched and even ones skipped, so forty videos give 20 rewards.
            skipThisOne = ++shown % 2 == 0;  // every second video is closed early
            if (!skipThisOne) ++watched;
            ads->ShowRewardBasedVideo(Pay());
        }
    }
    // The fortieth video is a skipped one and has only just opened when the loop ends, so it still
    // has to be closed here. The two seconds also let a late or doubled reward arrive before the
    // count.
    for (int frame = 0; frame < 120; ++frame) {
        Frame();
        skipIfAsked();
    }
    EXPECT_EQ(shown, 40);
    EXPECT_EQ(provider->videosShown(), 40);
    EXPECT_EQ(rewards, watched);
}

TEST_F(LocalAdsTest, ControllerGoingAwayWithAnEventInFlightPaysNothingAndTheOverlayGoesWithItsProvider) {
    Run(0.3f);
    ads->ShowRewardBasedVideo(Pay());
    while (!overlay()->videoFinished()) Frame();  // the rewarded event waits in the controller's queue
    // Frame() ticks first and waits for the provider afterwards, so the rewarded event has been
    // raised but not handled. Destroying the controller at this point must drop it.
    GameObject::Destroy(ads->gameObject());
    Run(0.5f);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(MobileAdsScript::Instance(), nullptr);

    // The static banner is let go first, so that the pointer reset below is the last one holding
    // the provider.
    MobileAdsScript::bannerView.reset();
    provider.reset();  // the last owner: the thread stops, the overlay removes itself
    engine.Tick(1.0f / 60.0f);
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(engine.scene().FindObject("HouseAds", true), nullptr);
}

TEST(LocalAdsDefault, WithoutAnSdkTheControllerMakesTheLocalProvider) {
    engine::Engine engine;
    MobileAdsScript::bannerView.reset();
    auto* ads = GameObject::Create("Ads")->AddComponent<MobileAdsScript>();
    engine::LogCapture log;
    engine.Tick(1.0f / 60.0f);
    ASSERT_NE(std::dynamic_pointer_cast<LocalAdProvider>(ads->sdk), nullptr);
    ASSERT_NE(ads->rewardBasedVideo, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // The engine is a local here and there is no TearDown, so the static banner has to be released
    // before the engine is destroyed.
    MobileAdsScript::bannerView.reset();
}

// ---- The pieces of the hand-off.

TEST(AdEventHandOff, PostsFromManyThreadsEachRunOnceOnTheDrainingThread) {
    AdEventQueue queue;
    const std::thread::id drainer = std::this_thread::get_id();
    // Plain integers are enough: the posted jobs are what change them, and those run inside
    // Drain() on this thread.
    int ran = 0, elsewhere = 0;
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&] {
            for (int i = 0; i < 2000; ++i)
                queue.Post([&] {
                    ++ran;
                    if (std::this_thread::get_id() != drainer) ++elsewhere;
                });
        });
    while (ran < 8000) queue.Drain();
    for (auto& t : posters) t.join();
    // All posters have finished, so anything this drain still finds would push the count past 4 ×
    // 2000 = 8000.
    queue.Drain();
    EXPECT_EQ(ran, 8000);
    EXPECT_EQ(elsewhere, 0);

    // Closing drops the job already waiting and refuses the one posted after it, so the drain runs
    // none and the count stays at 8000.
    queue.Post([&] { ++ran; });
    queue.Close();
    queue.Post([&] { ++ran; });
    EXPECT_EQ(queue.Drain(), 0u);
    EXPECT_EQ(ran, 8000);
}

TEST(AdEventHandOff, ListenersMayComeAndGoWhileTheEventIsRaisedOnAnotherThread) {
    AdEvent<int> event;
    std::atomic<int> calls{0};
    std::atomic<bool> done{false};
    // Added before the thread starts, so it hears all 5000 calls. The short-lived listeners may
    // add to that, which is why the check is a minimum.
    int keeper = event.AddListener([&](int) { ++calls; });
    std::thread raiser([&] {
        for (int i = 0; i < 5000; ++i) event.Invoke(i);
        done = true;
    });
    while (!done) {
        int id = event.AddListener([&](int) { ++calls; });
        event.RemoveListener(id);
    }
    raiser.join();
    EXPECT_GE(calls.load(), 5000);
    event.RemoveListener(keeper);
    EXPECT_EQ(event.Count(), 0u);
}

// The dispatcher's clock moves only through Advance(), so the test decides when a job is due.
// WaitIdle() waits for the jobs already due and not for later ones, which is why it returns with
// "late" still pending.
TEST(AdEventHandOff, DispatcherRunsJobsOnItsThreadOnceItsClockReachesThemInDueOrder) {
    AdEventDispatcher dispatcher;
    std::mutex mutex;
    std::vector<std::string> order;
    std::atomic<int> onCaller{0};
    const std::thread::id caller = std::this_thread::get_id();
    auto job = [&](std::string name) {
        // The name is captured by value because the job runs after this factory call has returned.
        // The mutex guards the list, which the dispatcher's thread fills and the test reads.
        return [&, name] {
            std::lock_guard lock(mutex);
            order.push_back(name);
            if (std::this_thread::get_id() == caller) ++onCaller;
        };
    };
    dispatcher.Post(job("late"), 0.3);
    dispatcher.Post(job("soon-1"), 0.1);
    dispatcher.Post(job("soon-2"), 0.1);
    dispatcher.Post(job("now"));
    auto seen = [&] {
        std::lock_guard lock(mutex);
        return order;
    };
    dispatcher.WaitIdle();
    EXPECT_EQ(seen(), std::vector<std::string>{"now"});
    dispatcher.Advance(0.1);
    dispatcher.WaitIdle();
    EXPECT_EQ(seen(), (std::vector<std::string>{"now", "soon-1", "soon-2"}));
    dispatcher.Advance(-5);  // the clock never goes back
    // The clock goes from 0.1 to 0.35, past the 0.3 of "late". Had the negative step counted, it
    // would stand at -4.65 and the job would not run.
    dispatcher.Advance(0.25);
    dispatcher.WaitIdle();
    EXPECT_EQ(seen().size(), 4u);
    EXPECT_EQ(onCaller.load(), 0);

    dispatcher.Post(job("dropped"), 1);
    dispatcher.Stop();
    // Takes the clock past the due time of "dropped", so it is Stop() that keeps the job from
    // running. WaitIdle() must still return on a stopped dispatcher.
    dispatcher.Advance(2);
    dispatcher.WaitIdle();
    EXPECT_EQ(seen().size(), 4u);
    EXPECT_EQ(dispatcher.PendingCount(), 0u);
}

}  // namespace
