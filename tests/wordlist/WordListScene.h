/*
 * Sets up a small live scene for the word list tests in the caller's engine, with levels made from
 * plain word lists. Constructing the scene creates the objects and runs one frame; a test then
 * builds a level into the panel and reads rows, entries and cells back by index. The scene holds
 * the engine by reference and its objects by raw pointer, so the engine must outlive it.
 */
#pragma once
// Shared by the word list tests: the game controller, the screen watcher, the panel and the
// selected-word display in the current engine, and levels made in memory (no level files).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/LevelData.h"
#include "data/WordData.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/RectTransform.h"
#include "game/GameManager.h"
#include "platform/TtfTextMeasurer.h"
#include "ui/DeviceScreenChanged.h"
#include "wordlist/ShowWordSelected.h"
#include "wordlist/WordHintContainer.h"
#include "wordlist/WordHintTile.h"
#include "wordlist/WordHintTileManager.h"
#include "wordlist/WordListTemplates.h"

namespace wordlist_test {

constexpr float kFrame = 1.0f / 60.0f;

// Words keep their order and duplicates, so {"COW", "PIG"} puts PIG at wordsOnLevel[1], where a
// test can then mark it completed or hinted.
inline std::shared_ptr<LevelData> MakeLevel(const std::vector<std::string>& words, int gameMode = 0,
                                            const std::string& quote = "") {
    auto level = std::make_shared<LevelData>();
    level->gameMode = gameMode;
    level->levelInfor = quote;
    level->gridWidth = 8;
    for (const std::string& w : words) {
        WordData data;
        data.word = w;
        level->wordsOnLevel.push_back(data);
    }
    return level;
}

// The panel and what it talks to, built in `engine`'s scene.
struct WordListScene {
    explicit WordListScene(engine::Engine& e, engine::Vector2 panelSize = {1000, 420}) : engine(e) {
        engine::GameObject* controllerObject = engine::GameObject::Create("GameManager");
        controllerObject->SetActive(false);
        controller = controllerObject->AddComponent<GameManager>();
        controllerObject->SetActive(true);
        watcher = engine::GameObject::Create("DeviceScreenChanged")->AddComponent<DeviceScreenChanged>();
        panel = WordListTemplates::CreatePanel(nullptr, panelSize);
        display = WordListTemplates::CreateShowWordSelected(nullptr, {0, 600});
        // The callback captures this, so the scene must stay at one address for as long as the
        // panel may call it.
        panel->refeshBGContainerWordSize = [this] { ++boardRefits; };
        engine.Tick(kFrame);  // Start
    }

    // Builds the panel for `level` with the given row limits and lets the build finish.
    void Build(std::shared_ptr<LevelData> level, int maxLetters = 16, int maxWords = 3, float settle = 1.2f) {
        // SetUp takes no arguments, so the level and both limits go on the controller first.
        controller->currentLevelData = std::move(level);
        controller->MAX_WORD_ON_ONE_ROW_LEVEL = maxLetters;
        controller->MAX_WORD_SEARCH_ONE_ROW_LEVEL = maxWords;
        panel->SetUp();
        // A settle of zero or less returns straight after SetUp, leaving the test to advance time
        // itself.
        if (settle > 0) engine.Advance(settle);
    }

    WordHintContainer* Entry(int position) const {
        // A bad index throws std::out_of_range; -1 does too, as the cast turns it into a huge
        // value.
        return panel->wordHintContainersInGame.at(static_cast<size_t>(position));
    }
    WordHintTile* Cell(int position, int letter) const {
        return Entry(position)->wordHintTilesInGame.at(static_cast<size_t>(letter));
    }
    int RowCount() const { return static_cast<int>(panel->rowsContainerInGame.size()); }
    // Counts only active children not marked destroyed: three children with one inactive give 2.
    int EntriesInRow(int row) const {
        int n = 0;
        engine::GameObject* o = panel->rowsContainerInGame.at(static_cast<size_t>(row))->gameObject();
        for (int k = 0; k < o->childCount(); ++k)
            n += o->GetChild(k)->activeSelf() && !o->GetChild(k)->IsDestroyed();
        return n;
    }
    engine::HorizontalLayoutGroup* RowGroup(int row) const {
        return panel->rowsContainerInGame.at(static_cast<size_t>(row))
            ->GetComponent<engine::HorizontalLayoutGroup>();
    }

    engine::Engine& engine;
    GameManager* controller = nullptr;
    DeviceScreenChanged* watcher = nullptr;
    WordHintTileManager* panel = nullptr;
    ShowWordSelected* display = nullptr;
    int boardRefits = 0;
};

// An engine measuring text with the bundled fonts, as the game does.
inline bool UseBundledFonts(engine::Engine& e) {
    e.textMeasurer = platform::TtfTextMeasurer::Create(WS_ASSETS_DIR "/fonts");
    return e.textMeasurer != nullptr;
}

class WordListTest : public ::testing::Test {
  protected:
    // Members initialise in this order, so the text measurer is set before the scene creates the
    // panel, and the scene is destroyed before the engine it refers to.
    engine::Engine engine;
    bool fonts = UseBundledFonts(engine);
    WordListScene scene{engine};
};

}  // namespace wordlist_test
