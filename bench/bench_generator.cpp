// The level generator, single-threaded, default time budget (2000 ms), on the fixed word sets of
// generator_sets.h. One iteration is one whole run (Begin and DoWork: restarts until every word is
// placed or the budget is spent) with its own seed; the action and its working board are reused
// between runs, as a batch build reuses them.
//   boards_per_s   runs per second
//   complete       fraction of runs that placed every word (a board only counts when it does)
//   attempts       placement attempts per run
//   ./build/default/bench/ws_bench --benchmark_filter=Generator --benchmark_repetitions=5
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>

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

}  // namespace
