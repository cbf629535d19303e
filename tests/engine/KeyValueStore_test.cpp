/*
 * Tests a key-value store that lives in an SQLite file: what it reads back, how its file is laid
 * out, and what it does when the file or folder is damaged, locked, in use or not writable. Each
 * test works in a temporary folder of its own. Destroying a store closes it, and opening another
 * on the same path shows what really reached the disk. Plain file helpers and separate SQLite
 * connections prepare the folder and inspect it from outside the store. Tests that change a
 * process-wide setting, such as the umask or the file size limit, put the old one back.
 */
#include "engine/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/ReadOnlyFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A missing file reads as an empty string, so a test that must tell the two apart checks for
// existence as well.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file. The length is passed on, so zero bytes inside the data are written too.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Appends to the file name itself, where the / operator would add a path level: "save.db" and
// "-wal" give "save.db-wal".
fs::path WithSuffix(fs::path p, const std::string& suffix) {
    p += suffix;
    return p;
}

// The mask keeps the permission bits and drops the file type. If stat fails, the test is marked
// failed and the result is 0.
unsigned Mode(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
}

// Runs one statement on the file with a connection of its own; returns the first column of the
// first row.
std::string RawQuery(const fs::path& db, const std::string& sql) {
    // Creates the file when there is none, which some tests use to make a valid database that is
    // not a store. No row, a NULL and an empty text all come back as "".
    sqlite3* conn = nullptr;
    EXPECT_EQ(sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(conn, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0)) {
            // Copied now, because SQLite's text pointer is valid only until the statement is
            // finalized.
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
    } else {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(conn);
    }
    // The statement goes before the connection, since sqlite3_close refuses while one is open.
    // After a failed prepare it is null, which finalize accepts.
    sqlite3_finalize(stmt);
    sqlite3_close(conn);
    return result;
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    // Reads whatever it finds, so it suits folders of regular files; Entries further down handles
    // the rest. The map sorts by name, which makes two snapshots comparable whatever order the
    // folder lists them in.
    std::map<std::string, std::string> files;
    // With an error code a missing folder gives an empty map instead of an exception.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        files[e.path().filename().string()] = ReadFile(e.path());
    return files;
}

class KeyValueStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // gtest puts a '/' into the names of parameterised tests, which would split the folder
        // name into levels.
        for (char& c : name)
            if (c == '/') c = '_';
        // Process id, random number and test name together keep runs at the same time out of each
        // other's folders.
        folder_ = fs::temp_directory_path() / ("ws_kv_" + std::to_string(::getpid()) + "_" +
                                               std::to_string(std::random_device{}()) + "_" + name);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // The file name Open uses when it is given the folder alone.
        path_ = folder_ / "save.db";
    }
    void TearDown() override {
        std::error_code ec;
        // The error code keeps a failed clean-up from throwing out of the test.
        fs::remove_all(folder_, ec);
    }

    std::unique_ptr<KeyValueStore> OpenStore() {
        auto store = KeyValueStore::Open(folder_);
        // An ASSERT cannot be used in a function that returns a value, so a caller still gets the
        // null pointer and has to check it before relying on the store.
        EXPECT_NE(store, nullptr);
        return store;
    }

    // The bytes of a healthy store holding enough rows to span several pages.
    std::string HealthyFileBytes() {
        fs::path other = folder_ / "healthy";
        {
            // The inner scope closes the store before the file is read. On the last close SQLite
            // moves the -wal's content into the main file; read earlier, save.db could lack the
            // rows.
            auto store = KeyValueStore::Open(other);
            for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'x'));
        }
        std::string bytes = ReadFile(other / "save.db");
        // Leaves folder_ as it was found, so the caller sees nothing but the bytes.
        fs::remove_all(other);
        return bytes;
    }

    fs::path folder_;
    fs::path path_;
};

TEST_F(KeyValueStoreTest, StringsRoundTripAndSurviveReopening) {
    std::string large(1 << 20, '\0');
    // The cycle of 26 letters does not fit evenly into a page, whose size is a power of two, so
    // swapped or repeated pages would show.
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>('a' + i % 26);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "hello"},
        {"empty", ""},
        {"utf8", "Zażółć gęślą jaźń — 日本語 🎉"},
        {"embedded nul", std::string("a\0b", 3)},
        {"large", large},
    };
    {
        auto store = OpenStore();
        for (auto& [key, value] : cases) store->SetString(key, value);
        // Read once in the session that wrote them and once more after reopening, which separates
        // a bad write from a bad reload.
        for (auto& [key, value] : cases) EXPECT_EQ(store->GetString(key, "default"), value) << key;
    }
    auto store = OpenStore();
    for (auto& [key, value] : cases) {
        // Needed for the empty value, which has to count as a stored key.
        EXPECT_TRUE(store->HasKey(key)) << key;
        EXPECT_EQ(store->GetString(key, "default"), value) << key;
    }
}

