// The progression area in the real game scene: a level picked on the levels screen is played and
// won, the win popup counts it and its next button starts the following level; and pictures of the
// game screen under every theme (the board must read well on each background).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/Animation.h"
#include "engine/Image.h"
#include "platform/HeadlessCanvas.h"
#include "platform/Renderer.h"
#include "platform/TtfTextMeasurer.h"
#include "progression/LevelItem.h"
#include "progression/LevelsScreenObj.h"
#include "progression/PackItem.h"
#include "progression/ThemeScreenObj.h"
#include "progression/WinPopup.h"
#include "support/GameSceneFixture.h"

namespace {

using scenetest::GameSceneFixture;

// Takes label metrics from the bundled fonts, so text in the scene is laid out at its real width.
// The size is a parameter because the narrow phone pictures below build the same scene at 1080 x
// 2400.
GameSceneFixture::Options WithFonts(int width = 1080, int height = 1920) {
    GameSceneFixture::Options o;
    o.screenWidth = width;
    o.screenHeight = height;
    o.textMeasurer = platform::TtfTextMeasurer::Create(std::filesystem::path(WS_ASSETS_DIR) / "fonts");
    return o;
}

class InGame : public ::testing::Test {
  protected:
    // Popups left open by start-up are closed here: the tests compare the whole list of open
    // popups with exactly {"win"}, and an extra one would fail them.
    explicit InGame(int width = 1080, int height = 1920) : game(WithFonts(width, height)) {
        game.ClosePopups();
    }

    GameManager& gm() { return *game.gm(); }
    // Finds the words one by one through the fixture and skips those already completed, so it also
    // finishes a half-solved level. It advances no time itself; callers must do so before they
    // look for the win popup. The loop holds references into wordsOnLevel, so that list must not
    // be resized while words are being found.
    void WinCurrentLevel() {
        for (const WordData& word : game.level()->wordsOnLevel)
            if (!word.completed) game.FindWord(word);
    }
    // Null when the popup is of another type, so check that "win" is open before using the result.
    WinPopup* win() { return dynamic_cast<WinPopup*>(game.popups()->GetPopupById("win")); }

