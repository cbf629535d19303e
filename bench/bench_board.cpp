// The letter board on a 14 x 14 level:
//   BM_BoardDragFrame   one frame of a drag (pointer event, pick, straight-line selection, tile pops,
//                       capsule update, layout): the pointer runs along the diagonal and back, a third
//                       of a cell per frame, so tiles are added and removed as in a real swipe.
//   BM_BoardBuildLevel  building the level again from the pool: set-up (reset, 196 tiles set up and
//                       named), the frame that lays them out, and the frames of the restore (words,
//                       capsules of found words, marks); the idle frames of the 0.2 s wait between
//                       the two are not counted.
// Read the medians of the repetitions.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardTemplates.h"
#include "board/WordSquareManager.h"
#include "board/WordSquareObj.h"
#include "data/LevelData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "game/GameManager.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1 / 60.0f;
constexpr int kWidth = 14;

struct BoardScene {
    fs::path folder;
    engine::Engine engine;
    GameManager* gm = nullptr;
    WordSquareManager* board = nullptr;
    std::shared_ptr<LevelData> level;

    BoardScene() {
        engine::Log::SetConsoleEnabled(false);
        std::string pattern = (fs::temp_directory_path() / "ws_bench_board_XXXXXX").string();
        folder = mkdtemp(pattern.data());
        engine.MakeCurrent();
        engine.store = engine::KeyValueStore::Open(folder);

        engine::GameObject* gmObject = engine::GameObject::Create("GameManager");
        gmObject->SetActive(false);
        gm = gmObject->AddComponent<GameManager>();
        gmObject->SetActive(true);

        board = BoardTemplates::CreateBoard(nullptr);
        board->rectT->SetAnchors({0, 0.5f}, {1, 0.5f});
        board->rectT->SetSizeDelta({-80, 1000});
        board->rectT->SetAnchoredPosition({0, 250});

        // A 14 x 14 level: twelve words in rows, columns and diagonals, a third of them found, two
        // marked, a few cells dropped.
        level = std::make_shared<LevelData>();
        level->gridWidth = kWidth;
        level->gridCharacters.assign(kWidth, std::vector<std::string>(kWidth));
        for (int x = 0; x < kWidth; ++x)
            for (int y = 0; y < kWidth; ++y)
                level->gridCharacters[x][y] = std::string(1, static_cast<char>('A' + (x * 5 + y * 3) % 26));
        struct Placed {
            int x, y, vertical, horizontal, length;
        };
        const Placed placed[] = {{0, 0, 0, 1, 7},  {2, 0, 1, 1, 9},     {13, 0, 0, 1, 6}, {0, 13, 1, 0, 8},
                                 {5, 2, 0, 1, 5},  {12, 12, -1, -1, 6}, {1, 3, 1, 0, 5},  {7, 7, 0, 1, 6},
                                 {9, 1, -1, 1, 7}, {3, 10, 1, 0, 6},    {11, 4, 0, 1, 4}, {6, 0, 1, 0, 4}};
        int i = 0;
        for (const Placed& p : placed) {
            WordData w;
            for (int k = 0; k < p.length; ++k)
                w.word += level->gridCharacters[p.x + k * p.vertical][p.y + k * p.horizontal];
            w.x = p.x;
            w.y = p.y;
            w.vertical = p.vertical;
            w.horizontal = p.horizontal;
            w.completed = i % 3 == 0;
            if (i == 1 || i == 4) {
                w.firstLetterShow = true;
                w.colorIndex = i;
            }
            level->wordsOnLevel.push_back(w);
            ++i;
        }
        level->wordsDropPosition = {{4, 12}, {10, 2}, {8, 11}};

        gm->currentLevelData = level;
        gm->Play = true;
        board->SetUp();
        engine.Advance(0.3f);
    }
    ~BoardScene() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    engine::Vector2 Cell(int x, int y) const { return board->TileAt(x, y)->GetRectT()->CanvasPosition(); }
};

void BM_BoardDragFrame(benchmark::State& state) {
    BoardScene scene;
    const engine::Vector2 from = scene.Cell(0, 0);
    const engine::Vector2 to = scene.Cell(kWidth - 1, kWidth - 1);
    scene.engine.input().PointerDown(from);
    scene.engine.Tick(kFrame);
    const int steps = (kWidth - 1) * 3;  // a third of a cell per frame
    int frame = 0;
    size_t longest = 0;
    for (auto _ : state) {
        ++frame;
        const int phase = frame % (2 * steps);
        const float t =
            static_cast<float>(phase < steps ? phase : 2 * steps - phase) / static_cast<float>(steps);
        scene.engine.input().PointerMove(engine::Vector2::Lerp(from, to, t));
        scene.engine.Tick(kFrame);
        longest = std::max(longest, scene.board->wordSquareSelectedContainer.size());
    }
    state.counters["longest_selection"] = static_cast<double>(longest);
    state.counters["tiles"] = static_cast<double>(scene.board->wordSquareObjs.size());
}
BENCHMARK(BM_BoardDragFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_BoardBuildLevel(benchmark::State& state) {
    BoardScene scene;
    for (auto _ : state) {
        scene.board->SetUp();
        scene.engine.Tick(kFrame);  // the layout of the tiles
        state.PauseTiming();
        scene.engine.Advance(WordSquareManager::RESTORE_DELAY - 2 * kFrame);
        state.ResumeTiming();
        scene.engine.Tick(kFrame);  // the restore lands in one of these two frames
        scene.engine.Tick(kFrame);
    }
    state.counters["capsules"] = static_cast<double>(scene.board->highLightObjs.size());
    state.counters["correct_tiles"] = static_cast<double>(scene.board->CountWordSquareInGame());
}
BENCHMARK(BM_BoardBuildLevel)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