TEST_F(KeyValueStoreTest, IntsRoundTripAndSurviveReopening) {
    const std::vector<int> values = {0, 1, -1, 42, -123456, INT_MAX, INT_MIN};
    {
        auto store = OpenStore();
        for (size_t i = 0; i < values.size(); ++i) store->SetInt("int" + std::to_string(i), values[i]);
    }
    auto store = OpenStore();
    // The default 7 is not among the values, so a lost key cannot pass for a stored one.
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(store->GetInt("int" + std::to_string(i), 7), values[i]);
}

TEST_F(KeyValueStoreTest, MissingKeysGiveTheDefault) {
    auto store = OpenStore();
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetInt("missing", -5), -5);
    // A stored empty string is a value: the fallback applies to missing keys, not to blank ones.
    store->SetString("blank", "");
    EXPECT_TRUE(store->HasKey("blank"));
    EXPECT_EQ(store->GetString("blank", "fallback"), "");
}

TEST_F(KeyValueStoreTest, OverwriteReplacesValueAndType) {
    auto store = OpenStore();
    store->SetInt("coins", 10);
    store->SetInt("coins", 25);
    EXPECT_EQ(store->GetInt("coins"), 25);
    store->SetString("coins", "many");
    EXPECT_EQ(store->GetString("coins"), "many");
    // "many" is no number, so GetInt gives the default although the key exists.
    EXPECT_EQ(store->GetInt("coins", -1), -1);
    store->SetInt("coins", 3);
    EXPECT_EQ(store->GetString("coins"), "3");
    // Setting a key again, even with another type, replaces its row instead of adding one.
    EXPECT_EQ(RawQuery(path_, "SELECT count(*) FROM kv"), "1");
}

TEST_F(KeyValueStoreTest, GettersConvertBetweenTypes) {
    struct Case {
        std::string text;
        int expected;  // GetInt with default -99
    };
    // The whole text must be a plain decimal int. Leading blanks, a plus sign, trailing letters
    // and hex are all refused, and 2147483648, one above INT_MAX, gives the default instead of
    // wrapping round to a negative number.
    const std::vector<Case> texts = {
        {"42", 42},
        {"-7", -7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", -99},
        {" 42", -99},
        {"+42", -99},
        {"4.2", -99},
        {"42abc", -99},
        {"", -99},
        {"abc", -99},
        {"0x10", -99},
    };
    auto store = OpenStore();
    for (auto& c : texts) {
        store->SetString("t", c.text);
        EXPECT_EQ(store->GetInt("t", -99), c.expected) << '"' << c.text << '"';
    }
    // The other direction: a stored int reads as its decimal text, without falling back to "x".
    for (int v : {0, 42, -7, INT_MIN}) {
        store->SetInt("i", v);
        EXPECT_EQ(store->GetString("i", "x"), std::to_string(v));
    }
}

TEST_F(KeyValueStoreTest, KeysAreStoredLiterally) {
    // Keys that would go wrong if they were pasted into the SQL, compared with LIKE, where "a_c"
    // also matches "abc", compared without regard to case, or cut at a zero byte. The lengths are
    // given for the two with a zero inside, as a literal would otherwise end there.
    const std::vector<std::string> keys = {
        "it's",
        "say \"hi\"",
        "x'); DROP TABLE kv; --",
        "' OR '1'='1",
        "a_c",
        "abc",
        "a%",
        "A%",
        "",
        " ",
        std::string("nul\0inside", 10),
        std::string("nul\0other", 9),
        "ключ",
    };
    {
        auto store = OpenStore();
        // Each key gets a number of its own, so two keys sharing a row would show as a wrong
        // value.
        for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i) + 100);
    }
    auto store = OpenStore();
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<int>(i) + 100) << i;
    // Both long keys start with "nul" and a zero byte. If keys were cut there, this one would
    // exist.
    EXPECT_FALSE(store->HasKey("nul"));
    EXPECT_FALSE(store->HasKey("ABC"));
    // Also shows that the table survived the DROP TABLE key and that no two keys were merged.
    EXPECT_EQ(RawQuery(path_, "SELECT count(*) FROM kv"), std::to_string(keys.size()));
}

