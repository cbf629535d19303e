// The tutorial: first in the small menu scene with a board and a level of our own (CAT, DOG, SUN) and
// the English texts of the language record, then the first level of the real game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/CanvasGroup.h"
#include "menu/MenuWorld.h"
#include "support/GameSceneFixture.h"
#include "tutorial/TutorialManager.h"

using namespace menutest;

namespace {

// CAT across the top, DOG down the diagonal from (1, 1), SUN across row 3.
const std::vector<std::string> kRows = {"CATQX", "ZDJKV", "XSOQK", "SUNGJ", "QKVXZ"};

class TutorialTest : public ::testing::Test {
  protected:
    TutorialTest() {
        world.withBoard = true;
        world.Build();
        world.ConnectWordCheck();
        world.ctx.screens->Show("game");
        level = world.MakeLevel(kRows, {{"CAT", 0, 0, 0, 1}, {"DOG", 1, 1, 1, 1}, {"SUN", 3, 0, 0, 1}});
        tutorial = world.Find<TutorialManager>();
    }

    engine::Vector2 Hand() const { return tutorial->handObj->rectTransform()->CanvasPosition(); }
    float HandAlpha() const { return tutorial->handObj->GetComponent<engine::CanvasGroup>()->alpha; }
    float PanelScale() const { return tutorial->boardTutorial->localScale().x; }
    bool HandVisible() const { return tutorial->handObj->activeSelf() && HandAlpha() > 0; }
    // Canvas distance from the hand's fingertip to the point it aims at on the tile at (x, y).
    float HandTo(int x, int y) const {
        return engine::Vector2::Distance(Hand(), tutorial->HandPoint(world.board->TileAt(x, y)) * 192.0f);
    }
    void Swipe(int x0, int y0, int x1, int y1) {
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        const int dx = (x1 > x0) - (x1 < x0), dy = (y1 > y0) - (y1 < y0);
        world.Down(x0, y0);
        for (int k = 1; k <= steps; ++k) world.MoveTo(x0 + k * dx, y0 + k * dy);
        world.Up();
    }

    engine::Engine engine;
    engine::LogCapture log;
    MenuWorld world{engine, /*languageFile=*/false};
    std::shared_ptr<LevelData> level;
    TutorialManager* tutorial = nullptr;
};

TEST_F(TutorialTest, ATipForEachWordInLevelOrder) {
    world.PlayTutorial(level);
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(tutorial->tipsInfor,
              (std::vector<std::string>{"Swipe the word 'CAT'", "Now, Swipe diagonally 'DOG'",
                                        "Now find the word 'SUN'"}));
    EXPECT_EQ(tutorial->tipInforText->text(), "Swipe the word 'CAT'");
    ASSERT_EQ(tutorial->gridWords.size(), 3u);
    for (const auto& tiles : tutorial->gridWords) EXPECT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tutorial->gridWords[1][2], world.board->TileAt(3, 3)) << "DOG's last letter";
}

TEST_F(TutorialTest, After1_2SecondsTheHandTracesTheWordFromItsFirstLetterToItsLastAndAgain) {
    world.PlayTutorial(level);
    engine.Advance(1.1f);
    EXPECT_FALSE(tutorial->handObj->activeSelf());
    engine.Advance(0.15f);
    ASSERT_TRUE(tutorial->handObj->activeSelf());
    EXPECT_LT(HandTo(0, 0), 40);
    // The panel scales in and the hand fades in over 0.2 s.
    engine.Advance(0.25f);
    EXPECT_FLOAT_EQ(PanelScale(), 1);
    EXPECT_FLOAT_EQ(HandAlpha(), 1);

    // It glides along the word: past A, on to T, never off the row.
    float nearA = 1e9f, nearT = 1e9f;
    bool faded = false;
    for (int frame = 0; frame < 240 && !faded; ++frame) {
        engine.Tick(kFrame);
        nearA = std::min(nearA, HandTo(0, 1));
        nearT = std::min(nearT, HandTo(0, 2));
        EXPECT_NEAR(Hand().y, tutorial->HandPoint(world.board->TileAt(0, 0)).y * 192.0f, 1.0f);
        faded = !tutorial->IsTracing();
    }
    ASSERT_TRUE(faded) << "the hand reaches the last letter";
    const float arrive = TutorialManager::ARRIVE_DISTANCE * 192;
    EXPECT_LE(nearA, arrive);
    EXPECT_LE(nearT, arrive);
    // It fades out, and 0.2 s later starts again from the first letter.
    engine.Advance(0.25f);
    EXPECT_TRUE(tutorial->IsTracing());
    EXPECT_LT(HandTo(0, 0), HandTo(0, 2));
    EXPECT_GT(HandAlpha(), 0);
}

