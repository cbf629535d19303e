// Pictures of the board drawn by the platform's renderer with the bundled fonts: mid-drag, after
// finds, with magnifier marks, and with letters falling off. The PNGs are kept under screenshots/
// of this test's build folder for people to look at; the checks here are coarse.
#include <gtest/gtest.h>

#include <cstdint>

#include "board/BoardTestSupport.h"
#include "engine/Image.h"
#include "platform/RenderFixture.h"

namespace boardtest {
namespace {

using platform_test::Near;

// A 10 x 10 board: eight words on letters from a fixed sequence.
std::vector<Placed> Words() {
    return {
        {"PUZZLE", 0, 0, 0, 1}, {"SEARCH", 2, 9, 1, 0}, {"LETTER", 9, 0, 0, 1}, {"SWIPE", 1, 1, 1, 1},
        {"WORD", 3, 8, 1, -1},  {"GRID", 8, 3, -1, 0},  {"FIND", 0, 7, 1, 0},   {"TILE", 8, 6, 0, 1},
    };
}

std::vector<std::string> Rows(const std::vector<Placed>& words) {
    std::vector<std::string> rows(10, std::string(10, ' '));
    uint32_t seed = 12345;
    for (auto& row : rows)
        for (char& c : row) {
            seed = seed * 1103515245u + 12345u;
            c = static_cast<char>('A' + (seed >> 16) % 26);
        }
    for (const Placed& w : words)
        for (size_t k = 0; k < w.word.size(); ++k)
            rows[static_cast<size_t>(w.x + static_cast<int>(k) * w.vertical)]
                [static_cast<size_t>(w.y + static_cast<int>(k) * w.horizontal)] = w.word[k];
    return rows;
}

class BoardRenderTest : public platform_test::RenderFixture {
  protected:
    BoardRenderTest() : world(engine) {
        // A backdrop like the game screen's.
        engine::GameObject* backdrop = engine::GameObject::Create("backdrop");
        backdrop->rectTransform()->StretchToParent();
        backdrop->AddComponent<engine::Image>()->SetColor(engine::Color::FromBytes(0x1B, 0x22, 0x36));
        backdrop->rectTransform()->gameObject()->SetAsFirstSibling();
        world.ConnectWordCheck();
        std::vector<std::string> entries;
        for (const Placed& w : Words()) entries.push_back(w.word);
        world.ConnectWordList(entries);
        level = world.MakeLevel(Rows(Words()), Words());
    }

    engine::Color TileColour(Cell c) {
        return At(world.CanvasOf(c) + engine::Vector2{0, world.board->currentWordSquareSize * 0.36f});
    }

    BoardWorld world;
    std::shared_ptr<LevelData> level;
};

TEST_F(BoardRenderTest, MidDrag) {
    for (WordData& w : level->wordsOnLevel) w.completed = w.word == "PUZZLE" || w.word == "FIND";
    world.Play(level);
    world.Down({1, 1});
    world.Move({2, 2});
    world.Move({4, 4});
    Draw("board_mid_drag");
    // A plain tile shows the tile colour; a tile under the drag shows the capsule's colour over it.
    EXPECT_TRUE(Near(TileColour({7, 1}), BoardTemplates::kTileColor, 0.05f));
    EXPECT_FALSE(Near(TileColour({3, 3}), BoardTemplates::kTileColor, 0.1f));
    EXPECT_FALSE(Near(TileColour({0, 2}), BoardTemplates::kTileColor, 0.1f));  // under PUZZLE's capsule
    world.Up();
}

TEST_F(BoardRenderTest, AfterFinds) {
    world.Play(level);
    world.Drag({{1, 1}, {5, 5}});  // SWIPE
    world.Drag({{9, 0}, {9, 5}});  // LETTER
    world.Drag({{2, 9}, {7, 9}});  // SEARCH
    world.Drag({{3, 8}, {6, 5}});  // WORD
    ASSERT_EQ(world.found.size(), 4u);
    engine.Advance(2.0f);  // the thrown letters have left the board
    Draw("board_after_finds");
    ASSERT_FALSE(level->wordsDropPosition.empty());
    const Vector2Int gone = level->wordsDropPosition.front();
    EXPECT_FALSE(Near(TileColour({gone.x, gone.y}), BoardTemplates::kTileColor, 0.1f));
}

TEST_F(BoardRenderTest, MagnifierMarks) {
    world.Play(level);
    ASSERT_TRUE(world.board->BoosterMagnifier());
    ASSERT_TRUE(world.board->BoosterMagnifier());
    engine.Advance(1.2f);
    ASSERT_TRUE(world.board->BoosterMagnifier());
    engine.Advance(0.15f);  // the third mark's sparkle is flying
    Draw("board_marks");
    const WordData& first = level->wordsOnLevel[0];
    const engine::Color mark = world.board->highLightColors[static_cast<size_t>(first.colorIndex)];
    EXPECT_TRUE(Near(TileColour({first.x, first.y}), mark, 0.08f));
}

TEST_F(BoardRenderTest, LettersFalling) {
    world.Play(level);
    world.board->WinGame();
    engine.Advance(0.3f);
    Draw("board_letters_falling");
    // In the air: thrown up and turning.
    WordSquareObj* filler = world.Tile(0, 6);
    EXPECT_NE(filler->wordImage->rectTransform()->localRotation(), 0);
    engine.Advance(1.2f);
    Draw("board_after_win");
    // Every filler cell is empty now, the words' tiles are still there.
    EXPECT_FALSE(Near(TileColour({0, 6}), BoardTemplates::kTileColor, 0.1f));
    EXPECT_TRUE(Near(TileColour({0, 0}), BoardTemplates::kTileColor, 0.05f));
}

}  // namespace
}  // namespace boardtest
