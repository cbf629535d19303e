// Swipe selection on a real board: pointer events at tile positions through the event system.
#include <gtest/gtest.h>

#include <cmath>

#include "BoardTestSupport.h"
#include "engine/Image.h"
#include "engine/Label.h"

namespace boardtest {
namespace {

using Sel = std::vector<std::pair<int, int>>;

// An 8 x 8 board with rows of distinct letters, so that the selected word shows the order.
const std::vector<std::string> kRows = {
    "ABCDEFGH", "IJKLMNOP", "QRSTUVWX", "YZABCDEF", "GHIJKLMN", "OPQRSTUV", "WXYZABCD", "EFGHIJKL",
};

class SelectionTest : public BoardTest {
  protected:
    void SetUp() override {
        level = world.MakeLevel(kRows, {{"AB", 0, 0, 0, 1}, {"IJ", 1, 0, 0, 1}});
        world.Play(level);
    }
    WordSquareManager* board() { return world.board; }
    std::shared_ptr<LevelData> level;
};

TEST_F(SelectionTest, FourTilesInOrderThenBackAlongTheLine) {
    world.Drag({{2, 2}, {2, 3}, {2, 4}, {2, 5}}, false);
    EXPECT_EQ(world.Selection(), (Sel{{2, 2}, {2, 3}, {2, 4}, {2, 5}}));
    EXPECT_EQ(world.gm->selectedWord, "STUV");
    ASSERT_EQ(world.gm->wordSquareSelected.size(), 4u);
    EXPECT_EQ(world.gm->wordSquareSelected[3].first, world.Tile(2, 5));
    EXPECT_EQ(world.gm->wordSquareSelected[3].second, "V");
    EXPECT_EQ(world.CountSounds("word_selected"), 4);
    EXPECT_EQ(world.Tile(2, 5)->wordText->color(), world.Tile(2, 5)->textColorSelected);

    world.Move({2, 3});
    EXPECT_EQ(world.Selection(), (Sel{{2, 2}, {2, 3}}));
    EXPECT_EQ(world.gm->selectedWord, "ST");
    EXPECT_EQ(world.gm->wordSquareSelected.size(), 2u);
    EXPECT_EQ(world.CountSounds("word_deselected"), 1);
    EXPECT_EQ(world.shownWords.back(), "ST");
    for (Cell c : {Cell{2, 4}, Cell{2, 5}})
        EXPECT_EQ(world.Tile(c.x, c.y)->wordText->color(), world.Tile(c.x, c.y)->textColorNormal);

    // Staying on a tile of the selection changes nothing more.
    world.Move({2, 3});
    EXPECT_EQ(world.CountSounds("word_deselected"), 1);
    world.Up();
    EXPECT_TRUE(board()->wordSquareSelectedContainer.empty());
    EXPECT_FALSE(board()->firstSelect);
    EXPECT_EQ(board()->selectedType, SelectedType::None);
}

TEST_F(SelectionTest, AJumpAlongTheLineFillsTheTilesBetween) {
    world.Drag({{2, 2}, {2, 5}}, false);
    EXPECT_EQ(world.Selection(), (Sel{{2, 2}, {2, 3}, {2, 4}, {2, 5}}));
    EXPECT_EQ(world.gm->selectedWord, "STUV");
}

TEST_F(SelectionTest, OnlyStraightLinesFromTheStart) {
    world.Drag({{2, 2}, {3, 5}}, false);  // dx 1, dy 3
    EXPECT_EQ(world.Selection(), (Sel{{2, 2}}));
    EXPECT_EQ(world.gm->selectedWord, "S");
    world.Move({5, 5});
    EXPECT_EQ(world.Selection(), (Sel{{2, 2}, {3, 3}, {4, 4}, {5, 5}}));
    EXPECT_EQ(board()->selectedType, SelectedType::Diagonal);
    EXPECT_EQ(world.gm->selectedWord, "SBKT");
}

TEST_F(SelectionTest, ChangingDirectionThroughTheStartStartsAgainFromIt) {
    world.Drag({{2, 2}, {2, 3}, {2, 4}}, false);
    ASSERT_EQ(board()->prevSelectedType, SelectedType::Vertical);
    world.Move({2, 2});
    world.Move({4, 2});
    EXPECT_EQ(world.Selection(), (Sel{{2, 2}, {3, 2}, {4, 2}}));
    EXPECT_EQ(board()->prevSelectedType, SelectedType::Horizontal);
    EXPECT_EQ(world.gm->selectedWord, "SAI");
    // The row's tiles were let go.
    EXPECT_EQ(world.Tile(2, 4)->wordText->color(), world.Tile(2, 4)->textColorNormal);

    // The other way along the column passes through the start too, and so does a jump straight
    // across it: the run stays on one side.
    world.Move({0, 2});
    EXPECT_EQ(world.Selection(), (Sel{{2, 2}, {1, 2}, {0, 2}}));
    EXPECT_EQ(world.gm->selectedWord, "SKC");
    // From one diagonal to the other.
    world.Move({4, 4});
    world.Move({4, 0});
    EXPECT_EQ(world.Selection(), (Sel{{2, 2}, {3, 1}, {4, 0}}));
    EXPECT_EQ(world.gm->selectedWord, "SZG");
}

TEST_F(SelectionTest, RightToLeftReadsInDragOrder) {
    world.Drag({{2, 5}, {2, 4}, {2, 3}, {2, 2}}, false);
    EXPECT_EQ(world.gm->selectedWord, "VUTS");
    EXPECT_EQ(world.Selection(), (Sel{{2, 5}, {2, 4}, {2, 3}, {2, 2}}));
}

TEST_F(SelectionTest, ADroppedLetterStopsTheLineAndCannotStartOne) {
    level->wordsDropPosition = {{4, 4}};
    world.Play(level);
    EXPECT_FALSE(world.Tile(4, 4)->Clicked);
    EXPECT_FALSE(world.Tile(4, 4)->wordText->gameObject()->activeSelf());

    world.Drag({{2, 2}, {3, 3}}, false);
    engine::RectTransform* capsule = board()->currentHighLight->rectTransform();
    const engine::Vector2 before = capsule->anchoredPosition();
    const engine::Vector2 sizeBefore = capsule->sizeDelta();
    world.Move({4, 4});  // the dropped tile itself
    world.Move({5, 5});  // beyond it
    EXPECT_EQ(world.Selection(), (Sel{{2, 2}, {3, 3}}));
    EXPECT_EQ(capsule->anchoredPosition(), before);
    EXPECT_EQ(capsule->sizeDelta(), sizeBefore);
    world.Up();

    // Pressing on the empty cell starts nothing.
    world.sounds.clear();
    world.Down({4, 4});
    EXPECT_FALSE(board()->firstSelect);
    EXPECT_TRUE(world.sounds.empty());
    world.Up();
}

TEST_F(SelectionTest, EqualDistancePicksTheSmallerRowThenColumn) {
    // A board centred on the canvas with cells of 120: the four middle tiles lie at (+-60, +-60)
    // canvas units, so points between them are at exactly equal distances.
    world.board->rectT->SetSizeDelta({-40, 960});
    world.board->rectT->SetAnchoredPosition({0, 0});
    world.Play(level);
    ASSERT_EQ(board()->currentWordSquareSize, 120);
    ASSERT_EQ(world.Tile(3, 3)->GetRectT()->CanvasPosition(), (engine::Vector2{-60, 60}));
    ASSERT_EQ(world.Tile(4, 4)->GetRectT()->CanvasPosition(), (engine::Vector2{60, -60}));
    const float y3 = world.Tile(3, 3)->WorldPosition().y;
    const float x3 = world.Tile(3, 3)->WorldPosition().x;
    EXPECT_EQ(board()->GetWordSquare({0, 0}), world.Tile(3, 3));   // four at once
    EXPECT_EQ(board()->GetWordSquare({0, y3}), world.Tile(3, 3));  // along a row: smaller column
    EXPECT_EQ(board()->GetWordSquare({x3, 0}), world.Tile(3, 3));  // along a column: smaller row
    EXPECT_EQ(board()->GetWordSquare({0, -y3}), world.Tile(4, 3));
    // Beyond the pick radius of every tile: none.
    EXPECT_EQ(board()->GetWordSquare(world.Tile(0, 0)->WorldPosition() + engine::Vector2{-0.46f, 0.0f}),
              nullptr);

    // The same through the pointer, on the point between the four.
    world.DownAt({0, 0});
    EXPECT_EQ(world.Selection(), (Sel{{3, 3}}));
    world.Up();
}

TEST_F(SelectionTest, AMarkedFirstLetterLendsItsColourToTheCapsule) {
    const auto& colours = board()->highLightColors;
    world.Tile(2, 2)->ShowHint(3, colours[3], false);
    world.Down({2, 2});
    ASSERT_NE(board()->currentHighLight, nullptr);
    EXPECT_EQ(board()->currentHighLight->color(), colours[3]);
    EXPECT_EQ(world.gm->ColorCurrentSelect, colours[3]);
    // The drawn colour is still the board's current one (never the last of the list).
    const auto drawn = std::find(colours.begin(), colours.end(), board()->CurrentHighLightColor);
    ASSERT_NE(drawn, colours.end());
    EXPECT_LT(drawn - colours.begin(), static_cast<long>(colours.size()) - 1);
    world.Up();
    world.Down({2, 2});  // a second tap on the marked start lets it go
    world.Up();

    // An unmarked start is drawn in the drawn colour.
    world.Down({5, 5});
    EXPECT_EQ(board()->currentHighLight->color(), board()->CurrentHighLightColor);
    world.Up();
}

TEST_F(SelectionTest, NoInputBeforeALevelIsPlayed) {
    world.gm->Play = false;
    world.Drag({{2, 2}, {2, 4}}, false);
    EXPECT_TRUE(world.Selection().empty());
    EXPECT_TRUE(world.sounds.empty());
    world.Up();
}

TEST_F(SelectionTest, AMissReturnsTheCapsuleToThePool) {
    // Without a word check connected every selection is a miss.
    world.Drag({{2, 2}, {2, 4}});
    EXPECT_EQ(world.ActiveCapsules(), 0);
    EXPECT_TRUE(world.gm->selectedWord.empty());
    EXPECT_TRUE(world.gm->wordSquareSelected.empty());
    // The next selection reuses it.
    world.Drag({{5, 0}, {5, 2}}, false);
    EXPECT_EQ(board()->highLightObjs.size(), 1u);
    EXPECT_EQ(world.ActiveCapsules(), 1);
    world.Up();
}

TEST_F(SelectionTest, TheTutorialHearsOfEachSelectionAndGetsTheWordsTiles) {
    std::vector<bool> visible;
    size_t tiles = 0;
    board()->hooks.tutorialVisibleClicked = [&](bool v) { visible.push_back(v); };
    board()->hooks.tutorialSetup = [&](const std::vector<WordSquareObj*>& t) { tiles = t.size(); };
    world.Drag({{5, 0}, {5, 2}});
    EXPECT_TRUE(visible.empty());  // not in the tutorial

    world.gm->SetGameMode(GameMode::TUTORIAL);
    world.Play(level);
    EXPECT_EQ(tiles, 4u);  // AB and IJ
    world.Drag({{5, 0}, {5, 2}});
    EXPECT_EQ(visible, (std::vector<bool>{false, true}));
}

// Tap on the first letter, then on the last: the run between them is judged as a release judges a
// drag; anything else lets the marked start go, and a single letter is never judged.
struct TapCase {
    const char* name;
    Cell first;
    std::vector<Cell> second;  // pressed and released there (moves in between when more than one)
    bool offBoard;             // the second press lands off the board instead
    Sel judged;                // the selection handed to the word check (empty: none)
};

class TapSelectionTest : public SelectionTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapSelectionTest, ASecondTapEndsOrLetsGoTheWord) {
    const TapCase& c = GetParam();
    std::vector<Sel> judged;
    board()->hooks.checkSelectWord = [&](WordSquareHooks::Action wrong) {
        judged.push_back(world.Selection());
        for (WordSquareObj* t : board()->SelectedTiles()) t->SetSelected(false);
        wrong();
    };
    world.Down(c.first);
    world.Up();
    // The first tap marks its letter as the start, its capsule shows, and nothing is judged.
    EXPECT_TRUE(judged.empty());
    EXPECT_EQ(world.Selection(), (Sel{{c.first.x, c.first.y}}));
    EXPECT_EQ(world.ActiveCapsules(), 1);
    EXPECT_EQ(board()->TapStart(), world.Tile(c.first.x, c.first.y));

