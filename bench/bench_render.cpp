// One software-rendered frame of a synthetic game screen at 1080 x 1920: a header with three buttons
// and a gold counter, a title, a 12 x 12 board of lettered rounded tiles, 20 capsules (straight and
// diagonal), a word panel of 40 letter cells. Reports the median and 90th percentile of a frame
// (median_ms, p90_ms); the steady state is measured (textures made once, then reused), and a second
// case measures a frame in which every tile's letter changes colour.
//   ./build/default/bench/ws_bench --benchmark_filter=Render
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "platform/HeadlessCanvas.h"
#include "platform/Renderer.h"
#include "platform/TtfTextMeasurer.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

GameObject* Box(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                const std::string& sprite, Color c, float radius = 0) {
    GameObject* o = GameObject::Create(name, parent);
    o->rectTransform()->SetAnchoredRect({0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    auto* img = o->AddComponent<engine::Image>();
    img->sprite = sprite;
    img->SetColor(c);
    img->cornerRadius = radius;
    return o;
}

// The label fills its parent, so the parent's box sets where the text goes. Wrapping is off to
// keep the string on one line in narrow cells. The label is returned so that a caller can recolour
// it later.
engine::Label* Text(GameObject* parent, const std::string& text, float size, Color c) {
    GameObject* o = GameObject::Create("text", parent);
    o->rectTransform()->StretchToParent();
    auto* l = o->AddComponent<engine::Label>();
    l->SetText(text);
    l->SetFontSize(size);
    l->SetColor(c);
    l->SetFontStyle(engine::FontStyle::Bold);
    l->SetWordWrap(false);
    return l;
}

struct GameScreen {
    engine::Engine engine;
    // Must stay above the renderer: members are built in order of declaration, and the renderer is
    // given this canvas's renderer and surface. Destruction runs the other way, so the renderer
    // goes first.
    platform::HeadlessCanvas canvas{1080, 1920};
    platform::Renderer renderer{canvas.renderer(), WS_ASSETS_DIR, canvas.surface()};
    // The 144 board letters, row by row; the objects are not owned here.
    std::vector<engine::Label*> tileLetters;

    GameScreen() {
        engine::Log::SetConsoleEnabled(false);
        engine.SetScreenSize(1080, 1920);
        engine.textMeasurer = platform::TtfTextMeasurer::Create(std::string(WS_ASSETS_DIR) + "/fonts");
        GameObject* root = GameObject::Create("screen");
        root->rectTransform()->StretchToParent();
        Box("background", root, {0, 0}, {1080, 1920}, "", Color::FromBytes(40, 58, 110));
        // Header: back, settings, sound, and the gold counter with its plus button.
        GameObject* header = Box("header", root, {0, 885}, {1080, 150}, "", Color::FromBytes(30, 40, 80));
        const char* icons[] = {"back.svg", "settings.svg", "sound_on.svg"};
        for (int i = 0; i < 3; ++i) {
            GameObject* b = Box("button", header, {-454.0f + i * 128, 0}, {112, 112}, "shape:rounded",
                                Color::FromBytes(76, 111, 255), 30);
            b->AddComponent<engine::Button>();
            Box("icon", b, {0, 0}, {64, 64}, icons[i], Color::White());
        }
        GameObject* gold =
            Box("gold", header, {335, 0}, {330, 92}, "shape:capsule", Color::FromBytes(27, 38, 77));
        Box("coin", gold, {-120, 0}, {86, 86}, "coin.svg", Color::White());
        Text(gold, "1,250", 48, Color::White());
        GameObject* title =
            Box("title", root, {0, 725}, {760, 118}, "shape:rounded", Color::FromBytes(255, 181, 49), 40);
        Text(title, "WORD SEARCH", 72, Color::White());
        // Board.
        GameObject* board =
            Box("board", root, {0, 112}, {1036, 1036}, "shape:rounded", Color::FromBytes(246, 241, 231), 36);
        float pitch = 1036.0f / 12;
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 12; ++c) {
                Vector2 p{-518 + (c + 0.5f) * pitch, 518 - (r + 0.5f) * pitch};
                GameObject* t = Box("tile_" + std::to_string(r) + "_" + std::to_string(c), board, p,
                                    {pitch * 0.9f, pitch * 0.9f}, "shape:rounded", Color::White(), 18);
                tileLetters.push_back(Text(t, std::string(1, static_cast<char>('A' + (r * 12 + c) % 26)), 44,
                                           Color::FromBytes(46, 52, 64)));
            }
        // 20 capsules: rows, columns and diagonals of 3 to 7 letters.
        for (int i = 0; i < 20; ++i) {
            int len = 3 + i % 5;
            float angle = (i % 4) * 45.0f;
            Vector2 centre{-300.0f + (i % 5) * 150, 350.0f - (i / 5) * 220};
            GameObject* cap = Box("capsule", board, centre, {len * pitch, pitch * 0.84f}, "shape:capsule",
                                  Color::FromBytes(255, 112, 67, 160));
            cap->rectTransform()->SetLocalRotation(angle);
        }
        // Word panel: 8 words, 40 letter cells.
        GameObject* panel = Box("words", root, {0, -700}, {1036, 420}, "shape:rounded",
                                Color::FromBytes(255, 255, 255, 31), 36);
        int cell = 0;
        for (int w = 0; w < 8; ++w) {
            int n = 5;
            for (int k = 0; k < n; ++k, ++cell) {
                Vector2 p{-470.0f + (w % 2) * 520 + k * 70, 150.0f - (w / 2) * 100};
                GameObject* c =
                    Box("cell", panel, p, {64, 64}, "shape:rounded", Color::FromBytes(227, 232, 248), 12);
                Text(c, std::string(1, static_cast<char>('A' + cell % 26)), 40, Color::White());
            }
        }
        engine.Tick(1.0f / 60);
        renderer.Render(engine);  // makes the textures once
        canvas.Flush();
    }
};

// Sorts the caller's times in place and needs at least one. With 10 times it takes index 5, the
// upper of the middle two, as the median and index 9 as the 90th percentile.
void Report(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
}

void BM_RenderGameScreen(benchmark::State& state) {
    GameScreen screen;
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        screen.renderer.Render(screen.engine);
        screen.canvas.Flush();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    Report(state, ms);
    state.counters["images"] = screen.renderer.stats().images;
    state.counters["labels"] = screen.renderer.stats().labels;
}
BENCHMARK(BM_RenderGameScreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RenderGameScreenRecoloured(benchmark::State& state) {
    GameScreen screen;
    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (auto* l : screen.tileLetters)
            l->SetColor(frame % 2 ? Color::White() : Color::FromBytes(46, 52, 64));
        auto t0 = std::chrono::steady_clock::now();
        screen.renderer.Render(screen.engine);
        screen.canvas.Flush();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    Report(state, ms);
}
BENCHMARK(BM_RenderGameScreenRecoloured)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
