// Faults of the player's save around a whole run of the program: a save file that is not a
// database, a save folder that may not be written, a store that cannot be opened at all, and a
// progress record that cannot be read. Each gives one clear logged message and a game that plays:
// first through RunApp with a small scene that uses the store every frame, then through the real
// executable started as a child process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/DataInGame.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "platform/AppOptions.h"
#include "platform/Application.h"
#include "platform/ReadOnlyFolder.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::LogCapture;
using engine::LogLevel;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        files[e.path().filename().string()] = ReadFile(e.path());
    return files;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A scene that reads "coins" when it is built and saves the frame count every frame, reading it back.
struct SaverScene {
    int coinsAtStart = -2;
    int frames = 0;
    int readBackWrong = 0;
};

class Saver : public engine::Component {
  public:
    SaverScene* s = nullptr;
    void Update() override {
        engine::KeyValueStore* store = engine::Engine::Current()->store.get();
        ++s->frames;
        store->SetInt("frames", s->frames);
        s->readBackWrong += store->GetInt("frames") != s->frames;
    }
};

platform::SceneBuilder Build(SaverScene& s) {
    return [&s](engine::Engine& e) {
        s.coinsAtStart = e.store->GetInt("coins", -1);
        engine::GameObject::Create("saver")->AddComponent<Saver>()->s = &s;
    };
}

class StoreFaults : public ::testing::Test {
  protected:
    platform::AppOptions Options(const fs::path& data) {
        platform::AppOptions o;
        o.headless = true;
        o.dataDir = data.string();
        o.windowWidth = 270;
        o.windowHeight = 480;
        o.frames = 5;
        return o;
    }
    void MakeStore(const fs::path& folder, int coins) {
        auto store = KeyValueStore::Open(folder);
        ASSERT_NE(store, nullptr);
        store->SetInt("coins", coins);
    }
    testsupport::TempDir dir{"ws_store_faults"};
};

TEST_F(StoreFaults, ASaveThatIsNotADatabaseIsKeptAsideAndTheGamePlaysFresh) {
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    const std::string text = "coins=40\nlevel=3\nthemes=1,2,5\nsound=off\n" + std::string(100, '#');
    WriteFile(data / "save.db", text);
    SaverScene scene;
    LogCapture log;
    ASSERT_EQ(platform::RunApp(Options(data), Build(scene)), 0);
    EXPECT_EQ(scene.frames, 5);
    EXPECT_EQ(scene.coinsAtStart, -1);
    EXPECT_EQ(scene.readBackWrong, 0);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsSubstring("is not a readable database (not an SQLite file); moved it to " +
                                      (data / "save.db.corrupt-1").string()));
    EXPECT_EQ(ReadFile(data / "save.db.corrupt-1"), text);
    auto store = KeyValueStore::Open(data);
    EXPECT_EQ(store->GetInt("frames"), 5);  // the fresh store keeps what the run saved
}

TEST_F(StoreFaults, AReadOnlySaveFolderPlaysWithWhatItHadSaysSoOnceAndChangesNothing) {
    const fs::path data = dir.path() / "data";
    MakeStore(data, 40);
    const auto before = Snapshot(data);
    SaverScene scene;
    {
        testsupport::ReadOnlyFolder readOnly(data);
        if (!readOnly.ok()) GTEST_SKIP() << "no read-only folder here: " << readOnly.why();
        LogCapture log;
        ASSERT_EQ(platform::RunApp(Options(data), Build(scene)), 0);
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.ContainsSubstring("Progress cannot be saved: the save folder " + data.string()));
    }
    EXPECT_EQ(scene.coinsAtStart, 40);
    EXPECT_EQ(scene.frames, 5);
    EXPECT_EQ(scene.readBackWrong, 0);  // the run reads back what it sets
    EXPECT_TRUE(Snapshot(data) == before) << "the read-only folder changed";
}

TEST_F(StoreFaults, AStoreThatCannotBeOpenedAtAllStillGivesAGame) {
    const fs::path data = dir.path() / "not-a-folder";
    WriteFile(data, "x");
    SaverScene scene;
    LogCapture log;
    ASSERT_EQ(platform::RunApp(Options(data), Build(scene)), 0);
    EXPECT_EQ(scene.frames, 5);
    EXPECT_EQ(scene.readBackWrong, 0);
    EXPECT_TRUE(
        log.ContainsSubstring("Progress cannot be saved: no save store can be opened in " + data.string()));
    EXPECT_EQ(ReadFile(data), "x");
}