TEST_F(KeyValueStoreTest, UsesTheDocumentedSchemaAndWal) {
    auto store = OpenStore();
    store->SetInt("a", 1);
    EXPECT_EQ(store->Path(), path_);
    // WAL mode is recorded in the file, so a second connection reports it as well, even while the
    // store is open.
    EXPECT_EQ(RawQuery(path_, "PRAGMA journal_mode"), "wal");
    // SQLite keeps the text of the CREATE statement, so any change to the table's definition has
    // to be repeated here.
    EXPECT_EQ(RawQuery(path_, "SELECT sql FROM sqlite_schema WHERE name = 'kv'"),
              "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID");
    // The ANY column of a STRICT table keeps a value's type as it was bound, so an int is not
    // turned into text.
    EXPECT_EQ(RawQuery(path_, "SELECT typeof(value) FROM kv"), "integer");
    EXPECT_TRUE(store->CheckIntegrity());
}

// Three levels are missing, and the file has a name other than the usual one.
TEST_F(KeyValueStoreTest, CreatesMissingFolders) {
    fs::path nested = folder_ / "a" / "b" / "c";
    auto store = KeyValueStore::Open(nested, "progress.db");
    ASSERT_NE(store, nullptr);
    store->SetInt("level", 3);
    EXPECT_EQ(store->Path(), nested / "progress.db");
    EXPECT_TRUE(fs::is_regular_file(nested / "progress.db"));
}

TEST_F(KeyValueStoreTest, FilesAreOwnerOnly) {
    // Under this umask a new file would normally end up as 0644, so the 0600 found below has to
    // come from the store.
    mode_t old = ::umask(022);
    {
        auto store = OpenStore();
        store->SetInt("a", 1);
        // The -wal and -shm exist while the store is open.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            fs::path p = WithSuffix(path_, suffix);
            ASSERT_TRUE(fs::exists(p)) << p;
            EXPECT_EQ(Mode(p), 0600u) << p;
        }
    }
    // A file left world-readable by something else is tightened on open.
    ::chmod(path_.c_str(), 0644);
    {
        // Here the file already exists with 0644, so the mode given at creation no longer helps
        // and the open itself has to change it.
        auto store = OpenStore();
        EXPECT_EQ(store->GetInt("a"), 1);
        EXPECT_EQ(Mode(path_), 0600u);
    }
    ::umask(old);
}

// SQLite takes a file of zero bytes for a new database, and so must the store: no error is logged
// and nothing is moved aside.
TEST_F(KeyValueStoreTest, EmptyFileIsANewStoreNotACorruptOne) {
    WriteFile(path_, "");
    LogCapture log;
    auto store = OpenStore();
    store->SetInt("a", 1);
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(fs::exists(WithSuffix(path_, ".corrupt-1")));
}

