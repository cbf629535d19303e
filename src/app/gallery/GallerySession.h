#pragma once
// One fresh game for one gallery scenario: the game's SceneSession on a new save store in a temporary
// folder, the shipped assets, a clock that starts at a fixed moment and runs with the game time (as a
// headless run has it), a fixed seed, silent sound and the local house-ad provider (whose loads fail
// unless the scenario asks for ads, so no ad covers a picture by chance). Text is measured with the
// bundled fonts, so the layout is the drawn one.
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

#include "scene/SceneSession.h"

namespace engine {
class TextMeasurer;
}

class LocalAdProvider;

namespace gallery {

// A board cell: x the row, y the column.
using BoardCell = SceneSession::Cell;

struct SessionConfig {
    std::filesystem::path assets;
    std::shared_ptr<engine::TextMeasurer> measurer;
    int width = 1080;  // the screen in pixels (the canvas is 1920 high whatever the size)
    int height = 1920;
    std::chrono::system_clock::time_point now;
    uint64_t seed = 1;
    bool adsLoad = false;     // house ads load (else every load fails)
    bool showBanner = false;  // the banner ad shows after start
    bool largeText = false;   // the settings' larger-text switch turned on after start
    bool colourSafe = false;  // the settings' colour-blind-safe capsules switch turned on after start
};

class GallerySession : public SceneSession {
  public:
    explicit GallerySession(const SessionConfig& config);
    ~GallerySession();

    LocalAdProvider* ads() const { return ads_.get(); }

    // The player is on `lastLevel` of the current language with every level before it won.
    void PutPlayerOn(int lastLevel);

  private:
    std::shared_ptr<LocalAdProvider> ads_;
};

}  // namespace gallery
