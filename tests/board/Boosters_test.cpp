// The magnifier and the magic wand on the board.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "data/JsonArray.h"
#include "engine/Animation.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"

namespace boardtest {
namespace {

// Reads the record back from the store under the level's progress key for 0, so a test compares
// what was really saved and not the list in memory. A record that fails to parse is reported here
// as a failed expectation, and the caller's size check then stops the test.
std::vector<WordData> StoredWords(BoardWorld& world, const LevelData& level) {
    std::vector<WordData> words;
    EXPECT_TRUE(JsonArray::TryFromJson(world.engine.store->GetString(level.ProgressKey(0)), words, nullptr));
    return words;
}

TEST_F(BoardTest, TheMagnifierMarksUnfoundWordsInListOrder) {
    // Four unfound words (and a found one first in the list, which is skipped).
    auto level = world.MakeLevel(8, {{"AB", 7, 0, 0, 1},
                                     {"CAT", 0, 0, 0, 1},
                                     {"DOG", 1, 0, 0, 1},
                                     {"EMU", 2, 0, 0, 1},
                                     {"OWL", 3, 0, 0, 1}});
    // Set on the level in memory before the build, so AB is already found when the board is set
    // up. Its place at the head of the list is what makes the skip visible.
    level->wordsOnLevel[0].completed = true;
    world.Play(level);
    const auto& words = level->wordsOnLevel;
    // The loop below uses list positions, so CAT must still be at 1 after the level's own set-up.
    ASSERT_EQ(words[1].word, "CAT");

    for (int i = 1; i <= 3; ++i) {
        // One call marks one word: i = 1, 2, 3 gives CAT, DOG and EMU, whose first letters are at
        // (0, 0), (1, 0) and (2, 0).
        ASSERT_TRUE(world.board->BoosterMagnifier()) << i;
        WordSquareObj* first = world.Tile(words[static_cast<size_t>(i)].x, words[static_cast<size_t>(i)].y);
        EXPECT_TRUE(first->isShowHint);
        EXPECT_TRUE(words[static_cast<size_t>(i)].firstLetterShow);
        const int colour = words[static_cast<size_t>(i)].colorIndex;
        EXPECT_EQ(first->ColorIndex, colour);
        EXPECT_GE(colour, 0);
        // The last colour of the palette is never drawn, so with 8 colours the index runs from 0
        // to 6.
        EXPECT_LT(colour, static_cast<int>(world.board->highLightColors.size()) - 1);
        EXPECT_EQ(first->hintImage->color(), world.board->highLightColors[static_cast<size_t>(colour)]);
    }
    // OWL at (3, 0) is the fourth unfound word, which three calls don't reach; AB at (7, 0) is the
    // found one.
    EXPECT_FALSE(world.Tile(3, 0)->isShowHint);
    EXPECT_FALSE(world.Tile(7, 0)->isShowHint);
    // Saved with the level's progress.
    const std::vector<WordData> stored = StoredWords(world, *level);
    ASSERT_EQ(stored.size(), 5u);
    // EMU is the last one marked, so its presence shows that the third call saved too, not just
    // the first.
    EXPECT_TRUE(stored[3].firstLetterShow);
    EXPECT_EQ(stored[3].colorIndex, words[3].colorIndex);
    EXPECT_FALSE(stored[4].firstLetterShow);
}

TEST_F(BoardTest, TheMarkShowsAfterItsSparkle) {
    auto level = world.MakeLevel(8, {{"CAT", 0, 0, 0, 1}, {"DOG", 1, 0, 0, 1}});
    world.Play(level);
    ASSERT_TRUE(world.board->BoosterMagnifier());
    WordSquareObj* c = world.Tile(0, 0);
    // One frame is enough for the sparkle to emit, and far too short for the mark itself to come
    // on.
    world.engine.Tick(kFrame);
    EXPECT_TRUE(c->effectHint->gameObject()->activeSelf());
    EXPECT_GT(c->effectHint->particleCount(), 0);
    EXPECT_EQ(c->effectHint->colorOverLifetime.color.Evaluate(0), c->hintImage->color());
    EXPECT_FALSE(c->hintObj->activeSelf());
    EXPECT_EQ(c->wordText->color(), c->textColorNormal);
    // The mark comes on somewhere within this second, together with the letter's selected colour.
    // The pop is still running at this point and is over 0.3 s later.
    world.engine.Advance(1.05f);
    EXPECT_TRUE(c->hintObj->activeSelf());
    EXPECT_EQ(c->wordText->color(), c->textColorSelected);
    EXPECT_GT(c->GetRectT()->localScale().x, 1.0f);  // the pop
    world.engine.Advance(0.3f);
    EXPECT_EQ(c->GetRectT()->localScale().x, 1.0f);

    // A selection starting there takes the mark's colour; the mark goes when the letters leave.
    world.ConnectWordCheck();
    // Gives the letters of CAT somewhere to fly to; the recorded flight arrives at once, so the
    // result can be checked right after the release.
    world.ConnectWordList({"CAT", "DOG"});
    world.Down({0, 0});
    // Checked while the pointer is still down, because the capsule in hand belongs to the running
    // drag.
    EXPECT_EQ(world.board->currentHighLight->color(),
              world.board->highLightColors[static_cast<size_t>(c->ColorIndex)]);
    // The pointer jumps from C straight to T, with no event on the A between them.
    world.Move({0, 2});
    world.Up();
    EXPECT_FALSE(c->hintObj->activeSelf());
    EXPECT_TRUE(level->wordsOnLevel[0].firstLetterShow);  // the record keeps it
}

TEST_F(BoardTest, TheMagnifierSkipsAStartAlreadyMarkedAndEndsWhenNoneIsLeft) {
    // CAT and COW start on the same C; EMU is next in the list.
    auto level = world.MakeLevel(8, {{"CAT", 0, 0, 0, 1}, {"COW", 0, 0, 1, 0}, {"EMU", 4, 4, 0, 1}});
    world.Play(level);
    ASSERT_EQ(level->wordsOnLevel[1].word, "COW");
    ASSERT_TRUE(world.board->BoosterMagnifier());
    EXPECT_TRUE(level->wordsOnLevel[0].firstLetterShow);
    // COW is next in the list, but its C already shows CAT's mark. The call passes over it to EMU
    // and leaves COW's own record unset.
    ASSERT_TRUE(world.board->BoosterMagnifier());
    EXPECT_FALSE(level->wordsOnLevel[1].firstLetterShow);
    EXPECT_TRUE(level->wordsOnLevel[2].firstLetterShow);
    EXPECT_TRUE(world.Tile(4, 4)->isShowHint);
    // Nothing left to mark: false, nothing saved.
    const std::string before = world.engine.store->GetString(level->ProgressKey(0));
    // CAT and EMU are marked and COW's start is taken, so no word qualifies although none has been
    // found.
    EXPECT_FALSE(world.board->BoosterMagnifier());
    EXPECT_EQ(world.engine.store->GetString(level->ProgressKey(0)), before);
}

TEST_F(BoardTest, TheMagicWandThrowsHalfTheWidthWhileFillerLasts) {
    // Width 10: 100 cells, 94 filler.
    auto level = world.MakeLevel(10, {{"CAT", 0, 0, 0, 1}, {"DOG", 1, 0, 0, 1}});
    world.Play(level);
    // Half of the width: 10 / 2 = 5.
    ASSERT_EQ(world.board->numWordDropBooster, 5);
    ASSERT_TRUE(world.board->BoosterMagicWand());
    EXPECT_TRUE(world.board->shakeBooster->isPlaying());
    EXPECT_EQ(level->wordsDropPosition.size(), 5u);
    // 94 - 5 = 89. A thrown tile leaves the filler list in the same call that records its cell in
    // the level.
    EXPECT_EQ(world.board->wordSquareObjsWrongInGame.size(), 89u);

    // Down to 3 filler letters: the wand throws those 3.
    world.board->MagicWand(86);
    // 89 - 86 = 3, fewer than the 5 the booster would like to throw.
    ASSERT_EQ(world.board->wordSquareObjsWrongInGame.size(), 3u);
    world.engine.Advance(1);
    ASSERT_TRUE(world.board->BoosterMagicWand());
    EXPECT_TRUE(world.board->wordSquareObjsWrongInGame.empty());
    // 5 + 86 + 3 = 94, so direct throws and booster throws are recorded in the same list.
    EXPECT_EQ(level->wordsDropPosition.size(), 94u);

    // None left: false, but the board still shakes.
    world.engine.Advance(1);
    // The shake must have ended first, or the check after the failing call could pass on the
    // earlier shake.
    EXPECT_FALSE(world.board->shakeBooster->isPlaying());
    EXPECT_FALSE(world.board->BoosterMagicWand());
    EXPECT_TRUE(world.board->shakeBooster->isPlaying());
}

TEST_F(BoardTest, ThrowingDrawsFromAllButTheLastTile) {
    auto level = world.MakeLevel(8, {{"CAT", 0, 0, 0, 1}, {"DOG", 1, 0, 0, 1}});
    world.Play(level);
    WordSquareObj* last = world.board->wordSquareObjsWrongInGame.back();
    const size_t filler = world.board->wordSquareObjsWrongInGame.size();
    // The board has 64 - 6 = 58 filler letters, so this throws 57. The draw is random but leaves
    // out the end of the list, which makes the survivor predictable.
    world.board->MagicWand(static_cast<int>(filler) - 1);
    ASSERT_EQ(world.board->wordSquareObjsWrongInGame.size(), 1u);
    EXPECT_EQ(world.board->wordSquareObjsWrongInGame[0], last);
    // Clicked stays true while a tile is in play and turns false once it is thrown.
    EXPECT_TRUE(last->Clicked);
    // With one left it goes too.
    EXPECT_TRUE(world.board->MagicWand(1));
    EXPECT_FALSE(last->Clicked);
}

}  // namespace
}  // namespace boardtest