TEST_F(KeyValueStoreTest, UnreadableFileIsMovedAsideAndANewStoreStarted) {
    const std::string healthy = HealthyFileBytes();
    // More than two pages of 4096 bytes, so that damage from the second page on hits real content.
    ASSERT_GT(healthy.size(), 8192u);
    // A fixed seed gives the same garbage in each run.
    std::mt19937 rng(7);
    std::string garbage(4096, '\0');
    for (char& c : garbage) c = static_cast<char>(rng());
    std::string damagedPages = healthy;
    // The first page stays whole, so the header looks right and the damage lies behind it.
    for (size_t i = 4096; i < damagedPages.size(); ++i) damagedPages[i] = static_cast<char>(rng());
    std::string badFreelist = healthy;  // readable, but quick_check finds the freelist count wrong
    // The count is stored in four bytes with the highest first, so this is its lowest byte. The
    // file claims 7 free pages it does not have.
    badFreelist[39] = 7;
    std::string badFormat = healthy;  // a schema format number SQLite does not know
    badFormat[47] = 5;

    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    // Besides broken bytes the list holds two sound SQLite files, made by RawQuery, whose kv is
    // not the store's table. They are treated the same way.
    const std::vector<Case> cases = {
        {"garbage bytes", [&](const fs::path& p) { WriteFile(p, garbage); }},
        {"text file", [&](const fs::path& p) { WriteFile(p, "coins=10\nlevel=3\n"); }},
        {"truncated inside the magic", [&](const fs::path& p) { WriteFile(p, healthy.substr(0, 10)); }},
        {"truncated after the header", [&](const fs::path& p) { WriteFile(p, healthy.substr(0, 100)); }},
        {"damaged pages", [&](const fs::path& p) { WriteFile(p, damagedPages); }},
        {"fails quick_check", [&](const fs::path& p) { WriteFile(p, badFreelist); }},
        {"unsupported schema format", [&](const fs::path& p) { WriteFile(p, badFormat); }},
        {"kv table of another shape",
         [&](const fs::path& p) { RawQuery(p, "CREATE TABLE kv(name TEXT, amount INTEGER)"); }},
        {"kv is a view",
         [&](const fs::path& p) { RawQuery(p, "CREATE VIEW kv AS SELECT 1 AS key, 2 AS value"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty folder for each case, so that .corrupt-1 is the name that is free.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        c.make(path_);
        // Taken after make, so it holds exactly what Open is about to find.
        const std::string original = ReadFile(path_);
        const fs::path moved = WithSuffix(path_, ".corrupt-1");

        LogCapture log;
        auto store = KeyValueStore::Open(folder_);
        ASSERT_NE(store, nullptr);
        auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Error);
        // The space after the path matters: without it the search would also match the start of
        // the longer ".corrupt-1" path.
        EXPECT_NE(lines[0].text.find(path_.string() + " "), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find(moved.string()), std::string::npos) << lines[0].text;

        // Compared with == inside EXPECT_TRUE, so that a failure does not print kilobytes of
        // binary data.
        EXPECT_TRUE(ReadFile(moved) == original) << "the moved file differs from what was there";
        // key1 is one of the healthy rows: nothing is salvaged from the damaged file into the new
        // store.
        EXPECT_FALSE(store->HasKey("key1"));
        store->SetString("fresh", "start");
        EXPECT_EQ(store->GetString("fresh"), "start");
        EXPECT_TRUE(store->CheckIntegrity());
        // Closed first, because a second store on the same file would be refused.
        store.reset();

        log.Clear();
        store = KeyValueStore::Open(folder_);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetString("fresh"), "start");
        // The replacement is a normal store, so the second open has nothing to report.
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(KeyValueStoreTest, MovingAsideNeverOverwritesAndTakesTheWalAlong) {
    // Earlier moves left ".corrupt-1" and a stray ".corrupt-2-wal": the next free name is 3.
    const fs::path first = WithSuffix(path_, ".corrupt-1");
    const fs::path strayWal = WithSuffix(path_, ".corrupt-2-wal");
    WriteFile(first, "first broken save");
    // Number 2 counts as taken although ".corrupt-2" itself does not exist. A database moved to
    // that name would find the stray file beside it, and SQLite would take it for its own -wal.
    WriteFile(strayWal, "stray wal");
    WriteFile(path_, "second broken save");
    WriteFile(WithSuffix(path_, "-wal"), "its wal");
    WriteFile(WithSuffix(path_, "-shm"), "its shm");

    LogCapture log;
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    const fs::path third = WithSuffix(path_, ".corrupt-3");
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    // The space ends the name, so "3" cannot match the start of a longer number.
    EXPECT_TRUE(log.ContainsSubstring("moved it to " + third.string() + " "));

    EXPECT_EQ(ReadFile(first), "first broken save");
    EXPECT_EQ(ReadFile(strayWal), "stray wal");
    EXPECT_FALSE(fs::exists(WithSuffix(path_, ".corrupt-2")));
    EXPECT_EQ(ReadFile(third), "second broken save");
    // The side files move with their database under matching names, so the moved set still belongs
    // together and the new store starts without the old -wal.
    EXPECT_EQ(ReadFile(WithSuffix(third, "-wal")), "its wal");
    EXPECT_EQ(ReadFile(WithSuffix(third, "-shm")), "its shm");

    store->SetInt("a", 1);
    EXPECT_EQ(store->GetInt("a"), 1);
}

TEST_F(KeyValueStoreTest, LockedFileIsLeftAloneAndOpenFails) {
    {
        auto store = OpenStore();
        store->SetInt("coins", 5);
    }
    // Another process holding the file exclusively is not damage: nothing may be moved.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still lets others read. The exclusive locking mode, set
    // before the file is first used, keeps them out completely.
    ASSERT_EQ(
        sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    {
        LogCapture log;
        EXPECT_EQ(KeyValueStore::Open(folder_), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.ContainsSubstring(path_.string()));
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    // In the exclusive locking mode the COMMIT does not let go of the file; the close does.
    sqlite3_close(other);
    EXPECT_FALSE(fs::exists(WithSuffix(path_, ".corrupt-1")));
    auto store = OpenStore();
    // The save is intact and opens as usual once the other connection has gone.
    EXPECT_EQ(store->GetInt("coins"), 5);
}

// The counterpart to the read-only folder below, where a store in memory is handed out. In these
// cases there is null and one error line.
TEST_F(KeyValueStoreTest, OpenFailsOnlyWhenNoStoreCanBeMade) {
    WriteFile(folder_ / "plain-file", "x");
    struct Case {
        fs::path folder;
        std::string fileName;
    };
    // In the first case a regular file stands where a folder would have to be made. In the second
    // the missing level is part of the file name, and Open creates just the folder it is given.
    const std::vector<Case> cases = {
        {folder_ / "plain-file" / "saves", "save.db"},  // the folder cannot be created
        {folder_, "no-such-dir/save.db"},               // nor the file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string() + " " + c.fileName);
        LogCapture log;
        EXPECT_EQ(KeyValueStore::Open(c.folder, c.fileName), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
}

TEST_F(KeyValueStoreTest, ReadOnlyFolderIsReadIntoMemoryAndLeftAsItIs) {
    // What each case leaves in the folder before it turns read-only.
    auto closedStore = [&] {
        // The store is closed when the lambda ends, which leaves its rows in save.db itself.
        auto store = OpenStore();
        store->SetInt("coins", 40);
        store->SetString("Data", "{\"gold\":40}");
    };
    // The last set only in the -wal, as a killed game leaves it.
    auto walOnly = [&](bool keepShm) {
        // Starts with coins = 40 in save.db and then puts 55 in the -wal alone, so reading 40
        // later would mean the -wal was ignored.
        closedStore();
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &raw), SQLITE_OK);
        // Without this the close would move the -wal into save.db and delete it.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(sqlite3_exec(raw, "REPLACE INTO kv VALUES('coins', 55)", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
        // Makes sure the preparation worked; without a filled -wal the case would test nothing
        // new.
        ASSERT_GT(fs::file_size(WithSuffix(path_, "-wal")), 0u);
        // The harder case: a reader normally builds a missing -shm anew, and a read-only folder
        // does not allow that.
        if (!keepShm) fs::remove(WithSuffix(path_, "-shm"));
    };
    struct Case {
        const char* name;
        std::function<void()> make;
        int coins;  // read back; -1: a fresh store
        const char* says;
    };
    const std::vector<Case> cases = {
        {"no save yet", [] {}, -1, "plays on from a fresh start"},
        {"a closed store", closedStore, 40, "plays on with the progress in"},
        {"sets only in the -wal, with its -shm", [&] { walOnly(true); }, 55, "plays on with the progress in"},
        {"sets only in the -wal, no -shm", [&] { walOnly(false); }, 55, "plays on with the progress in"},
        {"not a database", [&] { WriteFile(path_, "coins=40\n"); }, -1, "cannot be read either"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        c.make();
        // An ASSERT inside make leaves only the lambda, so the test has to stop here by itself.
        if (HasFatalFailure()) return;
        const auto before = Snapshot(folder_);
        {
            testsupport::ReadOnlyFolder readOnly(folder_);
            // Skips instead of failing where the folder could not be made read-only.
            if (!readOnly.ok()) GTEST_SKIP() << "no read-only folder here: " << readOnly.why();
            LogCapture log;
            auto store = KeyValueStore::Open(folder_);
            ASSERT_NE(store, nullptr);
            EXPECT_TRUE(store->ReadOnly());
            // Still the path of the save that was asked for, although nothing will be written
            // there.
            EXPECT_EQ(store->Path(), path_);
            auto lines = log.Lines();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].level, LogLevel::Error);
            // rfind with position 0 looks at the start of the text only, so 0 means that the line
            // begins with these words.
            EXPECT_EQ(lines[0].text.rfind("Progress cannot be saved: the save folder " + folder_.string(), 0),
                      0u)
                << lines[0].text;
            EXPECT_NE(lines[0].text.find(c.says), std::string::npos) << lines[0].text;
            // With -1 as the default, a fresh store gives the -1 that the table holds for it.
            EXPECT_EQ(store->GetInt("coins", -1), c.coins);
            // The session reads back what it sets, and says nothing more about it.
            store->SetInt("coins", 99);
            store->SetString("new", "kept for this run");
            EXPECT_EQ(store->GetInt("coins"), 99);
            EXPECT_EQ(store->GetString("new"), "kept for this run");
            // The failure is reported once, when the store opens, and not again for each set.
            EXPECT_EQ(log.Lines().size(), 1u);
        }
        // Compares names as well as bytes, so a side file left behind would also fail here.
        EXPECT_TRUE(Snapshot(folder_) == before) << "the read-only folder changed";
    }
    // A folder that cannot even be made, under a read-only one.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    testsupport::ReadOnlyFolder readOnly(folder_);
    if (!readOnly.ok()) GTEST_SKIP() << readOnly.why();
    LogCapture log;
    // The folder itself is missing and cannot be made. Since the cause is the read-only parent,
    // the result is a store in memory and not null.
    auto store = KeyValueStore::Open(folder_ / "saves");
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->ReadOnly());
    EXPECT_TRUE(log.ContainsSubstring("Progress cannot be saved: the save folder " +
                                      (folder_ / "saves").string() + " cannot be created"));
    store->SetInt("a", 1);
    EXPECT_EQ(store->GetInt("a"), 1);
}

// Every entry of a folder: a regular file's bytes, or what else it is (never opened: a FIFO would
// hold the test).
std::map<std::string, std::string> Entries(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        // Does not follow links, so a link to nothing is listed as a link and not as a missing
        // file.
        const auto status = fs::symlink_status(e.path());
        // Anything but a regular file is recorded by its type number, so two folders compare equal
        // when such entries merely keep their name and kind.
        entries[e.path().filename().string()] =
            fs::is_regular_file(status) ? ReadFile(e.path())
                                        : "<type " + std::to_string(static_cast<int>(status.type())) + ">";
    }
    return entries;
}

TEST_F(KeyValueStoreTest, CraftedFilesAroundAHealthySave) {
    enum class Outcome {
        ReadOnlyWithTheSave,  // nothing moved or changed, the saved progress read, sets kept in memory
        MovedAside,           // the path moved to .corrupt-1 untouched, a new store written
    };
    auto makeFifo = [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0) << p; };
    struct Case {
        const char* name;
        std::function<void()> make;  // run on a closed store holding coins = 40
        Outcome outcome;
        const char* says;
    };
    // The dividing line is whether the save itself can still be read. If so it stays in place,
    // even when a side file blocks writing; if something else stands at its path, that is moved
    // away.
    const std::vector<Case> cases = {
        {"a header asking for a newer writer (byte 18)",
         [&] {
             std::string bytes = ReadFile(path_);
             // Raises the version needed for writing and leaves the one for reading, in the next
             // byte, as it is. SQLite then opens the file for reading only.
             bytes[18] = 18;
             WriteFile(path_, bytes);
         },
         Outcome::ReadOnlyWithTheSave, "cannot be written"},
        {"a folder at -wal", [&] { fs::create_directory(WithSuffix(path_, "-wal")); },
         Outcome::ReadOnlyWithTheSave, "is a folder, not a file SQLite can use"},
        {"a FIFO at -shm", [&] { makeFifo(WithSuffix(path_, "-shm")); }, Outcome::ReadOnlyWithTheSave,
         "is a FIFO"},
        {"a FIFO at the save",
         [&] {
             fs::remove(path_);
             makeFifo(path_);
         },
         Outcome::MovedAside, "it is a FIFO, not a regular file"},
        {"a folder at the save",
         [&] {
             fs::remove(path_);
             fs::create_directory(path_);
         },
         Outcome::MovedAside, "it is a folder"},
        {"a link to nothing",
         [&] {
             fs::remove(path_);
             fs::create_symlink(folder_ / "gone.db", path_);
         },
         Outcome::MovedAside, "it is a link to nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // The temporary store is destroyed at the end of this statement, so make works on a closed
        // file.
        OpenStore()->SetInt("coins", 40);
        c.make();
        if (HasFatalFailure()) return;
        const auto before = Entries(folder_);

        LogCapture log;
        // Starts as Failed, so the None checked below must have been set by Open.
        KeyValueStore::OpenFailure failure = KeyValueStore::OpenFailure::Failed;
        auto store = KeyValueStore::Open(folder_, "save.db", KeyValueStore::Sync::Normal, &failure);
        ASSERT_NE(store, nullptr);
        // A read-only store and a fresh start both count as opened. The caller learns of the
        // trouble from ReadOnly() and the log.
        EXPECT_EQ(failure, KeyValueStore::OpenFailure::None);
        auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Error);
        EXPECT_NE(lines[0].text.find(c.says), std::string::npos) << lines[0].text;
        if (c.outcome == Outcome::ReadOnlyWithTheSave) {
            EXPECT_TRUE(store->ReadOnly());
            EXPECT_NE(lines[0].text.find("plays on with the progress in " + path_.string()),
                      std::string::npos)
                << lines[0].text;
            EXPECT_EQ(store->GetInt("coins"), 40);
            store->SetInt("coins", 41);
            EXPECT_EQ(store->GetInt("coins"), 41);
            EXPECT_EQ(log.Lines().size(), 1u);
            // Closed before the comparison, so that whatever closing does to the folder is
            // included.
            store.reset();
            const auto after = Entries(folder_);
            EXPECT_TRUE(after == before) << "the folder changed";
            // Names the entry that differs, which the comparison above does not. An entry that
            // vanished shows up there alone.
            for (const auto& [name, bytes] : after)
                EXPECT_TRUE(before.count(name) && before.at(name) == bytes) << name << " is new or changed";
        } else {
            EXPECT_FALSE(store->ReadOnly());
            EXPECT_NE(lines[0].text.find("moved it to " + WithSuffix(path_, ".corrupt-1").string()),
                      std::string::npos)
                << lines[0].text;
            EXPECT_FALSE(store->HasKey("coins"));
            store->SetInt("coins", 1);
            store.reset();
            // Reopened, to show that the new store is a real file and not kept in memory.
            EXPECT_EQ(OpenStore()->GetInt("coins"), 1);
            const auto after = Entries(folder_);
            ASSERT_TRUE(after.count("save.db.corrupt-1"));
            // A FIFO, folder or link is compared by its type, so this shows it was renamed and not
            // replaced.
            EXPECT_EQ(after.at("save.db.corrupt-1"), before.at("save.db")) << "the moved path changed";
        }
    }
}

TEST_F(KeyValueStoreTest, AFullDiskShowsTheSaveReadOnly) {
    OpenStore()->SetString("Data", "{\"gold\":40}");
    const auto before = Entries(folder_);
    // No file this process writes may grow: the -shm and -wal cannot be made, as on a full disk.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default a write over the limit ends the process with this signal. Ignored, the write
    // fails with an error the store can handle.
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    // Starts from the old limits and lowers the soft one alone. The hard limit stays, which is
    // what allows raising it again.
    rlimit capped = old;
    capped.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &capped), 0);
    LogCapture log;
    auto store = KeyValueStore::Open(folder_);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);
    // The old limit and handler are back before the first check, so a failing ASSERT cannot leave
    // the rest of the run capped.
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->ReadOnly());
    EXPECT_EQ(store->GetString("Data"), "{\"gold\":40}");
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsSubstring("plays on with the progress in " + path_.string()))
        << log.Lines()[0].text;
    store.reset();
    auto after = Entries(folder_);
    after.erase("save.db-shm");  // an empty -shm may be left, as any reader leaves one
    after.erase("save.db-wal");
    EXPECT_EQ(after.at("save.db"), before.at("save.db"));
    // With the two side files taken out, an equal count means that no .corrupt file has appeared.
    EXPECT_EQ(after.size(), before.size()) << "something was moved aside";
}

