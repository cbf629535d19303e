#include "engine/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateSql =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID";
constexpr const char* kGetSql = "SELECT value FROM kv WHERE key = ?1";
constexpr const char* kSetSql =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// How long a statement waits for a lock held by another connection before giving up.
constexpr int kBusyTimeoutMs = 2000;

// What one attempt at opening the file came to.
enum class OpenStatus {
    Ok,
    Unreadable,   // the file is not a database we can use: move it aside and start again
    Failed,       // something around the file is wrong (locked, no space): leave it alone
    NotWritable,  // the file or its folder may not be written: read it, change nothing
};

struct Attempt {
    OpenStatus status = OpenStatus::Failed;
    std::string reason;
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;

    void Close() {
        sqlite3_finalize(get);
        sqlite3_finalize(set);
        sqlite3_close_v2(db);
        get = set = nullptr;
        db = nullptr;
    }
};

bool IsPermission(int err) {
    return err == EACCES || err == EPERM || err == EROFS;
}

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool IsNotWritable(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_PERM;
}

// Whether a failure on a file that was already there lies in what the file holds (a header with an
// unsupported format, a damaged schema, ...) rather than around it: locks, memory, the disk, rights.
bool IsFileFault(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_PROTOCOL:
        case SQLITE_INTERRUPT:
        case SQLITE_AUTH:
        case SQLITE_ABORT: return false;
        default: return true;
    }
}

// Runs sql to the end, collecting the first column of every row. Returns SQLite's result code
// (SQLITE_OK when every step went through).
int RunRows(sqlite3* db, const char* sql, std::vector<std::string>* rows) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return rc;
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (rows != nullptr) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            rows->emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// An empty string_view may carry a null pointer, which SQLite would store as NULL.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

struct ResetOnExit {
    sqlite3_stmt* stmt;
    ~ResetOnExit() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

Attempt Fail(Attempt a, OpenStatus status, std::string reason) {
    a.Close();
    a.status = status;
    a.reason = std::move(reason);
    return a;
}

int Prepare(Attempt& a) {
    int rc = sqlite3_prepare_v3(a.db, kGetSql, -1, SQLITE_PREPARE_PERSISTENT, &a.get, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(a.db, kSetSql, -1, SQLITE_PREPARE_PERSISTENT, &a.set, nullptr);
    return rc;
}

// Opens path as the store. On anything but Ok the connection is closed again, without a
// checkpoint, so a damaged file and its -wal are left exactly as they were found.
Attempt TryOpen(const fs::path& path, KeyValueStore::Sync sync) {
    Attempt a;
    // Create the file ourselves so it is owner-only from the first byte; SQLite gives the -wal and
    // -shm files the mode of the database file.
    bool existed = false;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
    } else if (errno == EEXIST) {
        existed = true;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0) {
            ::chmod(path.c_str(), st.st_mode & 0700);  // a file from an older build: tighten it
        }
    } else if (IsPermission(errno)) {
        return Fail(std::move(a), OpenStatus::NotWritable,
                    "the save file " + path.string() + " cannot be created (" + std::strerror(errno) + ")");
    } else {
        return Fail(std::move(a), OpenStatus::Failed, std::strerror(errno));
    }

    if (existed) {
        // Anything that does not even start like an SQLite file is turned away before SQLite
        // opens it, so it and any -wal/-shm beside it are moved aside untouched.
        char header[100];
        ssize_t n = -1;
        int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (in >= 0) {
            n = ::read(in, header, sizeof header);
            ::close(in);
        }
        if (n > 0 && static_cast<size_t>(n) < sizeof header) {
            return Fail(std::move(a), OpenStatus::Unreadable,
                        "truncated header of " + std::to_string(n) + " bytes");
        }
        if (n > 0 && std::memcmp(header, "SQLite format 3", 16) != 0) {
            return Fail(std::move(a), OpenStatus::Unreadable, "not an SQLite file");
        }
    }

    auto failWith = [&](int rc, std::string what) {
        std::string reason = std::move(what);
        if (!reason.empty()) reason += ": ";
        reason += a.db ? sqlite3_errmsg(a.db) : sqlite3_errstr(rc);
        if (IsNotWritable(rc)) {
            return Fail(std::move(a), OpenStatus::NotWritable,
                        "the save file " + path.string() + " cannot be written (" + reason + ")");
        }
        const bool unreadable = IsDamage(rc) || (existed && IsFileFault(rc));
        return Fail(std::move(a), unreadable ? OpenStatus::Unreadable : OpenStatus::Failed,
                    std::move(reason));
    };