    GameSceneFixture game;
};

// Level IDs and lastLevel count from 0 while labels count from 1. With lastLevel 10 the player is
// on ID 10, shown as level 11, the first button of the chapter at index 1. Winning it moves
// lastLevel to 11, and the next button then reads "Level 12" and starts ID 11.
TEST_F(InGame, ALevelPickedOnTheLevelsScreenIsWonCountedAndFollowedByTheNext) {
    // The player is on level 11 (no tips window, no interstitial): the second chapter is open.
    gm().dataInGame.lastLevel = 10;
    // The player's level is held twice, as lastLevel and per language; index 0 is the language the
    // levels are saved under on the next line. Set both together.
    gm().dataInGame.lastLevelLanguage[0] = 10;
    for (int i = 0; i < 10; ++i) gm().GetAllLevel()[static_cast<size_t>(i)]->Save(0);
    game.screens()->Show("levels");
    game.Advance(0.8f);
    auto* levels = dynamic_cast<LevelsScreenObj*>(game.screens()->FindScreen("levels"));
    ASSERT_TRUE(levels && levels->expandableListHandler);
    auto* chapter = dynamic_cast<PackItem*>(levels->expandableListHandler->GetItem(1));
    ASSERT_TRUE(chapter);
    ASSERT_EQ(chapter->levelItems.size(), 10u);
    LevelItem* current = chapter->levelItems[0];
    EXPECT_TRUE(current->highLightObj->activeSelf());

    // Aims at the button's centre, converted from its own rectangle through its transform, so the
    // tap goes through the input path rather than calling the click handler.
    game.TapAt(current->rectTransform()->TransformPoint(current->rectTransform()->rect().center()));
    EXPECT_EQ(game.CurrentScreen(), "game");
    ASSERT_TRUE(game.level());
    EXPECT_EQ(game.level()->ID, 10);
    EXPECT_EQ(gm().GetGameMode(), GameMode::NORMAL);
    game.Advance(1.8f);

    // Read before the win, since the check below is on the difference of one and not on a fixed
    // total.
    const int progress = gm().dataInGame.ProgressEarnReward;
    WinCurrentLevel();
    game.Advance(3.0f);
    ASSERT_EQ(game.OpenPopups(), std::vector<std::string>{"win"});
    // The popup is already open here; the extra seconds let it get as far as showing its next
    // button, which must be active in the hierarchy before it can be tapped.
    game.Advance(4.0f);
    EXPECT_EQ(gm().dataInGame.lastLevel, 11);
    EXPECT_EQ(gm().dataInGame.ProgressEarnReward, progress + 1);
    EXPECT_TRUE(game.level()->IsLevelCompleted(0));
    ASSERT_TRUE(win()->buttonAnimationNext->gameObject()->activeInHierarchy());
    EXPECT_EQ(game.LabelText("ButtonNext"), "Level 12");

    game.Tap("ButtonNext");
    game.Advance(0.5f);
    EXPECT_TRUE(game.OpenPopups().empty());
    EXPECT_EQ(game.CurrentScreen(), "game");
    EXPECT_EQ(game.level()->ID, 11);
}

TEST_F(InGame, AReplayOrTheTutorialFromTheSettingsLeavesThePlayerOnHisLevel) {
    // Levels 1 to 12 won, level 13 current.
    gm().dataInGame.lastLevel = 12;
    gm().dataInGame.lastLevelLanguage[0] = 12;
    // This save and SaveData below put the progress in the store, because the test restarts the
    // game twice and expects lastLevel to be 12 each time.
    gm().dataInGame.SaveLastLevelLanguage();
    for (int i = 0; i < 12; ++i) gm().GetAllLevel()[static_cast<size_t>(i)]->Save(0);
    gm().SaveData(true);
    // An ASSERT inside a lambda leaves only the lambda. The callers wrap it in
    // ASSERT_NO_FATAL_FAILURE so that the test itself stops too, instead of tapping a button on a
    // popup that never opened.
    auto wonAndWaited = [&] {
        game.Advance(1.8f);
        WinCurrentLevel();
        game.Advance(3.0f);
        ASSERT_EQ(game.OpenPopups(), std::vector<std::string>{"win"});
        game.Advance(4.0f);
        EXPECT_EQ(gm().dataInGame.lastLevel, 12);
        EXPECT_EQ(gm().dataInGame.lastLevelLanguage[0], 12);
        EXPECT_EQ(game.LabelText("ButtonNext"), "Level 13");
    };

    {
        SCOPED_TRACE("a replay of level 12");
        game.PlayLevel(11, GameMode::NORMAL, 0);
        ASSERT_EQ(game.level()->ID, 11);
        ASSERT_NO_FATAL_FAILURE(wonAndWaited());
        game.Tap("ButtonNext");
        game.Advance(0.5f);
        EXPECT_EQ(game.level()->ID, 12) << "the next button plays the level the player is on";
        game.Restart();
        EXPECT_EQ(gm().dataInGame.lastLevel, 12);
        game.ClosePopups();
    }
    {
        SCOPED_TRACE("how to play from the settings");
        ASSERT_TRUE(game.Tap("button_settings"));
        game.Advance(0.4f);
        ASSERT_TRUE(game.Tap("HowToPlay"));
        ASSERT_EQ(gm().GetGameMode(), GameMode::TUTORIAL);
        // The tutorial runs on ID 0, far below the player's level. Winning it must still leave
        // lastLevel at 12 and offer "Level 13", not level 2.
        ASSERT_EQ(game.level()->ID, 0);
        ASSERT_NO_FATAL_FAILURE(wonAndWaited());
        game.Restart();
        EXPECT_EQ(gm().dataInGame.lastLevel, 12);
    }
}

class ThemePictures : public InGame {
  protected:
    explicit ThemePictures(int width = 1080, int height = 1920)
        : InGame(width, height),
          canvas(width, height),
          renderer(canvas.renderer(), WS_ASSETS_DIR, canvas.surface()) {}
    // Draws the scene as it stands, without advancing time, so callers settle animations first.
    // Pending drawing is flushed before the pixels are saved. The name comes without its
    // extension, and an existing picture of that name is the one a later run writes to.
    void Shot(const std::string& name) {
        renderer.Render(game.engine());
        canvas.Flush();
        const auto dir = std::filesystem::path(WS_TEST_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        std::string error;
        ASSERT_TRUE(canvas.SavePng((dir / (name + ".png")).string(), error)) << error;
    }
    // Must stay declared before the renderer: members are built in this order, and the renderer is
    // given the canvas's renderer and surface. Destruction runs the other way, so the canvas
    // outlives it.
    platform::HeadlessCanvas canvas;
    platform::Renderer renderer;
};

TEST_F(ThemePictures, TheGameScreenUnderEveryTheme) {
    gm().SetGameMode(GameMode::NORMAL);
    gm().PlayGameSelectedLevel(41);
    game.Advance(2.0f);
    auto* themes = dynamic_cast<ThemeScreenObj*>(game.screens()->FindScreen("themes"));
    ASSERT_TRUE(themes);
    const int count = static_cast<int>(gm().GetThemeDatas.size());
    for (int t = 0; t < count; ++t) {
        gm().ChangeTheme(t);
        // One frame between the theme change and the picture lets the scene react before its
        // background sprite is compared and drawn.
        game.Tick();
        EXPECT_EQ(themes->themesImageGame[0]->sprite, themes->backGrounds[static_cast<size_t>(t)]);
        Shot("game_theme_" + std::to_string(t));
    }
}

TEST_F(ThemePictures, TheLevelsAndThemesScreensUnderTheHeader) {
    game.screens()->Show("levels");
    game.Advance(1.0f);
    Shot("game_levels_screen");
    EXPECT_TRUE(game.Find("button_back")) << "the header's back button shows on the levels screen";
    game.screens()->Show("themes");
    game.Advance(1.0f);
    Shot("game_themes_screen");
}

TEST_F(ThemePictures, TheWinPopupOverTheGameScreen) {
    gm().SetGameMode(GameMode::NORMAL);
    gm().dataInGame.lastLevel = 10;  // no tips window and no interstitial on this level
    gm().dataInGame.lastLevelLanguage[0] = 10;
    gm().PlayGameSelectedLevel(10);
    game.Advance(1.8f);
    WinCurrentLevel();
    // Splits the wait in two: the first picture is taken 2.5 seconds after the last word, the
    // second 7 seconds later with the popup up.
    game.Advance(2.5f);
    Shot("game_before_win_popup");
    game.Advance(7.0f);
    Shot("game_win_popup");
}

// A tall phone (20:9): the canvas is 864 wide; every card of the popups must stay on screen.
class NarrowPhonePictures : public ThemePictures {
  protected:
    NarrowPhonePictures() : ThemePictures(1080, 2400) {}
    // Whether the object (by its path under the popup) lies inside the canvas horizontally.
    bool OnScreen(const std::string& popup, const std::string& path) {
        engine::GameObject* root = game.Find(popup);
        engine::GameObject* o = root ? root->Find(path) : nullptr;
        EXPECT_TRUE(o) << popup << "/" << path;
        if (!o) return false;
        const engine::Rect r = o->rectTransform()->CanvasBounds();
        // Canvas positions are measured from the centre, so the edges are at plus and minus half
        // the width. At 864 wide the limits are -432 and 432: a centred card 900 wide would span
        // -450 to 450 and fail.
        const float half = game.engine().scene().canvasSize().x / 2;
        return r.x >= -half && r.xMax() <= half;
    }
};

TEST_F(NarrowPhonePictures, TheWinAndRewardPopupsFitTheWidth) {
    gm().SetGameMode(GameMode::NORMAL);
    gm().dataInGame.lastLevel = 10;
    gm().dataInGame.lastLevelLanguage[0] = 10;
    // One short of the reward: a normal win adds one, making 20, and the reward popup is expected
    // to follow the win popup.
    gm().dataInGame.ProgressEarnReward = 19;
    gm().PlayGameSelectedLevel(10);
    game.Advance(1.8f);
    WinCurrentLevel();
    game.Advance(5.5f);
    Shot("narrow_win_popup");
    for (const char* path : {"NormalWin/ChapterProgress", "NormalWin/ThemeProgress", "NormalWin/ButtonNext",
                             "DailyWin/Quote", "NormalWin/Ribbon"})
        EXPECT_TRUE(OnScreen("WinPopup", path)) << path;
    game.Advance(1.0f);
    ASSERT_EQ(game.OpenPopups().back(), "reward");
    game.Advance(3.5f);
    Shot("narrow_reward_popup");
    EXPECT_TRUE(OnScreen("RewardPopup", "Card"));
    game.screens()->Show("levels");
    game.popups()->Hide();
}

}  // namespace