TEST_F(KeyValueStoreTest, OneStoreAtATimeOnAFile) {
    auto first = OpenStore();
    first->SetInt("coins", 5);
    const auto before = Entries(folder_);
    {
        LogCapture log;
        // Starts as None, so InUse must come from the refused open.
        KeyValueStore::OpenFailure failure = KeyValueStore::OpenFailure::None;
        EXPECT_EQ(KeyValueStore::Open(folder_, "save.db", KeyValueStore::Sync::Normal, &failure), nullptr);
        EXPECT_EQ(failure, KeyValueStore::OpenFailure::InUse);
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(
            log.ContainsSubstring("The game is already running with the save folder " + folder_.string()));
    }
    // Refused before anything was written or moved: the files of the running store are byte for
    // byte the same.
    EXPECT_TRUE(Entries(folder_) == before) << "the second store touched the folder";
    first->SetInt("coins", 6);  // the first goes on as before
    EXPECT_EQ(first->GetInt("coins"), 6);
    // Another file in the same folder is another store.
    EXPECT_NE(KeyValueStore::Open(folder_, "other.db"), nullptr);
    first.reset();
    // The claim on the file ends with the store that held it and not with the process, so opening
    // again works at once.
    EXPECT_EQ(OpenStore()->GetInt("coins"), 6);
}

