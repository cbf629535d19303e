// Gold through the controller: coin flights and their landings, spending, the affordability test
// with its pulse, the header sets of each screen and the free-gold offer paid by a rewarded video.
#include <gtest/gtest.h>

#include <climits>

#include "EconomyTestScene.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"

using namespace economy_test;

namespace {

struct CoinCase {
    int total;
    int count;
    std::vector<int> coins;
};

class CoinFlights : public EconomyScene, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinFlights, CoinsLeaveInOrderAndPayAsTheyLand) {
    const CoinCase c = GetParam();
    gm->dataInGame.gold = 100;
    const engine::Vector2 from = {0, 0};
    gm->EarnRewardGold(c.total, from, c.count);

    // The coins leave 0.22 s apart, each with its share.
    std::vector<int> seen = CoinsInFlight();
    EXPECT_EQ(seen, std::vector<int>{c.coins[0]});
    engine().Advance(0.25f);
    if (c.coins.size() > 1) EXPECT_EQ(CoinsInFlight(), (std::vector<int>{c.coins[0], c.coins[1]}));
    engine().Advance(0.22f);
    EXPECT_EQ(CoinsInFlight(), c.coins);
    EXPECT_EQ(gm->dataInGame.gold, 100);  // nothing lands before its flight of 1 s

    // Each lands 1 s after it left: the balance rises coin by coin.
    engine().Advance(1.1f - 0.47f);
    EXPECT_EQ(gm->dataInGame.gold, 100 + c.coins[0]);
    EXPECT_EQ(gm->goldText->text(), std::to_string(100 + c.coins[0]));
    engine().Advance(1.0f);
    EXPECT_TRUE(CoinsInFlight().empty());
    EXPECT_EQ(gm->dataInGame.gold, 100 + c.total);
    EXPECT_EQ(StoredRecord().gold, 100 + c.total);

    // One quest count and one "gold_earn" per coin that carries gold; none for empty coins.
    std::vector<Quest> expectedQuests;
    std::vector<std::string> expectedSounds;
    for (int coin : c.coins) {
        if (coin <= 0) continue;
        expectedQuests.push_back({AchievementsType::EARN_COIN, coin});
        expectedSounds.push_back("gold_earn");
    }
    EXPECT_EQ(quests, expectedQuests);
    EXPECT_EQ(Sounds(), expectedSounds);
}

INSTANTIATE_TEST_SUITE_P(Splits, CoinFlights,
                         ::testing::Values(CoinCase{10, 3, {3, 3, 4}}, CoinCase{5, 1, {5}},
                                           CoinCase{1, 3, {0, 0, 1}}, CoinCase{30, 2, {10, 10, 10}}));

TEST_F(EconomyScene, AnEmptyCoinStillLandsWithItsEffectAndPulse) {
    gm->dataInGame.gold = 50;
    gm->EarnRewardGold(1, {0, 0}, 3);
    engine().Advance(1.05f);  // the first (empty) coin has landed, the others fly
    EXPECT_EQ(gm->dataInGame.gold, 50);
    EXPECT_TRUE(quests.empty());
    EXPECT_TRUE(gm->effEarnGold->isPlaying());
    EXPECT_GT(gm->goldIconPoint->localScale().x, 1.05f);
    engine().Advance(0.2f);
    EXPECT_NEAR(gm->goldIconPoint->localScale().x, 1, 1e-4);
}

TEST_F(EconomyScene, ACoinLandsOnTheGoldIconAndIsReusedWithoutDoublePay) {
    gm->dataInGame.gold = 0;
    gm->EarnRewardGold(7, {-300, -600}, 1);
    engine().Advance(1.2f);
    ASSERT_EQ(effects->goldMoveEffects.size(), 1u);
    GoldMoveEffect* coin = effects->goldMoveEffects[0];
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_NEAR(coin->GetRect()->position().x, gm->goldIconPoint->position().x, 1e-4);
    EXPECT_NEAR(coin->GetRect()->position().y, gm->goldIconPoint->position().y, 1e-4);
    // The same coin flies again: its landing pays once.
    gm->EarnRewardGold(7, {-300, -600}, 1);
    engine().Advance(1.2f);
    EXPECT_EQ(effects->goldMoveEffects.size(), 1u);
    EXPECT_EQ(gm->dataInGame.gold, 14);
}

