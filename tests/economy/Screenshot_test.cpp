// Pictures of the booster bar and of the free-gold window as a player sees them, drawn headless with
// the bundled fonts and kept under the build tree (tests/economy/screenshots/) for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "EconomyTestScene.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "platform/HeadlessCanvas.h"
#include "platform/RenderFixture.h"
#include "platform/Renderer.h"
#include "platform/TtfTextMeasurer.h"

using namespace economy_test;
using platform_test::Near;

namespace {

// Builds the economy scene with real fonts, draws it through the renderer into an in-memory
// canvas, saves the picture and compares single pixels with expected colours. Configure supplies
// the text measurer, SetUp attaches the renderer to the scene built by the base class, and each
// test puts the scene in the wanted state before calling Draw. At reads the canvas as the last
// Draw left it, so it gives a meaningful colour only after a Draw. The backdrop colour fills the
// background, so uncovered spots can be told from widgets.
const engine::Color kBackdrop = engine::Color::FromBytes(28, 44, 96);

class EconomyScreenshot : public EconomyScene {
  protected:
    // Text is measured with fonts from the same assets directory the renderer is given, so layout
    // and drawn glyphs rest on the same files.
    void Configure(engine::Engine& e) override {
        e.textMeasurer = platform::TtfTextMeasurer::Create(platform_test::AssetsDir() / "fonts");
    }
    void SetUp() override {
        // The base SetUp has to run first, because gm and background, used below, are not created
        // here.
        EconomyScene::SetUp();
        renderer = std::make_unique<platform::Renderer>(canvasPixels.renderer(), platform_test::AssetsDir(),
                                                        canvasPixels.surface());
        renderer->clearColor = engine::Color::Black();
        background->AddComponent<engine::Image>()->SetColor(kBackdrop);
        gm->dataInGame.gold = 185;
        gm->UpdateGold(0, false);
    }
    void Draw(const std::string& name) {
        // The order matters: the tick lets the scene take in recent changes, and the flush
        // precedes both saving and sampling.
        engine().Tick(kFrame);
        renderer->Render(engine());
        canvasPixels.Flush();
        std::string error;
        std::filesystem::create_directories(platform_test::ScreenshotDir());
        // A failed assertion leaves only Draw; the calling test still goes on to its pixel checks.
        ASSERT_TRUE(canvasPixels.SavePng((platform_test::ScreenshotDir() / (name + ".png")).string(), error))
            << error;
    }
    engine::Color At(engine::Vector2 canvasPoint) const {
        // The cast is needed because engine() is not const. Canvas units are converted to pixels,
        // and the fraction is cut off.
        engine::Vector2 px = const_cast<EconomyScreenshot*>(this)->engine().CanvasToScreen(canvasPoint);
        return canvasPixels.Pixel(static_cast<int>(px.x), static_cast<int>(px.y));
    }
    engine::Vector2 Centre(engine::GameObject* o) const {
        return o->rectTransform()->CanvasBounds().center();
    }

    platform::HeadlessCanvas canvasPixels{1080, 1920};
    std::unique_ptr<platform::Renderer> renderer;
};

TEST_F(EconomyScreenshot, TheBoosterBarWithItsBadges) {
    // Stocks of 0, 3 and 0 put both kinds of badge into one picture.
    gm->dataInGame.boosterHint = 0;  // "buy" with the price
    gm->dataInGame.boosterMagnifier = 3;
    gm->dataInGame.boosterMagicWand = 0;
    for (BoosterType t : {BoosterType::HINT, BoosterType::MAGNIFIER, BoosterType::MAGIC_WAND})
        boosters->UpdateBoosterText(t);
    ShowScreen("game");
    StartLevel(4, GameMode::DAILY);  // every button shows
    engine().Advance(0.2f);
    Draw("economy_booster_bar");

    // The buy badge is a blue capsule with a white rim; the owned badge a red disc; the disc light.
    const HintData& hintData = boosters->hintDatas[0];
    const engine::Rect buy = hintData.buyBoosterObj->rectTransform()->CanvasBounds();
    // Two units inside the edge hits the thin rim, while twelve units is already past it, on the
    // fill.
    EXPECT_TRUE(Near(At({buy.center().x, buy.y + 2}), engine::Color::White(), 0.05f));
    EXPECT_TRUE(Near(At({buy.center().x, buy.y + 12}), engine::Color::FromBytes(57, 111, 246), 0.05f));
    const engine::Rect owned = boosters->hintDatas[1].boosterOwnedObj->rectTransform()->CanvasBounds();
    EXPECT_TRUE(
        Near(At({owned.center().x - 20, owned.center().y}), engine::Color::FromBytes(232, 65, 78), 0.05f));
    const engine::Rect disc = boosters->buttonsBooster[2]->rectTransform()->CanvasBounds();
    EXPECT_TRUE(Near(At({disc.x + 30, disc.center().y}), engine::Color::FromBytes(246, 248, 255), 0.05f));
    // Thirty units outside the disc the plain backdrop must show, which proves that the disc ends
    // where its bounds say.
    EXPECT_TRUE(Near(At({disc.x - 30, disc.center().y}), kBackdrop, 0.03f));
}

TEST_F(EconomyScreenshot, TheFreeGoldWindow) {
    ShowScreen("menu");
    gm->OnEventOpenWindowFreeGold(false);
    engine().Advance(0.5f);
    Draw("economy_free_gold");

    // The dimmed backdrop, the card and the green watch button.
    EXPECT_LT(At({-480, 880}).b, kBackdrop.b * 0.6f);
    engine::GameObject* watch = freeGoldPopup->watchButton->gameObject();
    EXPECT_TRUE(
        Near(At(Centre(watch) + engine::Vector2{-220, 8}), engine::Color::FromBytes(67, 190, 96), 0.05f));
    engine::GameObject* card = watch->parent();
    const engine::Rect r = card->rectTransform()->CanvasBounds();
    EXPECT_TRUE(Near(At({r.x + 40, r.center().y - 200}), engine::Color::FromBytes(40, 60, 112), 0.05f));
}

}  // namespace
