// Peak resident memory and start-up time of the real programs, each run as a child process (its
// peak is the child's own, ru_maxrss from wait4, descendants included):
//   BM_SessionPeakMemory/headless   the game headless at 1080 x 1920 playing bench/session.txt (a
//                                   first start with the gift wheel spun, a level, the menu's screens)
//   BM_SessionPeakMemory/window     the same in a window; only when DISPLAY is set (xvfb-run -a ...)
//   BM_GalleryPeakMemory            the gallery drawing one language (English, --jobs 1)
//   BM_StartupToFirstFrame          the game headless to its first drawn frame and out (--frames 1),
//                                   wall time, median of the runs
//
//   ./build/default/bench/ws_bench --benchmark_filter='PeakMemory|FirstFrame'
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ChildRun {
    bool ok = false;
    double peakMB = 0;
    double seconds = 0;
};

// Runs argv with the given extra environment, output discarded; its peak resident memory and time.
ChildRun Run(std::vector<std::string> argv, const std::vector<std::string>& env = {}) {
    ChildRun r;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        if (freopen("/dev/null", "w", stdout) == nullptr || freopen("/dev/null", "w", stderr) == nullptr)
            _exit(126);
        std::vector<char*> args;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    r.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return r;
}

fs::path TempFolder(const char* name) {
    fs::path p = fs::temp_directory_path() / (std::string(name) + "_" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(p, ec);
    fs::create_directories(p, ec);
    return p;
}

std::vector<std::string> Session(const fs::path& data, bool headless) {
    std::vector<std::string> a = {
        WS_GAME_EXE,  "--window",    "1080x1920", "--script",         WS_BENCH_SESSION,
        "--data-dir", data.string(), "--now",     "2025-03-15T10:30", "--seed",
        "1"};
    if (headless) a.insert(a.begin() + 1, "--headless");
    return a;
}

void BM_SessionPeakMemory(benchmark::State& state) {
    const bool headless = state.range(0) == 0;
    if (!headless && !std::getenv("DISPLAY"))
        return state.SkipWithError("no display (run under xvfb-run -a)");
    ChildRun run;
    for (auto _ : state) {
        fs::path data = TempFolder("ws_bench_session");
        run = Run(Session(data, headless), {"SDL_AUDIODRIVER=dummy"});
        std::error_code ec;
        fs::remove_all(data, ec);
        if (!run.ok) return state.SkipWithError("the session did not run to its end");
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak_MB"] = run.peakMB;
    state.SetLabel(headless ? "headless" : "window");
}
BENCHMARK(BM_SessionPeakMemory)
    ->ArgName("window")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

void BM_GalleryPeakMemory(benchmark::State& state) {
    ChildRun run;
    for (auto _ : state) {
        fs::path out = TempFolder("ws_bench_gallery");
        run = Run({WS_GALLERY_EXE, "--out", out.string(), "--languages", "en", "--jobs", "1"});
        std::error_code ec;
        fs::remove_all(out, ec);
        if (!run.ok) return state.SkipWithError("the gallery failed");
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak_MB"] = run.peakMB;
}
BENCHMARK(BM_GalleryPeakMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_StartupToFirstFrame(benchmark::State& state) {
    std::vector<double> seconds;
    fs::path data = TempFolder("ws_bench_first_frame");
    for (auto _ : state) {
        ChildRun run = Run({WS_GAME_EXE, "--headless", "--window", "1080x1920", "--frames", "1", "--data-dir",
                            data.string(), "--now", "2025-03-15T10:30", "--seed", "1"},
                           {"SDL_AUDIODRIVER=dummy"});
        if (!run.ok) return state.SkipWithError("the game did not start");
        seconds.push_back(run.seconds);
        state.SetIterationTime(run.seconds);
    }
    std::error_code ec;
    fs::remove_all(data, ec);
    std::sort(seconds.begin(), seconds.end());
    state.counters["median_s"] = seconds[seconds.size() / 2];
}
BENCHMARK(BM_StartupToFirstFrame)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
