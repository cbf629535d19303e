// Building a level's board from the pool and restoring its progress on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "BoardTestSupport.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Image.h"
#include "engine/Label.h"

namespace boardtest {
namespace {

// Counts over the whole pool, which can hold more tiles than the current level uses, so tiles left
// on from a wider level would show up in the result.
int ActiveTiles(const WordSquareManager* board) {
    int n = 0;
    for (WordSquareObj* t : board->wordSquareObjs) n += t->gameObject()->activeSelf();
    return n;
}

// Every tile of the level is in exactly one of the two lists, unless it was dropped (in neither);
// Connect counts the tile's occurrences in the words' lists.
void ExpectBookkeeping(const BoardWorld& world) {
    const WordSquareManager* board = world.board;
    const int w = board->GridWidth();
    // The dropped cells go into a set of pairs for lookup by row and column; x is the row here, as
    // in TileAt.
    std::set<std::pair<int, int>> dropped;
    for (const Vector2Int& c : board->currentLevelData->wordsDropPosition) dropped.insert({c.x, c.y});
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < w; ++y) {
            WordSquareObj* t = world.Tile(x, y);
            const auto& wrong = board->wordSquareObjsWrongInGame;
            const auto& correct = board->wordSquareObjsCorrectInGame;
            // Counting, where a plain search would do to find the tile, also catches one that was
            // entered twice in a list.
            const int inWrong = static_cast<int>(std::count(wrong.begin(), wrong.end(), t));
            const int inCorrect = static_cast<int>(std::count(correct.begin(), correct.end(), t));
            if (dropped.count({x, y}))
                EXPECT_EQ(inWrong + inCorrect, 0) << x << "," << y;
            else
                EXPECT_EQ(inWrong + inCorrect, 1) << x << "," << y;
            // A tile shared by two words is counted once for each: the A where CAT crosses ANT
            // gives 2.
            int occurrences = 0;
            for (const auto& [word, tiles] : board->wordsDictionary)
                occurrences += static_cast<int>(std::count(tiles.begin(), tiles.end(), t));
            EXPECT_EQ(t->Connect, occurrences) << x << "," << y;
            // Ties the two lists to the count: a tile belongs to the correct list exactly when
            // some word uses it. A dropped cell is in neither list, so levels checked here must
            // not drop a cell that a word uses.
            EXPECT_EQ(inCorrect, t->Connect > 0 ? 1 : 0) << x << "," << y;
        }
    }
}

TEST_F(BoardTest, TilesAreNamedAfterTheirCellAndLaidOutInRows) {
    auto level = world.MakeLevel(8, {{"CAT", 0, 0, 0, 1}, {"DOG", 1, 0, 0, 1}});
    world.Play(level);
    // 8 x 8 = 64. Checked with an assertion because the loops below go through all the cells.
    ASSERT_EQ(ActiveTiles(world.board), 64);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            WordSquareObj* t = world.Tile(x, y);
            EXPECT_EQ(t->gameObject()->name, "tile_" + std::to_string(x) + "_" + std::to_string(y));
            EXPECT_EQ(t->GetWord(), level->gridCharacters[static_cast<size_t>(x)][static_cast<size_t>(y)]);
            // Looking the name up in the scene must lead back to this very tile, so no other
            // object found first may carry the same name.
            EXPECT_EQ(world.engine.scene().FindObject(t->gameObject()->name), t->gameObject());
        }
    }
    // Row x is the screen row (y down), column y the screen column.
    const engine::Vector2 a = world.Tile(3, 3)->GetRectT()->CanvasPosition();
    const engine::Vector2 right = world.Tile(3, 4)->GetRectT()->CanvasPosition();
    const engine::Vector2 below = world.Tile(4, 3)->GetRectT()->CanvasPosition();
    const float cell = world.board->currentWordSquareSize;
    // One column further is one cell to the right on the same height, with no gap between cells.
    EXPECT_NEAR(right.x - a.x, cell, 1e-3);
    EXPECT_NEAR(right.y, a.y, 1e-3);
    // Canvas y grows upwards while rows are counted downwards, so the lower row is subtracted from
    // the upper one to get a positive distance.
    EXPECT_NEAR(a.y - below.y, cell, 1e-3);
    // Cell size from the board area: the smaller of its side and its width / 1.055, over 8 cells.
    EXPECT_NEAR(cell, std::min(1000.0f, 1000.0f / 1.055f) / 8, 1e-3);
    EXPECT_NEAR(world.board->bkg->sizeDelta().x, 1000.0f / 1.055f, 1e-3);
    // Letter size: FONT_SIZE / 8 = 62, within [55, 150].
    EXPECT_EQ(world.Tile(0, 0)->wordText->fontSizeMax(), 62);
    EXPECT_EQ(world.board->numWordDrop, 2);
    // Half of the width, as for the magic wand: 8 / 2 = 4.
    EXPECT_EQ(world.board->numWordDropBooster, 4);
    ExpectBookkeeping(world);
}

