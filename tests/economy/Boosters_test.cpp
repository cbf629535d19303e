// Boosters: buying when out of stock and using when the effect applies, the badges, the buttons
// revealed level by level, the tips windows and the rate-us offer after a level starts, and the
// attention animation after every fifth wrong selection.
#include <gtest/gtest.h>

#include "EconomyTestScene.h"
#include "engine/Animation.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Label.h"

using namespace economy_test;

namespace {

// Returns a reference so that tests can both set and check a stock. Any type other than hint and
// magnifier ends up at the wand's count, so pass only the three real boosters.
int& StockOf(DataInGame& d, BoosterType type) {
    switch (type) {
        case BoosterType::HINT: return d.boosterHint;
        case BoosterType::MAGNIFIER: return d.boosterMagnifier;
        default: return d.boosterMagicWand;
    }
}

// One click on a booster button: the state before it, what the fake effect answers, and the state
// expected after it.
struct UseCase {
    const char* name;
    BoosterType type;
    int stock;
    int gold;
    bool applies;
    // Expected.
    int stockAfter;
    int goldAfter;
    // Compared as a list, so the order counts: a purchase is reported before the use that follows
    // it.
    std::vector<Quest> quests;
    bool sound;
    // Counts attempts, not successes: an effect that does not apply is still called once, while a
    // failed purchase never gets that far.
    int effectCalls;
};

class UsingABooster : public EconomyScene, public ::testing::WithParamInterface<UseCase> {};

TEST_P(UsingABooster, BuysWhenOutOfStockAndSpendsOnlyWhatApplied) {
    const UseCase c = GetParam();
    StockOf(gm->dataInGame, c.type) = c.stock;
    gm->dataInGame.gold = c.gold;
    // All three fakes give the same answer, so the outcome depends on the case and not on which
    // booster it uses.
    hint.result = magnifier.result = magicWand.result = c.applies;
    ShowScreen("game");
    StartLevel(12, GameMode::DAILY);  // every button shows
    // The stock was written straight into the record, so the badge has to be told to refresh.
    boosters->UpdateBoosterText(c.type);
    // Puts the case's stock and gold in the store first. Otherwise, when a click changes nothing,
    // the stored record checked below could still hold older numbers.
    gm->SaveData(false);

    // The booster types count from 1 and the button lists from 0, so the hint's button is at index
    // 0.
    const int index = static_cast<int>(c.type) - 1;
    boosters->buttonActions[static_cast<size_t>(index)]->Click();
    engine().Advance(0.1f);

    EXPECT_EQ(StockOf(gm->dataInGame, c.type), c.stockAfter);
    // StockOf needs an object it may modify, so the stored record is copied to the heap. The
    // temporary pointer lives until the end of the statement, which keeps the returned reference
    // valid for the comparison.
    EXPECT_EQ(StockOf(*std::make_unique<DataInGame>(StoredRecord()), c.type), c.stockAfter);
    EXPECT_EQ(gm->dataInGame.gold, c.goldAfter);
    EXPECT_EQ(quests, c.quests);
    EXPECT_EQ(Sounds(), c.sound ? std::vector<std::string>{"hint_used"} : std::vector<std::string>{});
    const FakeEffect& effect = c.type == BoosterType::HINT        ? hint
                               : c.type == BoosterType::MAGNIFIER ? magnifier
                                                                  : magicWand;
    EXPECT_EQ(effect.calls, c.effectCalls);

    // The badges follow the stock: the price while none is owned, else the count.
    const HintData& d = boosters->hintDatas[static_cast<size_t>(index)];
    EXPECT_EQ(d.buyBoosterObj->activeSelf(), c.stockAfter <= 0);
    EXPECT_EQ(d.boosterOwnedObj->activeSelf(), c.stockAfter > 0);
    // The price and count texts are both checked whichever badge shows, so the hidden one has to
    // be up to date as well.
    EXPECT_EQ(d.buyText->text(), std::to_string(d.cost));
    EXPECT_EQ(d.ownedText->text(), std::to_string(c.stockAfter));
}

// Buying and using are separate steps. The hint takes 100 gold to 75 and the stock to 1, where it
// stays because the effect did not apply. The wand takes 60 gold to 0, and its stock goes from 0
// to 1 and back to 0. With 24 gold the hint's price of 25 is out of reach, so neither step
// happens.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsingABooster,
    ::testing::Values(
        // Nothing left to hint: the hint bought stays in stock.
        UseCase{"BoughtHintStaysWhenNothingApplies",
                BoosterType::HINT,
                0,
                100,
                false,
                1,
                75,
                {{AchievementsType::BUY_HINT_ONE_LETTER, 1}},
                false,
                1},
        UseCase{"OwnedMagnifierTakesNoGold",
                BoosterType::MAGNIFIER,
                2,
                100,
                true,
                1,
                100,
                {{AchievementsType::USE_HINT_ONE_LETTER_ON_GAME, 1}},
                true,
                1},
        UseCase{"WandBoughtWithTheLastGoldAndUsed",
                BoosterType::MAGIC_WAND,
                0,
                60,
                true,
                0,
                0,
                {{AchievementsType::BUY_MAGIC_WAND, 1}, {AchievementsType::USE_MAGIC_WAND, 1}},
                true,
                1},
        UseCase{"ShortOfGoldNothingHappens", BoosterType::HINT, 0, 24, true, 0, 24, {}, false, 0},
        UseCase{"OwnedThatDoesNotApplyIsKept", BoosterType::MAGIC_WAND, 1, 5, false, 1, 5, {}, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The first-play record owns two hints, so the click needs no gold and the screen is the only
// thing that differs between the two halves.
TEST_F(EconomyScene, BoosterButtonsWorkOnlyOnTheGameScreen) {
    ShowScreen("menu");
    boosters->buttonActions[0]->Click();
    EXPECT_EQ(hint.calls, 0);
    ShowScreen("game");
    boosters->buttonActions[0]->Click();
    EXPECT_EQ(hint.calls, 1);
}

TEST_F(EconomyScene, BoostersShortOfGoldPulseTheGoldCounter) {
    gm->dataInGame.boosterMagnifier = 0;
    gm->dataInGame.gold = 39;
    boosters->OnEventBoosterMagnifier();
    // Looks at the counter in the middle of its pulse, so this time depends on the length of the
    // animation.
    engine().Advance(0.3f);
    EXPECT_GT(gm->goldContainer->localScale().x, 1.1f);
}

TEST_F(EconomyScene, BadgesShowTheStockOfTheSavedRecordAtStart) {
    // The first-play record: two hints, two magnifiers, one wand.
    ASSERT_EQ(boosters->hintDatas.size(), 3u);
    // In button order: hint, magnifier, wand. The prices below are matched by the same index.
    const int expected[] = {2, 2, 1};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(boosters->hintDatas[i].boosterOwnedObj->activeSelf());
        EXPECT_FALSE(boosters->hintDatas[i].buyBoosterObj->activeSelf());
        EXPECT_EQ(boosters->hintDatas[i].ownedText->text(), std::to_string(expected[i]));
        EXPECT_EQ(boosters->hintDatas[i].cost, BOOSTER_PRICES[i]);
    }
}

TEST_F(EconomyScene, RewardsAddBoostersAndOtherTypesOnlySave) {
    boosters->AddBooster(BoosterType::MAGIC_WAND, 3);
    EXPECT_EQ(gm->dataInGame.boosterMagicWand, 4);
    EXPECT_EQ(boosters->hintDatas[2].ownedText->text(), "4");
    EXPECT_EQ(StoredRecord().boosterMagicWand, 4);
    // The unsaved 77 is a marker: it can reach the store only if the call with NONE saves the
    // record.
    gm->dataInGame.gold = 77;  // not yet saved
    boosters->AddBooster(BoosterType::NONE, 5);
    EXPECT_EQ(StoredRecord().gold, 77);
    EXPECT_EQ(StoredRecord().boosterHint, 2);
}

TEST_F(EconomyScene, ActionButtonsFollowTheBoard) {
    ShowScreen("game");
    boosters->VisibleButtonAction(false);
    for (engine::Button* b : boosters->buttonActions) EXPECT_FALSE(b->interactable);
    // Starts the count afresh, so the check below sees just the click on the disabled button.
    hint.calls = 0;
    boosters->buttonActions[0]->Click();
    EXPECT_EQ(hint.calls, 0);
    boosters->VisibleButtonAction(true);
    for (engine::Button* b : boosters->buttonActions) EXPECT_TRUE(b->interactable);
}

// ---- Level start.

struct VisibleCase {
    const char* name;
    GameMode mode;
    int id;
    // True means the booster's tips are still to be shown; false means it has already been
    // introduced.
    bool tipsHint, tipsMagnifier, tipsMagicWand;
    // Indexes of the buttons expected to show: 0 is the hint, 1 the magnifier, 2 the wand.
    std::vector<int> visible;
};

class ButtonsByLevel : public EconomyScene, public ::testing::WithParamInterface<VisibleCase> {};

// A button shows for any one of three reasons: the level has reached its tips level, its tips have
// already been shown, or the level is a daily one. The flags are set before the start because
// starting the level is what updates the buttons.
TEST_P(ButtonsByLevel, ShowFromTheirTipsLevelOrOnceIntroduced) {
    const VisibleCase c = GetParam();
    gm->dataInGame.tipsHint = c.tipsHint;
    gm->dataInGame.tipsMagnifier = c.tipsMagnifier;
    gm->dataInGame.tipsMagicWand = c.tipsMagicWand;
    StartLevel(c.id, c.mode);
    std::vector<int> visible;
    for (int i = 0; i < 3; ++i) {
        const engine::CanvasGroup* g = boosters->buttonsBooster[static_cast<size_t>(i)];
        // A button is either fully on or fully off: one that cannot be seen must not take clicks
        // or block what lies behind it.
        EXPECT_EQ(g->interactable, g->alpha == 1);
        EXPECT_EQ(g->blocksRaycasts, g->alpha == 1);
        if (boosters->ButtonVisible(i)) visible.push_back(i);
    }
    EXPECT_EQ(visible, c.visible);
}

// Ids count from 0, so id 2 is level 3. The hint appears from level 3, the magnifier from 6 and
// the wand from 9. With its flag cleared, the magnifier shows even on level 1, and there it shows
// alone.
INSTANTIATE_TEST_SUITE_P(
    Levels, ButtonsByLevel,
    ::testing::Values(VisibleCase{"FirstLevel", GameMode::NORMAL, 0, true, true, true, {}},
                      VisibleCase{"Level3", GameMode::NORMAL, 2, true, true, true, {0}},
                      VisibleCase{"Level6", GameMode::NORMAL, 5, true, true, true, {0, 1}},
                      VisibleCase{"Level9", GameMode::NORMAL, 8, true, true, true, {0, 1, 2}},
                      VisibleCase{"IntroducedMagnifier", GameMode::NORMAL, 0, true, false, true, {1}},
                      VisibleCase{"DailyFirstLevel", GameMode::DAILY, 0, true, true, true, {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

struct TipsCase {
    // Also used as the id of the level started, so the player is on the newest level reached.
    int lastLevel;
    std::vector<int> pages;  // empty: no tips window
};

class TipsWindows : public EconomyScene, public ::testing::WithParamInterface<TipsCase> {};

// Checks at 1.7 and at 1.9 seconds, one on each side of the 1.8 second delay, so a window that
// opens too early fails as well as one that opens too late.
TEST_P(TipsWindows, OpenOnTheirLevel1Point8SecondsAfterTheStart) {
    const TipsCase c = GetParam();
    ShowScreen("game");
    gm->dataInGame.lastLevel = c.lastLevel;
    StartLevel(c.lastLevel);
    engine().Advance(1.7f);
    EXPECT_TRUE(recorded["tips"]->shown.empty());
    engine().Advance(0.2f);
    if (c.pages.empty()) {
        EXPECT_TRUE(recorded["tips"]->shown.empty());
        return;
    }
    ASSERT_EQ(recorded["tips"]->shown.size(), 1u);
    EXPECT_EQ(recorded["tips"]->Pages(), c.pages);
    // Its flag is cleared and goes with the next save; the next start of the level shows nothing.
    gm->SaveData(false);
    const DataInGame stored = StoredRecord();
    const std::vector<bool> flags = {stored.tipsHint, stored.tipsMagnifier, stored.tipsMagicWand,
                                     stored.tipsSpecialBonus};
    // Exactly one of the four flags may be cleared; clearing another would lose tips the player
    // has not seen.
    EXPECT_EQ(std::count(flags.begin(), flags.end(), false), 1);
    // Closes the window first, so that an open popup cannot be the reason why the second start
    // shows nothing.
    popups->Hide();
    StartLevel(c.lastLevel);
    engine().Advance(2.0f);
    EXPECT_EQ(recorded["tips"]->shown.size(), 1u);
}

// The values are ids, so the windows belong to levels 3, 6, 9 and 5, each with its own pair of
// pages. Levels 4 and 1 have none.
INSTANTIATE_TEST_SUITE_P(Levels, TipsWindows,
                         ::testing::Values(TipsCase{2, {0, 1}}, TipsCase{5, {2, 3}}, TipsCase{8, {4, 5}},
                                           TipsCase{4, {10, 11}}, TipsCase{3, {}}, TipsCase{0, {}}));

// Level 3 would normally open the hint's tips. The flag must still be set after the try on the
// wrong screen, so that the tips are not used up unseen.
TEST_F(EconomyScene, TipsOnlyOnTheGameScreenAndNotInDailyLevels) {
    gm->dataInGame.lastLevel = 2;
    ShowScreen("levels");
    StartLevel(2);
    engine().Advance(2.0f);
    EXPECT_TRUE(recorded["tips"]->shown.empty());
    EXPECT_TRUE(gm->dataInGame.tipsHint);
    ShowScreen("game");
    StartLevel(2, GameMode::DAILY);
    engine().Advance(2.0f);
    EXPECT_TRUE(recorded["tips"]->shown.empty());
}

TEST_F(EconomyScene, LeavingWithinTheDelayCancelsTipsAndRateUs) {
    ShowScreen("game");
    gm->dataInGame.lastLevel = 9;
    gm->dataInGame.tipsMagicWand = true;
    // Moves the wand's tips from level 9 to level 10, so that one start has both the tips and the
    // rate-us offer waiting.
    gm->LEVEL_SHOW_TIPS_BOOSTER_MAGIC_WAND = 10;
    StartLevel(9);  // level 10: the wand's tips and the rate-us offer are due
    engine().Advance(1.0f);
    // Goes home after 1.0 second, before the delay has run out. The 2.0 seconds that follow would
    // be enough for both windows to open if they were still pending.
    gm->BackHome.Invoke();
    engine().Advance(2.0f);
    EXPECT_TRUE(recorded["tips"]->shown.empty());
    EXPECT_TRUE(recorded["rateus"]->shown.empty());
    // Cancelled tips stay due, because the flag is cleared when they are shown and not when they
    // are scheduled.
    EXPECT_TRUE(gm->dataInGame.tipsMagicWand);
}

struct RateCase {
    int id;
    int division;
    // Goes into showRateUs, which despite its name stops the offer when true.
    bool answered;
    bool offered;
};

class RateUs : public EconomyScene, public ::testing::WithParamInterface<RateCase> {};

// Waits 1.9 seconds, just past the delay after which windows open, so a missing offer means it was
// refused and not merely late.
TEST_P(RateUs, IsOfferedEveryDivisionLevelsUntilAnswered) {
    const RateCase c = GetParam();
    ShowScreen("game");
    gm->LEVEL_DIVISION_SHOW_RATE_US = c.division;
    gm->dataInGame.showRateUs = c.answered;
    gm->dataInGame.lastLevel = 40;  // no tips on the way
    StartLevel(c.id);
    engine().Advance(1.9f);
    EXPECT_EQ(recorded["rateus"]->shown.size(), c.offered ? 1u : 0u);
}

// The level number is the id plus 1 and must be a multiple of the division: id 9 is level 10 and
// gets the offer, id 10 is level 11 and does not. Level 1 is left out even with a division of 1,
// and a division of 0 gives no offer at all.
INSTANTIATE_TEST_SUITE_P(Levels, RateUs,
                         ::testing::Values(RateCase{9, 10, false, true}, RateCase{19, 10, false, true},
                                           RateCase{29, 10, false, true}, RateCase{10, 10, false, false},
                                           RateCase{5, 10, false, false}, RateCase{19, 10, true, false},
                                           RateCase{0, 1, false, false},  // never on the first level
                                           RateCase{9, 0, false, false}));

// ---- Help after wrong selections.

std::vector<int> Animated(BoosterManager* b) {
    std::vector<int> out;
    for (size_t i = 0; i < b->btnBoosterAnimation.size(); ++i) {
        engine::Animation* a = b->btnBoosterAnimation[i];
        if (a->IsPlaying(BoosterManager::ATTENTION_CLIP)) out.push_back(static_cast<int>(i));
        // Stops every animation after looking, so the next call reports only what has started
        // since.
        a->Stop();
    }
    return out;
}

// Level 11 shows all three buttons, so misses 5, 10 and 15 reach the hint, the magnifier and the
// wand in turn. The calls go through the game manager's hook, which also proves that the boosters
// are connected to it.
TEST_F(EconomyScene, EveryFifthMissAnimatesTheNextVisibleBooster) {
    gm->dataInGame.lastLevel = 10;
    StartLevel(10);
    std::vector<std::vector<int>> seen;
    for (int wrong = 1; wrong <= 15; ++wrong) {
        gm->helpWhenSelectWrong(wrong);
        std::vector<int> now = Animated(boosters);
        // Misses between the multiples of five must leave every button still.
        if (wrong % 5 != 0) {
            EXPECT_TRUE(now.empty()) << wrong;
            continue;
        }
        seen.push_back(now);
    }
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{0}, {1}, {2}}));
    // The next level starts the cycle again from the hint.
    StartLevel(11);
    boosters->HelpWhenSelectWrong(5);
    EXPECT_EQ(Animated(boosters), std::vector<int>{0});
}

// Hidden buttons are skipped and the cycle wraps around. With one visible button each turn falls
// on it; with two, the third turn returns to the hint instead of stopping at the hidden wand.
TEST_F(EconomyScene, HelpCyclesThroughVisibleButtonsOnly) {
    gm->dataInGame.lastLevel = 3;
    StartLevel(3);  // level 4: only the hint shows
    for (int wrong : {5, 10, 15}) {
        boosters->HelpWhenSelectWrong(wrong);
        EXPECT_EQ(Animated(boosters), std::vector<int>{0}) << wrong;
    }
    // The magnifier introduced: hint, magnifier, hint.
    gm->dataInGame.tipsMagnifier = false;
    // Starting the level again brings the magnifier's button in and sets the cycle back to the
    // hint.
    StartLevel(3);
    std::vector<int> order;
    for (int wrong : {5, 10, 15}) {
        boosters->HelpWhenSelectWrong(wrong);
        for (int i : Animated(boosters)) order.push_back(i);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 0}));
}

// Two separate conditions hold the help back. In the first half level 9 shows all the buttons, but
// lastLevel 2 is too low: what counts is the player's progress, not the level being played. In the
// second half the progress is enough, but level 1 has no button to animate.
TEST_F(EconomyScene, NoHelpBeforeTheHintLevelOrWithoutVisibleButtons) {
    gm->dataInGame.lastLevel = 2;
    StartLevel(8);
    boosters->HelpWhenSelectWrong(5);
    EXPECT_TRUE(Animated(boosters).empty());
    gm->dataInGame.lastLevel = 5;
    StartLevel(0);  // level 1: no button shows
    boosters->HelpWhenSelectWrong(5);
    EXPECT_TRUE(Animated(boosters).empty());
    // With nothing to animate the position in the cycle does not move, so the hint is still next.
    EXPECT_EQ(boosters->currentBoosterHelp, 0);
}

}  // namespace
