#pragma once
// One fresh game for one gallery scenario: the real scene (BuildGameScene) on a new save store in a
// temporary folder, the shipped assets, a fixed clock (the start moment plus the game time that has
// run, as a headless run has it), a fixed seed, silent sound and the local house-ad provider (whose
// loads fail unless the scenario asks for ads, so no ad covers a picture by chance). Text is
// measured with the bundled fonts, so the layout is the drawn one.
//
//   GallerySession game(config);   // built, first frame ticked; a first start opens the daily gift
//   game.ClosePopups();
//   game.SetLanguage(3);           // Deutsch, as the language window sets it
//   game.PlayLevel(14, GameMode::NORMAL);
//   game.FindWord(game.gm()->currentLevelData->wordsOnLevel[0]);
//   game.Advance(1.5f);
//
// Every step runs whole frames of 1/60 s; after each frame the ad provider's events due so far are
// delivered, so a run gives the same pictures every time.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/GameMode.h"
#include "engine/Math.h"

namespace engine {
class Engine;
class GameObject;
class TextMeasurer;
}  // namespace engine

class GameManager;
class LocalAdProvider;
class PopupManager;
class ScreenObjManager;
class WordSquareManager;
struct WordData;

namespace gallery {

// A board cell: x the row, y the column.
struct BoardCell {
    int x = 0;
    int y = 0;
};

struct SessionConfig {
    std::filesystem::path assets;
    std::shared_ptr<engine::TextMeasurer> measurer;
    int width = 1080;   // the screen in pixels (the canvas is 1920 high whatever the size)
    int height = 1920;
    std::chrono::system_clock::time_point now;
    uint64_t seed = 1;
    bool adsLoad = false;     // house ads load (else every load fails)
    bool showBanner = false;  // the banner ad shows after start
};

class GallerySession {
  public:
    explicit GallerySession(const SessionConfig& config);
    ~GallerySession();
    GallerySession(const GallerySession&) = delete;
    GallerySession& operator=(const GallerySession&) = delete;

    // False when the save store could not be opened (the session is then unusable).
    bool ok() const { return engine_ != nullptr; }

    engine::Engine& engine() const { return *engine_; }
    GameManager* gm() const;
    PopupManager* popups() const;
    ScreenObjManager* screens() const;
    WordSquareManager* board() const;
    LocalAdProvider* ads() const { return ads_.get(); }
    const std::filesystem::path& saveFolder() const { return folder_; }

    // ---- Time.
    void Tick(int frames = 1);
    void Advance(float seconds);

    // ---- Objects.
    // The first object of that name, depth-first (inactive ones only when asked).
    engine::GameObject* Find(const std::string& name, bool includeInactive = false) const;
    engine::Vector2 CentreOf(const engine::GameObject* object) const;

    // ---- Input, as a finger gives it; each step is a frame.
    bool Tap(const std::string& name);
    void TapAt(engine::Vector2 canvasPoint);
    engine::Vector2 CanvasOf(BoardCell cell) const;
    // Down on `from`, over every cell to `to`, and up (release false: the finger stays down).
    void Drag(BoardCell from, BoardCell to, bool release = true);
    static std::vector<BoardCell> CellsOf(const WordData& word);
    void FindWord(const WordData& word);

    // ---- The game's own operations, as the player reaches them.
    // Closes every open popup (the daily gift of a first start, tips, ...), then lets 0.5 s pass.
    void ClosePopups();
    // The language window's choice.
    void SetLanguage(int language);
    // A level of the current language in that mode, as a level button or the calendar starts it;
    // `settle` seconds are let pass (the level intro takes about 1.8 s).
    void PlayLevel(int level, GameMode mode, float settle = 1.9f);
    // The player is on `lastLevel` of the current language with every level before it won.
    void PutPlayerOn(int lastLevel);

  private:
    std::filesystem::path folder_;
    std::shared_ptr<LocalAdProvider> ads_;
    std::unique_ptr<engine::Engine> engine_;
    std::chrono::system_clock::time_point start_;
};

}  // namespace gallery
