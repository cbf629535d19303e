// Frame time of every screen and popup of the real game, headless on the software target at
// 1080 x 1920: the gallery's scenarios (the same game states the gallery draws) played frame by frame,
// each frame drawn and timed, plus the first seconds of a first start with its gift wheel. Frames are
// grouped by what shows: the current screen and the popup on top ("menu", "game + win", ...).
//
//   ./build/default/bench/ws_bench --benchmark_filter=BM_ScreenFrames
//   WS_BENCH_SCREENS=1 ... prints every screen state's figures of every scenario
//
// One benchmark per scenario (BM_ScreenFrames/<scenario>), each run once. Counters, over the
// scenario's screen states: settled_ms, the slowest state's median drawing time once it has shown
// for half a second (the first frames of a state make its rasters); after_first_ms, the slowest
// drawn frame that is not the first of its state; first_ms, the slowest first frame; tick_ms, the
// median game frame (Engine::Tick) before the drawing; frames drawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/gallery/GalleryScenario.h"
#include "app/gallery/GallerySession.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/HeadlessCanvas.h"
#include "platform/Renderer.h"
#include "platform/TtfTextMeasurer.h"
#include "scene/SceneSession.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

struct StateFrames {
    std::vector<double> draw;  // ms, in order (a state seen again later goes on)
    std::vector<int> sinceShown;
};

// What shows: the screen and the popup on top.
std::string StateOf(gallery::GallerySession& g) {
    std::string state = g.CurrentScreen();
    if (PopupManager* popups = g.popups()) {
        for (auto it = popups->activePopups.rbegin(); it != popups->activePopups.rend(); ++it) {
            if (!(*it)->isShowing) continue;
            for (const PopupInfo& info : popups->popupInfos)
                if (info.popup == *it) return state + " + " + info.popupId;
        }
    }
    return state;
}

class FrameClock {
  public:
    FrameClock(gallery::GallerySession& game, platform::Renderer& renderer, platform::HeadlessCanvas& canvas)
        : game_(game), renderer_(renderer), canvas_(canvas) {
        auto before = game.options().afterFrame;
        game.options().afterFrame = [this, before] {
            const auto ticked = Clock::now();
            if (haveLast_) ticks_.push_back(Ms(ticked - last_));
            if (before) before();
            const std::string state = StateOf(game_);
            if (state != current_) {
                current_ = state;
                run_ = 0;
            }
            const auto t0 = Clock::now();
            renderer_.Render(game_.engine());
            canvas_.Flush();
            const double ms = Ms(Clock::now() - t0);
            const int64_t uploads = renderer_.stats().textureUploads;
            if (std::getenv("WS_BENCH_SLOW") && ms > 16)
                std::printf("    slow frame %.1f ms at %.2f s: %s, frame %d of it, %lld rasters made\n", ms,
                            game_.Time(), state.c_str(), run_, static_cast<long long>(uploads - uploads_));
            uploads_ = uploads;
            StateFrames& f = states_[state];
            f.draw.push_back(ms);
            f.sinceShown.push_back(run_++);
            last_ = Clock::now();
            haveLast_ = true;
        };
    }
    void Pause() { haveLast_ = false; }

    void Report(benchmark::State& state, const std::string& name) const {
        double settled = 0, afterFirst = 0, first = 0;
        int frames = 0;
        const bool print = std::getenv("WS_BENCH_SCREENS") != nullptr;
        for (const auto& [key, f] : states_) {
            std::vector<double> late;
            double worst = 0;
            for (size_t i = 0; i < f.draw.size(); ++i) {
                if (f.sinceShown[i] >= 30) late.push_back(f.draw[i]);
                if (f.sinceShown[i] > 0)
                    worst = std::max(worst, f.draw[i]);
                else
                    first = std::max(first, f.draw[i]);
            }
            const double median = Median(late.empty() ? f.draw : late);
            settled = std::max(settled, median);
            afterFirst = std::max(afterFirst, worst);
            frames += static_cast<int>(f.draw.size());
            if (print)
                std::printf("  %-28s %-40s frames %4zu  settled %6.2f ms  worst after first %6.2f ms\n",
                            name.c_str(), key.c_str(), f.draw.size(), median, worst);
        }
        state.counters["settled_ms"] = settled;
        state.counters["after_first_ms"] = afterFirst;
        state.counters["first_ms"] = first;
        state.counters["tick_ms"] = Median(ticks_);
        state.counters["frames"] = frames;
    }

  private:
    gallery::GallerySession& game_;
    platform::Renderer& renderer_;
    platform::HeadlessCanvas& canvas_;
    std::map<std::string, StateFrames> states_;
    std::vector<double> ticks_;
    std::string current_;
    int run_ = 0;
    Clock::time_point last_;
    bool haveLast_ = false;
    int64_t uploads_ = 0;
};

gallery::SessionConfig Config(const gallery::GalleryScenario* scenario) {
    static std::shared_ptr<engine::TextMeasurer> measurer =
        platform::TtfTextMeasurer::Create(std::string(WS_ASSETS_DIR) + "/fonts");
    gallery::SessionConfig c;
    c.assets = WS_ASSETS_DIR;
    c.measurer = measurer;
    c.now = SceneSession::LocalTime(2025, 3, 15, 10, 30);
    if (scenario) {
        c.adsLoad = scenario->adsLoad;
        c.showBanner = scenario->showBanner;
    }
    return c;
}

// A scenario played with every frame drawn; null: the first start, its gift wheel left open.
void RunScreens(benchmark::State& state, const gallery::GalleryScenario* scenario) {
    engine::Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        platform::HeadlessCanvas canvas(1080, 1920);
        platform::Renderer renderer(canvas.renderer(), WS_ASSETS_DIR, canvas.surface());
        gallery::GallerySession game(Config(scenario));
        if (!game.ok()) return state.SkipWithError("the game could not start");
        FrameClock clock(game, renderer, canvas);
        if (!scenario) {
            game.Advance(4.0f);
        } else {
            game.ClosePopups();
            game.Advance(0.5f);
            scenario->run(game,
                          [&](const std::string&, const std::string&, const std::string&) { clock.Pause(); });
        }
        clock.Report(state, scenario ? scenario->name : "first_start");
    }
}

const bool registered = [] {
    benchmark::RegisterBenchmark("BM_ScreenFrames/first_start",
                                 [](benchmark::State& s) { RunScreens(s, nullptr); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    for (const gallery::GalleryScenario& scenario : gallery::GalleryScenarios())
        benchmark::RegisterBenchmark(("BM_ScreenFrames/" + scenario.name).c_str(),
                                     [&scenario](benchmark::State& s) { RunScreens(s, &scenario); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
