// The save store under stress: a writer process killed at a random moment loses nothing it had
// already set, and one store shared by several threads stays consistent.
//
// The writer is this test binary run again: when WS_STORE_WRITER_DIR is set, a static initialiser
// runs the writer loop instead of the tests (so no fork without exec, which threads and
// ThreadSanitizer do not like). It reports every finished set on stdout, one number per line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"

extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kDirEnv = "WS_STORE_WRITER_DIR";
constexpr const char* kStartEnv = "WS_STORE_WRITER_START";
constexpr const char* kFullEnv = "WS_STORE_WRITER_FULL";

std::string TextFor(int i) {
    return "value " + std::to_string(i) + " " + std::string(i % 61, '#') + " ✓";
}

void WriteOut(const std::string& line) {
    // One short write per line: the pipe keeps it whole.
    if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) ::_exit(3);
}

[[noreturn]] void RunWriter(const char* dir) {
    ::signal(SIGPIPE, SIG_DFL);  // the parent going away ends the writer
    Log::SetConsoleEnabled(false);
    const char* startText = std::getenv(kStartEnv);
    const int start = startText ? std::atoi(startText) : 0;
    const bool full = std::getenv(kFullEnv) != nullptr;
    auto store =
        KeyValueStore::Open(dir, "save.db", full ? KeyValueStore::Sync::Full : KeyValueStore::Sync::Normal);
    if (!store) ::_exit(2);
    WriteOut("ready\n");
    const auto giveUp = Clock::now() + std::chrono::seconds(60);
    for (int i = start; Clock::now() < giveUp; ++i) {
        store->SetInt("k" + std::to_string(i), i);
        store->SetString("s" + std::to_string(i), TextFor(i));
        store->SetInt("last", i);
        WriteOut(std::to_string(i) + "\n");
    }
    ::_exit(0);
}

[[maybe_unused]] const bool kRanAsWriter = [] {
    if (const char* dir = std::getenv(kDirEnv)) RunWriter(dir);
    return false;
}();

struct Writer {
    pid_t pid = -1;
    int out = -1;  // read end of the child's stdout
};

Writer SpawnWriter(const fs::path& folder, int start, bool full) {
    Writer w;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe2: " << std::strerror(errno);
        return w;
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "WS_STORE_WRITER_", 16) != 0) env.emplace_back(*e);
    }
    env.push_back(std::string(kDirEnv) + "=" + folder.string());
    env.push_back(std::string(kStartEnv) + "=" + std::to_string(start));
    if (full) env.push_back(std::string(kFullEnv) + "=1");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    const std::string exe = fs::read_symlink("/proc/self/exe").string();
    std::vector<char*> argv = {const_cast<char*>(exe.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    int rc = posix_spawn(&w.pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ADD_FAILURE() << "posix_spawn: " << std::strerror(rc);
        ::close(fds[0]);
        w.pid = -1;
        return w;
    }
    w.out = fds[0];
    return w;
}

// Reads whole lines from fd until deadline or end of file; a partial last line stays in pending.
// Returns false on end of file.
bool ReadLines(int fd, Clock::time_point deadline, std::string& pending, std::vector<std::string>& lines,
               bool stopAfterFirst = false) {
    char buf[4096];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return true;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return false;
        pending.append(buf, static_cast<size_t>(n));
        size_t nl;
        while ((nl = pending.find('\n')) != std::string::npos) {
            lines.push_back(pending.substr(0, nl));
            pending.erase(0, nl + 1);
        }
        if (stopAfterFirst && !lines.empty()) return true;
    }
}

fs::path UniqueFolder(const char* tag) {
    return fs::temp_directory_path() / (std::string("ws_store_") + tag + "_" + std::to_string(::getpid()) +
                                        "_" + std::to_string(std::random_device{}()));
}

