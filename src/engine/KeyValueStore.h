#pragma once
// The save store: strings and integers by key, kept in one SQLite file in the player's data folder.
//
// Every Set is its own committed transaction, so a crash or a killed process loses nothing that
// was already set. The file is owner-only (0600); SQLite gives its -wal and -shm files the same
// mode. Nothing is ever deleted: there is no delete call, and a file that turns out not to be a
// readable database is moved aside ("save.db.corrupt-1", "-2", ... together with its -wal/-shm)
// rather than removed, with one error line naming both paths, and a new empty store is started.
//
// Values keep the type they were set with. Reading with the other getter converts:
//   GetString on an integer gives its decimal text ("42", "-7").
//   GetInt on a string gives the number only if the whole text is a plain base-10 integer that
//   fits an int ("42", "-7"; not " 42", "+42", "4.2", "42abc", "99999999999"), else the default.
// Values of any other type (possible only in a file written by something else) read as the
// default.
//
// All calls are safe from any thread (one mutex around the statements). Failed reads and writes
// (disk full, read-only file) log an error line naming the key and SQLite's message; nothing throws.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
  public:
    // How hard each commit waits for the disk. Normal (the default) survives a crash or a killed
    // process without losing any set; Full also survives a power cut at the price of an fsync per set.
    enum class Sync { Normal, Full };

    // Opens (or creates) folder/fileName, creating the folder if needed. An unreadable or damaged
    // file is moved aside and a fresh store started. Returns null (after logging an error) only when
    // the folder cannot be created, the file is in use by another process, or not even a fresh
    // database can be created there.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& folder,
                                               std::string fileName = "save.db", Sync sync = Sync::Normal);

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;

    std::filesystem::path Path() const { return path_; }
    Sync SyncMode() const { return sync_; }

    // Runs SQLite's full integrity check; true when the file is sound. Problems are logged as errors.
    bool CheckIntegrity() const;

  private:
    KeyValueStore(std::filesystem::path path, Sync sync, sqlite3* db, sqlite3_stmt* get, sqlite3_stmt* set);

    enum class ReadResult { Missing, Found, Failed };
    // With the mutex held: steps get_ for key; on Found get_ stays on the row until reset.
    ReadResult StepGet(std::string_view key) const;
    void LogFailure(std::string_view what, std::string_view key) const;

    std::filesystem::path path_;
    Sync sync_;
    mutable std::mutex mutex_;
    sqlite3* db_;
    sqlite3_stmt* get_;
    sqlite3_stmt* set_;
};

}  // namespace engine