    if (c.offBoard) {
        world.DownAt({0, -900});
    } else {
        world.Down(c.second.front());
        for (size_t i = 1; i < c.second.size(); ++i) world.Move(c.second[i]);
    }
    world.Up();
    EXPECT_TRUE(world.Selection().empty());
    EXPECT_EQ(board()->TapStart(), nullptr);
    if (c.judged.empty()) {
        EXPECT_TRUE(judged.empty());
        EXPECT_EQ(world.ActiveCapsules(), 0);
        EXPECT_TRUE(world.gm->selectedWord.empty());
    } else {
        EXPECT_EQ(judged, (std::vector<Sel>{c.judged}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Taps, TapSelectionTest,
    ::testing::Values(TapCase{"InLine", {2, 2}, {{2, 5}}, false, {{2, 2}, {2, 3}, {2, 4}, {2, 5}}},
                      TapCase{"Diagonal", {1, 1}, {{4, 4}}, false, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
                      TapCase{"Backwards", {3, 4}, {{3, 2}}, false, {{3, 4}, {3, 3}, {3, 2}}},
                      TapCase{"SameTile", {2, 2}, {{2, 2}}, false, {}},
                      TapCase{"OffTheLine", {2, 2}, {{3, 5}}, false, {}},
                      TapCase{"OffTheBoard", {2, 2}, {}, true, {}},
                      // A press that moves on is a drag of its own from where it was pressed.
                      TapCase{
                          "ThenADrag", {2, 2}, {{5, 0}, {5, 1}, {5, 2}}, false, {{5, 0}, {5, 1}, {5, 2}}}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

TEST_F(SelectionTest, ADragBackToItsStartIsNeitherJudgedNorMarked) {
    int judged = 0;
    board()->hooks.checkSelectWord = [&](WordSquareHooks::Action) { ++judged; };
    world.Drag({{2, 2}, {2, 3}, {2, 2}});
    EXPECT_EQ(judged, 0);
    EXPECT_TRUE(world.Selection().empty());
    EXPECT_EQ(board()->TapStart(), nullptr);
    EXPECT_EQ(world.ActiveCapsules(), 0);
}

class KeyboardSelectionTest : public SelectionTest {
  protected:
    void Press(engine::Key key) {
        world.engine.input().KeyDown(key);
        world.engine.Tick(kFrame);
    }
    engine::Vector2 CursorOnCanvas() const {
        auto [x, y] = world.board->Cursor();
        return world.CanvasOf({x, y});
    }
};

TEST_F(KeyboardSelectionTest, ArrowsMoveACursorThatConfirmStartsAndEndsASelectionFrom) {
    std::vector<Sel> judged;
    board()->hooks.checkSelectWord = [&](WordSquareHooks::Action wrong) {
        judged.push_back(world.Selection());
        wrong();
    };
    EXPECT_FALSE(board()->CursorShown());
    // The first key only shows the cursor, at the board's centre.
    Press(engine::Key::Right);
    EXPECT_TRUE(board()->CursorShown());
    EXPECT_EQ(board()->Cursor(), (std::pair{4, 4}));

    // Each arrow moves it one tile that way on screen.
    const engine::Vector2 start = CursorOnCanvas();
    Press(engine::Key::Right);
    EXPECT_GT(CursorOnCanvas().x, start.x);
    EXPECT_FLOAT_EQ(CursorOnCanvas().y, start.y);
    Press(engine::Key::Up);
    EXPECT_GT(CursorOnCanvas().y, start.y);
    Press(engine::Key::Down);
    Press(engine::Key::Left);
    EXPECT_EQ(CursorOnCanvas(), start);

    // Confirm starts a selection at the cursor, the arrows stretch it, Confirm hands it to the check.
    Press(engine::Key::Confirm);
    EXPECT_EQ(world.Selection(), (Sel{{4, 4}}));
    Press(engine::Key::Right);
    Press(engine::Key::Right);
    const Sel run = world.Selection();
    ASSERT_EQ(run.size(), 3u);
    Press(engine::Key::Confirm);
    EXPECT_EQ(judged, (std::vector<Sel>{run}));
    EXPECT_TRUE(world.Selection().empty());

    // A selection of one letter ends with nothing judged.
    Press(engine::Key::Confirm);
    Press(engine::Key::Confirm);
    EXPECT_EQ(judged.size(), 1u);
    EXPECT_EQ(world.ActiveCapsules(), 0);

    // The pointer takes over: the cursor hides.
    world.Down({0, 0});
    EXPECT_FALSE(board()->CursorShown());
    world.Up();
}

TEST_F(KeyboardSelectionTest, TheBackKeyCancelsAWaitingSelectionInsteadOfLeaving) {
    int judged = 0;
    board()->hooks.checkSelectWord = [&](WordSquareHooks::Action) { ++judged; };
    Press(engine::Key::Confirm);  // shows the cursor
    Press(engine::Key::Confirm);  // starts at it
    Press(engine::Key::Left);
    ASSERT_EQ(world.Selection().size(), 2u);
    world.engine.input().BackKey();
    world.engine.Tick(kFrame);
    EXPECT_FALSE(world.engine.input().GetBackKeyDown());
    EXPECT_TRUE(world.Selection().empty());
    EXPECT_EQ(world.ActiveCapsules(), 0);
    EXPECT_EQ(judged, 0);

    // With nothing waiting the back key is the screen's again; a start marked by a tap holds it too.
    world.engine.input().BackKey();
    world.engine.Tick(kFrame);
    EXPECT_TRUE(world.engine.input().GetBackKeyDown());
    world.Down({2, 2});
    world.Up();
    world.engine.input().BackKey();
    world.engine.Tick(kFrame);
    EXPECT_FALSE(world.engine.input().GetBackKeyDown());
    EXPECT_EQ(board()->TapStart(), nullptr);
}

struct CapsuleCase {
    Cell start;
    Cell end;
    float angle;
};

class CapsuleGeometryTest : public SelectionTest, public ::testing::WithParamInterface<CapsuleCase> {};

TEST_P(CapsuleGeometryTest, CoversBothEndTilesAtFourFifthsOfACell) {
    const CapsuleCase& c = GetParam();
    world.Drag({c.start, c.end}, false);
    engine::Image* capsule = board()->currentHighLight;
    ASSERT_NE(capsule, nullptr);
    ASSERT_TRUE(capsule->gameObject()->activeSelf());
    engine::RectTransform* rt = capsule->rectTransform();
    const engine::Vector2 P = world.Tile(c.start.x, c.start.y)->GetRectT()->anchoredPosition();
    const engine::Vector2 Q = world.Tile(c.end.x, c.end.y)->GetRectT()->anchoredPosition();
    const float S = board()->currentWordSquareSize;
    ASSERT_GT(S, 0);
    EXPECT_NEAR(rt->anchoredPosition().x, (P.x + Q.x) / 2, 1e-3);
    EXPECT_NEAR(rt->anchoredPosition().y, (P.y + Q.y) / 2, 1e-3);
    // On screen: 0.8 S / 1.05 thick, the distance plus 0.8 S long.
    const float k = rt->localScale().x;
    EXPECT_NEAR(rt->sizeDelta().y * k, 0.8f * S / 1.05f, 1e-2);
    EXPECT_NEAR(rt->sizeDelta().x * k, engine::Vector2::Distance(P, Q) + 0.8f * S, 1e-2);
    EXPECT_NEAR(rt->localRotation(), c.angle, 1e-3);
    world.Up();
}

INSTANTIATE_TEST_SUITE_P(Directions, CapsuleGeometryTest,
                         ::testing::Values(CapsuleCase{{2, 2}, {2, 2}, 0}, CapsuleCase{{2, 2}, {2, 6}, 0},
                                           CapsuleCase{{2, 6}, {2, 2}, 180}, CapsuleCase{{2, 2}, {6, 2}, -90},
                                           CapsuleCase{{6, 2}, {2, 2}, 90}, CapsuleCase{{2, 2}, {5, 5}, -45},
                                           CapsuleCase{{5, 5}, {2, 2}, 135},
                                           CapsuleCase{{5, 2}, {2, 5}, 45}));

}  // namespace
}  // namespace boardtest
