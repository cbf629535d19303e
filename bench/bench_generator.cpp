// The level generator, single-threaded, default time budget (2000 ms), on the fixed word sets of
// generator_sets.h. One iteration is one whole run (Begin and DoWork: restarts until every word is
// placed or the budget is spent) with its own seed; the action and its working board are reused
// between runs, as a batch build reuses them.
//   boards_per_s   runs per second
//   complete       fraction of runs that placed every word (a board only counts when it does)
//   attempts       placement attempts per run
//   ./build/default/bench/ws_bench --benchmark_filter=Generator --benchmark_repetitions=5
// BM_GeneratorBuildAllLevels is the level tool's whole build of every language (see below).
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "generator/GridCreatorAction.h"
#include "generator_sets.h"

namespace {

using WordLevelCreator::GridCreatorAction;

// The clock the level tool uses: coarse and cheap (the budget is counted in whole milliseconds).
WordLevelCreator::MonotonicClock BudgetClock() {
#if defined(CLOCK_MONOTONIC_COARSE)
    return [] {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
        return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
    };
#else
    return [] { return std::chrono::steady_clock::now().time_since_epoch(); };
#endif
}

void BM_Generator(benchmark::State& state, const generator_sets::WordSet* set) {
    engine::Log::SetConsoleEnabled(false);
    GridCreatorAction action;
    action.Config.gridWidth = set->width;
    action.Config.clock = BudgetClock();
    uint64_t seed = 0;
    int64_t complete = 0;
    int64_t attempts = 0;
    for (auto _ : state) {
        action.Reload();
        action.Config.words.assign(set->words.begin(), set->words.end());
        action.Config.random.Seed(++seed);
        action.Run();
        const bool all = action.Error.empty() && action.CompletedBoard &&
                         action.CompletedBoard->wordPositions.size() == set->words.size();
        complete += all ? 1 : 0;
        attempts += action.Attempts();
        benchmark::DoNotOptimize(action.CompletedBoard);
    }
    state.counters["boards_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["complete"] = static_cast<double>(complete) / static_cast<double>(state.iterations());
    state.counters["attempts"] = static_cast<double>(attempts) / static_cast<double>(state.iterations());
}

BENCHMARK_CAPTURE(BM_Generator, small, &generator_sets::kSmall);
BENCHMARK_CAPTURE(BM_Generator, medium, &generator_sets::kMedium);
BENCHMARK_CAPTURE(BM_Generator, large, &generator_sets::kLarge);
BENCHMARK_CAPTURE(BM_Generator, dense, &generator_sets::kDense);
BENCHMARK_CAPTURE(BM_Generator, long, &generator_sets::kLong);

// Writing a finished board as level file text (not part of the boards per second above).
void BM_GeneratorToJson(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    GridCreatorAction action;
    action.Config.gridWidth = generator_sets::kMedium.width;
    action.Config.words = generator_sets::kMedium.words;
    action.Config.algoTimeoutInMilliseconds = -1;  // one attempt, no clock needed
    action.Run();
    for (auto _ : state) benchmark::DoNotOptimize(action.CompletedBoard->ToJson());
}
BENCHMARK(BM_GeneratorToJson);

// `wordsearch-levelgen build` of every language's levels from content/ into a temporary folder,
// as it is run by hand (every level made, read back and checked, all files flushed to disk):
// wall time of the whole tool, with all cores (jobs:0) or one (jobs:1).
//   boards_s   the part spent making the boards (the tool's own summary)
//   levels     levels built
// Skipped when the tool has not been built next to this benchmark.
namespace fs = std::filesystem;

std::string Quoted(const fs::path& p) {
    std::string out = "'";
    for (char c : p.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

void BM_GeneratorBuildAllLevels(benchmark::State& state) {
    std::error_code ec;
    // <build>/bench/ws_bench -> <build>/src/app/levelgen/wordsearch-levelgen
    const fs::path tool = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() /
                          "src/app/levelgen" / "wordsearch-levelgen";
    const fs::path content = fs::path(WS_ASSETS_DIR).parent_path() / "content";
    if (ec || !fs::exists(tool) || !fs::exists(content)) {
        state.SkipWithError("the level tool or the content sources are missing");
        return;
    }
    const fs::path out = fs::temp_directory_path() / ("ws_bench_build_" + std::to_string(::getpid()));
    const std::string command = Quoted(tool) + " build --content " + Quoted(content) + " --out " +
                                Quoted(out) + " -j " + std::to_string(state.range(0)) + " 2>/dev/null";
    double boardSeconds = 0;
    double levels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out, ec);
        state.ResumeTiming();
        FILE* run = ::popen(command.c_str(), "r");
        std::string summary;
        char buffer[512];
        while (run && std::fgets(buffer, sizeof buffer, run)) summary += buffer;
        if (!run || ::pclose(run) != 0) {
            state.SkipWithError("the build failed");
            break;
        }
        // "built 1634 levels in 1.1 s on 15 threads (... boards made in 0.04 s) into ..."
        const size_t built = summary.find("built ");
        const size_t made = summary.find("boards made in ");
        if (built != std::string::npos) levels = std::stod(summary.substr(built + 6));
        if (made != std::string::npos) boardSeconds += std::stod(summary.substr(made + 15));
    }
    fs::remove_all(out, ec);
    state.counters["boards_s"] = boardSeconds / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["levels"] = levels;
}
BENCHMARK(BM_GeneratorBuildAllLevels)
    ->ArgName("jobs")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
