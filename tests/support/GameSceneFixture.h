#pragma once
// The real game scene for tests: the game's SceneSession (BuildGameScene on a fresh save store in a
// temporary folder, the shipped assets read in place, a fixed clock that only the test moves) with a
// recording sound device; a session helper that finds nothing to act on fails the test. Tests tick
// frames, advance seconds, tap objects by name, drag across board tiles (tile_X_Y) with the pointer,
// read labels, and restart the game on the same save.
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
#include "scene/SceneSession.h"
#include "support/TempDir.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"
#include "wordlist/WordHintTileManager.h"

namespace scenetest {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

constexpr float kFrame = SceneSession::kFrame;

// A moment of the local calendar (the zone the game's dates are read in).
inline Clock::time_point LocalTime(int year, int month, int day, int hour = 12, int minute = 0) {
    return SceneSession::LocalTime(year, month, day, hour, minute);
}

// A board cell: (x, y) = (row, column).
using Cell = SceneSession::Cell;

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

class GameSceneFixture : public SceneSession {
  public:
    // The session's options (assets, now, seed, screen size, text measurer, scene options, ...) with
    // the shipped assets of the source tree.
    struct Options : SceneSession::Options {
        Options() { assets = WS_ASSETS_DIR; }
        // Build the scene in the constructor (else call Build()).
        bool build = true;
    };

    GameSceneFixture() : GameSceneFixture(Options{}) {}
    explicit GameSceneFixture(Options options) : SceneSession(ForTests(options, this)) {
        if (options.build) Build();
    }

    // A new engine on the save folder, the scene built, and its first frame (start-up, Start calls and
    // the scene's after-start steps).
    void Build() { ASSERT_TRUE(Start()) << "no save store in " << folder(); }
    // The game quits; a new one starts on the same save (same assets and clock).
    void Restart() { Build(); }

    const fs::path& saveFolder() const { return folder(); }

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

  private:
    // A recording sound device for every new game; what the session cannot find fails the test.
    static SceneSession::Options ForTests(SceneSession::Options options, GameSceneFixture* self) {
        options.makeAudio = [self] {
            self->audio_ = std::make_shared<TimedAudioDevice>();
            return self->audio_;
        };
        options.onFault = [](const std::string& problem) { ADD_FAILURE() << problem; };
        return options;
    }

    std::shared_ptr<TimedAudioDevice> audio_;
};

// A test with the real game scene.
class GameSceneTest : public ::testing::Test {
  protected:
    GameSceneFixture game;
};

}  // namespace scenetest