TEST_F(BoardTest, AWidth8LevelReusesTheTilesOfAWidth10One) {
    world.Play(world.MakeLevel(10, {{"CAT", 0, 0, 0, 1}, {"DOG", 1, 0, 0, 1}}));
    ASSERT_EQ(world.board->wordSquareObjs.size(), 100u);
    // Keeps the tile pointers themselves, because the second level renames and places the tiles
    // again and identity is all that can show the reuse.
    std::vector<WordSquareObj*> first(world.board->wordSquareObjs.begin(),
                                      world.board->wordSquareObjs.begin() + 64);

    // Played directly after the first level, without going home in between, so the build itself
    // has to clear away what the wider board left.
    world.Play(world.MakeLevel(8, {{"EMU", 0, 0, 1, 0}, {"OWL", 0, 1, 1, 0}}));
    // A narrower level neither shrinks the pool nor adds to it; 100 - 64 = 36 tiles are merely
    // switched off.
    EXPECT_EQ(world.board->wordSquareObjs.size(), 100u);
    EXPECT_EQ(ActiveTiles(world.board), 64);
    // The first 64 of the pool, in pool order, row by row.
    for (int i = 0; i < 64; ++i) EXPECT_EQ(world.Tile(i / 8, i % 8), first[static_cast<size_t>(i)]);
    // The 36 others take no place in the grid.
    EXPECT_EQ(world.board->gridLayout->rectChildren().size(), 64u);
    EXPECT_EQ(world.board->gridLayout->constraintCount, 8);
    ExpectBookkeeping(world);
}

TEST_F(BoardTest, RestoresFoundWordsUnderCapsulesInDrawnColours) {
    auto level = world.MakeLevel(8, {{"CAT", 0, 0, 0, 1}, {"DOG", 2, 0, 1, 1}, {"EMU", 7, 7, -1, 0}});
    // CAT and DOG count as found and EMU does not, so the restore has both kinds to deal with.
    for (WordData& w : level->wordsOnLevel) w.completed = w.word != "EMU";
    // With two colours only the first may be drawn.
    const engine::Color first = engine::Color::FromBytes(10, 200, 30);
    // The draw leaves out the last colour, so a palette of two makes the random choice certain and
    // the capsules can be compared with one known colour.
    world.board->highLightColors = {first, engine::Color::FromBytes(200, 10, 30)};
    world.Play(level);

    // One capsule for each found word, in the order of the words: CAT has index 0 and DOG index 1.
    ASSERT_EQ(world.ActiveCapsules(), 2);
    for (engine::Image* capsule : world.board->highLightObjs) EXPECT_EQ(capsule->color(), first);
    // Found letters in the selected colour, the others not.
    for (Cell c : {Cell{0, 0}, Cell{0, 2}, Cell{2, 0}, Cell{3, 1}, Cell{4, 2}}) {
        WordSquareObj* t = world.Tile(c.x, c.y);
        EXPECT_TRUE(t->isHighLight);
        EXPECT_EQ(t->wordText->color(), t->textColorSelected);
    }
    // EMU runs upwards from (7, 7), so this is the first letter of the unfound word.
    EXPECT_FALSE(world.Tile(7, 7)->isHighLight);
    EXPECT_EQ(world.Tile(7, 7)->wordText->color(), world.Tile(7, 7)->textColorNormal);
    // The diagonal's capsule lies between its end tiles.
    engine::Image* dog = world.board->highLightObjs[1];
    const engine::Vector2 P = world.Tile(2, 0)->GetRectT()->anchoredPosition();
    const engine::Vector2 Q = world.Tile(4, 2)->GetRectT()->anchoredPosition();
    // The capsule is centred on the middle of the line between the two end tiles, (2, 0) and (4,
    // 2).
    EXPECT_NEAR(dog->rectTransform()->anchoredPosition().x, (P.x + Q.x) / 2, 1e-3);
    // DOG goes two rows down and two columns right. With y growing upwards that direction is a
    // turn of -45 degrees.
    EXPECT_NEAR(dog->rectTransform()->localRotation(), -45, 1e-3);
    ExpectBookkeeping(world);
}

