#pragma once
// A game of this app on a save store of its own: the real scene (BuildGameScene) on a store in a
// folder (a new temporary one unless named, removed with the session), the shipped assets read in
// place, a fixed clock that only its owner moves (or that runs with the game time), a fixed seed, the
// text measurer handed in (the platform's bundled-font measurer gives the drawn layout) and a sound
// device of the owner's choice (silent unless asked). The tests, the quest tests' smaller scenes and
// the screenshot gallery all play the game through it.
//
//   SceneSession::Options o;
//   o.assets = "assets";
//   o.textMeasurer = platform::TtfTextMeasurer::Create("assets/fonts");
//   SceneSession game(o);
//   game.Start();                       // built, its first frame ticked; a first start opens the daily gift
//   game.ClosePopups();
//   game.PlayLevel(3, GameMode::NORMAL);
//   game.FindWord(game.level()->wordsOnLevel[0]);
//   game.now += std::chrono::hours(24);
//   game.Restart();                     // the game quits; a new one starts on the same save
//
// Every step runs whole frames of 1/60 s through Tick(), which runs Options::afterFrame after each
// frame (the gallery waits there for the ad provider's thread). A helper asked for something the
// scene does not have (an object to tap, a board tile) logs an error and tells Options::onFault.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/GameMode.h"
#include "engine/Math.h"
#include "scene/GameScene.h"

namespace engine {
class AudioDevice;
class Engine;
class GameObject;
class KeyValueStore;
class TextMeasurer;
}  // namespace engine

class GameManager;
class LevelData;
class PopupManager;
class ScreenObjManager;
class WordHintTileManager;
class WordSquareManager;
class WordSquareObj;
struct WordData;

class SceneSession {
  public:
    using Clock = std::chrono::system_clock;
    static constexpr float kFrame = 1.0f / 60.0f;

    // A board cell: x the row, y the column.
    struct Cell {
        int x = 0;
        int y = 0;
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    // A moment of the local calendar (the zone the game's dates are read in).
    static Clock::time_point LocalTime(int year, int month, int day, int hour = 12, int minute = 0,
                                       int second = 0);

    struct Options {
        // The shipped assets, read in place (never written).
        std::filesystem::path assets;
        // The session's folder. Empty (and no store named): a new temporary folder named
        // tempPrefix_XXXXXX, removed with all it holds when the session goes. A folder named here is kept.
        std::filesystem::path folder;
        std::string tempPrefix = "ws_scene";
        // The save store's folder (kept); empty: save/ inside the session's folder.
        std::filesystem::path store;
        // Where the clock starts. Moved by the owner through SceneSession::now.
        Clock::time_point now = LocalTime(2025, 3, 15, 10, 30);
        // The clock reads now plus the game time the current engine has run (as a headless run of the
        // app has it); else now alone.
        bool clockRunsWithGame = false;
        uint64_t seed = 1;
        int screenWidth = 1080;  // pixels; the canvas is 1920 units high whatever the size
        int screenHeight = 1920;
        // Null: the engine's approximate text metrics.
        std::shared_ptr<engine::TextMeasurer> textMeasurer;
        // Each new engine's sound device; null: a silent one.
        std::function<std::shared_ptr<engine::AudioDevice>()> makeAudio;
        // Null: the engine's own (a warning for every link the game opens).
        std::function<void(const std::string& url)> urlOpener;
        // Handed to BuildGameScene (controller settings, an ads SDK, a last look before activation).
        GameSceneOptions scene;
        // Runs after every frame the session ticks.
        std::function<void()> afterFrame;
        // Put before the session's own log lines.
        std::string logTag = "[SceneSession]";
        // Told (besides the logged error) when a helper is asked for something the scene lacks.
        std::function<void(const std::string& problem)> onFault;
    };

    explicit SceneSession(Options options);
    ~SceneSession();
    SceneSession(const SceneSession&) = delete;
    SceneSession& operator=(const SceneSession&) = delete;

    // What the next start uses (changes made here count from then on).
    Options& options() { return options_; }
    const Options& options() const { return options_; }

