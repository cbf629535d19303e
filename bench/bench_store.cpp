// Cost of one save: a single SetInt / SetString on a store in a temporary folder, each its own
// committed transaction. Reports the median and 99th percentile of one set (p50_us, p99_us) and
// sets per second, for synchronous NORMAL (full:0) and FULL (full:1).
//   ./build/default/bench/ws_bench --benchmark_filter=Store
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

// A store in a fresh temporary folder, removed again afterwards.
struct TempStore {
    explicit TempStore(KeyValueStore::Sync sync)
        : folder(fs::temp_directory_path() / ("ws_bench_store_" + std::to_string(::getpid()) + "_" +
                                              std::to_string(std::random_device{}()))),
          store(KeyValueStore::Open(folder, "save.db", sync)) {}
    ~TempStore() {
        store.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
    std::unique_ptr<KeyValueStore> store;
};

// A save has a few hundred keys that get written over and over.
const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (int i = 0; i < 500; ++i) k.push_back("progress.level" + std::to_string(i));
        return k;
    }();
    return keys;
}

template <class SetOne>
void MeasureSets(benchmark::State& state, SetOne setOne) {
    const bool full = state.range(0) != 0;
    TempStore temp(full ? KeyValueStore::Sync::Full : KeyValueStore::Sync::Normal);
    if (!temp.store) {
        state.SkipWithError("could not open the store");
        return;
    }
    const auto& keys = Keys();
    std::vector<double> micros;
    micros.reserve(1 << 16);
    size_t i = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        setOne(*temp.store, keys[i % keys.size()], static_cast<int>(i));
        auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        ++i;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.SetLabel(full ? "synchronous=FULL" : "synchronous=NORMAL");
    if (micros.empty()) return;
    auto percentile = [&](double p) {
        size_t k = std::min(micros.size() - 1, static_cast<size_t>(p * static_cast<double>(micros.size())));
        std::nth_element(micros.begin(), micros.begin() + static_cast<std::ptrdiff_t>(k), micros.end());
        return micros[k];
    };
    state.counters["p50_us"] = percentile(0.50);
    state.counters["p99_us"] = percentile(0.99);
}

void BM_StoreSetInt(benchmark::State& state) {
    MeasureSets(state, [](KeyValueStore& s, const std::string& key, int i) { s.SetInt(key, i); });
}

void BM_StoreSetString(benchmark::State& state) {
    // About the size of a serialised board in progress. It changes every time: SQLite skips
    // writing a row whose bytes did not change, which would make the set look free.
    std::string value(200, 'w');
    MeasureSets(state, [&](KeyValueStore& s, const std::string& key, int i) {
        std::to_chars(value.data(), value.data() + 16, i);
        s.SetString(key, value);
    });
}

BENCHMARK(BM_StoreSetInt)->ArgName("full")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreSetString)->ArgName("full")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
