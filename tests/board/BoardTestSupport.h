#pragma once
// A small real scene for the board: a save store and level files in a temporary folder, the game
// controller, the screen watcher and the board built from its templates. Levels are written as
// level files and set up by LevelData itself; drags go through engine.input() at tile positions, so
// the event system, the pointer handlers and the layout all take part.
//
// The controller's word check is not the board's: tests that need a found word connect
// `ConnectWordCheck()`, which does the controller's part the way the game does (re-seat, targets,
// letters sent, FoundWord, record saved; or the miss). Sounds, flying letters and the word list
// are recorded.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardTemplates.h"
#include "board/WordSquareManager.h"
#include "board/WordSquareObj.h"
#include "data/LevelData.h"
#include "data/LevelDataJson.h"
#include "engine/Engine.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Utf8.h"
#include "game/GameManager.h"
#include "ui/DeviceScreenChanged.h"
#include "support/TempDir.h"

namespace boardtest {

namespace fs = std::filesystem;

constexpr float kFrame = 1 / 60.f;

struct Cell {
    int x;
    int y;
};

// A word of a test level: its text and where its first letter is, with its row and column steps.
struct Placed {
    std::string word;
    int x;
    int y;
    int vertical;    // row step
    int horizontal;  // column step
};

struct FlownLetter {
    std::string text;
    float fromSize;
    float toSize;
    engine::Vector2 from;
    engine::Vector2 to;
};

// The board and its surroundings in `engine` (which becomes current).
class BoardWorld {
  public:
    explicit BoardWorld(engine::Engine& e) : engine(e) {
        engine.MakeCurrent();
        engine.resources.SetRoot(temp.path() / "assets");
        engine.store = engine::KeyValueStore::Open(temp.path() / "save");

        engine::GameObject* watcherObject = engine::GameObject::Create("DeviceScreenChanged");
        watcher = watcherObject->AddComponent<DeviceScreenChanged>();
        watcher->durationUpdate = 0.5f;

        engine::GameObject* gmObject = engine::GameObject::Create("GameManager");
        gmObject->SetActive(false);
        gm = gmObject->AddComponent<GameManager>();
        gmObject->SetActive(true);

        board = BoardTemplates::CreateBoard(nullptr);
        // The board area: the width of the screen less 40 on each side, 1000 high, above the middle.
        engine::RectTransform* rt = board->rectT;
        rt->SetAnchors({0, 0.5f}, {1, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta({-80, 1000});
        rt->SetAnchoredPosition({0, 250});

        board->hooks.soundPlayOneShot = [this](const std::string& name) { sounds.push_back(name); };
        board->hooks.winGame = [this] { ++winChecks; };
        board->hooks.showWordSelected = [this](const std::string& text, bool) { shownWords.push_back(text); };
        engine.Tick(kFrame);
    }

    // Writes a level file of `rows` (one string per row, one letter a cell) with `words`, and sets it up.
    std::shared_ptr<LevelData> MakeLevel(const std::vector<std::string>& rows,
                                         const std::vector<Placed>& words, int type = 0) {
        LevelDataJson::Content content;
        content.gameMode = type;
        content.gridWidth = static_cast<int>(rows.size());
        for (const std::string& row : rows) content.grid.push_back(engine::Utf8::Split(row));
        for (const Placed& w : words) content.words.push_back({w.word, w.x, w.y, w.vertical, w.horizontal});
        const int id = nextId_++;
        const std::string file = "Levels/level_" + std::to_string(id) + ".json";
        const std::string info = "Levels/level_" + std::to_string(id) + ".txt";
        Write(file, LevelDataJson::Write(content));
        Write(info, "Level " + std::to_string(id) + "\nA quotation to find\nSomeone\n");
        auto level = std::make_shared<LevelData>(id, file, info);
        LevelSetupContext context;
        context.lastLevel = 1;  // no bonus word
        EXPECT_TRUE(level->SetUp(context)) << file;
        return level;
    }

    // A board of `width` x `width` letters: `words` on a background of filler letters drawn from
    // "QXZJKV" (which no test word uses), so every other cell is filler. `decoys` are written on the
    // board too without being words of the level.
    std::shared_ptr<LevelData> MakeLevel(int width, const std::vector<Placed>& words, int type = 0,
                                         const std::vector<Placed>& decoys = {}) {
        static const std::string filler = "QXZJKV";
        std::vector<std::string> rows(static_cast<size_t>(width));
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < width; ++y)
                rows[static_cast<size_t>(x)] += filler[static_cast<size_t>((x * 7 + y * 3) % 6)];
        std::vector<Placed> written = decoys;
        written.insert(written.end(), words.begin(), words.end());
        for (const Placed& w : written) {
            auto letters = engine::Utf8::Split(w.word);
            for (size_t k = 0; k < letters.size(); ++k) {
                auto& row = rows[static_cast<size_t>(w.x + static_cast<int>(k) * w.vertical)];
                auto cells = engine::Utf8::Split(row);
                cells[static_cast<size_t>(w.y + static_cast<int>(k) * w.horizontal)] = letters[k];
                row.clear();
                for (auto& c : cells) row += c;
            }
        }
        return MakeLevel(rows, words, type);
    }

    // The controller's part of starting a level, then the board's build (tiles, wait, restore).
    void Play(const std::shared_ptr<LevelData>& level) {
        gm->currentLevelData = level;
        gm->Play = true;
        gm->selectedWord.clear();
        gm->wordSquareSelected.clear();
        board->SetUp();
        engine.Advance(0.25f);
    }

    WordSquareObj* Tile(int x, int y) const { return board->TileAt(x, y); }
    engine::Vector2 CanvasOf(Cell c) const { return Tile(c.x, c.y)->GetRectT()->CanvasPosition(); }

    void Down(Cell c) { DownAt(CanvasOf(c)); }
    void DownAt(engine::Vector2 canvas) {
        engine.input().PointerDown(canvas);
        engine.Tick(kFrame);
        last_ = canvas;
    }
    void Move(Cell c) { MoveAt(CanvasOf(c)); }
    void MoveAt(engine::Vector2 canvas) {
        engine.input().PointerMove(canvas);
        engine.Tick(kFrame);
        last_ = canvas;
    }
    void Up() {
        engine.input().PointerUp(last_);
        engine.Tick(kFrame);
    }
    // Down on the first cell, a move to each next one, and up.
    void Drag(const std::vector<Cell>& cells, bool release = true) {
        Down(cells.front());
        for (size_t i = 1; i < cells.size(); ++i) Move(cells[i]);
        if (release) Up();
    }

    std::vector<std::pair<int, int>> Selection() const {
        std::vector<std::pair<int, int>> out;
        for (WordSquareObj* t : board->wordSquareSelectedContainer) out.emplace_back(t->x, t->y);
        return out;
    }

    // The controller's judgement of a selection, as the game does it.
    void ConnectWordCheck() {
        board->hooks.checkSelectWord = [this](WordSquareHooks::Action wrongAction) {
            std::vector<WordSquareObj*> tiles = board->SelectedTiles();
            const std::string word = gm->selectedWord;
            std::shared_ptr<LevelData> level = gm->currentLevelData;
            bool levelWord = false;
            for (const WordData& w : level->wordsOnLevel)
                if (!w.completed && engine::Utf8::ToUpper(w.word) == word) levelWord = true;
            if (levelWord) {
                board->UpdateDataWhenSelectWrongPosition(tiles, word);
                board->SetTargetMoveWordSquareObj(tiles, word);
                for (WordSquareObj* t : tiles) t->Destroy();
                board->FoundWord();
                level->FoundWord(word, gm->dataInGame.currentLanguage);
                found.push_back(word);
            } else {
                for (WordSquareObj* t : tiles) {
                    t->SetSelected(false);
                    t->WrongSelected();
                }
                wrongAction();
                misses.push_back(word);
            }
            gm->wordSquareSelected.clear();
            gm->selectedWord.clear();
        };
    }

    // A word list showing `entries`, whose cell k of entry i lies at (i, -k) world units; flying
    // letters are recorded and arrive at once.
    void ConnectWordList(std::vector<std::string> entries) {
        board->hooks.wordListEntries = [entries] { return entries; };
        board->hooks.letterCellPosition = [entries](int entry, int cell) -> std::optional<engine::Vector2> {
            if (entry < 0 || entry >= static_cast<int>(entries.size())) return std::nullopt;
            return engine::Vector2{static_cast<float>(entry), -static_cast<float>(cell)};
        };
        board->hooks.letterCellFontSize = [](int, int) { return 30.0f; };
        board->hooks.letterCellShow = [this](int entry, int cell) { shownCells.emplace_back(entry, cell); };
        board->hooks.showFoundWord = [this](int entry) { foundEntries.push_back(entry); };
        board->hooks.flyLetter = [this](const std::string& text, float fromSize, float toSize,
                                        engine::Vector2 from, engine::Vector2 to,
                                        WordSquareHooks::Action arrive) {
            flown.push_back({text, fromSize, toSize, from, to});
            arrive();
        };
    }

    int CountSounds(const std::string& name) const {
        int n = 0;
        for (const auto& s : sounds) n += s == name;
        return n;
    }

    int ActiveCapsules() const {
        int n = 0;
        for (engine::Image* c : board->highLightObjs) n += c->gameObject()->activeSelf();
        return n;
    }

    engine::Engine& engine;
    testsupport::TempDir temp{"ws_board"};
    DeviceScreenChanged* watcher = nullptr;
    GameManager* gm = nullptr;
    WordSquareManager* board = nullptr;
    std::vector<std::string> sounds;
    std::vector<std::string> shownWords;
    std::vector<std::string> found;
    std::vector<std::string> misses;
    std::vector<FlownLetter> flown;
    std::vector<std::pair<int, int>> shownCells;
    std::vector<int> foundEntries;
    int winChecks = 0;

  private:
    void Write(const std::string& path, const std::string& text) {
        fs::path p = temp.path() / "assets" / path;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    }
    engine::Vector2 last_{};
    int nextId_ = 1;
};

// A test with its own engine and board world.
class BoardTest : public ::testing::Test {
  protected:
    BoardTest() : world(engine) {}
    engine::Engine engine;
    BoardWorld world;
};

}  // namespace boardtest
