// Texts that read at a comfortable size in every language and on every screen shape, measured with
// the bundled fonts in the real scene: the menu, its windows, the quest list, the gift wheel, the
// calendar and the tutorial's tips, with the texts at their designed size and with the larger-text
// setting on (every window, the tips window among them, at 125 %, still at kFloor of that larger size;
// the tutorial's tip keeps its size). Also what sits around those texts: the icons beside them keep a
// clear gap, the tutorial's tip keeps clear of the word list's card and of the board, and the
// language list opens squarely over the settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "menu/SettingPopup.h"
#include "platform/TtfTextMeasurer.h"
#include "support/GameSceneFixture.h"
#include "tutorial/TutorialManager.h"

namespace {

using scenetest::GameSceneFixture;

// No auto-sized text of these screens and windows is drawn below this share of its full size.
constexpr float kFloor = 0.7f;

struct Screen {
    const char* name;
    int width;
    int height;
    bool largeText = false;
};
void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.name << " " << s.width << "x" << s.height << (s.largeText ? " large text" : "");
}

std::string PathOf(const engine::GameObject* o) {
    std::string path = o->name;
    for (const engine::GameObject* p = o->parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

// The left and right edges, on the canvas, of what a label draws (its widest line).
std::pair<float, float> Ink(const engine::Label* label) {
    const engine::Rect box = label->rectTransform()->CanvasBounds();
    const float scale = label->rectTransform()->lossyScale().x;
    const float half = label->Layout().width * scale / 2;
    switch (label->horizontalAlign()) {
        case engine::HorizontalAlign::Left: return {box.xMin(), box.xMin() + 2 * half};
        case engine::HorizontalAlign::Right: return {box.xMax() - 2 * half, box.xMax()};
        default: return {box.center().x - half, box.center().x + half};
    }
}

class Legibility : public ::testing::TestWithParam<Screen> {
  protected:
    static GameSceneFixture::Options Options() {
        GameSceneFixture::Options o;
        o.screenWidth = GetParam().width;
        o.screenHeight = GetParam().height;
        o.textMeasurer = platform::TtfTextMeasurer::Create(std::filesystem::path(WS_ASSETS_DIR) / "fonts");
        return o;
    }
    Legibility() : game(Options()) {
        game.ClosePopups();
        if (GetParam().largeText) {
            auto* settings = game.Find("SettingPopup", true)->GetComponent<SettingPopup>();
            settings->OnEventLargeText();
            EXPECT_TRUE(settings->largeText);
        }
    }

    // Every auto-sized label shown under `root` reads at kFloor of its full size or more.
    void ExpectLegible(const std::string& root, const std::string& state) {
        game.Tick(2);
        engine::GameObject* top = game.Find(root);
        ASSERT_TRUE(top) << root << " is not shown (" << state << ")";
        int checked = 0;
        for (engine::Label* label : top->GetComponentsInChildren<engine::Label>()) {
            if (!label->gameObject()->activeInHierarchy() || !label->autoSize() || label->text().empty())
                continue;
            ++checked;
            EXPECT_GE(label->Layout().fontSize, kFloor * label->fontSizeMax())
                << language << " " << state << ": " << PathOf(label->gameObject()) << " \"" << label->text()
                << "\"";
        }
        EXPECT_GT(checked, 0) << root;
    }
    void OpenAndCheck(const std::string& id, const std::string& root, const Popup::Data& data = {}) {
        game.popups()->Show(id, data);
        game.Advance(1.0f);
        ExpectLegible(root, id);
        game.ClosePopups();
    }

    GameSceneFixture game;
    std::string language;
};

TEST_P(Legibility, EveryWindowAndTipReadsAtAComfortableSizeInEveryLanguage) {
    const char* const codes[] = {"en", "es", "pt", "de", "fr"};
    for (int l = 0; l < 5; ++l) {
        language = codes[l];
        game.gm()->UpdateLanguage(l);
        game.Advance(0.3f);
        ExpectLegible("MenuScreen", "menu");
        OpenAndCheck("settings", "SettingPopup");
        OpenAndCheck("language", "LanguagePopup");
        OpenAndCheck("rateus", "RateUsPopup");
        OpenAndCheck("quests", "QuestPopup");
        OpenAndCheck("gift", "DailyGiftPopup");
        for (int topic = 0; topic < 7; ++topic)
            OpenAndCheck("tips", "ReviewPopup", {std::vector<int>{2 * topic, 2 * topic + 1}});
        // Enough extra words for the claim buttons.
        game.gm()->dataInGame.extraWordFound = {"ART", "TEA", "EAT", "RAT", "TAR",
                                                "ATE", "SEA", "TEN", "NET", "ANT"};
        OpenAndCheck("extraword", "ExtraWordPopup");
        game.screens()->Show("calendar");
        game.Advance(0.6f);
        ExpectLegible("CalendarScreen", "calendar");

        // The tutorial: every tip, each kept in the band between the word list's card and the board.
        game.gm()->SetGameMode(GameMode::TUTORIAL);
        game.gm()->PlayGameSelectedLevel(0);
        game.Advance(3.0f);
        TutorialManager* tutorial = TutorialManager::Instance();
        ASSERT_TRUE(tutorial && tutorial->aboveBoard && tutorial->boardArea);
        for (size_t tip = 0; tip < tutorial->tipsInfor.size(); ++tip) {
            if (tip > 0) {
                tutorial->NextTutorial();
                game.Advance(2.0f);
            }
            const std::string state = "tip " + std::to_string(tip);
            ExpectLegible("TipPanel", state);
            const engine::Rect panel = tutorial->boardTutorial->CanvasBounds();
            const engine::Rect pointer = game.Find("Pointer")->rectTransform()->CanvasBounds();
            const float screenHalf =
                game.engine().ScreenToCanvas({static_cast<float>(GetParam().width), 0}).x;
            EXPECT_LE(panel.yMax(), tutorial->aboveBoard->CanvasBounds().yMin()) << language << " " << state;
            EXPECT_GE(std::min(panel.yMin(), pointer.yMin()), tutorial->boardArea->CanvasBounds().yMax())
                << language << " " << state;
            EXPECT_LE(panel.xMax(), screenHalf) << language << " " << state;
            EXPECT_GE(panel.xMin(), -screenHalf) << language << " " << state;
        }
        game.screens()->Show("menu");
        game.Advance(1.0f);
    }
}

// The icon beside a text keeps a clear gap to it whatever the text's length: the menu's play
// button (its arrow), the daily puzzle (its calendar) and the doubled extra-word claim (its video).
TEST_P(Legibility, IconsKeepClearOfTheirTextsInEveryLanguage) {
    struct Pair {
        const char* button;  // its Face holds the icon and the Text
        const char* icon;
    };
    const Pair pairs[] = {{"button_play", "Arrow"}, {"DailyPuzzle", "Icon"}, {"ClaimDouble", "Video"}};
    game.gm()->dataInGame.extraWordFound = {"ART", "TEA", "EAT", "RAT", "TAR",
                                            "ATE", "SEA", "TEN", "NET", "ANT"};
    for (int l = 0; l < 5; ++l) {
        game.gm()->UpdateLanguage(l);
        game.popups()->Show("extraword");
        game.Advance(1.0f);
        game.Find("DailyPuzzle", true)->SetActive(true);
        game.Tick(2);
        for (const Pair& p : pairs) {
            engine::GameObject* button = game.Find(p.button, true);
            engine::GameObject* face = button ? button->Find("Face") : nullptr;
            engine::GameObject* icon = face ? face->Find(p.icon) : nullptr;
            engine::GameObject* text = face ? face->Find("Text") : nullptr;
            auto* label = text ? text->GetComponent<engine::Label>() : nullptr;
            ASSERT_TRUE(icon && label) << p.button;
            const float gap = Ink(label).first - icon->rectTransform()->CanvasBounds().xMax();
            const float scale = label->rectTransform()->lossyScale().x;
            EXPECT_GE(gap, 14 * scale)
                << "language " << l << ": " << p.button << " \"" << label->text() << "\"";
            // The text stays inside its button.
            EXPECT_LE(Ink(label).second, face->rectTransform()->CanvasBounds().xMax()) << p.button;
        }
        game.ClosePopups();
    }
}

// Over the settings, the language list is the same window in the same place, centred on the screen.
TEST_P(Legibility, TheLanguageListCoversTheSettingsSquarely) {
    game.popups()->Show("settings");
    game.Advance(1.0f);
    game.popups()->Show("language");
    game.Advance(1.0f);
    const engine::Rect settings = game.Find("SettingPopup")->Find("Card")->rectTransform()->CanvasBounds();
    const engine::Rect languages = game.Find("LanguagePopup")->Find("Card")->rectTransform()->CanvasBounds();
    EXPECT_NEAR(languages.center().x, 0, 0.5f);
    EXPECT_NEAR(languages.center().x, settings.center().x, 0.5f);
    EXPECT_NEAR(languages.center().y, settings.center().y, 0.5f);
    EXPECT_NEAR(languages.width, settings.width, 0.5f);
    EXPECT_NEAR(languages.height, settings.height, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, Legibility,
                         ::testing::Values(Screen{"Phone16x9", 1080, 1920}, Screen{"Phone20x9", 1080, 2400},
                                           Screen{"Tablet4x3", 1536, 2048},
                                           Screen{"Phone16x9LargeText", 1080, 1920, true},
                                           Screen{"Phone20x9LargeText", 1080, 2400, true},
                                           Screen{"Tablet4x3LargeText", 1536, 2048, true}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