TEST_F(EconomyScene, SpendingPlaysNoSoundAndCountsNoQuest) {
    gm->dataInGame.gold = 100;
    gm->UpdateGold(-25, true);
    engine().Advance(0.1f);
    EXPECT_EQ(gm->dataInGame.gold, 75);
    EXPECT_EQ(gm->goldText->text(), "75");
    EXPECT_EQ(StoredRecord().gold, 75);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_TRUE(quests.empty());
}

TEST_F(EconomyScene, GoldAndBoostersSaturateInsteadOfOverflowing) {
    constexpr int kMax = DataInGame::kMaxCount;
    gm->dataInGame.gold = kMax - 5;
    gm->UpdateGold(INT_MAX, false);
    EXPECT_EQ(gm->dataInGame.gold, kMax);
    EXPECT_EQ(gm->goldText->text(), std::to_string(kMax));
    EXPECT_EQ(StoredRecord().gold, kMax);
    gm->UpdateGold(-10, false);
    EXPECT_EQ(gm->dataInGame.gold, kMax - 10);
    gm->dataInGame.boosterHint = kMax;
    boosters->AddBooster(BoosterType::HINT, 3);
    EXPECT_EQ(gm->dataInGame.boosterHint, kMax);
    EXPECT_EQ(StoredRecord().boosterHint, kMax);
}

TEST_F(EconomyScene, AGainCountsItsQuestAFrameLater) {
    gm->UpdateGold(12, false);
    EXPECT_TRUE(quests.empty());  // scheduled 0.02 s later
    engine().Advance(0.05f);
    EXPECT_EQ(quests, (std::vector<Quest>{{AchievementsType::EARN_COIN, 12}}));
    EXPECT_TRUE(Sounds().empty());  // no sound asked for
}

TEST_F(EconomyScene, CanBuyAtTheBoundaryAndPulsesWhenShort) {
    gm->dataInGame.gold = 40;
    EXPECT_TRUE(gm->CanBuy(40));
    engine().Advance(0.15f);
    EXPECT_FLOAT_EQ(gm->goldContainer->localScale().x, 1);

    EXPECT_FALSE(gm->CanBuy(41));
    EXPECT_EQ(gm->dataInGame.gold, 40);
    engine().Advance(0.3f);
    EXPECT_NEAR(gm->goldContainer->localScale().x, 1.2f, 0.02f);
    EXPECT_NEAR(gm->goldContainer->localScale().y, 1.2f, 0.02f);
    engine().Advance(0.35f);
    EXPECT_NEAR(gm->goldContainer->localScale().x, 1, 1e-4);
}

struct HeaderCase {
    const char* screen;
    bool winShowing;
    std::vector<int> shown;
};

