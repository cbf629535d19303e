// The menu area in the real game scene: the home screen and its header, the windows opened from the
// header and the game screen, the rate-us offer and its answer, and pictures of the real screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/FakeAdSdk.h"
#include "ads/MobileAdsScript.h"
#include "engine/Input.h"
#include "menu/ExtraWordPopup.h"
#include "menu/MenuScreenObj.h"
#include "menu/ReviewPopup.h"
#include "platform/HeadlessCanvas.h"
#include "platform/Renderer.h"
#include "platform/TtfTextMeasurer.h"
#include "support/GameSceneFixture.h"
#include "tutorial/TutorialManager.h"

namespace {

using scenetest::GameSceneFixture;

// Drives the real scene by taps, the back key and simulated time, then reads which screen, popups
// and header buttons are showing. Options gives the scene a fake ad SDK and a measurer for the
// bundled fonts, and the constructor closes the popups open at start, so a test begins on the bare
// menu. After an input, tests let time pass with Advance or Tick before they look at the result.
// PlayLevel starts a level directly instead of through the menu, and Draw saves a picture of the
// current state.
class MenuSceneTest : public ::testing::Test {
  protected:
    static GameSceneFixture::Options Options(const std::shared_ptr<ads_test::FakeAdSdk>& sdk) {
        GameSceneFixture::Options o;
        o.scene.adSdk = sdk;
        o.textMeasurer = platform::TtfTextMeasurer::Create(std::filesystem::path(WS_ASSETS_DIR) / "fonts");
        return o;
    }
    MenuSceneTest() : game(Options(sdk)) { game.ClosePopups(); }

