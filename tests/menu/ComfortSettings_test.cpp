// The settings' comfort switches in the real scene: the colour-blind-safe capsules and the larger
// texts, each saved under its own key, applied at once (to what is on the screen) and again at the
// next start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardTemplates.h"
#include "board/WordSquareManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "game/GameManager.h"
#include "menu/SettingPopup.h"
#include "support/GameSceneFixture.h"
#include "wordlist/WordHintContainer.h"
#include "wordlist/WordHintTileManager.h"

namespace {

using engine::Color;
using scenetest::GameSceneFixture;

bool SameColour(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

// The place of a colour in a palette, or -1.
int IndexIn(const std::vector<Color>& palette, Color c) {
    for (size_t i = 0; i < palette.size(); ++i)
        if (SameColour(palette[i], c)) return static_cast<int>(i);
    return -1;
}

class ComfortSettingsTest : public ::testing::Test {
  protected:
    ComfortSettingsTest() { game.ClosePopups(); }

    // Level 31: five words, in two rows at the designed size.
    void PlayLevel() {
        game.gm()->dataInGame.lastLevel = kLevel;
        game.PlayLevel(kLevel, GameMode::NORMAL);
        game.ClosePopups();
    }
    static constexpr int kLevel = 30;

    SettingPopup* OpenSettings() {
        game.popups()->Show("settings");
        game.Advance(0.5f);
        return game.Find("SettingPopup")->GetComponent<SettingPopup>();
    }
    // Presses the switch of a row of the settings ("ColourSafe", "LargeText").
    void Press(const std::string& row) {
        engine::GameObject* line = game.Find("SettingPopup")->FindDescendant(row);
        ASSERT_TRUE(line) << row;
        line->Find("Switch")->GetComponent<engine::Button>()->Click();
        game.Tick();
    }
    // The colours of the capsules on the board.
    std::vector<Color> Capsules() const {
        std::vector<Color> out;
        for (engine::Image* capsule : game.board()->highLightObjs)
            if (capsule->gameObject()->activeSelf()) out.push_back(capsule->color());
        return out;
    }
    float NameSize(const std::string& row) {
        return game.Find("SettingPopup", true)
            ->FindDescendant(row)
            ->Find("Name")
            ->GetComponent<engine::Label>()
            ->fontSizeMax();
    }

    GameSceneFixture game;
};

TEST_F(ComfortSettingsTest, SafeCapsulesRecolourTheBoardAtOnceAndComeBackAtTheNextStart) {
    const std::vector<Color> bright = BoardTemplates::HighLightColors();
    const std::vector<Color> safe = BoardTemplates::ColourSafeHighLightColors();
    PlayLevel();
    game.FindWord(game.gm()->currentLevelData->wordsOnLevel[0]);
    game.FindWord(game.gm()->currentLevelData->wordsOnLevel[1]);
    game.Advance(1.0f);
    const std::vector<Color> before = Capsules();
    ASSERT_EQ(before.size(), 2u);

    SettingPopup* settings = OpenSettings();
    EXPECT_EQ(settings->colourSafeIcon->sprite, settings->off);
    Press("ColourSafe");
    EXPECT_EQ(game.store().GetInt("ColourSafeCapsules"), 1);
    EXPECT_EQ(settings->colourSafeIcon->sprite, settings->on);
    // Each found word keeps its place in the palette, now in the safe colours.
    const std::vector<Color> after = Capsules();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        const int place = IndexIn(bright, before[i]);
        ASSERT_GE(place, 0);
        EXPECT_EQ(IndexIn(safe, after[i]), place) << "capsule " << i;
    }

    // The next start draws from the safe colours from the first word on.
    game.Restart();
    game.ClosePopups();
    EXPECT_EQ(game.board()->GetHighLightColors().size(), safe.size());
    for (size_t i = 0; i < safe.size(); ++i)
        EXPECT_TRUE(SameColour(game.board()->GetHighLightColors()[i], safe[i])) << i;
    PlayLevel();
    game.FindWord(game.gm()->currentLevelData->wordsOnLevel[2]);
    game.Advance(1.0f);
    for (Color c : Capsules()) EXPECT_GE(IndexIn(safe, c), 0);
    settings = OpenSettings();
    EXPECT_EQ(settings->colourSafeIcon->sprite, settings->on);

    // Off again: the bright colours, saved as 0.
    Press("ColourSafe");
    EXPECT_EQ(game.store().GetInt("ColourSafeCapsules", -1), 0);
    for (Color c : Capsules()) EXPECT_GE(IndexIn(bright, c), 0);
}

TEST_F(ComfortSettingsTest, LargerTextGrowsTheWindowsAndReflowsTheWordListAtOnceAndAtTheNextStart) {
    PlayLevel();
    game.FindWord(game.gm()->currentLevelData->wordsOnLevel[0]);
    game.Advance(1.0f);
    WordHintTileManager* list = game.wordList();
    const float cell = game.gm()->SIZE_WORD_HINT_TILE;
    const size_t rows = list->rowsContainerInGame.size();

    OpenSettings();
    const float name = NameSize("Music");
    Press("LargeText");
    EXPECT_EQ(game.store().GetInt("LargeText"), 1);
    EXPECT_FLOAT_EQ(NameSize("Music"), name * 1.25f);
    game.Advance(1.0f);
    // The word list on the screen is laid out again: larger cells, fewer letters to a row.
    EXPECT_GE(game.gm()->SIZE_WORD_HINT_TILE,
              cell * 1.25f - 0.01f);  // at least 125 %, more where the room allows
    EXPECT_GT(list->rowsContainerInGame.size(), rows);
    // The word found before is still shown found.
    int found = 0;
    for (WordHintContainer* entry : list->GetWordHintContainersInGame())
        if (entry->wordShowContainer && entry->wordShowContainer->localScale().x > 0.5f) ++found;
    EXPECT_EQ(found, 1);
    // A window opened later has its texts at 125 % too.
    game.ClosePopups();
    game.popups()->Show("rateus");
    game.Advance(0.5f);
    auto* sure = game.Find("RateSure")->FindDescendant("Text")->GetComponent<engine::Label>();
    EXPECT_FLOAT_EQ(sure->fontSizeMax(), 54 * 1.25f);

    game.Restart();
    game.ClosePopups();
    EXPECT_FLOAT_EQ(NameSize("Music"), name * 1.25f);
    EXPECT_TRUE(game.Find("SettingPopup", true)->GetComponent<SettingPopup>()->largeText);
    PlayLevel();
    EXPECT_GE(game.gm()->SIZE_WORD_HINT_TILE,
              cell * 1.25f - 0.01f);  // at least 125 %, more where the room allows

    // Off again: back to the designed sizes, saved as 0.
    OpenSettings();
    Press("LargeText");
    EXPECT_EQ(game.store().GetInt("LargeText", -1), 0);
    EXPECT_FLOAT_EQ(NameSize("Music"), name);
}

}  // namespace