TEST_F(KeyValueStoreTest, StoredValuesOfEveryType) {
    {
        auto store = OpenStore();
        store->SetString("text", "abc");
        store->SetInt("int", -7);
    }
    // The store's setters write text and integers, so the other types have to come from a
    // connection of the test's own.
    RawQuery(path_, "INSERT INTO kv VALUES('blob', x'00ff41'), ('real', 2.5), ('null', NULL)");
    auto store = OpenStore();
    struct Case {
        const char* key;
        KeyValueStore::StoredType type;
        std::string bytes;
        const char* typeName;
    };
    using T = KeyValueStore::StoredType;
    // The blob's literal is split because "\xffA" would be read as a single escape, and its length
    // is given because it starts with a zero byte. NULL and a missing key both have no bytes; the
    // type and its name tell them apart.
    const std::vector<Case> cases = {
        {"text", T::Text, "abc", "text"},
        {"int", T::Integer, "-7", "integer"},
        {"blob",
         T::Other,
         {"\0\xff"
          "A",
          3},
         "blob"},
        {"real", T::Other, "2.5", "real"},
        {"null", T::Other, "", "null"},
        {"missing", T::Missing, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto v = store->GetStored(c.key);
        EXPECT_EQ(v.type, c.type);
        EXPECT_EQ(v.bytes, c.bytes);
        EXPECT_EQ(v.typeName, c.typeName);
    }
    EXPECT_EQ(store->GetString("blob", "default"), "default");  // the other getters read it as the default
}

TEST_F(KeyValueStoreTest, InMemoryStoreKeepsNothing) {
    auto store = KeyValueStore::InMemory(path_);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->ReadOnly());
    // The path is just a label here: it is reported back, but no file is made for it.
    EXPECT_EQ(store->Path(), path_);
    store->SetInt("a", 1);
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_TRUE(store->CheckIntegrity());
    EXPECT_FALSE(fs::exists(path_));
    // Another store with the same path starts empty, so the two share nothing.
    EXPECT_FALSE(KeyValueStore::InMemory(path_)->HasKey("a"));
}