TEST_F(StoreFaults, ASecondGameOnTheSameFolderSaysSoAndExitsWithoutTouchingIt) {
    const fs::path data = dir.path() / "data";
    MakeStore(data, 40);
    auto running = KeyValueStore::Open(data);  // the first game, still playing
    ASSERT_NE(running, nullptr);
    const auto before = Snapshot(data);
    SaverScene scene;
    testing::internal::CaptureStderr();
    const int exitCode = platform::RunApp(Options(data), Build(scene));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, 1);
    EXPECT_NE(said.find("the game is already running with the data folder " + data.string()),
              std::string::npos)
        << said;
    EXPECT_EQ(scene.frames, 0);
    EXPECT_EQ(scene.coinsAtStart, -2);  // no scene was built
    EXPECT_TRUE(Snapshot(data) == before);
    EXPECT_EQ(running->GetInt("coins"), 40);
    running.reset();
    // Once the first has gone, the next game plays on the save.
    ASSERT_EQ(platform::RunApp(Options(data), Build(scene)), 0);
    EXPECT_EQ(scene.coinsAtStart, 40);
}

// ---------------------------------------------------------------------------------------------------
// The real executable, playing the kill test's session (taps and drags that fit any scene) and
// dumping its object tree at the end.

struct GameRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr
    std::string dump;    // the object tree after the session
};

GameRun RunGame(const fs::path& data, const fs::path& work, const std::string& name,
                bool withoutWriteRights) {
    const fs::path script = work / (name + ".txt");
    const fs::path dump = work / (name + ".json");
    const fs::path log = work / (name + ".log");
    std::ofstream(script) << ReadFile(WS_KILL_SESSION) << "\ndump " << dump.string() << "\n";
    std::vector<std::string> args = {WS_GAME_EXE, "--headless",       "--data-dir", data.string(),
                                     "--script",  script.string(),    "--window",   "108x192",
                                     "--now",     "2026-01-15T10:00", "--seed",     "7"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    GameRun run;
    pid_t pid = ::fork();
    if (pid == 0) {
        // Only system calls from here to exec.
        if (withoutWriteRights) testsupport::ReadOnlyFolder::DropForChild();
        int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) ::_exit(126);
        ::dup2(fd, STDOUT_FILENO);
        ::dup2(fd, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.output = ReadFile(log);
    run.dump = ReadFile(dump);
    return run;
}

TEST_F(StoreFaults, TheGamePlaysOnASaveThatIsNotADatabase) {
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    const std::string garbage(5000, '\x7f');
    WriteFile(data / "save.db", garbage);
    GameRun run = RunGame(data, dir.path(), "game", false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Count(run.output, "is not a readable database"), 1) << run.output;
    EXPECT_EQ(ReadFile(data / "save.db.corrupt-1"), garbage);
    LogCapture log;
    auto store = KeyValueStore::Open(data);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->CheckIntegrity());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(StoreFaults, TheGamePlaysInAReadOnlySaveFolderAsOnItsOwnSaveAndChangesNothing) {
    // Some progress first; then the same session on a writable copy and on the read-only original.
    const fs::path data = dir.path() / "data";
    ASSERT_EQ(RunGame(data, dir.path(), "first", false).exitCode, 0);
    const fs::path copy = dir.path() / "copy";
    fs::copy(data, copy);
    GameRun writable = RunGame(copy, dir.path(), "writable", false);
    ASSERT_EQ(writable.exitCode, 0) << writable.output;
    EXPECT_EQ(Count(writable.output, "Progress cannot be saved"), 0) << writable.output;

    const auto before = Snapshot(data);
    testsupport::ReadOnlyFolder readOnly(data);
    if (!readOnly.ok()) GTEST_SKIP() << "no read-only folder here: " << readOnly.why();
    GameRun run = RunGame(data, dir.path(), "readonly", true);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Count(run.output, "Progress cannot be saved"), 1) << run.output;
    EXPECT_FALSE(run.dump.empty());
    EXPECT_TRUE(run.dump == writable.dump)
        << "the game in the read-only folder does not play as on its own save";
    EXPECT_TRUE(Snapshot(data) == before) << "the read-only folder changed";
}

TEST_F(StoreFaults, TheGameStartsFreshOnAnUnreadableProgressRecordAndKeepsItsText) {
    // Only a scene that keeps a progress record has one to find unreadable.
    const fs::path probe = dir.path() / "probe";
    ASSERT_EQ(RunGame(probe, dir.path(), "probe", false).exitCode, 0);
    if (!KeyValueStore::Open(probe)->HasKey("Data"))
        GTEST_SKIP() << "the game's scene keeps no progress record";

    const fs::path data = dir.path() / "data";
    const std::string broken = "{\"gold\":4321,\"lastLevel\":";
    KeyValueStore::Open(data)->SetString("Data", broken);
    GameRun run = RunGame(data, dir.path(), "game", false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Count(run.output, "The saved progress \"Data\" cannot be read"), 1) << run.output;
    EXPECT_EQ(ReadFile(data / "Data.unreadable-1.txt"), broken);
    DataInGame record;
    std::string error;
    EXPECT_TRUE(DataInGame::FromJsonText(KeyValueStore::Open(data)->GetString("Data"), record, error))
        << error;
    // It plays as a first start does.
    EXPECT_TRUE(run.dump == RunGame(dir.path() / "fresh", dir.path(), "fresh", false).dump);
}

}  // namespace
