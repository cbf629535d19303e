// ws_killtest: plays a scripted session of the real game again and again on one save folder, kills it
// (SIGKILL) at a random moment of each run, and checks the store after every kill with the game's own
// KeyValueStore: it must open without being moved aside, pass SQLite's integrity check, hold a
// progress record ("Data") the game can read, and hold for every key exactly what the last finished
// save wrote, or what the one save in flight at the kill was writing. The game reports its saves as
// they happen (--trace-saves), so this holds for whatever scene the executable runs.
//
// With --rival, a second game is started on the same folder in every run, once the first has reported
// its first save (so it holds the store): it must say that the game is already running and exit 1
// without a save, and the first is killed only after it ended, so the check after the kill also shows
// that the second disturbed nothing.
//
//   ws_killtest --game PATH [--script FILE] [--frames N] [--runs N] [--seed N] [--work DIR] [--keep]
//               [--rival] [-- more options for the game]
//
// A first run plays the whole session in a folder of its own, to time it: each kill then comes at a
// moment drawn evenly from that time (seeded, so a failure can be replayed with the same --seed).
// Exit code 0 when every run was sound, 1 when one was not, 2 on a bad command line.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/DataInGame.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "platform/SaveTrace.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using platform::SaveTrace;

struct Options {
    std::string game;
    std::string script;
    int frames = -1;
    int runs = 50;
    uint64_t seed = 1;
    std::string work;
    bool keep = false;
    bool rival = false;
    std::vector<std::string> gameArgs;
};

const char* kUsage =
    "Usage: ws_killtest --game PATH [--script FILE] [--frames N] [--runs N] [--seed N] [--work DIR] [--keep]\n"
    "                   [--rival] [-- more options for the game]\n";

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        auto number = [&](long long lo, long long hi) -> std::optional<long long> {
            auto v = value();
            if (!v) return std::nullopt;
            char* end = nullptr;
            errno = 0;
            long long n = std::strtoll(v->c_str(), &end, 10);
            if (v->empty() || *end != '\0' || errno != 0 || n < lo || n > hi) return std::nullopt;
            return n;
        };
        std::optional<std::string> s;
        std::optional<long long> n;
        if (a == "--") {
            for (++i; i < argc; ++i) o.gameArgs.emplace_back(argv[i]);
        } else if (a == "--game" && (s = value())) {
            o.game = *s;
        } else if (a == "--script" && (s = value())) {
            o.script = *s;
        } else if (a == "--work" && (s = value())) {
            o.work = *s;
        } else if (a == "--frames" && (n = number(0, 100000000))) {
            o.frames = static_cast<int>(*n);
        } else if (a == "--runs" && (n = number(1, 100000))) {
            o.runs = static_cast<int>(*n);
        } else if (a == "--seed" && (n = number(0, INT64_MAX))) {
            o.seed = static_cast<uint64_t>(*n);
        } else if (a == "--keep") {
            o.keep = true;
        } else if (a == "--rival") {
            o.rival = true;
        } else {
            std::cerr << "ws_killtest: bad option '" << a << "'\n" << kUsage;
            return std::nullopt;
        }
    }
    if (o.game.empty()) {
        std::cerr << "ws_killtest: --game is needed\n" << kUsage;
        return std::nullopt;
    }
    if (o.script.empty() && o.frames < 0) o.frames = 120;
    return o;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Tail(const fs::path& p, size_t lines) {
    std::string text = ReadFile(p);
    size_t at = text.size();
    for (size_t n = 0; n <= lines && at > 0; ++n) {
        size_t nl = text.rfind('\n', at - 1);
        if (nl == std::string::npos) return text;
        at = nl;
    }
    return text.substr(at + 1);
}

fs::path WithSuffix(fs::path p, const std::string& suffix) {
    p += suffix;
    return p;
}

struct RunResult {
    bool started = false;
    bool killed = false;  // still running when the kill came
    int status = 0;       // waitpid status
    double seconds = 0;
    bool rivalRan = false;  // a second game was started on the folder while this one held it
    int rivalStatus = 0;
};

// Starts the game on folder with the session; its pid, or -1.
pid_t SpawnGame(const Options& o, const fs::path& folder, const fs::path& trace, const fs::path& log) {
    std::vector<std::string> args = {o.game,          "--headless",    "--data-dir",
                                     folder.string(), "--trace-saves", trace.string()};
    if (!o.script.empty()) args.insert(args.end(), {"--script", o.script});
    if (o.frames >= 0) args.insert(args.end(), {"--frames", std::to_string(o.frames)});
    args.insert(args.end(), o.gameArgs.begin(), o.gameArgs.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, o.game.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        std::cerr << "ws_killtest: cannot start " << o.game << ": " << std::strerror(rc) << "\n";
        return -1;
    }
    return pid;
}

