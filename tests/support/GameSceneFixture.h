#pragma once
// The real game scene for tests: BuildGameScene on a fresh save store in a temporary folder, the
// shipped assets (read in place, never written), a fixed clock that only the test moves, and a
// recording sound device. Tests tick frames, advance seconds, tap objects by name, drag across board
// tiles (tile_X_Y) with the pointer, read labels, and restart the game on the same save.
//
//   scenetest::GameSceneFixture game;          // built in the constructor (one frame ticked)
//   game.ClosePopups();                        // the first start opens the daily gift
//   game.Tap("button_play");                   // the menu's play button
//   game.Advance(2.0f);
//   game.FindWord(game.level()->wordsOnLevel[0]);
//   EXPECT_EQ(game.gm()->currentLevelData->CompleteAllWordLevel(), false);
//   game.Restart();                            // the game quits; a new one starts on the same save
//
// Text is measured with the engine's approximate metrics unless Options::textMeasurer is set (tests
// that link the platform hand in the bundled fonts' measurer, so the layout is the drawn one).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/WordSquareManager.h"
#include "board/WordSquareObj.h"
#include "data/LevelData.h"
#include "data/LevelDataJson.h"
#include "data/WordData.h"
#include "engine/AudioDevice.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/TextMeasurer.h"
#include "engine/Utf8.h"
#include "game/GameManager.h"
#include "scene/GameScene.h"
#include "support/TempDir.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"
#include "wordlist/WordHintTileManager.h"

namespace scenetest {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

constexpr float kFrame = 1 / 60.f;

// A moment of the local calendar (the zone the game's dates are read in).
inline Clock::time_point LocalTime(int year, int month, int day, int hour = 12, int minute = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&t));
}

// A board cell: (x, y) = (row, column).
struct Cell {
    int x = 0;
    int y = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// Every one-shot sound with the game time it was played at.
class TimedAudioDevice final : public engine::AudioDevice {
  public:
    struct Played {
        std::string clip;
        float time;
    };
    void Submit(const engine::AudioEvent& event) override {
        if (event.command != engine::AudioCommand::PlayOneShot) return;
        engine::Engine* e = engine::Engine::Current();
        played.push_back({event.clip, e ? static_cast<float>(e->time().time) : 0.0f});
    }
    std::vector<Played> played;
};

class GameSceneFixture {
  public:
    struct Options {
        fs::path assets = WS_ASSETS_DIR;
        Clock::time_point now = LocalTime(2025, 3, 15, 10, 30);
        uint64_t seed = 1;
        int screenWidth = 1080;
        int screenHeight = 1920;
        // Null: the engine's approximate text metrics.
        std::shared_ptr<engine::TextMeasurer> textMeasurer;
        // Handed to BuildGameScene (controller settings, an ads SDK, a last look before activation).
        GameSceneOptions scene;
        // Build the scene in the constructor (else call Build()).
        bool build = true;
    };

    GameSceneFixture() : GameSceneFixture(Options{}) {}
    explicit GameSceneFixture(Options options) : now(options.now), options_(std::move(options)) {
        if (options_.build) Build();
    }
    ~GameSceneFixture() { engine_.reset(); }
    GameSceneFixture(const GameSceneFixture&) = delete;
    GameSceneFixture& operator=(const GameSceneFixture&) = delete;

    // A new engine on the save folder, the scene built, and its first frame (start-up, Start calls and
    // the scene's after-start steps).
    void Build() {
        engine_.reset();
        engine::EngineConfig config;
        config.seed = options_.seed;
        engine_ = std::make_unique<engine::Engine>(config);
        engine_->MakeCurrent();
        engine_->SetScreenSize(options_.screenWidth, options_.screenHeight);
        engine_->resources.SetRoot(options_.assets);
        engine_->clock = [this] { return now; };
        engine_->store = engine::KeyValueStore::Open(temp_.path() / "save");
        ASSERT_TRUE(engine_->store) << "no save store in " << temp_.path();
        engine_->textMeasurer = options_.textMeasurer;
        audio_ = std::make_shared<TimedAudioDevice>();
        engine_->audio = audio_;
        BuildGameScene(*engine_, options_.scene);
        Tick();
    }
    // The game quits; a new one starts on the same save (same assets and clock).
    void Restart() { Build(); }

    // ---- Time.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Tick(kFrame);
    }
    void Advance(float seconds) { engine_->Advance(seconds); }
    float Time() const { return static_cast<float>(engine_->time().time); }

    // ---- The scene.
    engine::Engine& engine() const { return *engine_; }
    engine::KeyValueStore& store() { return *engine_->store; }
    const fs::path& saveFolder() const { return temp_.path(); }
    GameManager* gm() const { return GameManager::Exists() ? GameManager::instance : GameManager::Instance(); }
    ScreenObjManager* screens() const { return ScreenObjManager::Instance(); }
    PopupManager* popups() const { return PopupManager::Instance(); }
    WordSquareManager* board() const { return WordSquareManager::Instance(); }
    WordHintTileManager* wordList() const { return WordHintTileManager::Instance(); }
    std::shared_ptr<LevelData> level() const { return gm() ? gm()->currentLevelData : nullptr; }
    std::string CurrentScreen() const { return screens() ? screens()->CurrentScreenId() : std::string(); }
    std::vector<std::string> OpenPopups() const { return popups() ? popups()->PopupOpen : std::vector<std::string>{}; }

