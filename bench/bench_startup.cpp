// Start-up data loading, in the order the game controller does it: the catalogue (the
// DataGameContainer component reading "DataFile/Catalogue" when it is created), the progress
// record (DataInGame::ReadStored on a save store in a temporary folder), the language file
// (LanguageController::LoadLanguage) and the current language's extra-word dictionary
// (LoadExtraWord(5, currentLanguage), which reads it on a worker thread; the others are read when the
// player switches language). BM_StartupTotal's with_dictionary_ms is the load until that dictionary
// is in hand too.
//
//   ./build/default/bench/ws_bench --benchmark_filter=Startup
//
// Every timed iteration starts from fresh components, as a new process would (the files come from the
// operating system's cache after the first run). Each benchmark reports the median of its iterations
// (median_ms / median_us); BM_StartupTotal is the whole load. The catalogue and total benchmarks
// take the catalogue's kind: 0 the asset, 1 the test fixture, 2 a generated one of the game's size.
// BM_StartupDictionaryMemory reports the resident memory the five dictionaries keep (rss_MB:
// /proc/self/statm around the load, with freed memory handed back to the system before each
// reading) and the sets' own byte count (sets_MB).
// BM_StartupLookup is the dictionary look-ups per second of board selections that are words (hit)
// or not (miss).
//
// The catalogue is assets/DataFile/Catalogue when the level tool has written it. Until then two
// stand-ins are measured: the small test fixture (tests/data/fixtures) and a generated catalogue of
// the game's full size (50 English packs, 20 in each other language, about 70 daily levels each).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/DataGameContainer.h"
#include "data/DataInGame.h"
#include "data/ExtraWordSet.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Utf8.h"
#include "localization/LanguageController.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

enum class CatalogueKind { Asset = 0, Fixture = 1, FullSize = 2 };

const char* CatalogueLabel(CatalogueKind kind) {
    switch (kind) {
        case CatalogueKind::Asset: return "catalogue: assets/DataFile/Catalogue";
        case CatalogueKind::Fixture: return "catalogue: test fixture";
        case CatalogueKind::FullSize: return "catalogue: generated, full size";
    }
    return "";
}

// The catalogue of the game's size: per language its packs of ten levels and its daily levels.
std::string FullSizeCatalogue() {
    static const char* kFolders[] = {"1_English", "2_Spain", "3_Portugal", "4_Germany", "5_France"};
    static const char* kNames[] = {"ENGLISH", "ESPAÑOL", "PORTUGUÊS", "DEUTSCH", "FRANÇAIS"};
    std::string out = "{\n  \"format\": 1,\n  \"languages\": [\n";
    for (int l = 0; l < 5; ++l) {
        const int packs = l == 0 ? 50 : 20;
        const int daily = l == 0 ? 70 : 66;
        const std::string folder = std::string("DataFile/Levels/") + kFolders[l];
        out += "    {\n      \"index\": " + std::to_string(l) + ",\n      \"name\": \"" + kNames[l] + "\",\n";
        out += "      \"packs\": [\n";
        for (int p = 0; p < packs; ++p)
            out += "        { \"packName\": \"Pack number " + std::to_string(p + 1) +
                   "\", \"index\": " + std::to_string(p) + " }" + (p + 1 < packs ? ",\n" : "\n");
        out += "      ],\n";
        auto levels = [&](const char* member, const char* kind, int count, bool last) {
            out += std::string("      \"") + member + "\": [\n";
            for (int i = 0; i < count; ++i) {
                const std::string base = folder + "/" + kind + "/" + std::to_string(i);
                out += "        { \"ID\": " + std::to_string(i) + ", \"levelFile\": \"" + base +
                       "\",\n          \"infoText\": \"" + base + "_Infor\" }" +
                       (i + 1 < count ? ",\n" : "\n");
            }
            out += std::string("      ]") + (last ? "\n" : ",\n");
        };
        levels("levels", "Normal", packs * 10, false);
        levels("dailyLevels", "Daily", daily, true);
        out += std::string("    }") + (l < 4 ? ",\n" : "\n");
    }
    out += "  ]\n}\n";
    return out;
}