TEST_F(TutorialTest, AWordFoundOutOfOrderStillMovesTheTipOnInLevelOrder) {
    world.PlayTutorial(level);
    engine.Advance(1.5f);
    Swipe(3, 0, 3, 2);  // SUN, while CAT is taught
    ASSERT_EQ(world.found, (std::vector<std::string>{"SUN"}));
    EXPECT_EQ(tutorial->currentTutorialIndex, 1);
    EXPECT_EQ(tutorial->tipInforText->text(), "Now, Swipe diagonally 'DOG'");
    // Hidden for the 1.2 s pause, then shown on DOG's first letter.
    EXPECT_FLOAT_EQ(PanelScale(), 0);
    engine.Advance(1.0f);
    EXPECT_FALSE(tutorial->IsTracing());
    EXPECT_FLOAT_EQ(PanelScale(), 0);
    engine.Advance(0.3f);
    EXPECT_TRUE(tutorial->IsTracing());
    EXPECT_GT(PanelScale(), 0);
    EXPECT_LT(HandTo(1, 1), HandTo(3, 3));

    // CAT found while DOG is taught: SUN is found already, so the tip comes back round to DOG; after
    // the last word nothing more is shown.
    Swipe(0, 0, 0, 2);
    EXPECT_EQ(tutorial->currentTutorialIndex, 1);
    EXPECT_EQ(tutorial->tipInforText->text(), "Now, Swipe diagonally 'DOG'");
    engine.Advance(1.5f);
    Swipe(1, 1, 3, 3);
    EXPECT_EQ(world.found, (std::vector<std::string>{"SUN", "CAT", "DOG"}));
    engine.Advance(2);
    EXPECT_FALSE(tutorial->IsTracing());
    EXPECT_FLOAT_EQ(PanelScale(), 0);
    EXPECT_FLOAT_EQ(HandAlpha(), 0);
}

TEST_F(TutorialTest, ASwipeHidesPanelAndHandAtOnceAndTheReleaseShowsThemAgain) {
    world.PlayTutorial(level);
    engine.Advance(2.0f);
    ASSERT_TRUE(tutorial->IsTracing());
    ASSERT_GT(HandTo(0, 0), 10) << "the hand is on its way along CAT";

    world.Down(2, 1);
    EXPECT_FLOAT_EQ(PanelScale(), 0);
    EXPECT_FLOAT_EQ(HandAlpha(), 0);
    EXPECT_FALSE(tutorial->IsTracing());
    world.MoveTo(2, 2);  // "SO": a miss
    engine.Advance(0.5f);
    EXPECT_FLOAT_EQ(PanelScale(), 0);

    world.Up();
    // Back at the first letter of the taught word, scaling in over 0.2 s.
    EXPECT_LT(HandTo(0, 0), 25);
    EXPECT_TRUE(tutorial->IsTracing());
    engine.Advance(0.1f);
    EXPECT_GT(PanelScale(), 0.1f);
    EXPECT_LT(PanelScale(), 1);
    EXPECT_GT(HandAlpha(), 0);
    engine.Advance(0.15f);
    EXPECT_FLOAT_EQ(PanelScale(), 1);
    EXPECT_FLOAT_EQ(HandAlpha(), 1);
    EXPECT_EQ(tutorial->tipInforText->text(), "Swipe the word 'CAT'");
}

TEST_F(TutorialTest, LeavingDuringThePauseCancelsThePendingShow) {
    world.PlayTutorial(level);
    engine.Advance(0.6f);
    world.gm->endTutorial();  // the player leaves the level
    engine.Advance(2.0f);
    EXPECT_FALSE(tutorial->handObj->activeSelf());
    EXPECT_FALSE(tutorial->IsTracing());
    EXPECT_FLOAT_EQ(PanelScale(), 0);

    // Also during the pause before the next word.
    world.PlayTutorial(level);
    engine.Advance(1.5f);
    Swipe(0, 0, 0, 2);
    engine.Advance(0.5f);
    world.gm->endTutorial();
    engine.Advance(2.0f);
    EXPECT_FALSE(tutorial->handObj->activeSelf());
    EXPECT_FLOAT_EQ(PanelScale(), 0);
}

TEST_F(TutorialTest, OnlyTheTutorialModeShowsIt) {
    world.gm->gameMode = GameMode::NORMAL;
    world.gm->currentLevelData = level;
    world.gm->Play = true;
    world.board->SetUp();
    engine.Advance(2);
    EXPECT_FALSE(tutorial->handObj->activeSelf());
    EXPECT_TRUE(tutorial->tipsInfor.empty());
    world.Down(0, 0);
    world.Up();
    EXPECT_FLOAT_EQ(PanelScale(), 0);
}