    // ---- Life.
    // A new engine on the save store with the game scene built and its first frame ticked (start-up,
    // Start calls and the scene's after-start steps); the engine before it ends first. False, with a
    // logged error, when the store cannot be opened (the session then has no engine).
    bool Start();
    // The game quits; a new one starts on the same save (same assets and clock).
    bool Restart() { return Start(); }
    // A new engine set up like Start's with nothing built in it, for a scene of the caller's own; null
    // when the store cannot be opened.
    engine::Engine* StartEngine();
    // Serves an engine the caller made and keeps (a render fixture's): it is made current and given
    // the assets, the clock, the sound and the save store; its screen, seed and text measurer stay as
    // the caller set them. False when the store cannot be opened.
    bool Attach(engine::Engine& engine);
    // The engine ends (an attached one only loses the session's clock); the folder stays.
    void End();

    // An engine with its store.
    bool ok() const { return engine_ != nullptr; }
    engine::Engine& engine() const { return *engine_; }
    engine::KeyValueStore& store() const;
    const std::filesystem::path& folder() const { return folder_; }
    // The save store's folder.
    std::filesystem::path storeFolder() const;

    // The clock's start (the owner moves it).
    Clock::time_point now;

    // ---- Time.
    void Tick(int frames = 1);
    // Whole frames until `seconds` have passed (as engine::Engine::Advance counts them).
    void Advance(float seconds);
    // The game time of the current engine.
    float Time() const;

    // ---- The scene.
    GameManager* gm() const;
    ScreenObjManager* screens() const;
    PopupManager* popups() const;
    WordSquareManager* board() const;
    WordHintTileManager* wordList() const;
    std::shared_ptr<LevelData> level() const;
    std::string CurrentScreen() const;
    std::vector<std::string> OpenPopups() const;
    // The first object of that name, depth-first from the root; inactive ones only when asked.
    engine::GameObject* Find(const std::string& name, bool includeInactive = false) const;
    // The text of the label on that object (or the first label under it); "" (a fault) when none.
    std::string LabelText(const std::string& name) const;

    // ---- Input, as a finger gives it: one pointer, in canvas units; each step is one frame.
    engine::Vector2 CentreOf(const engine::GameObject* object) const;
    // A tap at the centre of the first active object of that name (false, a fault, when none).
    bool Tap(const std::string& name);
    void TapAt(engine::Vector2 canvasPoint);
    // The board tile at a cell (null outside the board).
    WordSquareObj* Tile(Cell cell) const;
    // The canvas point of a board tile (the origin, a fault, when there is none).
    engine::Vector2 CanvasOf(Cell cell) const;
    // Down on `from`, a move over every cell up to `to`, and up (release false: the finger stays down).
    void Drag(Cell from, Cell to, bool release = true);
    // The cells a word of the level lies on (as the level record places it).
    static std::vector<Cell> CellsOf(const WordData& word);
    // Drags across the word where the record places it, from its first letter (or from its last: the
    // letters then read the word reversed).
    void FindWord(const WordData& word, bool backwards = false);

    // ---- The game's own operations, as the player reaches them.
    // Closes every open popup at once (the daily gift of a first start, tips, ...), then lets 0.5 s pass.
    void ClosePopups();
    // Closes the house ad on screen (interstitial or rewarded video of the local ad provider) as the
    // player does: waits for its close button (at most `patience` seconds), taps it, and runs frames
    // until the game goes on. False (nothing done) when no full-screen ad shows or it cannot be closed.
    bool CloseAd(float patience = 10);
    // The language window's choice, then 0.2 s.
    void SetLanguage(int language);
    // A level of the current language in that mode, as a level button or the calendar starts it;
    // `settle` seconds are let pass (the level intro takes about 1.8 s).
    void PlayLevel(int level, GameMode mode, float settle = 1.9f);

  private:
    bool OpenFolder();
    bool Serve(engine::Engine& engine);
    void Fault(const std::string& problem) const;

    Options options_;
    std::filesystem::path folder_;
    bool ownsFolder_ = false;
    std::unique_ptr<engine::Engine> owned_;
    engine::Engine* engine_ = nullptr;
};