void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// A player well into the game: every language played, unrewarded extra words, many daily levels.
DataInGame RealisticRecord() {
    DataInGame d;
    d.gold = 1840;
    d.lastLevel = 137;
    d.currentTheme = 3;
    d.currentLanguage = 0;
    d.themeIndexEarn = 4;
    d.boosterMagicWand = 2;
    d.boosterHint = 7;
    d.boosterMagnifier = 3;
    d.muteMusic = true;
    d.lastLevelLanguage = {137, 42, 9, 18, 3};
    d.SaveLastLevelLanguage();
    d.ProgressEarnReward = 17;
    d.ProgressEarnTheme = 6;
    d.startMonthCalendar = 3;
    d.startYearCalendar = 2025;
    d.limitMonthCalendar = 9;
    d.limitYearCalendar = 2025;
    d.tipsHint = d.tipsMagnifier = d.tipsMagicWand = d.tipsExtraWord = false;
    d.dayGift = 14;
    d.monthGift = 9;
    d.yearGift = 2025;
    d.extraWordFound = {"TEA", "OAT", "RATE", "TEAR", "NIÑO", "STRAßE",
                        "ÉTÉ", "COR", "MAR",  "SEA",  "EAR",  "ART"};
    d.Save();
    for (int i = 0; i < 180; ++i) d.levelIndexDaily.push_back((i * 37) % 340);
    d.SaveLevelIndexDaily();
    return d;
}

// An assets folder for the start-up: the real language file and dictionaries (linked), and the
// catalogue of the chosen kind; a save store holding the realistic record beside it.
class StartupAssets {
  public:
    static StartupAssets& Get() {
        static StartupAssets assets;
        return assets;
    }

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const fs::path& Root(CatalogueKind kind) const { return roots_[static_cast<int>(kind)]; }
    bool HasAsset() const { return hasAsset_; }
    // The catalogue measured in the whole load: the asset, else the full-size stand-in.
    CatalogueKind Main() const { return hasAsset_ ? CatalogueKind::Asset : CatalogueKind::FullSize; }
    engine::KeyValueStore& store() { return *store_; }

    ~StartupAssets() {
        store_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

  private:
    StartupAssets() {
        engine::Log::SetConsoleEnabled(false);
        const fs::path assets = WS_ASSETS_DIR;
        std::string pattern = (fs::temp_directory_path() / "ws_bench_startup_XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            error_ = "cannot make a temporary folder";
            return;
        }
        folder_ = pattern;
        for (auto name : DataGameContainer::kExtraWordNames)
            if (!fs::is_regular_file(assets / "DataFile/ExtraWord" / (std::string(name) + ".txt"))) {
                error_ =
                    "the dictionaries are missing: cmake --build --preset default --target ws_dictionaries";
                return;
            }
        hasAsset_ = fs::is_regular_file(assets / "DataFile/Catalogue.json");
        const fs::path fixture = assets.parent_path() / "tests/data/fixtures/assets/DataFile/Catalogue.json";
        const char* names[] = {"asset", "fixture", "fullsize"};
        for (int k = 0; k < 3; ++k) {
            roots_[k] = folder_ / names[k];
            fs::create_directories(roots_[k] / "DataFile");
            fs::create_directory_symlink(assets / "Language", roots_[k] / "Language");
            fs::create_directory_symlink(assets / "DataFile/ExtraWord", roots_[k] / "DataFile/ExtraWord");
        }
        if (hasAsset_)
            fs::create_symlink(assets / "DataFile/Catalogue.json", roots_[0] / "DataFile/Catalogue.json");
        fs::copy_file(fixture, roots_[1] / "DataFile/Catalogue.json");
        WriteFile(roots_[2] / "DataFile/Catalogue.json", FullSizeCatalogue());
        store_ = engine::KeyValueStore::Open(folder_ / "save");
        if (!store_) {
            error_ = "cannot open the save store";
            return;
        }
        RealisticRecord().WriteStored(*store_);
    }

    fs::path folder_;
    fs::path roots_[3];
    bool hasAsset_ = false;
    std::unique_ptr<engine::KeyValueStore> store_;
    std::string error_;
};

// Times one iteration body by hand (setup and teardown of the fresh components stay out of it) and
// keeps every time for the median.
class Timings {
  public:
    explicit Timings(benchmark::State& state) : state_(state) { seconds_.reserve(1024); }
    template <class F>
    void Time(F&& f) {
        const auto start = Clock::now();
        f();
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        seconds_.push_back(s);
        state_.SetIterationTime(s);
    }
    void Report(double scale, const char* name) {
        if (seconds_.empty()) return;
        std::vector<double> v = seconds_;
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        state_.counters[name] = v[v.size() / 2] * scale;
    }
    void ReportMs() { Report(1e3, "median_ms"); }
    void ReportUs() { Report(1e6, "median_us"); }