TEST_F(BoardTest, TheFullListOfColoursNeverDrawsItsLast) {
    world.Play(world.MakeLevel(8, {{"CAT", 0, 0, 0, 1}, {"DOG", 1, 0, 0, 1}}));
    const auto& colours = world.board->highLightColors;
    ASSERT_GE(colours.size(), 8u);
    std::set<int> drawn;
    // With 8 colours 7 can be drawn; if the draws are even, one of them is missed in 300 presses
    // with a chance of about (6 / 7) to the power 300, which is practically zero.
    for (int i = 0; i < 300; ++i) {
        // A plain filler cell without a mark, so the press draws a fresh colour; on a marked
        // letter it would take the mark's colour.
        world.Down({3, 3});
        // The index is recovered by comparing colours, which works as long as no two entries of
        // the palette are equal.
        const auto it = std::find(colours.begin(), colours.end(), world.board->currentHighLight->color());
        ASSERT_NE(it, colours.end());
        drawn.insert(static_cast<int>(it - colours.begin()));
        world.Up();
    }
    // Both checks are needed: this one shows that the other colours do turn up, the next that the
    // one missing is the last.
    EXPECT_EQ(drawn.size(), colours.size() - 1);
    EXPECT_EQ(drawn.count(static_cast<int>(colours.size()) - 1), 0u);
}

TEST_F(BoardTest, DroppedCellsAreEmptyAndCrossingWordsShareATile) {
    // CAT along row 1 and ANT down column 1 share the A at (1, 1).
    auto level = world.MakeLevel(8, {{"CAT", 1, 0, 0, 1}, {"ANT", 1, 1, 1, 0}});
    // Both cells hold filler. They are set before the build, as if the wand had thrown them in an
    // earlier session.
    level->wordsDropPosition = {{6, 6}, {7, 0}};
    world.Play(level);
    EXPECT_EQ(world.Tile(1, 1)->Connect, 2);
    EXPECT_EQ(world.Tile(1, 0)->Connect, 1);
    EXPECT_EQ(world.Tile(5, 5)->Connect, 0);
    for (Cell c : {Cell{6, 6}, Cell{7, 0}}) {
        WordSquareObj* t = world.Tile(c.x, c.y);
        // A dropped tile can still be reached through its cell, but it is out of play and its
        // letter is hidden.
        EXPECT_FALSE(t->Clicked);
        EXPECT_FALSE(t->wordText->gameObject()->activeSelf());
    }
    // CAT and ANT have 3 + 3 letters and share one tile, so 5 tiles are counted and not 6.
    EXPECT_EQ(world.board->CountWordSquareInGame(), 5);
    // 64 - 5 - 2 = 57: the word tiles and the dropped ones are both left out of the filler list.
    EXPECT_EQ(world.board->wordSquareObjsWrongInGame.size(), 64u - 5u - 2u);
    ExpectBookkeeping(world);
}

TEST_F(BoardTest, TheWinCheckRunsTwoSecondsAfterTheBuild) {
    auto level = world.MakeLevel(8, {{"CAT", 0, 0, 0, 1}, {"DOG", 1, 0, 0, 1}});
    for (WordData& w : level->wordsOnLevel) w.completed = true;
    // Started by hand instead of with Play(), which would run on for 0.25 s and hide the moment
    // between the buttons going off and coming back.
    world.gm->currentLevelData = level;
    world.gm->Play = true;
    int buttonsOff = 0, buttonsOn = 0;
    world.board->hooks.visibleButtonAction = [&](bool on) { ++(on ? buttonsOn : buttonsOff); };
    world.board->SetUp();
    // The buttons go off inside SetUp itself, before a frame has passed, and come back when the
    // build is done.
    EXPECT_EQ(buttonsOff, 1);
    EXPECT_EQ(buttonsOn, 0);
    world.engine.Advance(0.25f);
    EXPECT_EQ(buttonsOn, 1);
    // 0.25 + 1.9 = 2.15 s after SetUp there is still no check; at 2.35 s it has run. The two
    // seconds count from the end of the build, not from SetUp.
    world.engine.Advance(1.9f);
    EXPECT_EQ(world.winChecks, 0);
    world.engine.Advance(0.2f);
    EXPECT_EQ(world.winChecks, 1);
    // Three more seconds show that the check is made once and does not repeat.
    world.engine.Advance(3);
    EXPECT_EQ(world.winChecks, 1);
}

