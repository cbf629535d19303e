// The economy in the real game scene: the booster bar of the game screen, boosters used on a real
// board and word list, the tips window at level 3, help after misses, and the free-gold window opened
// from the header and paid by a finished video.
#include <gtest/gtest.h>

#include <numeric>

#include "ads/AdReward.h"
#include "ads/FakeAdSdk.h"
#include "economy/BoosterManager.h"
#include "economy/FreeGoldPopup.h"
#include "engine/Animation.h"
#include "engine/Button.h"
#include "scene/EconomyScene.h"
#include "scene/SceneContext.h"
#include "support/GameSceneFixture.h"

namespace {

using scenetest::GameSceneFixture;

class SceneEconomy : public ::testing::Test {
  protected:
    SceneEconomy() : game(WithFakeAds(sdk)) { game.ClosePopups(); }

    // Ads on a fake SDK; a stand-in tips window while the scene has none of its own.
    static GameSceneFixture::Options WithFakeAds(const std::shared_ptr<ads_test::FakeAdSdk>& sdk) {
        GameSceneFixture::Options o;
        o.scene.adSdk = sdk;
        o.scene.beforeActivate = [](SceneContext& ctx) {
            for (const PopupInfo& info : ctx.popups->popupInfos)
                if (info.popupId == "tips") return;
            engine::GameObject* object = engine::GameObject::Create("TestTipsPopup", ctx.popupsRoot);
            object->SetActive(false);
            ctx.popups->popupInfos.push_back({"tips", object->AddComponent<Popup>()});
        };
        return o;
    }

    GameManager& gm() { return *game.gm(); }
    BoosterManager* boosters() { return BoosterManager::Exists() ? BoosterManager::instance : nullptr; }