    // Any object called kv (in any case) clashes with the table; if it is not a table of the
    // right shape the statements fail to prepare and the file counts as unreadable.
    auto failPrepare = [&](int rc) {
        if ((rc & 0xff) != SQLITE_ERROR) return failWith(rc, "prepare");
        std::string reason = std::string("unusable kv table: ") + sqlite3_errmsg(a.db);
        return Fail(std::move(a), OpenStatus::Unreadable, std::move(reason));
    };

    int rc = sqlite3_open_v2(path.c_str(), &a.db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc != SQLITE_OK) {
        // An existing path SQLite cannot open at all (a folder, a file we may not read) is as
        // unusable as a damaged one.
        bool unreadable = IsDamage(rc) || (existed && IsFileFault(rc));
        std::string reason = a.db ? sqlite3_errmsg(a.db) : sqlite3_errstr(rc);
        return Fail(std::move(a), unreadable ? OpenStatus::Unreadable : OpenStatus::Failed,
                    std::move(reason));
    }
    sqlite3_db_config(a.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(a.db, kBusyTimeoutMs);

    std::vector<std::string> rows;
    rc = RunRows(a.db, "PRAGMA quick_check", &rows);
    if (rc != SQLITE_OK) return failWith(rc, "");
    if (rows.size() != 1 || rows[0] != "ok") {
        return Fail(std::move(a), OpenStatus::Unreadable,
                    "quick_check: " + (rows.empty() ? std::string("no result") : rows[0]));
    }

    // Look at an existing kv before writing anything (switching to WAL rewrites the header), so a
    // file we turn away is moved aside exactly as it was.
    rows.clear();
    rc = RunRows(a.db, "SELECT name FROM sqlite_schema WHERE name = 'kv' COLLATE NOCASE", &rows);
    if (rc != SQLITE_OK) return failWith(rc, "schema");
    const bool haveTable = !rows.empty();
    if (haveTable && (rc = Prepare(a)) != SQLITE_OK) return failPrepare(rc);

    rows.clear();
    rc = RunRows(a.db, "PRAGMA journal_mode=WAL", &rows);
    if (rc != SQLITE_OK) return failWith(rc, "journal_mode");
    if (rows.empty() || rows[0] != "wal") {
        Log::Warning("Save store " + path.string() + " stays in journal mode " +
                     (rows.empty() ? std::string("?") : rows[0]) + " instead of WAL");
    }
    rc = RunRows(a.db,
                 sync == KeyValueStore::Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL",
                 nullptr);
    if (rc != SQLITE_OK) return failWith(rc, "synchronous");

    if (!haveTable) {
        rc = RunRows(a.db, kCreateSql, nullptr);
        if (rc != SQLITE_OK) return failWith(rc, "create table");
        if ((rc = Prepare(a)) != SQLITE_OK) return failPrepare(rc);
    }

    // From here on a normal close checkpoints the WAL into the file as usual.
    sqlite3_db_config(a.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    a.status = OpenStatus::Ok;
    return a;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

// rename() that fails with EEXIST instead of replacing the target.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
        // The file system cannot do it atomically; fall back to checking first.
#endif
    if (Exists(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Moves path, and its -wal and -shm if present, to the first free "<path>.corrupt-N" (keeping the
// SQLite suffixes, so the three still open together). Never replaces an existing file.
bool MoveAside(const fs::path& path, fs::path* moved, std::string* error) {
    constexpr const char* kSidecars[] = {"-wal", "-shm"};
    for (int n = 1; n < 100000; ++n) {
        fs::path target = WithSuffix(path, ".corrupt-" + std::to_string(n));
        if (Exists(target) || Exists(WithSuffix(target, kSidecars[0])) ||
            Exists(WithSuffix(target, kSidecars[1]))) {
            continue;
        }
        if (!RenameNoReplace(path, target)) {
            if (errno == EEXIST) continue;
            *error = std::strerror(errno);
            return false;
        }
        *moved = target;
        for (const char* sidecar : kSidecars) {
            fs::path from = WithSuffix(path, sidecar);
            if (!Exists(from)) continue;
            // A -wal left at the old name would be replayed into the new store, so this must succeed.
            if (!RenameNoReplace(from, WithSuffix(target, sidecar))) {
                *error = "moved the file to " + target.string() + " but not its " + sidecar + ": " +
                         std::strerror(errno);
                return false;
            }
        }
        return true;
    }
    *error = "no free name to move it to";
    return false;
}

// Why the store at path may not be written (the folder, the file or its -wal/-shm), or empty when it
// may. Asked with the effective rights, so a root without DAC override and a read-only mount count.
std::string NotWritable(const fs::path& folder, const fs::path& path) {
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0 && IsPermission(errno)) {
        return "the save folder " + folder.string() + " cannot be written (" + std::strerror(errno) + ")";
    }
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path p = WithSuffix(path, suffix);
        if (::faccessat(AT_FDCWD, p.c_str(), R_OK | W_OK, AT_EACCESS) != 0 && IsPermission(errno)) {
            return "the save file " + p.string() + " cannot be written (" + std::strerror(errno) + ")";
        }
    }
    return {};
}

// "file:" URI of a path, every byte outside the unreserved set percent-encoded.
std::string FileUri(const fs::path& p) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = "file:";
    for (unsigned char c : p.string()) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Copies every page of src's main database into dest's.
int Backup(sqlite3* dest, sqlite3* src) {
    sqlite3_backup* b = sqlite3_backup_init(dest, "main", src, "main");
    if (b == nullptr) return sqlite3_errcode(dest);
    int rc = sqlite3_backup_step(b, -1);
    int finish = sqlite3_backup_finish(b);
    return rc == SQLITE_DONE ? finish : rc;
}

// Opens a connection on file (flags as for sqlite3_open_v2), checks it and copies it into dest.
bool CopyFrom(const std::string& file, int flags, sqlite3* dest, std::string* error) {
    sqlite3* src = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &src, flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
    std::vector<std::string> rows;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(src, kBusyTimeoutMs);
        rc = RunRows(src, "PRAGMA quick_check", &rows);
    }
    bool ok = rc == SQLITE_OK && rows.size() == 1 && rows[0] == "ok";
    if (ok) rc = Backup(dest, src);
    ok = ok && rc == SQLITE_OK;
    if (!ok) {
        if (rc != SQLITE_OK) {
            *error = src ? sqlite3_errmsg(src) : sqlite3_errstr(rc);
        } else {
            *error = "quick_check: " + (rows.empty() ? std::string("no result") : rows[0]);
        }
    }
    sqlite3_close_v2(src);
    return ok;
}

// Reads the store at path, which may not be written, into the empty database dest, leaving every
// file as it is. A plain read-only connection needs the -shm; when there is none and none can be
// made, the file and its -wal are read from a private copy instead (SQLite replays the -wal there).
bool ReadInto(const fs::path& path, sqlite3* dest, std::string* error) {
    char header[16];
    ssize_t n = -1;
    int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        *error = std::strerror(errno);
        return false;
    }
    n = ::read(in, header, sizeof header);
    ::close(in);
    if (n != static_cast<ssize_t>(sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0) {
        *error = "not an SQLite file";
        return false;
    }
    if (CopyFrom(FileUri(path) + "?mode=ro", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, dest, error))
        return true;

    std::string pattern = (fs::temp_directory_path() / "ws_save_copy_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        *error += std::string("; no private copy: ") + std::strerror(errno);
        return false;
    }
    const fs::path copyDir = pattern;
    const fs::path copy = copyDir / "save.db";
    std::error_code ec;
    fs::copy_file(path, copy, ec);
    if (!ec && Exists(WithSuffix(path, "-wal")))
        fs::copy_file(WithSuffix(path, "-wal"), WithSuffix(copy, "-wal"), ec);
    std::string copyError;
    bool ok = !ec && CopyFrom(copy.string(), SQLITE_OPEN_READWRITE, dest, &copyError);
    if (ok) {
        error->clear();
    } else {
        *error += "; private copy: " + (ec ? ec.message() : copyError);
    }
    fs::remove_all(copyDir, ec);
    return ok;
}

// Opens an empty in-memory database with the kv table and the statements.
Attempt OpenMemory() {
    Attempt a;
    int rc = sqlite3_open_v2(":memory:", &a.db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc == SQLITE_OK) rc = RunRows(a.db, kCreateSql, nullptr);
    if (rc == SQLITE_OK) rc = Prepare(a);
    if (rc != SQLITE_OK) {
        std::string reason = a.db ? sqlite3_errmsg(a.db) : sqlite3_errstr(rc);
        return Fail(std::move(a), OpenStatus::Failed, "in-memory store: " + reason);
    }
    a.status = OpenStatus::Ok;
    return a;
}

// An in-memory copy of the store at path (empty when there is no file or it cannot be read). The
// reason it cannot be read goes to readError; hadFile tells whether there was anything to read.
Attempt OpenReadOnlyCopy(const fs::path& path, bool* hadFile, std::string* readError) {
    std::error_code ec;
    *hadFile = fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0 && !ec;
    if (*hadFile) {
        Attempt a;
        int rc = sqlite3_open_v2(
            ":memory:", &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
        if (rc == SQLITE_OK && ReadInto(path, a.db, readError)) {
            std::vector<std::string> rows;
            rc = RunRows(a.db, "SELECT name FROM sqlite_schema WHERE name = 'kv' COLLATE NOCASE", &rows);
            if (rc == SQLITE_OK && rows.empty()) rc = RunRows(a.db, kCreateSql, nullptr);
            if (rc == SQLITE_OK) rc = Prepare(a);
            if (rc == SQLITE_OK) {
                a.status = OpenStatus::Ok;
                return a;
            }
            *readError = std::string("unusable kv table: ") + sqlite3_errmsg(a.db);
        } else if (rc != SQLITE_OK) {
            *readError = a.db ? sqlite3_errmsg(a.db) : sqlite3_errstr(rc);
        }
        a.Close();
    }
    return OpenMemory();
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& folder, std::string fileName, Sync sync) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::path path = folder / fileName;
    std::string notWritable;
    if (ec && IsPermission(ec.value())) {
        notWritable = "the save folder " + folder.string() + " cannot be created (" + ec.message() + ")";
    } else if (ec) {
        Log::Error("Could not create the save folder " + folder.string() + ": " + ec.message());
        return nullptr;
    } else {
        notWritable = NotWritable(path.parent_path(), path);
    }
    // Nothing here may be changed: not even a damaged file is moved aside.
    auto openReadOnly = [&](const std::string& why) -> std::unique_ptr<KeyValueStore> {
        bool hadFile = false;
        std::string readError;
        Attempt a = OpenReadOnlyCopy(path, &hadFile, &readError);
        if (a.status != OpenStatus::Ok) {
            Log::Error("Progress cannot be saved: " + why + ", and " + a.reason);
            return nullptr;
        }
        std::string message = "Progress cannot be saved: " + why + ". ";
        if (hadFile && readError.empty()) {
            message += "The game plays on with the progress in " + path.string() +
                       ", which is left as it is; nothing new will be kept";
        } else if (hadFile) {
            message += path.string() + " cannot be read either (" + readError +
                       ") and is left as it is; the game plays on from a fresh start and keeps nothing";
        } else {
            message += "The game plays on from a fresh start and keeps nothing";
        }
        Log::Error(message);
        return std::unique_ptr<KeyValueStore>(
            new KeyValueStore(std::move(path), sync, a.db, a.get, a.set, /*readOnly=*/true));
    };
    if (!notWritable.empty()) return openReadOnly(notWritable);

    Attempt a = TryOpen(path, sync);
    if (a.status == OpenStatus::NotWritable) return openReadOnly(a.reason);
    if (a.status == OpenStatus::Unreadable) {
        fs::path moved;
        std::string error;
        if (!MoveAside(path, &moved, &error)) {
            Log::Error("Save store " + path.string() + " is not a readable database (" + a.reason +
                       ") and could not be moved aside: " + error);
            return nullptr;
        }
        Log::Error("Save store " + path.string() + " is not a readable database (" + a.reason +
                   "); moved it to " + moved.string() + " and started a new one");
        a = TryOpen(path, sync);
        if (a.status != OpenStatus::Ok) {
            Log::Error("Could not start a new save store " + path.string() + ": " + a.reason);
            return nullptr;
        }
    } else if (a.status == OpenStatus::Failed) {
        Log::Error("Could not open save store " + path.string() + ": " + a.reason);
        return nullptr;
    }
    return std::unique_ptr<KeyValueStore>(
        new KeyValueStore(std::move(path), sync, a.db, a.get, a.set, /*readOnly=*/false));
}

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory(fs::path path) {
    Attempt a = OpenMemory();
    if (a.status != OpenStatus::Ok) {
        Log::Error("Could not make a save store in memory: " + a.reason);
        return nullptr;
    }
    return std::unique_ptr<KeyValueStore>(
        new KeyValueStore(std::move(path), Sync::Normal, a.db, a.get, a.set, /*readOnly=*/true));
}

KeyValueStore::KeyValueStore(fs::path path, Sync sync, sqlite3* db, sqlite3_stmt* get, sqlite3_stmt* set,
                             bool readOnly)
    : path_(std::move(path)), sync_(sync), db_(db), get_(get), set_(set), readOnly_(readOnly) {}

void KeyValueStore::ObserveSets(SetObserver observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

void KeyValueStore::StepSet(std::string_view key, std::string_view valueText, int bindRc) {
    if (observer_) observer_(SetStage::Begin, key, valueText);
    // A failed bind (a value over SQLite's length limit) must not go on to store NULL.
    const bool ok = bindRc == SQLITE_OK && sqlite3_step(set_) == SQLITE_DONE;
    if (!ok) LogFailure("save", key);
    if (observer_) observer_(ok ? SetStage::Done : SetStage::Failed, key, valueText);
}

KeyValueStore::~KeyValueStore() {
    sqlite3_finalize(get_);
    sqlite3_finalize(set_);
    sqlite3_close_v2(db_);
}

void KeyValueStore::LogFailure(std::string_view what, std::string_view key) const {
    Log::Error("Could not " + std::string(what) + " \"" + std::string(key) + "\" in save store " +
               path_.string() + ": " + sqlite3_errmsg(db_));
}

KeyValueStore::ReadResult KeyValueStore::StepGet(std::string_view key) const {
    // A key SQLite cannot take (over its length limit) fails the bind; never step without it.
    int rc = BindText(get_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) return ReadResult::Found;
    if (rc == SQLITE_DONE) return ReadResult::Missing;
    LogFailure("read", key);
    return ReadResult::Failed;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    ResetOnExit reset{get_};
    if (StepGet(key) != ReadResult::Found) return std::string(defaultValue);
    switch (sqlite3_column_type(get_, 0)) {
        case SQLITE_TEXT: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
            if (text == nullptr) return std::string(defaultValue);  // out of memory
            return std::string(text, static_cast<size_t>(sqlite3_column_bytes(get_, 0)));
        }
        case SQLITE_INTEGER: return std::to_string(sqlite3_column_int64(get_, 0));
        default: return std::string(defaultValue);
    }
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    ResetOnExit reset{get_};
    if (StepGet(key) != ReadResult::Found) return defaultValue;
    switch (sqlite3_column_type(get_, 0)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 v = sqlite3_column_int64(get_, 0);
            return v >= INT_MIN && v <= INT_MAX ? static_cast<int>(v) : defaultValue;
        }
        case SQLITE_TEXT: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
            if (text == nullptr) return defaultValue;
            const char* end = text + sqlite3_column_bytes(get_, 0);
            int v = 0;
            auto [ptr, ec] = std::from_chars(text, end, v);
            return ec == std::errc() && ptr == end ? v : defaultValue;
        }
        default: return defaultValue;
    }
}

bool KeyValueStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    ResetOnExit reset{get_};
    return StepGet(key) == ReadResult::Found;
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    ResetOnExit reset{set_};
    int rc = BindText(set_, 1, key);
    if (rc == SQLITE_OK) rc = BindText(set_, 2, value);
    StepSet(key, value, rc);
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    ResetOnExit reset{set_};
    int rc = BindText(set_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(set_, 2, value);
    StepSet(key, observer_ ? std::to_string(value) : std::string(), rc);
}

bool KeyValueStore::CheckIntegrity() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> rows;
    int rc = RunRows(db_, "PRAGMA integrity_check", &rows);
    if (rc != SQLITE_OK) {
        Log::Error("Could not check save store " + path_.string() + ": " + sqlite3_errmsg(db_));
        return false;
    }
    if (rows.size() == 1 && rows[0] == "ok") return true;
    Log::Error("Save store " + path_.string() +
               " failed its integrity check: " + (rows.empty() ? std::string("no result") : rows[0]) + " (" +
               std::to_string(rows.size()) + " problems)");
    return false;
}

}  // namespace engine