// The panel fills the band between the board's top and what lies above it (the word list's card):
// as tall as the band allows within its bounds, centred in it; where even the least height does not
// fit it keeps that height just above the board; with nothing above it keeps its built height. It is
// as wide as the screen allows, up to its widest.
TEST_F(TutorialTest, ThePanelFitsTheBandAboveTheBoard) {
    struct Case {
        float band;    // from the board's top to the card's bottom; 0: no card
        float height;  // of the panel
        float bottomAboveBoard;
    };
    const float gap = 13;
    const float topGap = 8;
    world.PlayTutorial(level);  // the board's frame takes its size
    for (const Case c : {Case{300, 150, gap + (300 - gap - topGap) / 2 - 75},
                         Case{100, 100 - gap - topGap, gap}, Case{60, 64, gap}, Case{0, 124, gap}}) {
        tutorial->panelGap = gap;
        tutorial->panelTopGap = topGap;
        engine::GameObject* card = nullptr;
        ASSERT_TRUE(tutorial->boardArea);  // the board's frame
        const engine::Rect board = tutorial->boardArea->CanvasBounds();
        if (c.band > 0) {
            card = engine::GameObject::Create("Card", world.ctx.canvas);
            card->rectTransform()->SetSizeDelta({1000, 200});
            card->rectTransform()->SetCanvasPosition({0, board.yMax() + c.band + 100});
        }
        tutorial->aboveBoard = card ? card->rectTransform() : nullptr;
        tutorial->boardTutorial->SetSizeDelta({920, 124});
        world.PlayTutorial(level);
        const engine::Rect panel = tutorial->boardTutorial->CanvasBounds();
        EXPECT_NEAR(panel.height, c.height, 0.01f) << c.band;
        EXPECT_NEAR(panel.yMin() - board.yMax(), c.bottomAboveBoard, 0.01f) << c.band;
        EXPECT_NEAR(panel.center().x, board.center().x, 0.01f) << c.band;
        EXPECT_NEAR(panel.width, std::min(tutorial->panelMaxWidth, 1080 - 2 * tutorial->panelSideMargin),
                    0.01f);
        if (card) engine::GameObject::Destroy(card);
        engine.Tick(kFrame);
    }
}

// ---- The first level of the real game.

class RealTutorialTest : public ::testing::Test {
  protected:
    RealTutorialTest() { game.ClosePopups(); }
    TutorialManager* Tutorial() const {
        return TutorialManager::Exists() ? TutorialManager::instance : nullptr;
    }
    std::string ExpectedFirstTip() const {
        const LanguageData& texts = game.gm()->GetCurrentLanguage()->languageData;
        return texts.tutorial_1 + " '" + game.level()->wordsOnLevel[0].word + "'";
    }

    scenetest::GameSceneFixture game;
};

TEST_F(RealTutorialTest, ThePlayButtonStartsTheTutorialAndTheWinEndsIt) {
    ASSERT_TRUE(game.Tap("button_play"));
    game.Advance(0.1f);
    ASSERT_EQ(game.CurrentScreen(), "game");
    EXPECT_EQ(game.gm()->gameMode, GameMode::TUTORIAL);
    game.Advance(1.5f);
    TutorialManager* tutorial = Tutorial();
    ASSERT_TRUE(tutorial);
    EXPECT_TRUE(tutorial->IsTracing());
    EXPECT_EQ(tutorial->tipInforText->text(), ExpectedFirstTip());
    EXPECT_EQ(tutorial->tipsInfor.size(), game.level()->wordsOnLevel.size());
    // The tip sits above the board.
    EXPECT_GT(tutorial->boardTutorial->CanvasBounds().y, game.board()->rectT->CanvasBounds().yMax());

    for (size_t i = 0; i < game.level()->wordsOnLevel.size(); ++i) {
        game.FindWord(game.level()->wordsOnLevel[i]);
        if (i + 1 < game.level()->wordsOnLevel.size()) {
            EXPECT_EQ(tutorial->currentTutorialIndex, static_cast<int>(i) + 1);
            game.Advance(1.5f);
        }
    }
    // Won: the tutorial ends at once.
    EXPECT_FALSE(tutorial->handObj->activeSelf());
    game.Advance(3.5f);
    EXPECT_EQ(game.OpenPopups(), (std::vector<std::string>{"win"}));
    EXPECT_FALSE(tutorial->handObj->activeSelf());
}

TEST_F(RealTutorialTest, LeavingByTheHeaderBackDuringThePauseShowsNothing) {
    ASSERT_TRUE(game.Tap("button_play"));
    game.Advance(0.8f);
    ASSERT_TRUE(game.Tap("button_back"));
    game.Advance(2.0f);
    EXPECT_EQ(game.CurrentScreen(), "menu");
    EXPECT_FALSE(Tutorial()->handObj->activeSelf());
    EXPECT_FALSE(Tutorial()->IsTracing());
}

TEST_F(RealTutorialTest, HowToPlayReplaysTheFirstLevelAsTheTutorial) {
    game.gm()->dataInGame.lastLevel = 4;
    ASSERT_TRUE(game.Tap("button_settings"));
    game.Advance(0.4f);
    ASSERT_TRUE(game.Tap("HowToPlay"));
    game.Advance(1.6f);
    EXPECT_EQ(game.CurrentScreen(), "game");
    EXPECT_EQ(game.level()->ID, 0);
    EXPECT_TRUE(Tutorial()->IsTracing());
    EXPECT_EQ(Tutorial()->tipInforText->text(), ExpectedFirstTip());
    EXPECT_EQ(game.gm()->dataInGame.lastLevel, 4);
}

}  // namespace