    // A normal level (its ID), the introductions of the boosters already seen, waited for until the
    // board is built and the tips step has passed.
    void Start(int id, int lastLevel) {
        gm().dataInGame.lastLevel = lastLevel;
        gm().SetGameMode(GameMode::NORMAL);
        gm().PlayGameSelectedLevel(id);
        game.Advance(2.0f);
    }
    void NoIntroductions() {
        DataInGame& d = gm().dataInGame;
        d.tipsHint = d.tipsMagnifier = d.tipsMagicWand = d.tipsSpecialBonus = false;
    }
    int HintsShown() {
        int n = 0;
        for (const WordData& w : game.level()->wordsOnLevel) n += w.hintShow;
        return n;
    }
    std::vector<int> HeaderShown() {
        std::vector<int> out;
        for (size_t i = 0; i < gm().buttonsHeader.size(); ++i)
            if (gm().buttonsHeader[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }

    std::shared_ptr<ads_test::FakeAdSdk> sdk = std::make_shared<ads_test::FakeAdSdk>();
    GameSceneFixture game;
};

TEST_F(SceneEconomy, TheBoosterBarHoldsThreeButtonsWithPricesAndStock) {
    ASSERT_NE(boosters(), nullptr);
    engine::GameObject* bar = game.Find("booster_bar", true);
    ASSERT_NE(bar, nullptr);
    for (const char* name : {"BoosterHint", "BoosterMagnifier", "BoosterMagicWand"})
        EXPECT_NE(bar->FindDescendant(name), nullptr) << name;
    ASSERT_EQ(boosters()->hintDatas.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(boosters()->hintDatas[i].cost, BOOSTER_PRICES[i]);
    EXPECT_EQ(boosters()->hintDatas[0].ownedText->text(), std::to_string(gm().dataInGame.boosterHint));
    EXPECT_TRUE(gm().helpWhenSelectWrong);
    EXPECT_TRUE(game.board()->hooks.visibleButtonAction);
}

TEST_F(SceneEconomy, BoostersActOnTheRealBoardAndWordList) {
    NoIntroductions();
    Start(11, 11);  // level 12: every button shows (and no rate-us offer)
    ASSERT_EQ(game.CurrentScreen(), "game");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(boosters()->ButtonVisible(i)) << i;

    // An owned hint reveals one letter.
    const int hints = gm().dataInGame.boosterHint;
    ASSERT_GT(hints, 0);
    game.ClearSounds();
    ASSERT_TRUE(game.Tap("BoosterHint"));
    EXPECT_EQ(HintsShown(), 1);
    EXPECT_EQ(gm().dataInGame.boosterHint, hints - 1);
    EXPECT_EQ(game.CountSound("hint_used"), 1);

    // No magnifier left: one is bought for its price and used on the first unfound word.
    gm().dataInGame.boosterMagnifier = 0;
    gm().dataInGame.gold = 100;
    ASSERT_TRUE(game.Tap("BoosterMagnifier"));
    EXPECT_EQ(gm().dataInGame.gold, 100 - BOOSTER_PRICES[1]);
    EXPECT_EQ(gm().dataInGame.boosterMagnifier, 0);
    EXPECT_TRUE(game.level()->wordsOnLevel[0].firstLetterShow);
    EXPECT_TRUE(boosters()->hintDatas[1].buyBoosterObj->activeSelf());
}

TEST_F(SceneEconomy, LevelThreeIntroducesTheHintAfter1_8Seconds) {
    gm().dataInGame.lastLevel = 2;
    gm().SetGameMode(GameMode::NORMAL);
    gm().PlayGameSelectedLevel(2);
    game.Advance(1.0f);
    EXPECT_TRUE(boosters()->ButtonVisible(0));
    EXPECT_FALSE(boosters()->ButtonVisible(1));
    EXPECT_TRUE(game.OpenPopups().empty());
    game.Advance(1.0f);
    EXPECT_EQ(game.OpenPopups(), std::vector<std::string>{"tips"});
    EXPECT_FALSE(gm().dataInGame.tipsHint);
}

TEST_F(SceneEconomy, TheFifthMissAnimatesTheHintButton) {
    NoIntroductions();
    Start(11, 11);
    engine::Animation* attention = boosters()->btnBoosterAnimation[0];
    // Two-letter runs are never words of the level nor extra words.
    for (int miss = 1; miss <= 5; ++miss) {
        game.Drag({0, 0}, {0, 1});
        EXPECT_EQ(gm().countSelectWrong, miss);
        EXPECT_EQ(attention->IsPlaying(BoosterManager::ATTENTION_CLIP), miss == 5) << miss;
    }
}

TEST_F(SceneEconomy, FreeGoldFromTheHeaderIsPaidAfterAFinishedVideo) {
    ASSERT_EQ(game.CurrentScreen(), "menu");
    const int gold = gm().dataInGame.gold;
    ASSERT_TRUE(game.Tap("button_free_gold"));
    EXPECT_EQ(game.OpenPopups(), std::vector<std::string>{"freegold"});
    EXPECT_TRUE(HeaderShown().empty());
    game.Advance(0.4f);

    // Closing gives the menu its header back.
    auto* popup = dynamic_cast<FreeGoldPopup*>(game.popups()->GetPopupById("freegold"));
    ASSERT_NE(popup, nullptr);
    game.TapAt(game.CentreOf(popup->closeButton->gameObject()));
    EXPECT_TRUE(game.OpenPopups().empty());
    EXPECT_EQ(HeaderShown(), (std::vector<int>{1, 2}));
    game.Advance(0.4f);

    // Watching: the window closes at once, the gold comes when the video was watched to the end.
    sdk->video.loaded = true;
    ASSERT_TRUE(game.Tap("button_free_gold"));
    game.Advance(0.4f);
    game.TapAt(game.CentreOf(popup->watchButton->gameObject()));
    EXPECT_EQ(sdk->video.shows, 1);
    EXPECT_TRUE(game.OpenPopups().empty());
    game.Advance(2.0f);
    EXPECT_EQ(gm().dataInGame.gold, gold);
    game.ClearSounds();
    sdk->video.OnAdRewarded.Invoke(AdReward{"coins", 1});
    sdk->video.OnAdClosed.Invoke();  // the game stands still until the video closes
    game.Advance(2.0f);
    EXPECT_EQ(gm().dataInGame.gold, gold + gm().GOLD_REWARD_FREE_COIN);
    EXPECT_EQ(game.LabelText("goldText"), std::to_string(gold + gm().GOLD_REWARD_FREE_COIN));
    EXPECT_EQ(game.CountSound("gold_earn"), 3);
}

}  // namespace