TEST_F(KeyValueStoreTest, FailedWriteLogsTheKeyAndTheStoreCarriesOn) {
    auto store = OpenStore();
    EXPECT_FALSE(store->ReadOnly());
    // The observer sees each set begin, with its value as text, and how it ended.
    std::vector<std::string> seen;
    store->ObserveSets([&](KeyValueStore::SetStage stage, std::string_view key, std::string_view value) {
        // Indexed by the stage's number, so the order of these words has to follow the order of
        // SetStage.
        const char* kStage[] = {"begin", "done", "failed"};
        // Key and value come as views, so they are copied into strings to outlast the call. Eight
        // characters of the value are enough and keep the 1 MB one short.
        seen.push_back(std::string(kStage[static_cast<int>(stage)]) + " " + std::string(key) + " " +
                       std::string(value.substr(0, 8)));
    });
    store->SetInt("before", 1);

    // Cap the size of any file this process writes, so the WAL cannot take a 1 MB value.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit capped = old;
    // 64 KB leaves room for the small sets and is far below the 1 MB value, so that one alone
    // fails.
    capped.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &capped), 0);
    {
        LogCapture log;
        store->SetString("big value", std::string(1 << 20, 'z'));
        ::setrlimit(RLIMIT_FSIZE, &old);
        ::signal(SIGXFSZ, oldHandler);
        // Limit and handler are restored before these checks, so an ASSERT that returns early does
        // not leave them changed.
        auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Error);
        EXPECT_NE(lines[0].text.find("\"big value\""), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find(path_.string()), std::string::npos) << lines[0].text;
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);

    // A failed set leaves no part of the value behind.
    EXPECT_FALSE(store->HasKey("big value"));
    store->SetInt("after", 2);
    // Each set gives a begin followed by done or failed, and the failed one does not disturb the
    // pairs after it.
    EXPECT_EQ(seen, (std::vector<std::string>{"begin before 1", "done before 1", "begin big value zzzzzzzz",
                                              "failed big value zzzzzzzz", "begin after 2", "done after 2"}));
    EXPECT_EQ(store->GetInt("before"), 1);
    EXPECT_EQ(store->GetInt("after"), 2);
    // The interrupted write must not have damaged the file, which the correct values alone would
    // not prove.
    EXPECT_TRUE(store->CheckIntegrity());
}

}  // namespace
}  // namespace engine
