// Found words: bookkeeping, letters flying to the word list, filler letters thrown off by physics.
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardTestSupport.h"
#include "data/JsonArray.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Rigidbody2D.h"
#include "ui/EffectManager.h"
#include "ui/TextMoveEffect.h"

namespace boardtest {
namespace {

// Counts the letters in flight: still active, no longer clickable, and with a Dynamic body. A
// letter that has come to rest is Kinematic again and drops out of the count, so call this soon
// after the throw.
int Thrown(const WordSquareManager* board) {
    int n = 0;
    for (WordSquareObj* t : board->wordSquareObjs)
        n += t->gameObject()->activeSelf() && !t->Clicked &&
             t->rigidbody2D->bodyType() == engine::RigidbodyType2D::Dynamic;
    return n;
}

// Reads the thrown cells back from the store rather than from the level object, so a test can
// compare the two. No saved text gives an empty list; text that fails to parse is reported as a
// test failure, but the test runs on.
std::vector<Vector2Int> StoredDrops(BoardWorld& world, const LevelData& level) {
    std::vector<Vector2Int> cells;
    const std::string text = world.engine.store->GetString(level.WordsDropKey(0));
    if (!text.empty()) EXPECT_TRUE(JsonArray::TryFromJson(text, cells, nullptr));
    return cells;
}

// Connects a word check and a word list before each test, so that a drag can end in a found word.
// The list is in lower case while the levels spell their words in capitals, so these tests also
// rely on matching that ignores case.
class FoundWordTest : public BoardTest {
  protected:
    void SetUp() override {
        world.ConnectWordCheck();
        world.ConnectWordList({"cat", "dog"});
    }
};

TEST_F(FoundWordTest, LettersFlyToTheirCellsAndTheCapsuleStays) {
    // A word is given as its text, row, column, vertical flag and horizontal flag. CAT therefore
    // covers (0, 0), (0, 1) and (0, 2).
    auto level = world.MakeLevel(8, {{"CAT", 0, 0, 0, 1}, {"DOG", 3, 3, 1, 1}});
    world.Play(level);
    // Play sets this number from the board's width, so the override has to come after it.
    world.board->numWordDrop = 0;  // the filler row used for the miss below stays on the board
    world.Drag({{0, 0}, {0, 1}, {0, 2}});
    ASSERT_EQ(world.found, std::vector<std::string>{"CAT"});
    // Fatal on purpose: the loop below indexes three flights.
    ASSERT_EQ(world.flown.size(), 3u);
    const char* letters[] = {"C", "A", "T"};
    for (int k = 0; k < 3; ++k) {
        const FlownLetter& f = world.flown[static_cast<size_t>(k)];
        WordSquareObj* tile = world.Tile(0, k);
        EXPECT_EQ(f.text, letters[k]);
        EXPECT_EQ(f.from, tile->WorldPosition());
        // The test's word list puts letter k of entry 0 at (0, -k), so T, with k = 2, flies to (0,
        // -2).
        EXPECT_EQ(f.to, (engine::Vector2{0, -static_cast<float>(k)}));
        EXPECT_EQ(f.toSize, 30);
        EXPECT_EQ(f.fromSize, tile->GetFontSize());
        EXPECT_EQ(tile->Target, (LetterCellRef{0, k}));
        EXPECT_TRUE(tile->IsSelected);
        EXPECT_TRUE(tile->isHighLight);
        EXPECT_TRUE(tile->Clicked);  // a found letter stays on the board
        EXPECT_EQ(tile->wordText->color(), tile->textColorSelected);
    }
    EXPECT_EQ(world.shownCells, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}}));
    // One report for each letter that arrives, hence entry 0 three times for a three-letter word.
    EXPECT_EQ(world.foundEntries, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(world.ActiveCapsules(), 1);
    // The capsule is still shown but no longer belongs to the selection, so the next drag cannot
    // stretch or remove it.
    EXPECT_EQ(world.board->currentHighLight, nullptr);
    EXPECT_TRUE(level->wordsOnLevel[0].completed);

    // A miss next to it shakes its tiles and takes its capsule back; the found word's stays.
    world.Drag({{7, 0}, {7, 2}});
    EXPECT_EQ(world.misses.size(), 1u);
    EXPECT_EQ(world.ActiveCapsules(), 1);
    // The drag names only (7, 0) and (7, 2); the tile between them is selected by the jump and
    // must shake with the others.
    EXPECT_TRUE(world.Tile(7, 1)->shake->isPlaying());
}

