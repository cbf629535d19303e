// Pictures of the game screen as a player sees it, drawn headless by the platform's renderer from the
// real scene and kept under the build tree (tests/scene/screenshots/) for people to look at: a level
// being played, the win sequence, and a quote level.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "SceneTestSupport.h"
#include "board/BoardTemplates.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "platform/HeadlessCanvas.h"
#include "platform/Renderer.h"

using namespace scenetest;

namespace {

class GameScreenshot : public LevelPlayTest {
  protected:
    explicit GameScreenshot(int width = 1080, int height = 1920)
        : LevelPlayTest(width, height),
          canvas(width, height),
          renderer(canvas.renderer(), WS_ASSETS_DIR, canvas.surface()) {}

    // Draws the current frame and keeps it as screenshots/NAME.png.
    void Shot(const std::string& name) {
        renderer.Render(game.engine());
        canvas.Flush();
        const std::filesystem::path dir = std::filesystem::path(WS_TEST_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        std::string error;
        ASSERT_TRUE(canvas.SavePng((dir / (name + ".png")).string(), error)) << error;
    }
    engine::Color At(engine::Vector2 canvasPoint) const {
        const engine::Vector2 px = game.engine().CanvasToScreen(canvasPoint);
        return canvas.Pixel(static_cast<int>(px.x), static_cast<int>(px.y));
    }
    engine::Color AtTile(Cell c) const { return At(game.CanvasOf(c)); }

    platform::HeadlessCanvas canvas;
    platform::Renderer renderer;
};

bool Near(engine::Color a, engine::Color b, float tolerance = 0.05f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

TEST_F(GameScreenshot, ALevelInPlay) {
    gm().SetGameMode(GameMode::NORMAL);
    gm().PlayGameSelectedLevel(351);
    game.Advance(0.5f);
    Shot("game_level_intro");
    game.Advance(1.4f);
    auto level = game.level();
    game.FindWord(level->wordsOnLevel[0]);
    game.FindWord(level->wordsOnLevel[3]);
    game.Advance(1.5f);
    // A selection in progress along the third word.
    const std::vector<Cell> cells = GameSceneFixture::CellsOf(level->wordsOnLevel[2]);
    game.engine().input().PointerDown(game.CanvasOf(cells.front()));
    game.Tick();
    for (size_t k = 1; k + 1 < cells.size(); ++k) {
        game.engine().input().PointerMove(game.CanvasOf(cells[k]));
        game.Tick();
    }
    game.Advance(0.2f);
    Shot("game_level_in_play");

    // An open tile is a light tile; a tile of a found word lets its capsule show through.
    Cell open{-1, -1};
    for (int x = 0; x < level->gridWidth && open.x < 0; ++x)
        for (int y = 0; y < level->gridWidth; ++y)
            if (game.Tile({x, y})->Clicked && !game.Tile({x, y})->OnCapsule() &&
                game.Tile({x, y})->Connect == 0) {
                open = {x, y};
                break;
            }
    ASSERT_GE(open.x, 0);
    const engine::Vector2 corner =
        game.CanvasOf(open) + engine::Vector2{game.board()->currentWordSquareSize * 0.3f, 0};
    EXPECT_TRUE(Near(At(corner), BoardTemplates::kTileColor)) << "an open tile";
    const Cell found = GameSceneFixture::CellsOf(level->wordsOnLevel[0]).front();
    EXPECT_FALSE(Near(AtTile(found), BoardTemplates::kTileColor, 0.1f)) << "a found tile shows its capsule";
    game.engine().input().PointerUp(game.CanvasOf(cells[cells.size() - 2]));
    game.Tick();
}

TEST_F(GameScreenshot, TheWinSequence) {
    Start(351);
    auto level = game.level();
    for (const WordData& word : level->wordsOnLevel) game.FindWord(word);
    game.Advance(1.0f);
    Shot("game_win_found_all");
    game.Advance(1.5f);  // 2.5 s after the last find: slid, board gone, "COMPLETED!"
    Shot("game_win_completed");
    EXPECT_FALSE(game.board()->gameObject()->GetComponentInParent<engine::CanvasGroup>()->blocksRaycasts);
}

TEST_F(GameScreenshot, ADailyQuoteLevel) {
    auto& daily = gm().GetAllLevelDaily();
    int quote = -1;
    for (size_t i = 0; i < daily.size() && quote < 0; ++i)
        if (daily[i]->GetGameMode() == 1) quote = static_cast<int>(i);
    ASSERT_GE(quote, 0);
    Start(quote, GameMode::DAILY);
    auto level = game.level();
    game.FindWord(level->wordsOnLevel[0]);
    game.Advance(1.5f);
    Shot("game_daily_quote");
    EXPECT_EQ(game.LabelText("header_title"), "Daily Puzzle");
}

// A tall 20:9 phone: the canvas is 864 wide; the board, list and boosters keep inside it.
class NarrowPhoneScreenshot : public GameScreenshot {
  protected:
    NarrowPhoneScreenshot() : GameScreenshot(1080, 2400) {}
};

TEST_F(NarrowPhoneScreenshot, ALevelInPlay) {
    Start(351);
    auto level = game.level();
    game.FindWord(level->wordsOnLevel[1]);
    game.Advance(1.5f);
    Shot("game_level_narrow_phone");
    const float half = game.engine().scene().canvasSize().x / 2;
    for (const char* name : {"WordSquareManager", "booster_bar", "WordListArea"}) {
        const engine::Rect r = game.Find(name)->rectTransform()->CanvasBounds();
        EXPECT_GE(r.x, -half) << name;
        EXPECT_LE(r.x + r.width, half) << name;
    }
}

}  // namespace

// The keyboard's marks: the board's cursor over a selection in progress, and the focus frame on a
// button, each in its two rings (bright outside, dark inside).
TEST_F(GameScreenshot, TheKeyboardCursorAndFocusFrameShow) {
    Start(351);
    auto press = [&](engine::Key key) {
        game.engine().input().KeyDown(key);
        game.Tick();
    };
    press(engine::Key::Right);  // shows the cursor at the centre
    press(engine::Key::Confirm);
    press(engine::Key::Right);
    press(engine::Key::Right);
    game.Advance(0.3f);
    Shot("game_keyboard_cursor");
    auto [x, y] = game.board()->Cursor();
    const engine::Vector2 tile = game.CanvasOf({x, y});
    const float half = game.board()->currentWordSquareSize / 2;
    EXPECT_TRUE(Near(At(tile + engine::Vector2{half + 1, 0}), BoardTemplates::kCursorOuterColor, 0.1f));

    game.TapAt({0, -2000});  // the pointer hides the cursor
    press(engine::Key::Tab);
    game.Advance(0.3f);
    Shot("game_keyboard_focus");
    engine::GameObject* frame = game.Find("focusFrame");
    ASSERT_TRUE(frame);
    const engine::Rect r = frame->rectTransform()->CanvasBounds();
    EXPECT_TRUE(Near(At({r.x + 3, r.y + r.height / 2}), BoardTemplates::kCursorOuterColor, 0.1f));
}