TEST_F(BoardTest, LeavingTheGameCancelsTheBuildAndHidesEverything) {
    auto level = world.MakeLevel(8, {{"CAT", 0, 0, 0, 1}, {"DOG", 1, 0, 0, 1}});
    // With a found word the finished build would show a capsule, so the count of 0 below means
    // something.
    level->wordsOnLevel[0].completed = true;
    world.gm->currentLevelData = level;
    world.gm->Play = true;
    world.board->SetUp();
    // One frame in, the build is still waiting; leaving now has to stop the part that is yet to
    // come.
    world.engine.Tick(kFrame);
    world.gm->BackHome.Invoke();
    // Longer than the build's wait and the two seconds before the win check together, so anything
    // still pending would have run by now.
    world.engine.Advance(3);
    EXPECT_EQ(ActiveTiles(world.board), 0);
    EXPECT_EQ(world.ActiveCapsules(), 0);
    EXPECT_EQ(world.winChecks, 0);  // the pending check went with it
    // The lists are emptied too, not just hidden, so nothing of this level is left over for the
    // next build.
    EXPECT_TRUE(world.board->wordSquareObjsWrongInGame.empty());
    EXPECT_TRUE(world.board->wordSquareObjsCorrectInGame.empty());
}

TEST_F(BoardTest, RestoredMarksShowAtOnceWithoutSparkle) {
    auto level = world.MakeLevel(8, {{"CAT", 0, 0, 0, 1},
                                     {"DOG", 1, 0, 0, 1},
                                     {"EMU", 2, 0, 0, 1},
                                     {"OWL", 3, 0, 0, 1},
                                     {"YAK", 4, 0, 0, 1}});
    // A mark on an unfound word is restored; a found word keeps its record but shows no mark. A
    // stored colour outside the palette takes its nearest end.
    const int last = static_cast<int>(world.board->highLightColors.size()) - 1;
    // Colour 2 must lie inside the palette and not at its end, or a stored 2 could not be told
    // from a value that was moved to the nearest end.
    ASSERT_GT(last, 2);
    for (WordData& w : level->wordsOnLevel) {
        // The comma operator joins the assignments into one statement, so all of them depend on
        // the if.
        if (w.word == "DOG") w.firstLetterShow = true, w.colorIndex = 2;
        if (w.word == "EMU") w.firstLetterShow = true, w.colorIndex = 4, w.completed = true;
        if (w.word == "OWL") w.firstLetterShow = true, w.colorIndex = 999;
        if (w.word == "YAK") w.firstLetterShow = true, w.colorIndex = -1;
    }
    // Play() runs for a quarter of a second, well short of the second a new mark spends on its
    // sparkle, so a mark seen now was shown without one.
    world.Play(level);
    WordSquareObj* dog = world.Tile(1, 0);
    EXPECT_TRUE(dog->isShowHint);
    EXPECT_EQ(dog->ColorIndex, 2);
    EXPECT_TRUE(dog->hintObj->activeSelf());
    EXPECT_FALSE(dog->effectHint->gameObject()->activeSelf());
    EXPECT_EQ(dog->hintImage->color(), world.board->highLightColors[2]);
    EXPECT_EQ(dog->wordText->color(), dog->textColorSelected);
    WordSquareObj* emu = world.Tile(2, 0);
    // EMU has a stored mark but is completed, and being found wins over the mark.
    EXPECT_FALSE(emu->isShowHint);
    EXPECT_FALSE(emu->hintObj->activeSelf());
    EXPECT_FALSE(world.Tile(0, 0)->isShowHint);
    // Row 3 is OWL, whose 999 becomes the last index; row 4 is YAK, whose -1 becomes 0. The last
    // colour is never drawn, yet a stored value may still end on it.
    for (auto [row, colour] : {std::pair{3, last}, std::pair{4, 0}}) {
        SCOPED_TRACE(row);
        WordSquareObj* tile = world.Tile(row, 0);
        EXPECT_TRUE(tile->isShowHint);
        EXPECT_EQ(tile->ColorIndex, colour);
        EXPECT_EQ(tile->hintImage->color(), world.board->highLightColors[static_cast<size_t>(colour)]);
    }
}