class HeaderSets : public EconomyScene, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderSets, ClosingThePopupRestoresTheScreensSet) {
    const HeaderCase c = GetParam();
    ShowScreen(c.screen);
    if (c.winShowing) popups->Show("win");
    gm->ShowButtonsHeader({1});  // whatever was shown before
    gm->ShowButtonHeaderScreen();
    EXPECT_EQ(HeaderShown(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Screens, HeaderSets,
                         ::testing::Values(HeaderCase{"menu", false, {1, 2}},
                                           HeaderCase{"levels", false, {0}}, HeaderCase{"themes", false, {0}},
                                           HeaderCase{"game", false, {0, 2}},
                                           HeaderCase{"calendar", false, {0, 2}},
                                           HeaderCase{"game", true, {1}},  // the win popup keeps it
                                           HeaderCase{"menu", true, {1, 2}}));

// Coins always land in a counter that shows: a counter the header hides (the win sequence empties
// the header while the last word's gold still flies) shows for the coins and goes once they have
// landed, unless the header was asked meanwhile for a set that has it; a request made while coins
// fly takes effect on the counter only once they have landed.
struct CoinHeaderCase {
    std::vector<int> before;       // the header when the coins leave
    std::vector<int> midFlight;    // asked for while they fly
    std::vector<int> whileFlying;  // shown after that request, until the last coin landed
    std::vector<int> after;        // shown once they have all landed
};

std::string CoinHeaderName(const ::testing::TestParamInfo<CoinHeaderCase>& info) {
    static const char* const names[] = {"EmptiedHeader", "CounterAskedFor", "HiddenWhileFlying",
                                        "ShownThroughout"};
    return names[info.index];
}

class CoinsAndHeader : public EconomyScene, public ::testing::WithParamInterface<CoinHeaderCase> {};

TEST_P(CoinsAndHeader, TheCounterShowsForItsCoins) {
    const CoinHeaderCase c = GetParam();
    ShowScreen("game");
    gm->ShowButtonsHeader(c.before);
    gm->dataInGame.gold = 100;
    gm->EarnRewardGold(30, {0, 0}, 3);
    EXPECT_TRUE(gm->buttonsHeader[2]->activeSelf());
    engine().Advance(0.5f);
    gm->ShowButtonsHeader(c.midFlight);
    EXPECT_EQ(HeaderShown(), c.whileFlying);
    engine().Advance(0.9f);  // the last coin is still on its way (it left at 0.44 s, lands at 1.44 s)
    ASSERT_FALSE(CoinsInFlight().empty());
    EXPECT_TRUE(gm->buttonsHeader[2]->activeSelf());
    engine().Advance(0.2f);  // landed
    ASSERT_TRUE(CoinsInFlight().empty());
    EXPECT_EQ(gm->dataInGame.gold, 130);
    EXPECT_TRUE(gm->buttonsHeader[2]->activeSelf()) << "it stays a moment after the last landing";
    engine().Advance(0.8f);
    EXPECT_EQ(HeaderShown(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, CoinsAndHeader,
    ::testing::Values(CoinHeaderCase{{}, {}, {2}, {}},             // the win's empty header
                      CoinHeaderCase{{}, {0, 2}, {0, 2}, {0, 2}},  // the counter asked for
                      CoinHeaderCase{{0, 2}, {1}, {1, 2}, {1}},    // hidden while coins fly
                      CoinHeaderCase{{0, 2}, {0, 2}, {0, 2}, {0, 2}}),
    CoinHeaderName);

TEST_F(EconomyScene, HeaderTextsShowOnlyWhatIsGiven) {
    gm->ShowHeaderInfor({"Level 3", "Farm animals"});
    EXPECT_TRUE(gm->textInfors[0]->gameObject()->activeSelf());
    EXPECT_TRUE(gm->textInfors[1]->gameObject()->activeSelf());
    EXPECT_EQ(gm->textInfors[1]->text(), "Farm animals");
    gm->ShowHeaderInfor({"DAILY"});
    EXPECT_EQ(gm->textInfors[0]->text(), "DAILY");
    EXPECT_FALSE(gm->textInfors[1]->gameObject()->activeSelf());
    gm->ShowHeaderInfor({"a", "b", "c"});  // more texts than labels: the extra one is dropped
    EXPECT_EQ(gm->textInfors[1]->text(), "b");
}

TEST_F(EconomyScene, ProgressSliderFillsInSixTenthsAndThenActs) {
    auto* image = canvas->AddComponent<engine::Image>();
    image->type = engine::ImageType::Filled;
    image->SetFillAmount(0);
    int acted = 0;
    gm->StartRoutine(GameManager::AnimationProgressSlider(
        image, 0.6f, 0.6f / 30, [&] { ++acted; }, 0.1f));
    engine().Advance(0.07f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0);
    engine().Advance(0.3f);
    EXPECT_GT(image->fillAmount(), 0.2f);
    EXPECT_LT(image->fillAmount(), 0.6f);
    engine().Advance(0.45f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.6f);
    EXPECT_EQ(acted, 1);
}

// ---- Free gold.

TEST_F(EconomyScene, OpeningTheOfferHidesTheHeaderAndShowsThePopup) {
    ShowScreen("levels");
    popups->Show("tips", {std::vector<int>{0}});
    gm->OnEventOpenWindowFreeGold(false);
    EXPECT_EQ(popups->PopupOpen, std::vector<std::string>{"freegold"});  // the tips window made way
    EXPECT_TRUE(HeaderShown().empty());
    EXPECT_TRUE(freeGoldPopup->isShowing);
    EXPECT_EQ(freeGoldPopup->rewardText->text(), "+30");
    EXPECT_EQ(freeGoldPopup->titleText->text(), "FREE GOLD");

    // Its close button restores the levels screen's header.
    freeGoldPopup->closeButton->Click();
    EXPECT_FALSE(popups->IsPopupOpen());
    EXPECT_EQ(HeaderShown(), std::vector<int>{0});
}

TEST_F(EconomyScene, FreeGoldIsPaidOnlyAfterAFinishedVideo) {
    ShowScreen("menu");
    gm->dataInGame.gold = 10;
    sdk->video.loaded = true;
    gm->OnEventOpenWindowFreeGold(false);
    engine().Advance(0.1f);
    freeGoldPopup->watchButton->Click();
    EXPECT_EQ(sdk->video.shows, 1);
    EXPECT_FALSE(popups->IsPopupOpen());  // the offer closes at once
    EXPECT_EQ(HeaderShown(), (std::vector<int>{1, 2}));
    engine().Advance(2.0f);
    EXPECT_EQ(gm->dataInGame.gold, 10);  // not watched to the end yet

    sdk->video.OnAdRewarded.Invoke(AdReward{"coins", 1});
    sdk->video.OnAdClosed.Invoke();  // the game stands still until the video closes
    engine().Advance(2.0f);
    EXPECT_EQ(gm->dataInGame.gold, 40);
    EXPECT_EQ(quests, (std::vector<Quest>{{AchievementsType::EARN_COIN, 10},
                                          {AchievementsType::EARN_COIN, 10},
                                          {AchievementsType::EARN_COIN, 10}}));
}

TEST_F(EconomyScene, AClosedOrMissingVideoPaysNothing) {
    ShowScreen("game");
    gm->dataInGame.gold = 10;
    // A video closed before its end.
    sdk->video.loaded = true;
    gm->OnEventOpenWindowFreeGold(false);
    gm->OnEventEarnFreeGold();
    sdk->video.OnAdClosed.Invoke();
    engine().Advance(2.0f);
    EXPECT_EQ(gm->dataInGame.gold, 10);
    EXPECT_EQ(HeaderShown(), (std::vector<int>{0, 2}));
    // No video ready: nothing is shown and the offer still closes.
    sdk->video.loaded = false;
    gm->OnEventOpenWindowFreeGold(false);
    gm->OnEventEarnFreeGold();
    EXPECT_EQ(sdk->video.shows, 1);
    EXPECT_FALSE(popups->IsPopupOpen());
    engine().Advance(2.0f);
    EXPECT_EQ(gm->dataInGame.gold, 10);
}

}  // namespace

namespace {

// ---- The extra-word bonus.

TEST_F(EconomyScene, ClaimingTheExtraWordBonusPaysAndDropsTheOldestBatch) {
    gm->dataInGame.gold = 0;
    gm->dataInGame.extraWordFound.clear();
    gm->extraWordsFound.clear();
    for (int i = 0; i < 12; ++i) {
        const std::string word = "WORD" + std::to_string(i);
        gm->dataInGame.extraWordFound.push_back(word);
        gm->extraWordsFound.push_back({word, 0});
    }
    gm->ExtraWordReward(true);
    EXPECT_EQ(gm->dataInGame.extraWordFound, (std::vector<std::string>{"WORD10", "WORD11"}));
    ASSERT_EQ(gm->extraWordsFound.size(), 2u);
    EXPECT_EQ(gm->extraWordsFound[0].word, "WORD10");
    EXPECT_EQ(StoredRecord().extraWordFound, gm->dataInGame.extraWordFound);  // the saved copy too
    engine().Advance(2.0f);
    EXPECT_EQ(gm->dataInGame.gold, 2 * gm->GOLD_REWARD_EXTRA_WORD);
}

}  // namespace

namespace {

TEST_F(EconomyScene, TheOfferClosedByTheBackKeyRestoresTheHeaderToo) {
    ShowScreen("game");
    gm->OnEventOpenWindowFreeGold(false);
    EXPECT_TRUE(HeaderShown().empty());
    popups->Hide();
    EXPECT_FALSE(freeGoldPopup->isShowing);
    EXPECT_EQ(HeaderShown(), (std::vector<int>{0, 2}));
}

}  // namespace