TEST(StoreDurability, KilledWriterLosesNothingItReported) {
    const fs::path folder = UniqueFolder("durability");
    fs::remove_all(folder);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayMs(50, 400);

    std::vector<int> reported;  // every set the writers reported, over all rounds
    for (int round = 0; round < 5; ++round) {
        const int delay = delayMs(rng);
        const bool full = round % 2 == 1;
        SCOPED_TRACE("round " + std::to_string(round) + ", kill after " + std::to_string(delay) + " ms" +
                     (full ? ", synchronous FULL" : ""));

        Writer w = SpawnWriter(folder, round * 10'000'000, full);
        ASSERT_GT(w.pid, 0);
        std::string pending;
        std::vector<std::string> lines;
        ReadLines(w.out, Clock::now() + std::chrono::seconds(20), pending, lines, /*stopAfterFirst=*/true);
        const bool ready = !lines.empty() && lines[0] == "ready";
        // On a loaded machine the first set can take longer than the shortest kill delay, so the
        // delay counts from the first set the writer reports.
        const auto firstSetBy = Clock::now() + std::chrono::seconds(20);
        while (ready && lines.size() < 2 && Clock::now() < firstSetBy)
            if (!ReadLines(w.out, firstSetBy, pending, lines, /*stopAfterFirst=*/true)) break;
        if (ready) ReadLines(w.out, Clock::now() + std::chrono::milliseconds(delay), pending, lines);
        ::kill(w.pid, SIGKILL);
        int status = 0;
        ::waitpid(w.pid, &status, 0);
        ReadLines(w.out, Clock::now() + std::chrono::seconds(5), pending,
                  lines);  // what it wrote before dying
        ::close(w.out);
        ASSERT_TRUE(ready) << "the writer did not start";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer ended with status " << status;

        int lastReported = -1;
        for (size_t i = 1; i < lines.size(); ++i) {
            lastReported = std::stoi(lines[i]);
            reported.push_back(lastReported);
        }
        ASSERT_GE(lastReported, 0) << "the writer reported no set before it was killed";

        LogCapture log;
        auto store = KeyValueStore::Open(folder);
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->CheckIntegrity());
        // The set in flight when the kill came may or may not have landed.
        const int last = store->GetInt("last", -1);
        EXPECT_TRUE(last == lastReported || last == lastReported + 1) << last << " vs " << lastReported;
        size_t missing = 0;
        for (int i : reported) {
            if (store->GetInt("k" + std::to_string(i), -1) != i ||
                store->GetString("s" + std::to_string(i)) != TextFor(i)) {
                ++missing;
            }
        }
        EXPECT_EQ(missing, 0u) << "of " << reported.size() << " reported sets";
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        if (HasFatalFailure() || missing != 0) break;
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}

TEST(StoreThreads, OneStoreSharedByThreadsStaysConsistent) {
    const fs::path folder = UniqueFolder("threads");
    {
        auto store = KeyValueStore::Open(folder);
        ASSERT_NE(store, nullptr);
        constexpr int kThreads = 4;
        constexpr int kSets = 150;
        std::vector<int> wrong(kThreads, 0);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                const std::string prefix = "t" + std::to_string(t) + ".";
                for (int i = 0; i < kSets; ++i) {
                    store->SetInt(prefix + "n" + std::to_string(i), t * 1000 + i);
                    store->SetString(prefix + "s" + std::to_string(i), prefix + std::to_string(i));
                    store->SetInt("shared", i);
                    wrong[t] += store->GetInt(prefix + "n" + std::to_string(i), -1) != t * 1000 + i;
                    wrong[t] +=
                        store->GetString(prefix + "s" + std::to_string(i)) != prefix + std::to_string(i);
                    wrong[t] += !store->HasKey("shared");
                }
            });
        }
        for (auto& th : threads) th.join();
        for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
        EXPECT_EQ(store->GetInt("shared", -1), kSets - 1);
        EXPECT_TRUE(store->CheckIntegrity());
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace
}  // namespace engine