TEST_F(BoardTest, AScreenChangeLaysTheBoardOutAgainWithItsCapsules) {
    auto level = world.MakeLevel(8, {{"CAT", 0, 0, 0, 1}, {"DOG", 2, 0, 1, 1}});
    for (WordData& w : level->wordsOnLevel) w.completed = true;
    world.Play(level);
    const float before = world.board->currentWordSquareSize;

    // A narrower screen: the board area is 820 wide, the cells follow it.
    world.engine.SetScreenSize(900, 1920);
    world.engine.Advance(0.3f);
    const float after = world.board->currentWordSquareSize;
    // 900 - 80 = 820 wide, and 820 / 8 = 102.5 for a cell. Now the width itself is the smaller
    // limit, so 1.055 does not enter into it.
    EXPECT_NEAR(after, 820.0f / 8, 1e-2);
    EXPECT_LT(after, before);
    for (engine::Image* capsule : world.board->highLightObjs) {
        ASSERT_TRUE(capsule->gameObject()->activeSelf());
    }
    struct Ends {
        Cell a, b;
    };
    // First and last cells of CAT and DOG, in the order of the words, which is also the order of
    // their capsules.
    const Ends ends[] = {{{0, 0}, {0, 2}}, {{2, 0}, {4, 2}}};
    for (size_t i = 0; i < 2; ++i) {
        engine::RectTransform* rt = world.board->highLightObjs[i]->rectTransform();
        const engine::Vector2 P = world.Tile(ends[i].a.x, ends[i].a.y)->GetRectT()->anchoredPosition();
        const engine::Vector2 Q = world.Tile(ends[i].b.x, ends[i].b.y)->GetRectT()->anchoredPosition();
        EXPECT_NEAR(rt->anchoredPosition().x, (P.x + Q.x) / 2, 1e-2) << i;
        EXPECT_NEAR(rt->anchoredPosition().y, (P.y + Q.y) / 2, 1e-2) << i;
        // Size times scale is the thickness as drawn, so the check holds however the two share it:
        // 0.8 * 102.5 / 1.05 is about 78.1.
        EXPECT_NEAR(rt->sizeDelta().y * rt->localScale().y, 0.8f * after / 1.05f, 1e-2) << i;
        // Half the container's width less 4 cells is the left edge of the centred 8-cell grid, and
        // column + 0.5 leads to the middle of the tile. Both words start in column 0, so P.x is
        // 3.5 cells left of the centre.
        EXPECT_NEAR(
            P.x,
            world.board->wordSquareContainer->rect().width / 2 - 4 * after + (ends[i].a.y + 0.5f) * after,
            1e-2);
    }
    // The tiles are in their new cells and still pick under the pointer.
    world.Down({5, 5});
    // Tile() gives the position of the cell after the new layout, so picking exactly this tile
    // shows that pointer and layout agree again.
    EXPECT_EQ(world.Selection(), (std::vector<std::pair<int, int>>{{5, 5}}));
    world.Up();
}

TEST_F(BoardTest, FontSizeFollowsTheWidthWithinItsLimits) {
    struct Case {
        int width;
        float size;
    };
    // Widths 4 and 8 stay within the limits. Width 10 would come to about 50 and width 14 to about
    // 36, so both are raised to the lower limit of 55.
    for (Case c : {Case{4, 125}, Case{8, 62}, Case{10, 55}, Case{14, 55}}) {
        // Two-letter words fit on the narrowest board, so the same list serves all four widths.
        std::vector<Placed> words = {{"AB", 0, 0, 0, 1}, {"CD", 1, 0, 0, 1}};
        world.Play(world.MakeLevel(c.width, words));
        EXPECT_EQ(world.Tile(0, 0)->wordText->fontSizeMax(), c.size) << c.width;
    }
    // 40 is below the lower limit of the build and is still taken as given: the limits belong to
    // the size worked out from the width, not to this call.
    world.board->UpdateFontSize(40);
    EXPECT_EQ(world.Tile(3, 3)->wordText->fontSizeMax(), 40);
}

TEST_F(BoardTest, ABadLevelLeavesTheBoardEmptyWithAnError) {
    auto level = world.MakeLevel(8, {{"CAT", 0, 0, 0, 1}, {"DOG", 1, 0, 0, 1}});
    // Leaves 7 rows in a level of width 8. It is done after the level's own set-up has succeeded,
    // so it is the board's build that has to notice.
    level->gridCharacters.pop_back();
    // Created after the level and before the build, so the error counted below comes from Play().
    engine::LogCapture log;
    world.Play(level);
    EXPECT_EQ(ActiveTiles(world.board), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // Input on an empty board does nothing.
    world.engine.input().PointerDown({0, 250});
    world.engine.Tick(kFrame);
    EXPECT_FALSE(world.board->firstSelect);
}

}  // namespace
}  // namespace boardtest
