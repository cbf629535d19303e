// The quests and the gift wheel inside the real game scene: the wheel of a first start spun by its
// button and paid through the shared reward popup, once a day; the counts of play reaching the quest
// lines through the controller; the quest list opened from the menu and a reward claimed from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "quests/AchievementItem.h"
#include "quests/AchievementScreenPopup.h"
#include "quests/DailyGiftPopup.h"
#include "data/SpinData.h"
#include "support/GameSceneFixture.h"

using scenetest::GameSceneTest;
using T = AchievementsType;

namespace {

bool IsOpen(const scenetest::GameSceneFixture& game, const std::string& id) {
    auto open = game.OpenPopups();
    return std::find(open.begin(), open.end(), id) != open.end();
}

DailyGiftPopup* Gift(scenetest::GameSceneFixture& game) {
    return dynamic_cast<DailyGiftPopup*>(game.popups()->GetPopupById(DailyGiftPopup::POPUP_ID));
}

class QuestsInGameTest : public GameSceneTest {};

TEST_F(QuestsInGameTest, TheFirstStartWheelSpinsOnceAndHandsItsPrizeToTheRewardPopup) {
    ASSERT_TRUE(IsOpen(game, "gift"));
    DailyGiftPopup* gift = Gift(game);
    ASSERT_NE(gift, nullptr);
    game.Advance(0.5f);
    ASSERT_TRUE(game.Tap("SpinButton"));
    EXPECT_TRUE(gift->isUpdate);
    EXPECT_FALSE(gift->buttonSpin->activeSelf());  // the button is gone while it spins
    AchievementScreenPopup* quests = AchievementScreenPopup::Instance();
    ASSERT_NE(quests, nullptr);
    EXPECT_EQ(quests->FindData(T::SPIN_LUCKY_WHEEL)->achievementObject.numCurrentAchievement, 1);

    for (int frame = 0; frame < 60 * 15 && gift->isUpdate; ++frame) game.Tick();
    ASSERT_FALSE(gift->isUpdate);
    EXPECT_EQ(game.CountSound("successwheel"), 1);
    game.Advance(1.6f);
    EXPECT_FALSE(gift->isShowing);
    EXPECT_TRUE(IsOpen(game, "reward"));
    EXPECT_FALSE(IsOpen(game, "gift"));

    // The same day the wheel does not come back.
    game.Restart();
    EXPECT_FALSE(IsOpen(game, "gift"));
    EXPECT_EQ(AchievementScreenPopup::Instance()
                  ->FindData(T::SPIN_LUCKY_WHEEL)
                  ->achievementObject.numCurrentAchievement,
              1);
}

// What the player owns of a gift reward's kind (0 gold, 1 magnifier, 2 hint, 3 magic wand).
int Owned(const GameManager& gm, int rewardID) {
    const DataInGame& d = gm.dataInGame;
    const int owned[] = {d.gold, d.boosterMagnifier, d.boosterHint, d.boosterMagicWand};
    return rewardID >= 0 && rewardID < 4 ? owned[rewardID] : -1;
}

TEST(QuestsInGame, TheWheelsPrizeIsPaidOnceHoweverItsPopupClosesOrTheGameEnds) {
    enum class End { Claim, CloseWithoutClaim, QuitAtTheRewardPopup, QuitBeforeTheRewardPopup };
    struct Case {
        const char* what;
        End end;
    };
    const Case cases[] = {
        {"claimed", End::Claim},
        {"closed without claim", End::CloseWithoutClaim},
        {"quit at the reward popup", End::QuitAtTheRewardPopup},
        {"quit while the wheel shows the prize", End::QuitBeforeTheRewardPopup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scenetest::GameSceneFixture game;
        DailyGiftPopup* gift = Gift(game);
        ASSERT_TRUE(gift && gift->isShowing);
        game.Advance(0.5f);
        ASSERT_TRUE(game.Tap("SpinButton"));
        for (int frame = 0; frame < 60 * 15 && gift->isUpdate; ++frame) game.Tick();
        ASSERT_FALSE(gift->isUpdate);
        const SpinData prize = gift->currentReward;
        const int before = Owned(*game.gm(), prize.rewardID);
        ASSERT_GE(before, 0);
        EXPECT_FALSE(game.store().GetString("GiftPrize").empty())
            << "the prize is kept once the wheel stands";

        switch (c.end) {
            case End::Claim:
                game.Advance(1.6f + 4.0f);  // the reward popup and its claim button
                ASSERT_TRUE(IsOpen(game, "reward"));
                ASSERT_TRUE(game.Tap("ButtonClaim"));
                break;
            case End::CloseWithoutClaim:
                game.Advance(1.6f + 0.6f);
                ASSERT_TRUE(IsOpen(game, "reward"));
                game.ClosePopups();
                break;
            case End::QuitAtTheRewardPopup:
                game.Advance(1.6f + 0.6f);
                ASSERT_TRUE(IsOpen(game, "reward"));
                game.Restart();
                break;
            case End::QuitBeforeTheRewardPopup:
                game.Advance(0.5f);
                ASSERT_FALSE(IsOpen(game, "reward"));
                game.Restart();
                break;
        }
        game.Advance(3.0f);  // coins land
        EXPECT_EQ(Owned(*game.gm(), prize.rewardID), before + prize.reward);
        EXPECT_EQ(game.store().GetString("GiftPrize"), "");
        EXPECT_FALSE(IsOpen(game, "reward"));

        // Paid once: another start pays nothing more.
        game.Restart();
        game.Advance(0.5f);
        EXPECT_EQ(Owned(*game.gm(), prize.rewardID), before + prize.reward);
    }
}

TEST_F(QuestsInGameTest, PlayCountsReachTheQuestsAndARewardIsClaimedFromTheMenu) {
    game.ClosePopups();
    AchievementScreenPopup* quests = AchievementScreenPopup::Instance();
    ASSERT_NE(quests, nullptr);
    ASSERT_TRUE(game.Tap("button_play"));
    game.Advance(1.0f);
    EXPECT_EQ(quests->FindData(T::PLAYED)->achievementObject.numCurrentAchievement, 1);

    // Gold earned counts once it lands in the balance.
    game.gm()->UpdateGold(250, false);
    game.Tick(3);
    EXPECT_EQ(quests->FindData(T::EARN_COIN)->achievementObject.numCurrentAchievement, 250);
    EXPECT_EQ(quests->numberAchievementComplete(), 1);

    // Back on the menu, the quest card opens the list; the earned-gold row pays its gold.
    game.gm()->OnEventBack();
    game.Advance(1.0f);
    game.ClosePopups();
    ASSERT_EQ(game.CurrentScreen(), "menu");
    ASSERT_TRUE(game.Tap("Quests"));
    game.Advance(0.6f);
    ASSERT_TRUE(IsOpen(game, AchievementScreenPopup::POPUP_ID));
    EXPECT_EQ(quests->questCanvasGroup->alpha, 1);

    const int row = static_cast<int>(T::EARN_COIN) - 1;
    auto* item = dynamic_cast<AchievementItem*>(quests->expandableListHandler->GetItem(row));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->buttonClaim->interactable);
    const int gold = game.gm()->dataInGame.gold;
    const int reward = quests->FindData(T::EARN_COIN)->goldReward;
    game.TapAt(game.CentreOf(item->buttonClaim->gameObject()));
    game.Advance(3.0f);
    EXPECT_EQ(game.gm()->dataInGame.gold, gold + reward);
    EXPECT_EQ(quests->numberAchievementComplete(), 0);
    EXPECT_EQ(quests->FindData(T::EARN_COIN)->achievementObject.numRequestComplete, 500);

    // Closed by its button, the list gives the menu its header back and its object stays alive.
    game.popups()->Hide();
    game.Advance(0.5f);
    EXPECT_FALSE(IsOpen(game, AchievementScreenPopup::POPUP_ID));
    EXPECT_TRUE(quests->gameObject()->activeSelf());
    EXPECT_EQ(quests->questCanvasGroup->alpha, 0);
}

}  // namespace
