// A whole level played headless through the real game scene (BuildGameScene on a temporary store,
// text measured with the bundled fonts): English level 352, a 10 x 10 board with ten words.
//   BM_PlayLevel  one iteration = the level's set-up (PlayGameSelectedLevel and the frames of the intro
//                 and the board's build), the ten drags across the board (one pointer event a frame,
//                 0.3 s between words), and the win sequence up to the win popup and 0.5 s past it.
//                 Reported: CPU time per whole play, frames per play, and per-frame figures over every
//                 frame of every play (median, 90th percentile, slowest), in microseconds of Tick.
// Drawing is not part of it (see bench_render). The scene is built once; each play starts the level
// afresh (its stored progress cleared, as a replay does).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/WordSquareManager.h"
#include "board/WordSquareObj.h"
#include "data/LevelData.h"
#include "data/LevelDataJson.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Utf8.h"
#include "game/GameManager.h"
#include "platform/TtfTextMeasurer.h"
#include "scene/GameScene.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1 / 60.0f;
constexpr int kLevel = 351;

class PlayScene {
  public:
    PlayScene() {
        engine::Log::SetConsoleEnabled(false);
        std::string pattern = (fs::temp_directory_path() / "ws_bench_play_XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        engine_ = std::make_unique<engine::Engine>();
        engine_->MakeCurrent();
        engine_->SetScreenSize(1080, 1920);
        engine_->resources.SetRoot(WS_ASSETS_DIR);
        engine_->textMeasurer = platform::TtfTextMeasurer::Create(fs::path(WS_ASSETS_DIR) / "fonts");
        engine_->store = engine::KeyValueStore::Open(folder_ / "save");
        BuildGameScene(*engine_);
        engine_->Advance(0.5f);
        CloseAllPopups();
    }
    ~PlayScene() {
        engine_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    GameManager& gm() { return *GameManager::Instance(); }

    // Plays the level to its win; every frame's Tick time goes to `frames` (microseconds).
    void PlayOnce(std::vector<double>& frames) {
        engine_->MakeCurrent();
        std::shared_ptr<LevelData> level = gm().GetAllLevel().at(kLevel);
        level->ClearDataWhenReplay(0);
        gm().SetGameMode(GameMode::NORMAL);
        gm().PlayGameSelectedLevel(kLevel);
        Run(frames, 1.8f);
        for (const WordData& word : level->wordsOnLevel) {
            Drag(frames, word);
            Run(frames, 0.3f);
        }
        Run(frames, 3.4f);  // the win: drop, slide, "win" at 2.9 s
        CloseAllPopups();
    }

  private:
    void Tick(std::vector<double>& frames) {
        const auto start = std::chrono::steady_clock::now();
        engine_->Tick(kFrame);
        frames.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    void Run(std::vector<double>& frames, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) Tick(frames);
    }
    engine::Vector2 At(int x, int y) const {
        WordSquareObj* tile = WordSquareManager::Instance()->TileAt(x, y);
        return tile ? tile->GetRectT()->CanvasPosition() : engine::Vector2{};
    }
    void Drag(std::vector<double>& frames, const WordData& word) {
        const int length = static_cast<int>(engine::Utf8::Length(LevelDataJson::SearchText(word.word)));
        engine_->input().PointerDown(At(word.x, word.y));
        Tick(frames);
        for (int k = 1; k < length; ++k) {
            engine_->input().PointerMove(At(word.x + k * word.vertical, word.y + k * word.horizontal));
            Tick(frames);
        }
        engine_->input().PointerUp(
            At(word.x + (length - 1) * word.vertical, word.y + (length - 1) * word.horizontal));
        Tick(frames);
    }
    void CloseAllPopups() {
        PopupManager* popups = PopupManager::Instance();
        for (int guard = 0; popups && popups->IsPopupOpen() && guard < 16; ++guard) {
            Popup* popup = popups->GetPopupById(popups->PopupOpen.back());
            if (popup && popup->isShowing)
                popup->Hide(true);
            else
                popups->PopupOpen.pop_back();
        }
        engine_->Advance(0.5f);
    }

    fs::path folder_;
    std::unique_ptr<engine::Engine> engine_;
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    const size_t at =
        std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
    return values[at];
}

void BM_PlayLevel(benchmark::State& state) {
    PlayScene scene;
    std::vector<double> frames;
    std::vector<double> warm;
    scene.PlayOnce(warm);  // pools filled, caches warm
    size_t plays = 0;
    for (auto _ : state) {
        scene.PlayOnce(frames);
        ++plays;
    }
    state.counters["frames_per_play"] =
        plays ? static_cast<double>(frames.size()) / static_cast<double>(plays) : 0;
    state.counters["frame_median_us"] = Percentile(frames, 0.5);
    state.counters["frame_p90_us"] = Percentile(frames, 0.9);
    state.counters["frame_max_us"] = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
}
BENCHMARK(BM_PlayLevel)->Unit(benchmark::kMillisecond);

}  // namespace