    // Gives positions in buttonsHeader in ascending order, so {1, 2} means that the second and
    // third buttons are on and the others off.
    std::vector<int> HeaderShown() {
        std::vector<int> out;
        for (size_t i = 0; i < game.gm()->buttonsHeader.size(); ++i)
            if (game.gm()->buttonsHeader[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
    // Plays a normal level (its ID) with the booster introductions seen, up to its tips step.
    void PlayLevel(int id) {
        // A reference, because the flags have to change in the game's own data.
        DataInGame& d = game.gm()->dataInGame;
        d.tipsHint = d.tipsMagnifier = d.tipsMagicWand = d.tipsSpecialBonus = false;
        // IDs count from 0: PlayLevel(9) plays level 10.
        d.lastLevel = id;
        game.gm()->SetGameMode(GameMode::NORMAL);
        game.gm()->PlayGameSelectedLevel(id);
        // Enough time for the level's opening steps, among them the rate-us request that callers
        // look for in the popup queue right after this call.
        game.Advance(2.0f);
    }
    // Renders offscreen at 1080x1920 and writes a PNG under the test binary directory. The picture
    // is compared with nothing: the only check is that it could be saved, and a failure there
    // leaves Draw but not the calling test.
    void Draw(const std::string& name) {
        platform::HeadlessCanvas canvas(1080, 1920);
        platform::Renderer renderer(canvas.renderer(), WS_ASSETS_DIR, canvas.surface());
        game.Tick();
        renderer.Render(game.engine());
        canvas.Flush();
        const std::filesystem::path dir = std::filesystem::path(WS_TEST_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        std::string error;
        ASSERT_TRUE(canvas.SavePng((dir / (name + ".png")).string(), error)) << error;
    }

    // Has to stay declared before game: members are initialised in this order, and the constructor
    // passes sdk on to the game's options.
    std::shared_ptr<ads_test::FakeAdSdk> sdk = std::make_shared<ads_test::FakeAdSdk>();
    GameSceneFixture game;
};

TEST_F(MenuSceneTest, TheMenuIsTheHomeScreenWithSettingsAndGold) {
    EXPECT_EQ(game.CurrentScreen(), "menu");
    ASSERT_TRUE(MobileAdsScript::Instance());
    EXPECT_TRUE(MobileAdsScript::Instance()->resetReturnCheck) << "ads reset the return check";
    EXPECT_TRUE(dynamic_cast<MenuScreenObj*>(game.screens()->currentScreen));
    // The second argument makes the search cover hidden objects too, so a null result means that
    // there is no such object at all.
    EXPECT_EQ(game.Find("FirstHomeScreen", true), nullptr);
    EXPECT_EQ(HeaderShown(), (std::vector<int>{1, 2}));

    ASSERT_TRUE(game.Tap("button_settings"));
    game.Advance(0.4f);
    EXPECT_EQ(game.OpenPopups(), (std::vector<std::string>{"settings"}));
    // An open window hides the whole header. The back key then closes the window and the menu's
    // two buttons return.
    EXPECT_TRUE(HeaderShown().empty());
    game.engine().input().BackKey();
    game.Advance(0.4f);
    EXPECT_TRUE(game.OpenPopups().empty());
    EXPECT_EQ(HeaderShown(), (std::vector<int>{1, 2}));
}

// A first start opens the gift wheel over the menu, which shows after it: the header stays hidden
// for as long as the wheel shows, and comes back as it closes.
TEST(MenuSceneStart, TheGiftWheelAtStartUpKeepsTheHeaderHiddenUntilItCloses) {
    // Not a MenuSceneTest, whose constructor would close the wheel before the test could see it.
    GameSceneFixture game;
    ASSERT_EQ(game.OpenPopups(), (std::vector<std::string>{"gift"}));
    ASSERT_EQ(game.CurrentScreen(), "menu");
    auto shown = [&game] {
        std::vector<int> out;
        for (size_t i = 0; i < game.gm()->buttonsHeader.size(); ++i)
            if (game.gm()->buttonsHeader[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    };
    EXPECT_TRUE(shown().empty());
    // Looked at again after a while, since the menu arriving behind the wheel must not turn the
    // header on either.
    game.Advance(1.5f);
    EXPECT_TRUE(shown().empty());
    game.engine().input().BackKey();
    game.Advance(0.5f);
    EXPECT_TRUE(game.OpenPopups().empty());
    EXPECT_EQ(shown(), (std::vector<int>{1, 2}));
}

TEST_F(MenuSceneTest, TheBackKeyWithTheFreeGoldWindowClosesItAndWithNothingOpenQuits) {
    ASSERT_TRUE(game.Tap("button_free_gold"));
    game.Advance(0.4f);
    ASSERT_EQ(game.OpenPopups(), (std::vector<std::string>{"freegold"}));
    game.engine().input().BackKey();
    game.Advance(0.4f);
    EXPECT_TRUE(game.OpenPopups().empty());
    EXPECT_EQ(HeaderShown(), (std::vector<int>{1, 2}));
    // The first back press is used up by the window. Only the second, with nothing left to close,
    // asks to quit.
    EXPECT_FALSE(game.engine().quitRequested());
    game.engine().input().BackKey();
    game.Tick();
    EXPECT_TRUE(game.engine().quitRequested());
}

TEST_F(MenuSceneTest, ANegativeRateUsAnswerIsOfferedAgainTenLevelsLaterAPositiveOneNever) {
    using Ids = std::vector<std::string>;
    // Asked for at the start of the level, it waits for the level to end: here the player leaves it.
    auto offeredOnLeaving = [&] {
        EXPECT_TRUE(game.OpenPopups().empty()) << "nothing opens over the level in play";
        EXPECT_EQ(game.popups()->QueuedPopups(), Ids{"rateus"});
        game.engine().input().BackKey();
        game.Advance(0.5f);
        EXPECT_EQ(game.CurrentScreen(), "menu");
        // Returned and not asserted here, because a fatal assertion needs a function returning
        // void. The caller's ASSERT_TRUE then stops the test itself.
        return game.OpenPopups() == Ids{"rateus"};
    };
    PlayLevel(9);  // level 10
    ASSERT_TRUE(offeredOnLeaving());
    EXPECT_TRUE(HeaderShown().empty());
    ASSERT_TRUE(game.Tap("RateClose"));
    game.Advance(0.4f);
    EXPECT_TRUE(game.OpenPopups().empty());
    // Closing the window leaves showRateUs false, so the offer can come back at level 20.
    // Accepting sets it to true, which ends the offers.
    EXPECT_FALSE(game.gm()->dataInGame.showRateUs);
    EXPECT_EQ(HeaderShown(), (std::vector<int>{1, 2}));

    // Level 15, between two offers: nothing is opened and nothing is queued.
    PlayLevel(14);
    EXPECT_TRUE(game.OpenPopups().empty());
    EXPECT_TRUE(game.popups()->QueuedPopups().empty());
    PlayLevel(19);  // level 20
    ASSERT_TRUE(offeredOnLeaving());
    ASSERT_TRUE(game.Tap("RateSure"));
    game.Advance(0.4f);
    EXPECT_TRUE(game.gm()->dataInGame.showRateUs);
    // Level 30, ten after the last offer, is where a negative answer would have brought the next
    // one.
    PlayLevel(29);
    EXPECT_TRUE(game.OpenPopups().empty());
    EXPECT_TRUE(game.popups()->QueuedPopups().empty());
}

// Asked for at the start of level 10, the offer waits through the level and its win popup, and opens as
// the next-level button closes the win popup, before the next level takes a drag.
TEST_F(MenuSceneTest, TheRateUsOfferWaitsForTheWinPopupToClose) {
    using Ids = std::vector<std::string>;
    PlayLevel(9);
    EXPECT_EQ(game.popups()->QueuedPopups(), Ids{"rateus"});
    // Loops over a copy of the words, so the iteration stays valid if finding one changes the
    // level's own list or ends the level.
    for (const WordData& word : std::vector<WordData>(game.level()->wordsOnLevel)) game.FindWord(word);
    game.Advance(3.5f);
    EXPECT_EQ(game.OpenPopups(), Ids{"win"});
    // A longer wait shows that the queued offer does not push the win popup aside by itself. It
    // takes the tap on the button.
    game.Advance(6.0f);
    EXPECT_EQ(game.OpenPopups(), Ids{"win"});
    ASSERT_TRUE(game.Tap("ButtonNext"));
    game.Advance(0.5f);
    EXPECT_EQ(game.OpenPopups(), Ids{"rateus"});
    EXPECT_TRUE(game.popups()->QueuedPopups().empty());
    EXPECT_EQ(game.CurrentScreen(), "game");
    ASSERT_TRUE(game.level());
    // ID 10 follows the finished ID 9, so the next level has been loaded although the offer covers
    // it.
    EXPECT_EQ(game.level()->ID, 10) << "the next level starts behind it";
}

TEST_F(MenuSceneTest, TheExtraWordCounterOpensTheExtraWords) {
    game.gm()->dataInGame.extraWordFound = {"ART", "TEA", "EAT"};
    PlayLevel(11);
    ASSERT_TRUE(game.Tap("extra_word"));
    game.Advance(0.4f);
    ASSERT_EQ(game.OpenPopups(), (std::vector<std::string>{"extraword"}));
    auto* popup = dynamic_cast<ExtraWordPopup*>(game.popups()->GetPopupById("extraword"));
    EXPECT_EQ(popup->ShownWords(), (std::vector<std::string>{"ART", "TEA", "EAT"}));
    // Three words found out of the ten needed for a claim.
    EXPECT_EQ(popup->progressText->text(), "3/10");
    Draw("scene_extraword");
}

TEST_F(MenuSceneTest, PicturesOfTheRealMenuAndTutorial) {
    game.Advance(0.5f);
    Draw("scene_menu");
    ASSERT_TRUE(game.Tap("button_play"));
    game.Advance(1.3f + 0.5f);
    // On a fresh save the play button leads into the tutorial. The picture is only worth taking
    // once its tracing is under way.
    ASSERT_TRUE(TutorialManager::instance && TutorialManager::instance->IsTracing());
    Draw("scene_tutorial");
    // Back on the menu with the daily puzzle introduced.
    game.gm()->dataInGame.tipsDailyPuzzle = false;
    ASSERT_TRUE(game.Tap("button_back"));
    game.Advance(0.5f);
    Draw("scene_menu_daily");
}

TEST_F(MenuSceneTest, TheHintTipsOverTheGame) {
    // Set up by hand, since PlayLevel would mark the booster introductions as seen and the tips
    // would not open. ID 2 is level 3.
    game.gm()->dataInGame.lastLevel = 2;
    game.gm()->SetGameMode(GameMode::NORMAL);
    game.gm()->PlayGameSelectedLevel(2);
    game.Advance(2.2f);
    ASSERT_EQ(game.OpenPopups(), (std::vector<std::string>{"tips"}));
    EXPECT_EQ(dynamic_cast<ReviewPopup*>(game.popups()->GetPopupById("tips"))->VisiblePages(),
              (std::vector<int>{0, 1}));
    Draw("scene_tips_hint");
    // Its button reveals the hint booster and gives the game screen its header back.
    ASSERT_TRUE(game.Tap("Continue"));
    game.Advance(0.4f);
    EXPECT_TRUE(game.OpenPopups().empty());
    // The game screen shows the first and third header buttons, where the menu shows the second
    // and third.
    EXPECT_EQ(HeaderShown(), (std::vector<int>{0, 2}));
}

}  // namespace

namespace {

TEST_F(MenuSceneTest, TheQuestBadgeCountsTheClaimableQuests) {
    auto* menu = dynamic_cast<MenuScreenObj*>(game.screens()->FindScreen("menu"));
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->notifAchievementObj->activeSelf());
    // Two different quests, each advanced by 2. The badge expects "2", the number of claimable
    // quests and not the sum of their progress, which would be 4.
    game.gm()->SetAchievement(AchievementsType::USE_MAGIC_WAND, 2);
    game.gm()->SetAchievement(AchievementsType::BUY_MAGIC_WAND, 2);
    game.Advance(0.5f);
    EXPECT_TRUE(menu->notifAchievementObj->activeSelf());
    EXPECT_EQ(menu->inforAchievement->text(), "2");
}

}  // namespace

namespace {

TEST_F(MenuSceneTest, ComingBackToTheGameShowsAnInterstitial) {
    ASSERT_FALSE(sdk->interstitials.empty());
    // The fake SDK's ad is marked as loaded by hand, so that there is one ready to be shown.
    sdk->interstitials.back()->loaded = true;
    // Moving the clock between two ticks stands for time spent away from the game. A gap of 2
    // seconds shows no ad, one of 10 seconds does.
    game.now += std::chrono::seconds(2);
    game.Tick();
    EXPECT_EQ(sdk->interstitials.back()->shows, 0);
    game.now += std::chrono::seconds(10);
    game.Tick();
    // Summed over all interstitials, because another one may have been created after the show and
    // back() would then be the wrong one to ask.
    int shows = 0;
    for (auto& i : sdk->interstitials) shows += i->shows;
    EXPECT_EQ(shows, 1);
}

}  // namespace
