// The word list panel: one build of a level's panel (row plan, entries and cells, the layout pass and
// the row fitting 0.02 s later), for a word-search level of twelve words and a quote level of a
// 70-character quotation, measured with the bundled fonts; and one steady frame of a built panel.
// Builds happen at every level start and 0.3 s after every screen-size change.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "data/LevelData.h"
#include "data/WordData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/GameManager.h"
#include "platform/TtfTextMeasurer.h"
#include "ui/DeviceScreenChanged.h"
#include "wordlist/WordHintTileManager.h"
#include "wordlist/WordListTemplates.h"

namespace {

std::shared_ptr<LevelData> Level(const std::vector<std::string>& words, int mode, const std::string& quote) {
    auto level = std::make_shared<LevelData>();
    level->gameMode = mode;
    level->levelInfor = quote;
    for (const std::string& w : words) {
        WordData data;
        data.word = w;
        level->wordsOnLevel.push_back(data);
    }
    return level;
}

struct PanelScene {
    engine::Engine engine;
    GameManager* controller = nullptr;
    WordHintTileManager* panel = nullptr;

    PanelScene() {
        engine::Log::SetConsoleEnabled(false);
        engine.textMeasurer = platform::TtfTextMeasurer::Create(std::string(WS_ASSETS_DIR) + "/fonts");
        engine::GameObject* o = engine::GameObject::Create("GameManager");
        o->SetActive(false);
        controller = o->AddComponent<GameManager>();
        o->SetActive(true);
        engine::GameObject::Create("DeviceScreenChanged")->AddComponent<DeviceScreenChanged>();
        panel = WordListTemplates::CreatePanel(nullptr, {1000, 420});
        engine.Tick(1.0f / 60);
    }
    // SetUp, then the frames up to and including the row fitting.
    void Build(const std::shared_ptr<LevelData>& level) {
        controller->currentLevelData = level;
        panel->SetUp();
        for (int f = 0; f < 3; ++f) engine.Tick(1.0f / 60);
    }
};

const std::vector<std::string> kWords = {"APPLE", "BANANA", "CHERRY", "DATE",   "FIG",  "GRAPE",
                                         "LEMON", "MANGO",  "OLIVE",  "PAPAYA", "PEAR", "PLUM"};
const char* kQuote = "Courage is resistance to fear, mastery of fear, not absence of fear.";
const std::vector<std::string> kQuoteWords = {"Courage", "resistance", "fear", "mastery", "absence"};

void BM_WordListBuildNormal(benchmark::State& state) {
    PanelScene s;
    auto level = Level(kWords, 0, "");
    for (auto _ : state) s.Build(level);
    state.SetLabel("12 words, 3 frames");
}
BENCHMARK(BM_WordListBuildNormal)->Unit(benchmark::kMicrosecond);

void BM_WordListBuildQuote(benchmark::State& state) {
    PanelScene s;
    auto level = Level(kQuoteWords, 1, kQuote);
    for (auto _ : state) s.Build(level);
    state.SetLabel("70-character quotation, 3 frames");
}
BENCHMARK(BM_WordListBuildQuote)->Unit(benchmark::kMicrosecond);

void BM_WordListSteadyFrame(benchmark::State& state) {
    PanelScene s;
    s.Build(Level(kWords, 0, ""));
    s.engine.Advance(1.5f);  // past every delayed step of the build
    for (auto _ : state) s.engine.Tick(1.0f / 60);
}
BENCHMARK(BM_WordListSteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
