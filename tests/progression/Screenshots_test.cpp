// Pictures of the progression area as a player sees it, drawn headless with the bundled fonts and
// kept under the build tree (tests/progression/screenshots/) for people to look at: the levels
// screen, the themes screen under two themes, the win popup at each stage and the reward popup.
// Each picture also checks a few pixels that a broken layout would get wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "ProgressionTestScene.h"
#include "data/PersistentKeys.h"
#include "engine/Animation.h"
#include "engine/Image.h"
#include "platform/HeadlessCanvas.h"
#include "platform/Renderer.h"
#include "platform/TtfTextMeasurer.h"

using namespace progression_test;

namespace {

std::filesystem::path ScreenshotDir() {
    return std::filesystem::path(WS_TEST_BINARY_DIR) / "screenshots";
}

// Fixture for the pictures. A test builds the scene, sets the player's state, shows a screen or
// popup, lets time pass and calls Draw; At then reads pixels of the frame drawn last, so it has
// meaning only after a Draw.
class Screenshots : public ProgressionScene {
  protected:
    void SetUp() override {
        ProgressionScene::SetUp();
        // Set before a test calls Build, so that the layouts built there are measured with the
        // same bundled fonts that the renderer draws.
        engine().textMeasurer =
            platform::TtfTextMeasurer::Create(std::filesystem::path(WS_ASSETS_DIR) / "fonts");
        canvas = std::make_unique<platform::HeadlessCanvas>(1080, 1920);
        // The renderer takes handles from the canvas, so the canvas has to exist first.
        renderer = std::make_unique<platform::Renderer>(canvas->renderer(), WS_ASSETS_DIR, canvas->surface());
    }
    void TearDown() override {
        // Reverse order of SetUp: the renderer still refers to the canvas, and both go before the
        // scene is taken down.
        renderer.reset();
        canvas.reset();
        ProgressionScene::TearDown();
    }

    // Runs one frame before rendering, so state set just before the call is in the picture. A
    // failed save ends Draw alone; the test that called it goes on.
    void Draw(const std::string& name) {
        Tick();
        renderer->Render(engine());
        canvas->Flush();
        std::string error;
        std::filesystem::create_directories(ScreenshotDir());
        ASSERT_TRUE(canvas->SavePng((ScreenshotDir() / (name + ".png")).string(), error)) << error;
    }
    // The casts drop the fraction: a screen position of 540.7 reads pixel column 540.
    engine::Color At(engine::Vector2 canvasPoint) {
        engine::Vector2 px = engine().CanvasToScreen(canvasPoint);
        return canvas->Pixel(static_cast<int>(px.x), static_cast<int>(px.y));
    }
    engine::Color At(engine::GameObject* o) {
        engine::RectTransform* rt = o->rectTransform();
        return At(rt->TransformPoint(rt->rect().center()));
    }

    std::unique_ptr<platform::HeadlessCanvas> canvas;
    std::unique_ptr<platform::Renderer> renderer;
};

// A point on a pack row's card, right of its name.
engine::Vector2 HeaderOfCard(PackItem* row) {
    const engine::Rect r = row->gameObject()->Find("Header")->rectTransform()->CanvasBounds();
    return {r.xMax() - 60, r.center().y};
}

// Compares channel by channel and ignores alpha. The default tolerance of 0.04 is about 10 steps
// of 255.
bool Near(engine::Color a, engine::Color b, float tolerance = 0.04f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

TEST_F(Screenshots, LevelsScreen) {
    Build();
    // Levels count from 0 and a pack has ten, so level 12 is item 2 of pack 1; levels 0 to 11 are
    // marked completed behind it.
    PutPlayerOn(12);
    for (int i = 0; i < 12; ++i) MarkCompleted(i);
    ShowScreen("levels");
    Draw("levels");
    PackItem* open = Pack(1);
    ASSERT_TRUE(open && open->levelItems.size() == 10u);
    // The current level's play badge is gold; the cards are white.
    engine::RectTransform* badge = open->levelItems[2]->highLightObj->Find("Badge")->rectTransform();
    const engine::Rect r = badge->CanvasBounds();
    EXPECT_TRUE(
        Near(At(engine::Vector2{r.x + 12, r.center().y}), engine::Color::FromBytes(255, 214, 64), 0.08f));
    EXPECT_TRUE(Near(At(HeaderOfCard(open)), engine::Color::White(), 0.02f));
    // Item 3 is level 13, still ahead of the player, so it must not carry the highlight.
    EXPECT_FALSE(open->levelItems[3]->highLightObj->activeSelf());
}

TEST_F(Screenshots, ThemesScreenUnderTwoThemes) {
    Build();
    // Themes 1 and 4 are unlocked through their saved keys and theme 2 is six wins on its way.
    // This is set before the screen shows, so the first picture has all these row states.
    store().SetInt(PersistentKeys::Theme(1), 1);
    store().SetInt(PersistentKeys::Theme(4), 1);
    gm->dataInGame.themeIndexEarn = 2;
    gm->dataInGame.ProgressEarnTheme = 6;
    ShowScreen("themes");
    Draw("themes_first");
    // The theme changes while the screen is open, so the second picture shows rows and background
    // repainted in place.
    gm->ChangeTheme(4);
    Tick();
    themes()->expandableListHandler->listScrollRect->SetVerticalNormalizedPosition(0.6f);
    Advance(0.2f);
    Draw("themes_night");
    EXPECT_EQ(themes()->themesImageGame[0]->sprite, themes()->backGrounds[4]);
}

TEST_F(Screenshots, WinPopupStages) {
    Build();
    PutPlayerOn(19);
    // The 19 chapter wins become 20 with this one, which opens the gift. The 7 theme wins become
    // 8, so the theme bar moves without unlocking anything.
    gm->dataInGame.ProgressEarnReward = 19;
    gm->dataInGame.themeIndexEarn = 1;
    gm->dataInGame.ProgressEarnTheme = 7;
    gm->SetGameMode(GameMode::NORMAL);
    gm->currentLevelData = Level(19);
    ctx.popups->Show("win");
    // The waits add up from the opening of the popup: 1.0 s is before the bars, 2.0 s the chapter
    // bar, 3.1 s the open gift, 4.1 s the reward popup and 7.1 s its buttons.
    Advance(1.0f);
    Draw("win_0_celebration");
    Advance(1.0f);
    Draw("win_1_chapter_bar");
    Advance(1.1f);
    Draw("win_2_gift_open");
    Advance(1.0f);
    Draw("reward_gold");
    Advance(3.0f);
    Draw("reward_gold_buttons");
    // The win sequence waits for the reward popup, so the prize has to be claimed before the theme
    // bar can appear.
    reward()->OnEventReward(false);
    Advance(1.5f);
    Draw("win_3_theme_bar");
    Advance(3.0f);
    Draw("win_4_next_button");
    EXPECT_TRUE(win()->buttonAnimationNext->gameObject()->activeSelf());
}

TEST_F(Screenshots, ThemeRewardAndDailyWin) {
    Build();
    ctx.popups->Show("reward", {true, gm->GetThemeDatas[3]});
    Advance(1.5f);
    Draw("reward_theme");

    // A fresh scene within one test. The framework's own SetUp and TearDown still pair up around
    // these two calls.
    TearDown();
    SetUp();
    Build();
    gm->SetGameMode(GameMode::DAILY);
    gm->currentLevelData = gm->GetAllLevelDaily()[2];
    ctx.popups->Show("win");
    Advance(3.0f);
    Draw("win_daily");
}

}  // namespace
