// Pictures of the menu and its windows as a player sees them, drawn headless with the bundled fonts
// and kept under the build tree (tests/menu/screenshots/) for people to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuWorld.h"
#include "engine/Image.h"
#include "menu/ExtraWordPopup.h"
#include "menu/MenuWidgets.h"
#include "menu/ReviewPopup.h"
#include "platform/RenderFixture.h"
#include "data/ThemeData.h"
#include "tutorial/TutorialManager.h"

using namespace menutest;
using engine::Color;
using engine::GameObject;
using platform_test::Near;

namespace {

// Each test builds the scene with Start, brings up one state and hands it to Draw under a picture
// name, with Open and Close moving windows in between. Engine time is advanced after a window or
// language change so that the picture shows the result, while the tutorial test stops in the
// middle of the motion. Some tests also check pixels, text overflow or positions, so those
// mistakes fail without anyone looking at a picture. This colour goes into the theme record and is
// looked for again in the drawn play button.
const Color kTheme = Color::FromBytes(0x26, 0x72, 0xB8);

class MenuScreenshot : public platform_test::RenderFixture {
  protected:
    void Start(bool withBoard = false) {
        // Build reads this flag to decide whether to create the board, so it has to be set first.
        world.withBoard = withBoard;
        world.Build(
            [](GameManager& gm) {
                ThemeData theme;
                theme.name = "Morning Sky";
                theme.theme = "themes/theme_0.svg";
                theme.colorButton = kTheme;
                // The list is replaced by one theme while the controller is still inactive, so the
                // colour is in place before the menu starts.
                gm.GetThemeDatas = {theme};
            },
            [](SceneContext& ctx) {
                auto* back = MenuWidgetsPicture(ctx.background, "themes/theme_0.svg");
                back->preserveAspect = true;
            });
        engine.Advance(0.5f);
    }
    static engine::Image* MenuWidgetsPicture(GameObject* layer, const std::string& sprite) {
        GameObject* o = GameObject::Create("Theme", layer);
        o->rectTransform()->StretchToParent();
        auto* image = o->AddComponent<engine::Image>();
        image->sprite = sprite;
        // The picture covers the whole layer and is only decoration, so it is kept out of pointer
        // hits.
        image->raycastTarget = false;
        return image;
    }
    void Open(const std::string& id, const Popup::Data& data = {}) {
        // Show adds to whatever is already open, so a second Open without a Close stacks the
        // windows.
        world.ctx.popups->Show(id, data);
        engine.Advance(0.5f);
    }
    void Close() {
        while (world.ctx.popups->IsPopupOpen()) world.ctx.popups->Hide();
        engine.Advance(0.5f);
    }
    // Pixels of a colour near `c` on a horizontal line through the middle of a rect.
    int CountNear(const engine::Rect& r, Color c, float tolerance = 0.06f) const {
        int n = 0;
        for (float x = r.x; x < r.xMax(); x += 2) n += Near(At({x, r.center().y}), c, tolerance);
        return n;
    }