  private:
    benchmark::State& state_;
    std::vector<double> seconds_;
};

// Fails the benchmark when loading logged an error (a missing file would make the figures meaningless).
bool CheckNoErrors(benchmark::State& state, const engine::LogCapture& log) {
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error) {
            state.SkipWithError(line.text.c_str());
            return false;
        }
    return true;
}

struct Fresh {
    explicit Fresh(const fs::path& root) {
        engine.resources.SetRoot(root);
        engine.MakeCurrent();
    }
    engine::Engine engine;
};

void BM_StartupCatalogue(benchmark::State& state) {
    auto& assets = StartupAssets::Get();
    if (!assets.ok()) return state.SkipWithError(assets.error().c_str());
    const auto kind = static_cast<CatalogueKind>(state.range(0));
    if (kind == CatalogueKind::Asset && !assets.HasAsset())
        return state.SkipWithError("assets/DataFile/Catalogue does not exist yet");
    Fresh fresh(assets.Root(kind));
    engine::LogCapture log;
    Timings t(state);
    size_t levels = 0;
    for (auto _ : state) {
        engine::GameObject* object = engine::GameObject::Create("DataGameContainer");
        DataGameContainer* container = nullptr;
        t.Time([&] { container = object->AddComponent<DataGameContainer>(); });
        levels = 0;
        for (const auto& list : container->GetAllLevel())
            if (list) levels += list->levels.size();
        engine::GameObject::DestroyImmediate(object);
    }
    if (!CheckNoErrors(state, log)) return;
    state.counters["normal_levels"] = static_cast<double>(levels);
    state.SetLabel(CatalogueLabel(kind));
    t.ReportUs();
}
BENCHMARK(BM_StartupCatalogue)
    ->ArgName("kind")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_StartupProgressRecord(benchmark::State& state) {
    auto& assets = StartupAssets::Get();
    if (!assets.ok()) return state.SkipWithError(assets.error().c_str());
    Timings t(state);
    for (auto _ : state) {
        DataInGame record;
        DataInGame::StoredState s{};
        t.Time([&] { s = DataInGame::ReadStored(assets.store(), 5, record); });
        if (s != DataInGame::StoredState::Loaded)
            return state.SkipWithError("the stored record did not load");
        benchmark::DoNotOptimize(record.gold);
    }
    t.ReportUs();
}
BENCHMARK(BM_StartupProgressRecord)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_StartupLanguage(benchmark::State& state) {
    auto& assets = StartupAssets::Get();
    if (!assets.ok()) return state.SkipWithError(assets.error().c_str());
    Fresh fresh(assets.Root(assets.Main()));
    engine::LogCapture log;
    Timings t(state);
    size_t count = 0;
    for (auto _ : state) {
        engine::GameObject* object = engine::GameObject::Create("Languages");
        auto* languages = object->AddComponent<LanguageController>();
        t.Time([&] { languages->LoadLanguage(fresh.engine.resources); });
        count = languages->languageDataList.size();
        engine::GameObject::DestroyImmediate(object);
    }
    if (!CheckNoErrors(state, log)) return;
    if (count != 5) return state.SkipWithError("the language file does not hold five languages");
    t.ReportUs();
}
BENCHMARK(BM_StartupLanguage)->UseManualTime()->Unit(benchmark::kMicrosecond);