// Runs the game on folder with the session, killing it after killAfter (none: lets it finish, at most
// 120 s). With rival, a second game is started on the folder once the first has reported a save and
// waited for (at most 120 s) before the first may be killed.
RunResult RunGame(const Options& o, const fs::path& folder, const fs::path& trace, const fs::path& log,
                  std::optional<std::chrono::microseconds> killAfter, bool rival = false) {
    RunResult r;
    const auto start = Clock::now();
    const pid_t pid = SpawnGame(o, folder, trace, log);
    if (pid < 0) return r;
    r.started = true;
    const auto deadline =
        start + (killAfter ? *killAfter : std::chrono::microseconds(std::chrono::seconds(120)));
    bool rivalDue = rival;
    for (;;) {
        pid_t done = ::waitpid(pid, &r.status, WNOHANG);
        if (done == pid) break;
        std::error_code ec;
        if (rivalDue && fs::file_size(trace, ec) > 0 && !ec) {
            rivalDue = false;
            const fs::path rivalTrace = WithSuffix(trace, ".rival"), rivalLog = WithSuffix(log, ".rival");
            const pid_t second = SpawnGame(o, folder, rivalTrace, rivalLog);
            const auto rivalDeadline = Clock::now() + std::chrono::seconds(120);
            while (second > 0 && ::waitpid(second, &r.rivalStatus, WNOHANG) != second) {
                if (Clock::now() >= rivalDeadline) {
                    ::kill(second, SIGKILL);
                    ::waitpid(second, &r.rivalStatus, 0);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
            r.rivalRan = second > 0;
        }
        if (Clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &r.status, 0);
            r.killed = WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGKILL;
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return r;
}

std::string Describe(int status) {
    if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("signal ") + strsignal(WTERMSIG(status));
    return "status " + std::to_string(status);
}

std::string Hex(uint64_t h) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// What the store must hold for each key, from the saves reported so far.
struct Expected {
    std::map<std::string, uint64_t> value;  // hash of the last finished save of each key
};

struct Tally {
    int runs = 0, killed = 0, finished = 0;
    int corrupt = 0, lost = 0, failedSessions = 0;
    long long savesChecked = 0;
    int inFlight = 0, inFlightLanded = 0;
    int rivals = 0, rivalsTurnedAway = 0;
};

// Checks the store after a run whose trace is events; updates expected. Returns false on a fault.
bool CheckStore(const fs::path& folder, const std::vector<SaveTrace::Event>& events, Expected& expected,
                Tally& t, int run) {
    auto fault = [&](const std::string& what) {
        std::cerr << "ws_killtest: run " << run << ": " << what << "\n";
    };
    // Fold this run's saves; the last one may have no ending.
    std::optional<SaveTrace::Event> open;
    for (const auto& e : events) {
        if (e.kind == SaveTrace::Event::Begin) {
            open = e;
        } else if (open) {
            if (e.kind == SaveTrace::Event::Done) expected.value[open->key] = open->hash;
            ++t.savesChecked;
            open.reset();
        }
    }

    bool ok = true;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos || name.find(".unreadable-") != std::string::npos) {
            fault("the store or its record was found unreadable and kept aside: " + name);
            ok = false;
        }
    }

    engine::LogCapture log;
    auto store = engine::KeyValueStore::Open(folder);
    for (const auto& line : log.Lines())
        if (line.level != engine::LogLevel::Info) {
            fault("opening the store said: " + line.text);
            ok = false;
        }
    if (!store) {
        fault("the store does not open");
        ++t.corrupt;
        return false;
    }
    if (store->ReadOnly() || !store->CheckIntegrity()) {
        fault("the store fails its integrity check");
        ok = false;
    }
    if (!ok) ++t.corrupt;

    if (open) {
        ++t.inFlight;
        const bool present = store->HasKey(open->key);
        const uint64_t now = SaveTrace::Hash(store->GetString(open->key));
        if (present && now == open->hash) {
            ++t.inFlightLanded;
            expected.value[open->key] = open->hash;
        }
    }
    for (const auto& [key, hash] : expected.value) {
        const uint64_t now = SaveTrace::Hash(store->GetString(key));
        if (!store->HasKey(key) || now != hash) {
            fault("\"" + key + "\" holds " + (store->HasKey(key) ? Hex(now) : std::string("nothing")) +
                  ", not its last save " + Hex(hash));
            ++t.lost;
            ok = false;
        }
    }
    if (store->HasKey("Data")) {
        DataInGame record;
        std::string error;
        if (!DataInGame::FromJsonText(store->GetString("Data"), record, error)) {
            fault("the progress record \"Data\" cannot be read: " + error);
            ++t.corrupt;
            ok = false;
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    auto options = ParseOptions(argc, argv);
    if (!options) return 2;
    Options& o = *options;
    engine::Log::SetConsoleEnabled(false);
    // No window and no sound card, as in the tests.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    fs::path work = o.work;
    bool ownWork = work.empty();
    if (ownWork) {
        std::string pattern = (fs::temp_directory_path() / "ws_killtest_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::cerr << "ws_killtest: no temporary folder: " << std::strerror(errno) << "\n";
            return 1;
        }
        work = pattern;
    } else {
        fs::remove_all(work);
        fs::create_directories(work);
    }

    // The whole session once, to time it.
    RunResult whole =
        RunGame(o, work / "calibrate", work / "calibrate.trace", work / "calibrate.log", std::nullopt);
    if (!whole.started || !WIFEXITED(whole.status) || WEXITSTATUS(whole.status) != 0) {
        std::cerr << "ws_killtest: the session does not run to its end (" << Describe(whole.status) << "):\n"
                  << Tail(work / "calibrate.log", 20) << "\n";
        return 1;
    }
    int sessionSaves = 0;
    for (const auto& e : SaveTrace::Parse(ReadFile(work / "calibrate.trace")))
        sessionSaves += e.kind == SaveTrace::Event::Begin;
    std::cout << "ws_killtest: the session takes " << static_cast<int>(whole.seconds * 1000)
              << " ms and saves " << sessionSaves << " times; " << o.runs << " runs, seed " << o.seed
              << std::endl;
    if (sessionSaves == 0)
        std::cout << "ws_killtest: the scene saves nothing: only the store's soundness is checked\n";

    std::mt19937_64 rng(o.seed);
    std::uniform_int_distribution<long long> killAt(0, static_cast<long long>(whole.seconds * 1e6));
    const fs::path folder = work / "store";
    Expected expected;
    Tally t;
    bool allOk = true;
    for (int run = 1; run <= o.runs; ++run) {
        const auto after = std::chrono::microseconds(killAt(rng));
        const fs::path trace = work / ("run" + std::to_string(run) + ".trace");
        const fs::path log = work / ("run" + std::to_string(run) + ".log");
        RunResult r = RunGame(o, folder, trace, log, after, o.rival);
        if (!r.started) return 1;
        ++t.runs;
        if (r.rivalRan) {
            ++t.rivals;
            const std::string said = ReadFile(WithSuffix(log, ".rival"));
            const bool turnedAway =
                WIFEXITED(r.rivalStatus) && WEXITSTATUS(r.rivalStatus) == 1 &&
                said.find("the game is already running with the data folder") != std::string::npos &&
                SaveTrace::Parse(ReadFile(WithSuffix(trace, ".rival"))).empty();
            if (turnedAway) {
                ++t.rivalsTurnedAway;
            } else {
                std::cerr << "ws_killtest: run " << run << ": a second game on the folder ended with "
                          << Describe(r.rivalStatus) << " instead of turning away without a save:\n"
                          << Tail(WithSuffix(log, ".rival"), 20) << "\n";
                allOk = false;
            }
        }
        if (r.killed) {
            ++t.killed;
        } else {
            ++t.finished;
            if (!WIFEXITED(r.status) || WEXITSTATUS(r.status) != 0) {
                std::cerr << "ws_killtest: run " << run << " ended with " << Describe(r.status) << ":\n"
                          << Tail(log, 20) << "\n";
                ++t.failedSessions;
                allOk = false;
            }
        }
        std::error_code ec;
        if (!fs::exists(folder, ec)) continue;  // killed before the store was made
        if (!CheckStore(folder, SaveTrace::Parse(ReadFile(trace)), expected, t, run)) {
            std::cerr << "ws_killtest: run " << run << " was killed after " << after.count() / 1000
                      << " ms (seed " << o.seed << "); its files are in " << work << "\n";
            allOk = false;
        }
    }

    std::cout << "ws_killtest: " << t.runs << " runs, " << t.killed << " killed, " << t.finished
              << " finished before the kill; " << t.corrupt << " corrupt stores, " << t.lost
              << " lost saves, " << t.failedSessions << " failed sessions; " << t.savesChecked
              << " saves checked, " << t.inFlight << " in flight at a kill (" << t.inFlightLanded
              << " landed)";
    if (o.rival)
        std::cout << "; " << t.rivals << " second games started on the folder, " << t.rivalsTurnedAway
                  << " turned away";
    std::cout << std::endl;
    if (allOk && ownWork && !o.keep) fs::remove_all(work);
    return allOk ? 0 : 1;
}
