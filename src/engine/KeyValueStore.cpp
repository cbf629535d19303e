#include "engine/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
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
    Busy,         // another connection holds the file locked: leave it alone
    Failed,       // something around the file is wrong (no space, I/O): read it, change nothing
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

// A failure that is no fault of the file: another connection's lock, or anything else.
OpenStatus FailureOf(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? OpenStatus::Busy : OpenStatus::Failed;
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
        int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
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
        return Fail(std::move(a), unreadable ? OpenStatus::Unreadable : FailureOf(rc), std::move(reason));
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
        return Fail(std::move(a), unreadable ? OpenStatus::Unreadable : FailureOf(rc), std::move(reason));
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

    // Whether the file can really be written: SQLite opens some files it will only read (a header
    // asking for a newer writer), and a full disk lets a file open that takes no commit. Committing
    // the user version it already has writes without changing anything the store holds.
    if (sqlite3_db_readonly(a.db, "main") == 1) {
        return Fail(std::move(a), OpenStatus::NotWritable,
                    "the save file " + path.string() + " cannot be written (SQLite opens it read-only)");
    }
    rows.clear();
    rc = RunRows(a.db, "PRAGMA user_version", &rows);
    if (rc != SQLITE_OK) return failWith(rc, "user_version");
    const std::string probe = "PRAGMA user_version=" + (rows.empty() ? std::string("0") : rows[0]);
    rc = RunRows(a.db, probe.c_str(), nullptr);
    if (rc != SQLITE_OK) return failWith(rc, "a trial write");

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

// Copies every row of src's kv (none when it has no kv) into dest's kv, in one transaction.
int CopyRows(sqlite3* dest, sqlite3* src) {
    std::vector<std::string> rows;
    int rc = RunRows(src, "SELECT name FROM sqlite_schema WHERE name = 'kv' COLLATE NOCASE", &rows);
    if (rc != SQLITE_OK || rows.empty()) return rc;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* insert = nullptr;
    rc = sqlite3_prepare_v2(src, "SELECT key, value FROM kv", -1, &select, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(dest, kSetSql, -1, &insert, nullptr);
    if (rc == SQLITE_OK) rc = RunRows(dest, "BEGIN", nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            sqlite3_bind_value(insert, 1, sqlite3_column_value(select, 0));
            sqlite3_bind_value(insert, 2, sqlite3_column_value(select, 1));
            const int step = sqlite3_step(insert);
            sqlite3_reset(insert);
            if (step != SQLITE_DONE) {
                rc = step;
                break;
            }
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        RunRows(dest, rc == SQLITE_OK ? "COMMIT" : "ROLLBACK", nullptr);
    }
    sqlite3_finalize(select);
    sqlite3_finalize(insert);
    return rc;
}

// Checks the open connection src and copies it into dest; the reason in error when it cannot.
bool CopyChecked(sqlite3* src, sqlite3* dest, std::string* error) {
    sqlite3_busy_timeout(src, kBusyTimeoutMs);
    std::vector<std::string> rows;
    int rc = RunRows(src, "PRAGMA quick_check", &rows);
    if (rc == SQLITE_OK && !(rows.size() == 1 && rows[0] == "ok")) {
        *error = "quick_check: " + (rows.empty() ? std::string("no result") : rows[0]);
        return false;
    }
    if (rc == SQLITE_OK) rc = CopyRows(dest, src);
    if (rc != SQLITE_OK) {
        const char* srcError = sqlite3_errmsg(src);
        *error = sqlite3_errcode(src) != SQLITE_OK ? srcError : sqlite3_errmsg(dest);
        return false;
    }
    return true;
}

// Opens a connection on file (flags as for sqlite3_open_v2), checks it and copies it into dest.
bool CopyFrom(const std::string& file, int flags, sqlite3* dest, std::string* error) {
    sqlite3* src = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &src, flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
    bool ok = false;
    if (rc == SQLITE_OK) {
        ok = CopyChecked(src, dest, error);
    } else {
        *error = src ? sqlite3_errmsg(src) : sqlite3_errstr(rc);
    }
    sqlite3_close_v2(src);
    return ok;
}

// The whole file read into a private in-memory database and copied into dest: the last way to read a
// save when no file may be made for it anywhere (a full disk). A -wal is not read this way.
bool CopyFromBytes(const fs::path& path, sqlite3* dest, std::string* error) {
    int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) {
        *error = std::strerror(errno);
        return false;
    }
    std::string bytes;
    char chunk[65536];
    ssize_t n;
    while ((n = ::read(in, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) bytes.append(chunk, static_cast<size_t>(n));
    const int readErrno = n < 0 ? errno : 0;
    ::close(in);
    if (readErrno != 0 || bytes.size() < 100) {
        *error = readErrno != 0 ? std::strerror(readErrno) : "truncated file";
        return false;
    }
    bytes[18] = bytes[19] = 1;  // the copy in memory keeps a rollback journal, not a WAL
    sqlite3* src = nullptr;
    int rc = sqlite3_open_v2(":memory:", &src,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
    unsigned char* image = nullptr;
    if (rc == SQLITE_OK) {
        image = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
        rc = image ? SQLITE_OK : SQLITE_NOMEM;
    }
    if (rc == SQLITE_OK) {
        std::memcpy(image, bytes.data(), bytes.size());
        rc = sqlite3_deserialize(src, "main", image, static_cast<sqlite3_int64>(bytes.size()),
                                 static_cast<sqlite3_int64>(bytes.size()),
                                 SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
        image = nullptr;  // SQLite owns it now, also on failure
    }
    bool ok = false;
    if (rc == SQLITE_OK) {
        ok = CopyChecked(src, dest, error);
    } else {
        *error = src ? sqlite3_errmsg(src) : sqlite3_errstr(rc);
    }
    sqlite3_free(image);
    sqlite3_close_v2(src);
    return ok;
}

// Reads the store at path, which may not be written, into the empty store dest, leaving every file
// as it is. A plain read-only connection needs the -shm; when there is none and none can be made, or
// the -wal or -shm is not a regular file (`sidecarsSound` false), the file and its -wal (a regular
// one only) are read from a private copy instead (SQLite replays the -wal there); when not even that
// copy can be made, from the file's bytes alone.
bool ReadInto(const fs::path& path, sqlite3* dest, bool sidecarsSound, std::string* error) {
    char header[16];
    ssize_t n = -1;
    int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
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
    if (sidecarsSound &&
        CopyFrom(FileUri(path) + "?mode=ro", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, dest, error))
        return true;

    std::string pattern = (fs::temp_directory_path() / "ws_save_copy_XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) {
        const fs::path copyDir = pattern;
        const fs::path copy = copyDir / "save.db";
        std::error_code ec;
        fs::copy_file(path, copy, ec);
        const fs::path wal = WithSuffix(path, "-wal");
        if (!ec && fs::is_regular_file(wal, ec)) fs::copy_file(wal, WithSuffix(copy, "-wal"), ec);
        ec.clear();
        if (fs::file_size(copy, ec) == fs::file_size(path, ec) && !ec) {
            std::string copyError;
            const bool ok = CopyFrom(copy.string(), SQLITE_OPEN_READWRITE, dest, &copyError);
            fs::remove_all(copyDir, ec);
            if (ok) {
                error->clear();
                return true;
            }
            *error += (error->empty() ? "" : "; ") + std::string("private copy: ") + copyError;
        } else {
            fs::remove_all(copyDir, ec);
        }
    }
    std::string bytesError;
    if (CopyFromBytes(path, dest, &bytesError)) {
        error->clear();
        return true;
    }
    *error += (error->empty() ? "" : "; ") + std::string("its bytes: ") + bytesError;
    return false;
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
Attempt OpenReadOnlyCopy(const fs::path& path, bool sidecarsSound, bool* hadFile, std::string* readError) {
    std::error_code ec;
    *hadFile = fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0 && !ec;
    Attempt a = OpenMemory();
    if (a.status == OpenStatus::Ok && *hadFile && !ReadInto(path, a.db, sidecarsSound, readError)) {
        // Nothing half read: start the copy again empty.
        a.Close();
        a = OpenMemory();
    }
    return a;
}

// What lies at a path, found without opening it: nothing, a regular file (or a link to one), or
// something else, named in `what`.
enum class PathKind { None, Regular, Other };
PathKind KindOf(const fs::path& p, std::string* what) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return PathKind::None;
    if (::stat(p.c_str(), &st) != 0) {
        *what = "a link to nothing";
        return PathKind::Other;
    }
    if (S_ISREG(st.st_mode)) return PathKind::Regular;
    *what = S_ISDIR(st.st_mode)    ? "a folder"
            : S_ISFIFO(st.st_mode) ? "a FIFO"
            : S_ISCHR(st.st_mode)  ? "a character device"
            : S_ISBLK(st.st_mode)  ? "a block device"
            : S_ISSOCK(st.st_mode) ? "a socket"
                                   : "not a regular file";
    return PathKind::Other;
}

// The lock on "<save>.lock": held (fd), held by another (inUse), or not to be had here (neither,
// with the reason in note; a folder that cannot be written cannot have its save changed either).
struct SaveLock {
    int fd = -1;
    bool inUse = false;
    std::string note;

    SaveLock() = default;
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    ~SaveLock() {
        if (fd >= 0) ::close(fd);
    }
    int Release() { return std::exchange(fd, -1); }
};

// A lock file of our own rather than SQLite's exclusive locking mode: it is taken before SQLite
// looks at anything, so a second game changes nothing at all (not even a -shm); the kernel drops it
// with the process however it ends, so a killed game never locks the next one out; and SQLite keeps
// its usual WAL with its -shm, which the kill test and the durability tests rely on.
void TakeLock(const fs::path& lockPath, SaveLock& lock) {
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | flags, 0600);
    // A lock file may be locked through a descriptor that only reads (a read-only folder, another
    // user's file).
    if (fd < 0 && IsPermission(errno)) fd = ::open(lockPath.c_str(), O_RDONLY | flags);
    if (fd < 0) {
        lock.note = std::strerror(errno);
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        lock.note = "not a regular file";
        ::close(fd);
        return;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) {
            lock.inUse = true;
        } else {
            lock.note = std::strerror(errno);
        }
        ::close(fd);
        return;
    }
    lock.fd = fd;
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& folder, std::string fileName, Sync sync,
                                                   OpenFailure* failure) {
    OpenFailure ignored;
    OpenFailure& why = failure ? *failure : ignored;
    why = OpenFailure::Failed;
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::path path = folder / fileName;
    std::string notWritable;
    if (ec && IsPermission(ec.value())) {
        notWritable = "the save folder " + folder.string() + " cannot be created (" + ec.message() + ")";
    } else if (ec) {
        Log::Error("Could not create the save folder " + folder.string() + ": " + ec.message());
        return nullptr;
    }

    // Before anything looks at the file: one store at a time.
    const fs::path lockPath = WithSuffix(path, ".lock");
    SaveLock lock;
    if (notWritable.empty()) TakeLock(lockPath, lock);
    if (lock.inUse) {
        Log::Error("The game is already running with the save folder " + path.parent_path().string() +
                   ": another process holds " + lockPath.string() + "; nothing here was touched");
        why = OpenFailure::InUse;
        return nullptr;
    }
    if (notWritable.empty()) notWritable = NotWritable(path.parent_path(), path);
    if (notWritable.empty() && lock.fd < 0) {
        Log::Warning("Save store " + path.string() + " is not locked against another game (" +
                     lockPath.string() + ": " + lock.note + ")");
    }

    // Nothing here may be changed: not even a damaged file is moved aside.
    bool sidecarsSound = true;
    const bool hadWal = Exists(WithSuffix(path, "-wal"));
    const bool hadShm = Exists(WithSuffix(path, "-shm"));
    auto openReadOnly = [&](const std::string& reason) -> std::unique_ptr<KeyValueStore> {
        bool hadFile = false;
        std::string readError;
        Attempt a = OpenReadOnlyCopy(path, sidecarsSound, &hadFile, &readError);
        // Leave the folder as it was: an empty -wal and its -shm that SQLite made while trying and
        // reading hold nothing (no connection is open on them any more).
        const fs::path wal = WithSuffix(path, "-wal");
        std::error_code sizeError;
        if (!hadWal && fs::is_regular_file(fs::symlink_status(wal, sizeError)) &&
            fs::file_size(wal, sizeError) == 0 && !sizeError)
            ::unlink(wal.c_str());
        if (!hadShm && !Exists(wal)) ::unlink(WithSuffix(path, "-shm").c_str());
        if (a.status != OpenStatus::Ok) {
            Log::Error("Progress cannot be saved: " + reason + ", and " + a.reason);
            return nullptr;
        }
        std::string message = "Progress cannot be saved: " + reason + ". ";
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
        why = OpenFailure::None;
        return std::unique_ptr<KeyValueStore>(
            new KeyValueStore(std::move(path), sync, a.db, a.get, a.set, /*readOnly=*/true, lock.Release()));
    };

    // What is at the path, before anything opens it (a FIFO would hold open() for ever).
    std::string what;
    const PathKind kind = KindOf(path, &what);
    const bool notRegular = kind == PathKind::Other;
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string sidecarWhat;
        const fs::path sidecar = WithSuffix(path, suffix);
        if (KindOf(sidecar, &sidecarWhat) == PathKind::Other) {
            sidecarsSound = false;
            if (notWritable.empty() && !notRegular)
                notWritable = "the save file's " + std::string(suffix + 1) + " " + sidecar.string() + " is " +
                              sidecarWhat + ", not a file SQLite can use";
        }
    }
    if (!notWritable.empty()) return openReadOnly(notWritable);

    Attempt a;
    if (notRegular) {
        a.status = OpenStatus::Unreadable;
        a.reason = "it is " + what + ", not a regular file";
    } else {
        a = TryOpen(path, sync);
    }
    if (a.status == OpenStatus::NotWritable) return openReadOnly(a.reason);
    if (a.status == OpenStatus::Failed && kind == PathKind::Regular) {
        // The save may still be read (a full disk takes no write, but reads go on).
        return openReadOnly("the save file " + path.string() + " cannot be written (" + a.reason + ")");
    }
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
    } else if (a.status == OpenStatus::Busy || a.status == OpenStatus::Failed) {
        Log::Error("Could not open save store " + path.string() + ": " + a.reason);
        return nullptr;
    }
    why = OpenFailure::None;
    return std::unique_ptr<KeyValueStore>(
        new KeyValueStore(std::move(path), sync, a.db, a.get, a.set, /*readOnly=*/false, lock.Release()));
}

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory(fs::path path) {
    Attempt a = OpenMemory();
    if (a.status != OpenStatus::Ok) {
        Log::Error("Could not make a save store in memory: " + a.reason);
        return nullptr;
    }
    return std::unique_ptr<KeyValueStore>(
        new KeyValueStore(std::move(path), Sync::Normal, a.db, a.get, a.set, /*readOnly=*/true, -1));
}

KeyValueStore::KeyValueStore(fs::path path, Sync sync, sqlite3* db, sqlite3_stmt* get, sqlite3_stmt* set,
                             bool readOnly, int lockFd)
    : path_(std::move(path)),
      sync_(sync),
      db_(db),
      get_(get),
      set_(set),
      readOnly_(readOnly),
      lockFd_(lockFd) {}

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
    // Only once the file is closed may another store open it.
    if (lockFd_ >= 0) ::close(lockFd_);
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

KeyValueStore::StoredValue KeyValueStore::GetStored(std::string_view key) const {
    std::lock_guard lock(mutex_);
    ResetOnExit reset{get_};
    StoredValue out;
    if (StepGet(key) != ReadResult::Found) return out;
    const int type = sqlite3_column_type(get_, 0);
    switch (type) {
        case SQLITE_TEXT: out.type = StoredType::Text; break;
        case SQLITE_INTEGER: out.type = StoredType::Integer; break;
        default: out.type = StoredType::Other; break;
    }
    out.typeName = type == SQLITE_TEXT      ? "text"
                   : type == SQLITE_INTEGER ? "integer"
                   : type == SQLITE_FLOAT   ? "real"
                   : type == SQLITE_BLOB    ? "blob"
                                            : "null";
    if (type == SQLITE_INTEGER) {
        out.bytes = std::to_string(sqlite3_column_int64(get_, 0));
    } else if (type == SQLITE_BLOB) {
        const void* blob = sqlite3_column_blob(get_, 0);
        if (blob)
            out.bytes.assign(static_cast<const char*>(blob),
                             static_cast<size_t>(sqlite3_column_bytes(get_, 0)));
    } else if (type != SQLITE_NULL) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
        if (text) out.bytes.assign(text, static_cast<size_t>(sqlite3_column_bytes(get_, 0)));
    }
    return out;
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