// All five dictionaries (arg -1) or only one: reading the file and building its set.
void BM_StartupDictionaries(benchmark::State& state) {
    auto& assets = StartupAssets::Get();
    if (!assets.ok()) return state.SkipWithError(assets.error().c_str());
    Fresh fresh(assets.Root(assets.Main()));
    engine::LogCapture log;
    const int which = static_cast<int>(state.range(0));
    Timings t(state);
    size_t words = 0;
    for (auto _ : state) {
        auto set = std::make_unique<ExtraWordSet>();
        auto container = std::make_unique<DataGameContainer>();
        if (which < 0) {
            t.Time([&] { container->LoadExtraWord(DataGameContainer::kDictionaryCount); });
            words = 0;
            for (const auto& set : container->extraWords) words += set.size();
        } else {
            const std::string resource =
                std::string(DataGameContainer::kExtraWordFolder) +
                std::string(DataGameContainer::kExtraWordNames[static_cast<size_t>(which)]);
            t.Time([&] {
                std::optional<std::string> text = fresh.engine.resources.LoadText(resource);
                if (text) DataGameContainer::ReadDictionary(*text, *set);
            });
            words = set->size();
        }
        // (Freeing the sets at the end of the iteration is not timed: the game never does it.)
    }
    if (!CheckNoErrors(state, log)) return;
    if (words == 0) return state.SkipWithError("no words were read");
    state.counters["words"] = static_cast<double>(words);
    state.SetLabel(which < 0 ? "all five"
                             : std::string(DataGameContainer::kExtraWordNames[static_cast<size_t>(which)]));
    t.ReportMs();
}
BENCHMARK(BM_StartupDictionaries)
    ->ArgName("which")
    ->DenseRange(-1, 4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// The whole start-up load, in the game controller's order, with each kind of catalogue.
void BM_StartupTotal(benchmark::State& state) {
    auto& assets = StartupAssets::Get();
    if (!assets.ok()) return state.SkipWithError(assets.error().c_str());
    const auto kind = static_cast<CatalogueKind>(state.range(0));
    if (kind == CatalogueKind::Asset && !assets.HasAsset())
        return state.SkipWithError("assets/DataFile/Catalogue does not exist yet");
    Fresh fresh(assets.Root(kind));
    engine::LogCapture log;
    Timings t(state);
    std::vector<double> withDictionary;
    for (auto _ : state) {
        engine::GameObject* object = engine::GameObject::Create("GameManager");
        DataGameContainer* container = nullptr;
        const auto start = Clock::now();
        t.Time([&] {
            container = object->AddComponent<DataGameContainer>();  // the catalogue
            DataInGame record;
            DataInGame::ReadStored(assets.store(), 5, record);
            auto* languages = object->AddComponent<LanguageController>();
            languages->LoadLanguage(fresh.engine.resources);
            // Only the current language's dictionary, started on its worker thread as the game does.
            container->LoadExtraWord(languages->LanguageCount(), record.currentLanguage);
            benchmark::DoNotOptimize(record.gold);
        });
        // Until the dictionary is in hand as well (the main thread is free meanwhile).
        benchmark::DoNotOptimize(container->GetExtraWords(0).size());
        withDictionary.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        engine::GameObject::DestroyImmediate(object);
    }
    if (!CheckNoErrors(state, log)) return;
    state.SetLabel(CatalogueLabel(kind));
    t.ReportMs();
    std::nth_element(withDictionary.begin(), withDictionary.begin() + withDictionary.size() / 2,
                     withDictionary.end());
    state.counters["with_dictionary_ms"] = withDictionary[withDictionary.size() / 2];
}
BENCHMARK(BM_StartupTotal)
    ->ArgName("kind")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

double ResidentMegabytes() {
    long size = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &size, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the five dictionaries keep resident once loaded.
void BM_StartupDictionaryMemory(benchmark::State& state) {
    auto& assets = StartupAssets::Get();
    if (!assets.ok()) return state.SkipWithError(assets.error().c_str());
    Fresh fresh(assets.Root(assets.Main()));
    engine::LogCapture log;
    double growth = 0, peak = 0, sets = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const double before = ResidentMegabytes();
        auto container = std::make_unique<DataGameContainer>();
        container->LoadExtraWord(DataGameContainer::kDictionaryCount);
        peak = ResidentMegabytes() - before;  // with the freed file texts not yet handed back
        malloc_trim(0);
        growth = ResidentMegabytes() - before;
        sets = 0;
        for (const auto& set : container->extraWords) sets += static_cast<double>(set.MemoryBytes());
        sets /= 1024.0 * 1024.0;
        container.reset();
    }
    if (!CheckNoErrors(state, log)) return;
    state.counters["rss_MB"] = growth;
    state.counters["rss_before_trim_MB"] = peak;
    state.counters["sets_MB"] = sets;
}
BENCHMARK(BM_StartupDictionaryMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

// Board selections of one language: words of the dictionary (hits), and letter runs that are not
// words (misses): half random letters drawn with the dictionary's own letter frequencies, half words
// with one letter changed, 3 to 8 letters as on a board.
struct Selections {
    std::vector<std::string> hits;
    std::vector<std::string> misses;
};

Selections MakeSelections(const ExtraWordSet& set, size_t count, uint64_t seed) {
    Selections s;
    std::mt19937_64 random(seed);
    std::vector<std::string> letters;  // one entry per letter of a sample of words: frequencies follow
    for (int i = 0; i < 5000; ++i)
        for (auto& l : engine::Utf8::Split(set.Word(random() % set.size()))) letters.push_back(l);
    while (s.hits.size() < count) {
        std::string_view w = set.Word(random() % set.size());
        if (!w.empty()) s.hits.emplace_back(w);
    }
    while (s.misses.size() < count) {
        std::string candidate;
        if (s.misses.size() % 2 == 0) {
            const size_t length = 3 + random() % 6;
            for (size_t i = 0; i < length; ++i) candidate += letters[random() % letters.size()];
        } else {
            std::vector<std::string> word = engine::Utf8::Split(set.Word(random() % set.size()));
            if (word.size() < 3) continue;
            word[random() % word.size()] = letters[random() % letters.size()];
            for (auto& l : word) candidate += l;
        }
        if (!set.Contains(candidate)) s.misses.push_back(std::move(candidate));
    }
    return s;
}

void BM_StartupLookup(benchmark::State& state) {
    auto& assets = StartupAssets::Get();
    if (!assets.ok()) return state.SkipWithError(assets.error().c_str());
    static std::unique_ptr<DataGameContainer> container;
    static std::vector<Selections> selections;
    if (!container) {
        Fresh fresh(assets.Root(assets.Main()));
        container = std::make_unique<DataGameContainer>();
        container->LoadExtraWord(DataGameContainer::kDictionaryCount);
        for (int l = 0; l < DataGameContainer::kDictionaryCount; ++l)
            selections.push_back(MakeSelections(container->extraWords[static_cast<size_t>(l)], 4096, 7 + l));
    }
    const bool hits = state.range(0) != 0;
    size_t found = 0, i = 0;
    for (auto _ : state) {
        const size_t l = i % DataGameContainer::kDictionaryCount;
        const auto& words = hits ? selections[l].hits : selections[l].misses;
        for (const auto& w : words) found += container->extraWords[l].Contains(w);
        ++i;
    }
    const size_t expected = hits ? state.iterations() * 4096 : 0;
    if (found != expected) return state.SkipWithError("a selection was judged wrongly");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 4096);
    state.SetLabel(hits ? "hits: dictionary words" : "misses: letter runs that are not words");
}
BENCHMARK(BM_StartupLookup)->ArgName("hit")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