    // The first object of that name, depth-first from the root; inactive ones only when asked.
    engine::GameObject* Find(const std::string& name, bool includeInactive = false) const {
        return engine_->scene().FindObject(name, includeInactive);
    }
    // The text of the label on that object (or the first label under it); "" with a test failure when
    // there is none.
    std::string LabelText(const std::string& name) const {
        engine::GameObject* o = Find(name, true);
        engine::Label* label = o ? o->GetComponent<engine::Label>() : nullptr;
        if (o && !label) label = o->GetComponentInChildren<engine::Label>(true);
        EXPECT_TRUE(label) << "no label on " << name;
        return label ? label->text() : std::string();
    }

    // ---- Input. One pointer, in canvas units; each step is one frame.
    engine::Vector2 CentreOf(const engine::GameObject* o) const {
        engine::RectTransform* rt = o->rectTransform();
        return rt->TransformPoint(rt->rect().center());
    }
    // A tap at the centre of the first active object of that name (false with a failure when none).
    bool Tap(const std::string& name) {
        engine::GameObject* o = Find(name);
        EXPECT_TRUE(o) << "nothing active named " << name;
        if (!o) return false;
        TapAt(CentreOf(o));
        return true;
    }
    void TapAt(engine::Vector2 canvas) {
        engine_->input().PointerDown(canvas);
        Tick();
        engine_->input().PointerUp(canvas);
        Tick();
    }
    // The board tile at a cell (null outside the board).
    WordSquareObj* Tile(Cell c) const { return board() ? board()->TileAt(c.x, c.y) : nullptr; }
    engine::Vector2 CanvasOf(Cell c) const {
        WordSquareObj* t = Tile(c);
        EXPECT_TRUE(t) << "no tile " << c.x << "," << c.y;
        return t ? t->GetRectT()->CanvasPosition() : engine::Vector2{};
    }
    // Down on the first cell, a move over every cell up to the last, and up.
    void Drag(Cell from, Cell to) {
        const int dx = (to.x > from.x) - (to.x < from.x);
        const int dy = (to.y > from.y) - (to.y < from.y);
        const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
        engine_->input().PointerDown(CanvasOf(from));
        Tick();
        for (int k = 1; k <= steps; ++k) {
            engine_->input().PointerMove(CanvasOf({from.x + k * dx, from.y + k * dy}));
            Tick();
        }
        engine_->input().PointerUp(CanvasOf(to));
        Tick();
    }
    // The cells a word of the level lies on (as the level record places it).
    static std::vector<Cell> CellsOf(const WordData& word) {
        const int length = static_cast<int>(engine::Utf8::Length(LevelDataJson::SearchText(word.word)));
        std::vector<Cell> cells;
        for (int k = 0; k < length; ++k) cells.push_back({word.x + k * word.vertical, word.y + k * word.horizontal});
        return cells;
    }
    // Drags across the word where the record places it, from its first letter (or from its last: the
    // letters then read the word reversed).
    void FindWord(const WordData& word, bool backwards = false) {
        std::vector<Cell> cells = CellsOf(word);
        if (cells.empty()) return;
        if (backwards) Drag(cells.back(), cells.front());
        else Drag(cells.front(), cells.back());
    }

    // ---- Popups.
    // Closes every open popup at once (the daily gift of a first start, tips, ...).
    void ClosePopups() {
        PopupManager* p = popups();
        for (int guard = 0; p && p->IsPopupOpen() && guard < 16; ++guard) {
            const std::string id = p->PopupOpen.back();
            Popup* popup = p->GetPopupById(id);
            if (popup && popup->isShowing) popup->Hide(true);
            else p->PopupOpen.pop_back();
        }
        Advance(0.5f);
    }

    // ---- Sounds.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (const auto& p : audio_->played) out.push_back(p.clip);
        return out;
    }
    int CountSound(const std::string& clip) const {
        int n = 0;
        for (const auto& p : audio_->played) n += p.clip == clip;
        return n;
    }
    // The game time of the last play of the clip, or -1.
    float LastPlayed(const std::string& clip) const {
        float at = -1;
        for (const auto& p : audio_->played)
            if (p.clip == clip) at = p.time;
        return at;
    }
    void ClearSounds() { audio_->played.clear(); }

    Clock::time_point now;

  private:
    Options options_;
    testsupport::TempDir temp_{"ws_scene"};
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<TimedAudioDevice> audio_;
};

// A test with the real game scene.
class GameSceneTest : public ::testing::Test {
  protected:
    GameSceneFixture game;
};

}  // namespace scenetest