TEST_F(FoundWordTest, TheLastMatchingEntryWinsAndQuoteLettersFlyInLowerCase) {
    // Replaces the fixture's list. Entries 0 and 2 both match CAT when case is ignored, and the
    // later one is expected as the target.
    world.ConnectWordList({"Cat", "dog", "CAT"});
    auto level = world.MakeLevel(8, {{"CAT", 0, 0, 0, 1}, {"DOG", 3, 3, 1, 1}}, 1);
    world.Play(level);
    world.Drag({{0, 0}, {0, 2}});
    ASSERT_EQ(world.flown.size(), 3u);
    // The chosen entry is written "CAT", so the lower case does not come from the list's own
    // spelling.
    EXPECT_EQ(world.flown[0].text, "c");
    EXPECT_EQ(world.flown[2].text, "t");
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(world.Tile(0, k)->Target, (LetterCellRef{2, k}));
        EXPECT_EQ(world.Tile(0, k)->PositionWordInLevel(), 2);
    }
}

TEST_F(FoundWordTest, LettersFlyWithTheScenesEffects) {
    // With the hook cleared, the letters go through the scene's EffectManager, which has to exist
    // by the time the word is found.
    world.board->hooks.flyLetter = {};
    EffectManager* effects = engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
    world.Play(world.MakeLevel(8, {{"CAT", 0, 0, 0, 1}, {"DOG", 3, 3, 1, 1}}));
    world.Drag({{0, 0}, {0, 2}});
    ASSERT_EQ(effects->textMoveEffects.size(), 3u);
    // The flights have only begun: a list cell is shown when its letter lands, not when it leaves
    // the board.
    EXPECT_TRUE(world.shownCells.empty());
    TextMoveEffect* a = effects->textMoveEffects[1];
    EXPECT_TRUE(a->isUpdate);
    EXPECT_EQ(a->target, (engine::Vector2{0, -1}));
    EXPECT_EQ(a->toFontSize, 30);
    world.engine.Advance(4);
    std::sort(world.shownCells.begin(), world.shownCells.end());  // each lands in its own time
    EXPECT_EQ(world.shownCells, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(world.foundEntries, (std::vector<int>{0, 0, 0}));
    // Finished effects stay in the manager's list and are only deactivated, so the list still
    // holds all three.
    for (TextMoveEffect* e : effects->textMoveEffects) EXPECT_FALSE(e->gameObject()->activeSelf());
}

TEST_F(FoundWordTest, WithoutAWordListCellTheLetterStaysOnTheBoard) {
    // The word check is still connected, so CAT is found, but there is no list to give its letters
    // a destination. The tiles keep their selected state and an invalid Target.
    world.board->hooks.wordListEntries = {};
    world.Play(world.MakeLevel(8, {{"CAT", 0, 0, 0, 1}, {"DOG", 3, 3, 1, 1}}));
    world.Drag({{0, 0}, {0, 2}});
    EXPECT_TRUE(world.flown.empty());
    EXPECT_TRUE(world.Tile(0, 1)->IsSelected);
    EXPECT_FALSE(world.Tile(0, 1)->Target.valid());
}

// A board width with the number of letters expected to be thrown for each found word and for each
// use of the wand.
struct ThrowCase {
    int width;
    int perWord;
    int perWand;
};

class ThrowCountTest : public FoundWordTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(ThrowCountTest, EachFoundWordThrowsAQuarterOfTheWidthRoundedToEven) {
    const ThrowCase& c = GetParam();
    auto level = world.MakeLevel(c.width, {{"CAT", 0, 0, 0, 1}, {"DOG", 1, 0, 0, 1}});
    world.Play(level);
    EXPECT_EQ(world.board->numWordDrop, c.perWord);
    EXPECT_EQ(world.board->numWordDropBooster, c.perWand);
    // Taken before the first drag, because every thrown letter leaves this list.
    const size_t filler = world.board->wordSquareObjsWrongInGame.size();

    world.Drag({{0, 0}, {0, 2}});
    EXPECT_EQ(Thrown(world.board), c.perWord);
    EXPECT_EQ(world.board->wordSquareObjsWrongInGame.size(), filler - static_cast<size_t>(c.perWord));
    EXPECT_EQ(level->wordsDropPosition.size(), static_cast<size_t>(c.perWord));
    // The level's own record and the saved one must agree cell for cell, in the same order.
    EXPECT_EQ(StoredDrops(world, *level), level->wordsDropPosition);
    // Only filler letters go.
    for (const Vector2Int& cell : level->wordsDropPosition) EXPECT_EQ(world.Tile(cell.x, cell.y)->Connect, 0);

    world.Drag({{1, 0}, {1, 2}});
    // The first word's letters are still falling at this point, so they are counted together with
    // the second's.
    EXPECT_EQ(Thrown(world.board), 2 * c.perWord);
    EXPECT_EQ(StoredDrops(world, *level).size(), static_cast<size_t>(2 * c.perWord));
}

INSTANTIATE_TEST_SUITE_P(Widths, ThrowCountTest,
                         ::testing::Values(ThrowCase{6, 2, 3}, ThrowCase{8, 2, 4}, ThrowCase{10, 2, 5},
                                           ThrowCase{14, 4, 7}));

TEST_F(FoundWordTest, NoFillerLeftThrowsAndSavesNothing) {
    // Every cell belongs to a word.
    auto level = world.MakeLevel({"AB", "CD"}, {{"AB", 0, 0, 0, 1}, {"CD", 1, 0, 0, 1}});
    world.ConnectWordList({"AB", "CD"});
    world.Play(level);
    ASSERT_TRUE(world.board->wordSquareObjsWrongInGame.empty());
    world.Drag({{0, 0}, {0, 1}});
    EXPECT_EQ(world.found, std::vector<std::string>{"AB"});
    EXPECT_TRUE(level->wordsDropPosition.empty());
    // Not even an empty list is written under the key.
    EXPECT_FALSE(world.engine.store->HasKey(level->WordsDropKey(0)));
    // The wand reports false when there is no filler letter to throw.
    EXPECT_FALSE(world.board->MagicWand(3));
}

TEST_F(FoundWordTest, AThrownLetterFallsAndSpinsThenStops) {
    auto level = world.MakeLevel(8, {{"CAT", 0, 0, 0, 1}, {"DOG", 1, 0, 0, 1}});
    world.Play(level);
    // Both words lie in rows 0 and 1, so (5, 5) is a filler tile.
    WordSquareObj* tile = world.Tile(5, 5);
    const engine::Vector2 cell = tile->GetRectT()->CanvasPosition();
    tile->Jump();
    EXPECT_FALSE(tile->Clicked);
    EXPECT_TRUE(tile->wordText->gameObject()->activeSelf());  // visible while it falls
    EXPECT_EQ(tile->rigidbody2D->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_EQ(tile->rigidbody2D->gravityScale(), 4);
    // One frame is enough to read the starting speed before gravity has taken much of it away.
    world.engine.Tick(kFrame);
    // Thrown upwards (6 to 12 world units a second) and sideways (-2 to 2), spinning.
    EXPECT_GT(tile->rigidbody2D->velocity().y, 5);
    EXPECT_LE(std::abs(tile->rigidbody2D->velocity().x), 2.01f);
    EXPECT_NE(tile->rigidbody2D->angularVelocity(), 0);

    world.engine.Advance(1.0f);
    // The fall moves the tile's image, not the tile's own rectangle, so the two positions are
    // compared separately below.
    engine::RectTransform* bg = tile->wordImage->rectTransform();
    EXPECT_LT(bg->CanvasPosition().y, cell.y - 500);  // well below its cell by now
    EXPECT_NE(bg->localRotation(), 0);
    EXPECT_EQ(tile->GetRectT()->CanvasPosition(), cell);  // the cell keeps its place in the grid

    // With the second above, a little over five seconds have passed since the throw, and the body
    // must have stopped. The further second below proves that it stays put.
    world.engine.Advance(4.1f);
    EXPECT_EQ(tile->rigidbody2D->bodyType(), engine::RigidbodyType2D::Kinematic);
    const engine::Vector2 rest = bg->CanvasPosition();
    world.engine.Advance(1.0f);
    EXPECT_EQ(bg->CanvasPosition(), rest);

    // The next build puts it back in its cell.
    world.Play(level);
    // The same tile object is used again by the new build, so both the offset and the spin left by
    // the fall have to be cleared.
    EXPECT_EQ(tile->wordImage->rectTransform()->CanvasPosition(), tile->GetRectT()->CanvasPosition());
    EXPECT_EQ(tile->wordImage->rectTransform()->localRotation(), 0);
}

TEST_F(FoundWordTest, WinningThrowsEveryRemainingFillerLetter) {
    auto level = world.MakeLevel(8, {{"CAT", 0, 0, 0, 1}, {"DOG", 1, 0, 0, 1}});
    world.Play(level);
    world.board->WinGame();
    EXPECT_TRUE(world.board->wordSquareObjsWrongInGame.empty());
    // All 64 cells of the 8 x 8 board except the six letters of CAT and DOG, which stay although
    // neither word has been found.
    EXPECT_EQ(Thrown(world.board), 64 - 6);
    EXPECT_EQ(StoredDrops(world, *level).size(), 58u);
    // A resumed level shows those cells empty.
    world.Play(level);
    EXPECT_FALSE(world.Tile(7, 7)->Clicked);
    EXPECT_FALSE(world.Tile(7, 7)->wordText->gameObject()->activeSelf());
    EXPECT_TRUE(world.Tile(0, 0)->Clicked);
}

TEST_F(FoundWordTest, AWordFoundAtAnotherPlaceMovesItsRecordThere) {
    // CAT is a word at (0, 0) along row 0, and also spelled along row 5 from column 3.
    auto level = world.MakeLevel(8, {{"CAT", 0, 0, 0, 1}, {"DOG", 3, 0, 1, 0}}, 0, {{"CAT", 5, 3, 0, 1}});
    world.ConnectWordList({"CAT", "DOG"});
    world.Play(level);
    world.board->numWordDrop = 0;  // keep every filler tile on the board for the count below
    // The baseline for the move: three tiles join the filler and three leave it, so the size must
    // come out the same.
    const size_t filler = world.board->wordSquareObjsWrongInGame.size();

    world.Drag({{5, 3}, {5, 4}, {5, 5}});
    ASSERT_EQ(world.found, std::vector<std::string>{"CAT"});
    const WordData& cat = level->wordsOnLevel[0];
    ASSERT_EQ(cat.word, "CAT");
    EXPECT_EQ(cat.x, 5);
    EXPECT_EQ(cat.y, 3);
    EXPECT_EQ(cat.vertical, 0);
    EXPECT_EQ(cat.horizontal, 1);
    for (int k = 0; k < 3; ++k) {
        // Connect counts the words that run through a tile, so the move takes one from each old
        // tile and adds one to each new tile.
        EXPECT_EQ(world.Tile(0, k)->Connect, 0);
        EXPECT_EQ(world.Tile(5, 3 + k)->Connect, 1);
        const auto& correct = world.board->wordSquareObjsCorrectInGame;
        EXPECT_EQ(std::count(correct.begin(), correct.end(), world.Tile(0, k)), 0);
        // Exactly one, so that moving the word does not enter a tile twice.
        EXPECT_EQ(std::count(correct.begin(), correct.end(), world.Tile(5, 3 + k)), 1);
    }
    // The old tiles became filler; the new ones left the filler list when their letters flew.
    world.board->MagicWand(0);
    // A wand of zero letters throws nothing, so only the move can have changed this list.
    EXPECT_EQ(world.board->wordSquareObjsWrongInGame.size(), filler);
    for (int k = 0; k < 3; ++k) {
        const auto& wrong = world.board->wordSquareObjsWrongInGame;
        EXPECT_EQ(std::count(wrong.begin(), wrong.end(), world.Tile(0, k)), 1);
    }

    // The level again (as after leaving and coming back): the capsule is drawn at the new place,
    // and the tiles the word no longer uses are filler that can be thrown.
    world.Play(level);
    ASSERT_EQ(world.ActiveCapsules(), 1);
    const engine::Vector2 P = world.Tile(5, 3)->GetRectT()->anchoredPosition();
    const engine::Vector2 Q = world.Tile(5, 5)->GetRectT()->anchoredPosition();
    // The capsule is centred midway between the word's first and last tiles. Both lie in row 5, so
    // P.y alone serves for the height.
    EXPECT_NEAR(world.board->highLightObjs[0]->rectTransform()->anchoredPosition().x, (P.x + Q.x) / 2, 1e-3);
    EXPECT_NEAR(world.board->highLightObjs[0]->rectTransform()->anchoredPosition().y, P.y, 1e-3);
    EXPECT_EQ(world.Tile(0, 1)->Connect, 0);
    EXPECT_FALSE(world.Tile(0, 1)->isHighLight);
    world.board->WinGame();
    // Winning throws only filler, so this tile goes only if its link to CAT was really dropped;
    // (5, 4) now belongs to the word and stays.
    EXPECT_FALSE(world.Tile(0, 1)->Clicked);
    EXPECT_TRUE(world.Tile(5, 4)->Clicked);
}

TEST_F(FoundWordTest, ASharedTileStaysWithTheOtherWord) {
    // CAT along row 0 shares its A with ART down column 1; CAT is also spelled along row 6.
    auto level = world.MakeLevel(8, {{"CAT", 0, 0, 0, 1}, {"ART", 0, 1, 1, 0}}, 0, {{"CAT", 6, 2, 0, 1}});
    world.ConnectWordList({"CAT", "ART"});
    world.Play(level);
    // The A is counted once for CAT and once for ART. When CAT moves away, it falls from 2 to 1
    // and remains a word tile, while the C at (0, 0) falls from 1 to 0 and becomes filler.
    ASSERT_EQ(world.Tile(0, 1)->Connect, 2);
    world.Drag({{6, 2}, {6, 4}});
    ASSERT_EQ(world.found, std::vector<std::string>{"CAT"});
    EXPECT_EQ(world.Tile(0, 1)->Connect, 1);
    EXPECT_EQ(world.Tile(0, 0)->Connect, 0);
    const auto& correct = world.board->wordSquareObjsCorrectInGame;
    EXPECT_EQ(std::count(correct.begin(), correct.end(), world.Tile(0, 1)), 1);
    const auto& wrong = world.board->wordSquareObjsWrongInGame;
    EXPECT_EQ(std::count(wrong.begin(), wrong.end(), world.Tile(0, 1)), 0);
    EXPECT_EQ(std::count(wrong.begin(), wrong.end(), world.Tile(0, 0)), 1);
}

}  // namespace
}  // namespace boardtest
