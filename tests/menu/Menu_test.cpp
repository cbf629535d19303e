// The home screen in a small real scene: its badges and the daily-puzzle introduction, the back key,
// the header's back button, the rate-us answer, the quest introduction and the return interstitial.
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "MenuWorld.h"
#include "engine/Input.h"
#include "menu/ReviewPopup.h"
#include "menu/TimeLeaveGame.h"

using namespace menutest;
using engine::GameObject;

namespace {

class MenuTest : public ::testing::Test {
  protected:
    void Start(const MenuWorld::Configure& configure = {}) { world.Build(configure); }
    // Leaves the menu and comes back to it, so that it shows afresh.
    void ShowMenuAgain() {
        world.ctx.screens->Show("levels");
        world.ctx.screens->Show("menu");
    }
    ReviewPopup* Tips() const { return world.Find<ReviewPopup>(); }
    std::vector<int> TipsPages() const {
        ReviewPopup* tips = Tips();
        return tips && tips->isShowing ? tips->VisiblePages() : std::vector<int>{};
    }

    engine::Engine engine;
    engine::LogCapture log;
    MenuWorld world{engine};
};

TEST_F(MenuTest, TheMenuIsHomeWithSettingsAndGoldInTheHeader) {
    Start();
    EXPECT_EQ(world.Current(), "menu");
    EXPECT_EQ(world.HeaderShown(), (std::vector<int>{1, 2}));
    // The play button's outline takes the theme colour, and it names the level it continues.
    EXPECT_EQ(world.menu->playLevelText->text(), "Level 1");
    // Header button 1 opens the settings; the windows hide the header while they show.
    world.gm->buttonsHeader[1]->GetComponent<engine::Button>()->Click();
    engine.Advance(0.4f);
    EXPECT_EQ(world.OpenPopups(), (std::vector<std::string>{"settings"}));
    EXPECT_TRUE(world.HeaderShown().empty());
    world.ctx.popups->Hide();
    engine.Advance(0.4f);
    EXPECT_EQ(world.HeaderShown(), (std::vector<int>{1, 2}));
}

// A screen change under an open window (a reward that leads home) brings the menu back without its
// header buttons: the window still shows, and gives them back as it closes.
TEST_F(MenuTest, TheMenuShownUnderAWindowLeavesTheHeaderToIt) {
    Start();
    world.ctx.popups->Show("settings");
    engine.Advance(0.4f);
    ShowMenuAgain();
    engine.Advance(0.4f);
    EXPECT_EQ(world.Current(), "menu");
    EXPECT_TRUE(world.HeaderShown().empty());
    world.ctx.popups->Hide();
    engine.Advance(0.4f);
    EXPECT_EQ(world.HeaderShown(), (std::vector<int>{1, 2}));
    // A window closing as the menu shows is no longer in the way.
    world.ctx.popups->Show("settings");
    engine.Advance(0.4f);
    world.ctx.popups->Hide();
    ShowMenuAgain();
    EXPECT_EQ(world.HeaderShown(), (std::vector<int>{1, 2}));
}

// Today is 5 March 2024: the calendar badge reads the record under "05-03-2024".
TEST_F(MenuTest, TheCalendarBadgeShowsWhileTodaysPuzzleIsNotDone) {
    Start();
    EXPECT_TRUE(world.menu->notifCalendarObj->activeSelf());
    engine.store->SetString("05-03-2024", CalendarItemData{true, 3}.ToJsonText());
    ShowMenuAgain();
    EXPECT_FALSE(world.menu->notifCalendarObj->activeSelf());
    // Another day's record is not today's.
    world.now = LocalTime(2024, 3, 6, 9, 0);
    ShowMenuAgain();
    EXPECT_TRUE(world.menu->notifCalendarObj->activeSelf());
}

TEST_F(MenuTest, TheQuestBadgeCountsClaimableQuestsAndHidesAtNone) {
    int claimable = 0;
    std::function<void()> changed;
    world.Build([](GameManager&) {},
                [&](SceneContext& ctx) {
                    auto* menu = static_cast<MenuScreenObj*>(ctx.screens->FindScreen("menu"));
                    menu->numberAchievementComplete = [&] { return claimable; };
                    menu->subscribeUpdateAchievement = [&](std::function<void()> listener) {
                        changed = listener;
                    };
                });
    ASSERT_TRUE(changed) << "the menu subscribes 0.02 s after it starts";
    EXPECT_FALSE(world.menu->notifAchievementObj->activeSelf());
    claimable = 3;
    changed();
    EXPECT_TRUE(world.menu->notifAchievementObj->activeSelf());
    EXPECT_EQ(world.menu->inforAchievement->text(), "3");
    claimable = 0;
    changed();
    EXPECT_FALSE(world.menu->notifAchievementObj->activeSelf());
}

TEST_F(MenuTest, TheDailyPuzzleIsIntroducedOnceFromLevel24) {
    Start();
    EXPECT_FALSE(world.menu->btnDailyPuzzle->activeSelf());
    // Back from level 23 (ID 22): nothing yet.
    world.gm->currentLevelData = world.gm->GetAllLevel()[22];
    ShowMenuAgain();
    engine.Advance(0.5f);
    EXPECT_TRUE(TipsPages().empty());
    EXPECT_FALSE(world.menu->btnDailyPuzzle->activeSelf());

    // Back from the level with ID 24: 0.02 s, then 0.18 s later the introduction.
    world.gm->currentLevelData = world.gm->GetAllLevel()[24];
    ShowMenuAgain();
    engine.Advance(0.1f);
    EXPECT_TRUE(TipsPages().empty());
    engine.Advance(0.15f);
    EXPECT_EQ(TipsPages(), (std::vector<int>{8, 9}));
    EXPECT_EQ(world.OpenPopups(), (std::vector<std::string>{"tips"}));
    EXPECT_TRUE(world.menu->btnDailyPuzzle->activeSelf());
    EXPECT_FALSE(world.gm->dataInGame.tipsDailyPuzzle);
    EXPECT_FALSE(world.Stored().tipsDailyPuzzle);

    // Closed, it never comes again; the button stays.
    Tips()->OnEventClosePopup(4);
    engine.Advance(0.4f);
    ShowMenuAgain();
    engine.Advance(0.5f);
    EXPECT_TRUE(TipsPages().empty());
    EXPECT_TRUE(world.menu->btnDailyPuzzle->activeSelf());
    EXPECT_EQ(world.HeaderShown(), (std::vector<int>{1, 2}));
}

TEST_F(MenuTest, BackKeyClosesTheFreeGoldWindowThroughItsCloseActionAndRestoresTheHeader) {
    Start();
    world.gm->OnEventOpenWindowFreeGold(false);
    engine.Advance(0.4f);
    ASSERT_EQ(world.OpenPopups(), (std::vector<std::string>{"freegold"}));
    EXPECT_TRUE(world.HeaderShown().empty());
    engine.input().BackKey();
    engine.Advance(0.4f);
    EXPECT_TRUE(world.OpenPopups().empty());
    EXPECT_EQ(world.HeaderShown(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(engine.quitRequested());
    EXPECT_FALSE(log.Contains("Quit Game"));
}

TEST_F(MenuTest, BackKeyClosesAnyOtherTopPopupAndQuitsWithNone) {
    Start();
    world.ctx.popups->Show("settings");
    world.ctx.popups->Show("language");
    engine.Advance(0.4f);
    engine.input().BackKey();
    engine.Advance(0.4f);
    EXPECT_EQ(world.OpenPopups(), (std::vector<std::string>{"settings"}));
    engine.input().BackKey();
    engine.Advance(0.4f);
    EXPECT_TRUE(world.OpenPopups().empty());
    EXPECT_FALSE(engine.quitRequested());

    engine.input().BackKey();
    engine.Tick(kFrame);
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_TRUE(log.Contains("Quit Game"));
}

TEST_F(MenuTest, HeaderBackGoesHomeOrBetweenCalendarAndMenuInDailyPlay) {
    Start();
    int tutorialEnds = 0;
    world.gm->endTutorial = [&] { ++tutorialEnds; };
    engine::Button* back = world.gm->buttonsHeader[0]->GetComponent<engine::Button>();
    back->onClick.AddListener([this] { world.menu->OnEventBack(); });

    // The other screens show the back button (stand-ins here: the header is set by hand).
    world.ctx.screens->Show("levels");
    world.gm->ShowButtonsHeader({0});
    world.gm->PlayClick = true;
    back->Click();
    EXPECT_EQ(world.Current(), "menu");
    EXPECT_FALSE(world.gm->PlayClick);
    EXPECT_EQ(tutorialEnds, 1);

    world.gm->gameMode = GameMode::DAILY;
    world.ctx.screens->Show("game");
    world.gm->ShowButtonsHeader({0, 2});
    back->Click();
    EXPECT_EQ(world.Current(), "calendar");
    world.gm->ShowButtonsHeader({0, 2});
    back->Click();
    EXPECT_EQ(world.Current(), "menu");
}

TEST_F(MenuTest, TheMenuButtonsOpenTheirScreensAndTheQuestList) {
    Start();
    world.menu->gameObject()->FindDescendant("Themes")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(world.Current(), "themes");
    world.ctx.screens->Show("menu");
    world.menu->gameObject()->FindDescendant("Calendar")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(world.Current(), "calendar");
    world.ctx.screens->Show("menu");
    world.menu->gameObject()->FindDescendant("Levels")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(world.Current(), "levels");
    world.ctx.screens->Show("menu");
    world.menu->gameObject()->FindDescendant("Quests")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(world.OpenPopups(), (std::vector<std::string>{"quests"}));
    EXPECT_EQ(world.Other("quests")->shows, 1);
}

TEST_F(MenuTest, RateUsAnswerSureOpensTheStoreAndIsNotOfferedAgain) {
    Start();
    world.ctx.popups->Show("rateus");
    engine.Advance(0.4f);
    EXPECT_TRUE(world.HeaderShown().empty());
    GameObject* window = world.ctx.popups->GetPopupById("rateus")->gameObject();
    window->FindDescendant("RateSure")->GetComponent<engine::Button>()->Click();
    engine.Advance(0.4f);
    EXPECT_TRUE(world.OpenPopups().empty());
    EXPECT_EQ(world.urls, (std::vector<std::string>{STORE_PAGE_LINK}));
    EXPECT_TRUE(world.gm->dataInGame.showRateUs);
    EXPECT_TRUE(world.Stored().showRateUs);
    EXPECT_EQ(world.HeaderShown(), (std::vector<int>{1, 2}));
}

TEST_F(MenuTest, RateUsAnswerCloseLeavesItToBeOfferedAgain) {
    Start();
    world.ctx.popups->Show("rateus");
    engine.Advance(0.4f);
    GameObject* window = world.ctx.popups->GetPopupById("rateus")->gameObject();
    window->FindDescendant("RateClose")->GetComponent<engine::Button>()->Click();
    engine.Advance(0.4f);
    EXPECT_TRUE(world.OpenPopups().empty());
    EXPECT_TRUE(world.urls.empty());
    EXPECT_FALSE(world.gm->dataInGame.showRateUs);
    EXPECT_FALSE(world.Stored().showRateUs);
    // A player who said yes once and is asked again (an old save) can still say no.
    world.gm->OnEventShowRateUs(true);
    world.gm->OnEventShowRateUs(false);
    EXPECT_FALSE(world.Stored().showRateUs);
}

TEST_F(MenuTest, QuestTipsShowOnceAfterTheirDelays) {
    Start();
    world.gm->ShowQuestTips();
    world.gm->ShowQuestTips();  // a second claim before the first showed
    engine.Advance(0.3f);
    EXPECT_TRUE(TipsPages().empty());
    engine.Advance(0.15f);
    EXPECT_EQ(TipsPages(), (std::vector<int>{12, 13}));
    EXPECT_EQ(world.OpenPopups(), (std::vector<std::string>{"tips"}));
    EXPECT_FALSE(world.Stored().tipsQuest);
    // The quest pages reveal no booster.
    Tips()->OnEventClosePopup(6);
    engine.Advance(0.4f);
    world.gm->ShowQuestTips();
    engine.Advance(1);
    EXPECT_TRUE(world.OpenPopups().empty());
}

// The away test: more than four seconds between two frames is a return to the game.
TEST_F(MenuTest, AReturnAfterTenSecondsShowsAnInterstitialAShortGapDoesNot) {
    Start();
    ASSERT_FALSE(world.sdk->interstitials.empty());
    auto interstitial = [&] { return world.sdk->interstitials.back(); };
    interstitial()->loaded = true;
    auto shows = [&] {
        int n = 0;
        for (auto& i : world.sdk->interstitials) n += i->shows;
        return n;
    };

    world.now += std::chrono::milliseconds(1500);
    engine.Tick(kFrame);
    world.now += std::chrono::seconds(2);
    engine.Tick(kFrame);
    EXPECT_EQ(shows(), 0);

    world.now += std::chrono::seconds(10);
    engine.Tick(kFrame);
    EXPECT_EQ(shows(), 1);

    // Longer away shows one too (62 s: the whole time counts, not its seconds), once the first closed.
    world.sdk->interstitials[world.sdk->interstitials.size() - 2]->OnAdClosed.Invoke();
    engine.Tick(kFrame);
    interstitial()->loaded = true;
    world.now += std::chrono::seconds(62);
    engine.Tick(kFrame);
    EXPECT_EQ(shows(), 2);
    engine.Tick(kFrame);
    EXPECT_EQ(shows(), 2);

    // Nothing loaded: the ads controller says so.
    world.sdk->interstitials[world.sdk->interstitials.size() - 2]->OnAdClosed.Invoke();
    engine.Tick(kFrame);
    world.now += std::chrono::seconds(30);
    engine.Tick(kFrame);
    EXPECT_TRUE(log.Contains("Interstitial is not ready yet"));
}

TEST_F(MenuTest, ComingBackFromAnAdIsNotAReturn) {
    Start();
    world.sdk->interstitials.back()->loaded = true;
    // A rewarded video that paid: the ads controller resets the check in the frame it pays.
    world.sdk->video.loaded = true;
    bool paid = false;
    world.ads->ShowRewardBasedVideo([&] { paid = true; });
    // The video played full screen while the game stood; its events wait for the next frame.
    world.now += std::chrono::seconds(30);
    world.sdk->video.OnAdRewarded.Invoke(AdReward{"coins", 1});
    world.sdk->video.OnAdClosed.Invoke();
    engine.Tick(kFrame);
    engine.Tick(kFrame);
    EXPECT_TRUE(paid);
    // An interstitial closed after the player looked at it for a while.
    world.sdk->interstitials.back()->OnAdClosed.Invoke();
    world.now += std::chrono::seconds(20);
    engine.Tick(kFrame);
    engine.Tick(kFrame);
    int shows = 0;
    for (auto& i : world.sdk->interstitials) shows += i->shows;
    EXPECT_EQ(shows, 0);
    EXPECT_TRUE(TimeLeaveGame::IsReturn(4.5));
    EXPECT_FALSE(TimeLeaveGame::IsReturn(4.0));
}

}  // namespace
