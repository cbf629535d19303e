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
// Only one store at a time may have a save file open, in this process or any other: the store holds an
// exclusive lock (flock) on "<file>.lock" ("save.db.lock") beside the file for its whole life, taken before the file is
// even looked at, and released by the system when the process ends however it ends. A second Open of
// the same file fails with OpenFailure::InUse and one error line, having changed nothing.
//
// A save path that is not a regular file (a FIFO, a device, a folder, a dangling link) is moved aside
// like an unreadable one, without ever being opened. A -wal or -shm beside it that is not a regular
// file is not the save's fault: the save is left where it is and read as for a read-only folder.
//
// A save folder or file that cannot be written (a read-only folder or file system, a file of another
// user, a file SQLite will only read, such as one whose header asks for a newer writer, a full disk)
// is never moved aside nor changed (whether the file takes a write is found out at open, by committing
// a write that changes nothing): the store reads what the file holds into memory, logs one
// error line saying that progress cannot be saved, and from then on sets go to that copy only, so the
// game plays on with everything it had and reads back what it sets, but keeps nothing of this run.
//
// All calls are safe from any thread (one mutex around the statements). Failed reads and writes
// (disk full) log an error line naming the key and SQLite's message; nothing throws.
#include <filesystem>
#include <functional>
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

    // Why Open gave no store.
    enum class OpenFailure {
        None,
        InUse,   // another store (another game process) has the file open: nothing was touched
        Failed,  // any other reason (logged)
    };

    // Opens (or creates) folder/fileName, creating the folder if needed. An unreadable or damaged
    // file is moved aside and a fresh store started. A folder or file that may not be written gives a
    // ReadOnly store holding a copy of the file (empty when there is none, or when it cannot be read).
    // Returns null (after logging an error, with the reason in `failure`) only when the folder cannot
    // be created for another reason than permissions, the file is in use by another store or another
    // program, or not even a fresh database can be created there.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& folder,
                                               std::string fileName = "save.db", Sync sync = Sync::Normal,
                                               OpenFailure* failure = nullptr);

    // A store in memory only, empty, keeping nothing once it goes (ReadOnly). `path` is where the
    // save would have been: Path() gives it back for messages.
    static std::unique_ptr<KeyValueStore> InMemory(std::filesystem::path path = {});

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;

    // A value as it is stored, whatever its type: Text and Integer as GetString gives them, Other (a
    // blob, a real or NULL, possible only in a file written by something else) with its bytes (a
    // real as text, NULL as nothing) and SQLite's name of the type in `typeName`.
    enum class StoredType { Missing, Text, Integer, Other };
    struct StoredValue {
        StoredType type = StoredType::Missing;
        std::string bytes;
        std::string typeName;
    };
    StoredValue GetStored(std::string_view key) const;

    std::filesystem::path Path() const { return path_; }
    Sync SyncMode() const { return sync_; }
    // True when sets are not written to disk (a read-only save folder or file, or InMemory).
    bool ReadOnly() const { return readOnly_; }

    // Sees every set, called with the store's lock held: Begin before the value is written (`value`
    // as GetString gives it back), then Done once it is committed, or Failed. Null stops it.
    enum class SetStage { Begin, Done, Failed };
    using SetObserver = std::function<void(SetStage stage, std::string_view key, std::string_view value)>;
    void ObserveSets(SetObserver observer);

    // Runs SQLite's full integrity check; true when the file is sound. Problems are logged as errors.
    bool CheckIntegrity() const;

  private:
    KeyValueStore(std::filesystem::path path, Sync sync, sqlite3* db, sqlite3_stmt* get, sqlite3_stmt* set,
                  bool readOnly, int lockFd);

    enum class ReadResult { Missing, Found, Failed };
    // With the mutex held: steps get_ for key; on Found get_ stays on the row until reset.
    ReadResult StepGet(std::string_view key) const;
    void LogFailure(std::string_view what, std::string_view key) const;
    // With the mutex held: runs set_ (bound) and tells the observer.
    void StepSet(std::string_view key, std::string_view valueText, int bindRc);

    std::filesystem::path path_;
    Sync sync_;
    mutable std::mutex mutex_;
    sqlite3* db_;
    sqlite3_stmt* get_;
    sqlite3_stmt* set_;
    bool readOnly_;
    int lockFd_;  // the open "save.db.lock" holding the lock, or -1
    SetObserver observer_;
};

}  // namespace engine
