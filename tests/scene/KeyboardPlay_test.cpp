// Keyboard play through the real scene: Tab reaches the buttons a tap could press, Confirm presses the
// one in focus, and the arrows and Confirm find a word on the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SceneTestSupport.h"
#include "board/WordSquareManager.h"
#include "board/WordSquareObj.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "ui/KeyboardFocus.h"

using namespace scenetest;

namespace {

class KeyboardPlayTest : public LevelPlayTest {
  protected:
    void Press(engine::Key key) {
        game.engine().input().KeyDown(key);
        game.Tick();
    }
    KeyboardFocus* focus() { return game.engine().scene().FindObjectOfType<KeyboardFocus>(); }
    bool Reaches(const std::string& name) {
        auto buttons = focus()->Reachable();
        return std::any_of(buttons.begin(), buttons.end(),
                           [&](engine::GameObject* o) { return o->name == name; });
    }
    // Tab until the button called name has the focus (at most once round).
    bool TabTo(const std::string& name) {
        const size_t n = focus()->Reachable().size();
        for (size_t i = 0; i <= n; ++i) {
            Press(engine::Key::Tab);
            if (focus()->Focused() && focus()->Focused()->name == name) return true;
        }
        return false;
    }
    // The arrows that walk the board's cursor to cell, chosen by where the cell lies on screen.
    void CursorTo(Cell cell) {
        WordSquareManager* board = game.board();
        for (int guard = 0; guard < 64 && board->Cursor() != std::pair{cell.x, cell.y}; ++guard) {
            auto [x, y] = board->Cursor();
            const engine::Vector2 d = game.CanvasOf(cell) - game.CanvasOf({x, y});
            if (std::abs(d.x) > std::abs(d.y))
                Press(d.x > 0 ? engine::Key::Right : engine::Key::Left);
            else
                Press(d.y > 0 ? engine::Key::Up : engine::Key::Down);
        }
        ASSERT_EQ(board->Cursor(), (std::pair{cell.x, cell.y}));
    }
};

TEST_F(KeyboardPlayTest, TabReachesTheMenusButtonsAndConfirmPressesTheOneInFocus) {
    ASSERT_EQ(game.CurrentScreen(), "menu");
    engine::GameObject* frame = game.Find("focusFrame", true);
    ASSERT_TRUE(frame);
    EXPECT_FALSE(frame->activeInHierarchy());  // nothing shows before a key is used
    EXPECT_TRUE(Reaches("button_play"));
    EXPECT_TRUE(Reaches("button_settings"));

    // Settings open: only what a tap could press, the popup's own buttons, is reachable.
    ASSERT_TRUE(TabTo("button_settings"));
    EXPECT_TRUE(frame->activeInHierarchy());
    Press(engine::Key::Confirm);
    game.Advance(1);
    ASSERT_FALSE(game.OpenPopups().empty());
    EXPECT_FALSE(Reaches("button_play"));
    EXPECT_FALSE(focus()->Reachable().empty());
    game.ClosePopups();

    // The pointer hides the frame; Tab brings it back, and Confirm on the play button starts a level.
    game.TapAt({0, -2000});
    EXPECT_FALSE(frame->activeInHierarchy());
    ASSERT_TRUE(TabTo("button_play"));
    Press(engine::Key::Confirm);
    game.Advance(2);
    EXPECT_EQ(game.CurrentScreen(), "game");
}

TEST_F(KeyboardPlayTest, TheArrowsAndConfirmFindAWord) {
    Start(2);  // 6 x 6: BEANS WHEAT OATS CORN
    const WordData word = game.level()->wordsOnLevel.front();
    const std::vector<Cell> cells = SceneSession::CellsOf(word);
    Press(engine::Key::Down);  // shows the cursor
    EXPECT_TRUE(game.board()->CursorShown());
    CursorTo(cells.front());
    Press(engine::Key::Confirm);
    CursorTo(cells.back());
    EXPECT_EQ(gm().selectedWord, word.word);
    Press(engine::Key::Confirm);
    EXPECT_TRUE(game.level()->wordsOnLevel.front().completed) << word.word;
    EXPECT_EQ(game.CountSound("word_correct"), 1);
    // The arrows belong to the board's cursor while it plays: no button takes the focus from them.
    EXPECT_FALSE(game.Find("focusFrame", true)->activeInHierarchy());
}

}  // namespace