    // The engine belongs to the base fixture, so it exists before the world that keeps a reference
    // to it and outlives it.
    MenuWorld world{engine};
};

TEST_F(MenuScreenshot, TheMenu) {
    Start();
    // The button starts hidden until the daily puzzle has been introduced, so it is switched on by
    // hand for the picture.
    world.menu->btnDailyPuzzle->SetActive(true);
    // Stands in for the quest count; UpdateAchievement must run afterwards to bring the badge up
    // to date.
    world.menu->numberAchievementComplete = [] { return 2; };
    world.menu->UpdateAchievement();
    Draw("menu");
    // The play button's ring is in the theme colour around a green face.
    const engine::Rect ring = world.menu->outLinePlay->rectTransform()->CanvasBounds();
    // Sampled 12 units in from the left edge at mid-height, where the ring is crossed and not the
    // face.
    EXPECT_TRUE(Near(At({ring.x + 12, ring.center().y}), kTheme, 0.05f));
    EXPECT_TRUE(Near(At({ring.center().x + 200, ring.center().y - 70}), MenuWidgets::kGreen, 0.08f));
    // The badges are red.
    const engine::Rect badge = world.menu->notifAchievementObj->rectTransform()->CanvasBounds();
    EXPECT_TRUE(Near(At({badge.center().x - 20, badge.center().y}), MenuWidgets::kBadge, 0.08f));
}

TEST_F(MenuScreenshot, TheSettings) {
    Start();
    world.gm->dataInGame.muteSound = true;
    Open("settings");
    Draw("settings");
    Close();
    world.gm->testMode = true;
    Open("settings");
    Open("language");
    Draw("settings_language");
}

TEST_F(MenuScreenshot, EveryTipsPage) {
    Start();
    const char* names[] = {"hint",         "magnifier",    "magic_wand", "extra_words",
                           "daily_puzzle", "special_gold", "quests"};
    for (int topic = 0; topic < 7; ++topic) {
        // A topic owns two neighbouring pages: topic 4, the daily puzzle, opens 8 and 9. The names
        // above must keep this order, or the pictures are mislabelled.
        Open("tips", {std::vector<int>{2 * topic, 2 * topic + 1}});
        Draw(std::string("tips_") + std::to_string(topic) + "_" + names[topic]);
        auto* tips = world.Find<ReviewPopup>();
        // The text is there and fits its box.
        engine::Label* text = tips->showObject[static_cast<size_t>(2 * topic + 1)]
                                  ->gameObject()
                                  ->Find("Text")
                                  ->GetComponent<engine::Label>();
        EXPECT_FALSE(text->text().empty()) << topic;
        EXPECT_FALSE(text->Layout().overflowed) << topic;
        Close();
    }
}

TEST_F(MenuScreenshot, TheTipsInGerman) {
    Start();
    // The number is an index into the languages set up by the world: 2 is Portuguese, 3 German and
    // 4 French.
    world.gm->UpdateLanguage(3);
    engine.Advance(0.2f);
    Open("tips", {std::vector<int>{2, 3}});
    Draw("tips_1_magnifier_de");
    Close();
    Open("extraword");
    Draw("extraword_de");
    Close();
    world.gm->UpdateLanguage(4);
    engine.Advance(0.2f);
    Open("settings");
    Draw("settings_fr");
    Close();
    world.gm->UpdateLanguage(2);
    engine.Advance(0.2f);
    Open("tips", {std::vector<int>{10, 11}});
    Draw("tips_5_special_gold_pt");
    Close();
    Draw("menu_pt");
}

TEST_F(MenuScreenshot, TheExtraWords) {
    Start();
    world.gm->dataInGame.extraWordFound = {"ART", "TEA", "EAT", "RAT", "TAR", "ATE",
                                           "SEA", "TEN", "NET", "ANT", "TAN", "SAT"};
    Open("extraword");
    Draw("extraword_claim");
    Close();
    // The list is replaced while the window is closed, taking it from twelve words to seven for
    // the second picture.
    world.gm->dataInGame.extraWordFound = {"ART", "TEA", "EAT", "RAT", "TAR", "ATE", "SEA"};
    Open("extraword");
    Draw("extraword_progress");
}

TEST_F(MenuScreenshot, TheRateUsAndTheLetterSizeTool) {
    Start();
    Open("rateus");
    Draw("rateus");
    Close();
    // This level is never set up from its files, so the grid width is filled in by hand before the
    // window opens.
    auto level = std::make_shared<LevelData>(0, "none", "none");
    level->gridWidth = 5;
    world.gm->currentLevelData = level;
    Open("editorfont");
    Draw("editorfont");
}

TEST_F(MenuScreenshot, TheTutorialHandMidTrace) {
    Start(true);
    // The board is a child of the game screen, so that screen has to show before the tutorial is
    // played.
    world.ctx.screens->Show("game");
    // Words are given as text, row, column, row step and column step. DOG starts at row 1, column
    // 1 and steps 1, 1, so its letters lie at (1, 1), (2, 2) and (3, 3); the grid must hold them
    // there.
    auto level = world.MakeLevel({"CATQX", "ZDJKV", "XSOQK", "SUNGJ", "QKVXZ"},
                                 {{"CAT", 0, 0, 0, 1}, {"DOG", 1, 1, 1, 1}, {"SUN", 3, 0, 0, 1}});
    world.PlayTutorial(level);
    engine.Advance(1.2f + 0.6f);
    TutorialManager* tutorial = world.Find<TutorialManager>();
    // Stops here if the timing above no longer lands within a trace, since the hand's position
    // would then mean nothing.
    ASSERT_TRUE(tutorial->IsTracing());
    Draw("tutorial_hand");
    // The tip is above the board (its frame) and the hand between the first and the last letter of CAT.
    const engine::Rect board = world.board->bkg->CanvasBounds();
    EXPECT_GT(tutorial->boardTutorial->CanvasBounds().y, board.yMax());
    const float handX = tutorial->handObj->rectTransform()->CanvasPosition().x;
    EXPECT_GT(handX, world.CanvasOf(0, 0).x);
    // CAT ends in column 2; the extra 60 units leave room for the hand reaching slightly past the
    // centre of the T.
    EXPECT_LT(handX, world.CanvasOf(0, 2).x + 60);
}

}  // namespace

namespace {

// Every translated label of the menu and its windows fits its box in the five languages.
TEST_F(MenuScreenshot, EveryTextFitsInEveryLanguage) {
    Start();
    world.ctx.popups->Show("settings");
    world.ctx.popups->Show("extraword");
    world.ctx.popups->Show("rateus");
    // All fourteen pages are shown together, and the windows above stay open, so one pass per
    // language covers them all.
    world.ctx.popups->Show("tips", {std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}});
    engine.Advance(0.5f);
    for (int language = 0; language < 5; ++language) {
        world.gm->UpdateLanguage(language);
        engine.Advance(0.1f);
        int checked = 0;
        for (engine::Label* label : engine.scene().FindObjectsOfType<engine::Label>(true)) {
            if (label->text().empty() || !label->autoSize()) continue;
            // Labels are picked by their path in the scene, which leaves out those of the header;
            // renaming these parents would drop labels from the check.
            const bool ours = label->gameObject()->Path().find("Screens/MenuScreen") != std::string::npos ||
                              label->gameObject()->Path().find("Popups/") != std::string::npos;
            if (!ours) continue;
            ++checked;
            EXPECT_FALSE(label->Layout().overflowed)
                << "language " << language << ": " << label->gameObject()->Path() << " \"" << label->text()
                << "\"";
        }
        // Without this floor the test would pass even if the filters above let no label through.
        EXPECT_GT(checked, 30);
    }
}

}  // namespace
