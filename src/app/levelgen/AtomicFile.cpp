/*
 * Replaces files by writing the new text to a temporary file beside the target and renaming it
 * into place. Stage does the shared first half and hands back an open descriptor. Write then
 * flushes, closes and renames that one file, while a Batch closes each file in Add and leaves
 * flushing and renaming to Commit. The batch's staged_ lists the temporary files still waiting for
 * their names, and its destructor unlinks whatever is left there.
 */
#include "app/levelgen/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

namespace levelgen {

namespace fs = std::filesystem;

bool AtomicFile::CheckTarget(const std::string& path, std::string& error) {
    struct stat st {};
    // lstat looks at the link itself; stat would follow it and report the file behind it as
    // regular.
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;  // a new path (a missing folder fails when written)
        error = "cannot write \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    if (S_ISREG(st.st_mode)) return true;
    const char* what = S_ISLNK(st.st_mode)    ? "a symbolic link"
                       : S_ISDIR(st.st_mode)  ? "a folder"
                       : S_ISFIFO(st.st_mode) ? "a FIFO"
                       : S_ISCHR(st.st_mode)  ? "a character device"
                       : S_ISBLK(st.st_mode)  ? "a block device"
                       : S_ISSOCK(st.st_mode) ? "a socket"
                                              : "not a regular file";
    error = "cannot write \"" + path + "\": it is " + std::string(what) +
            "; only a regular file or a new path is replaced";
    return false;
}

int AtomicFile::Stage(const std::string& path, std::string_view contents, std::string& temporary,
                      std::string& error) {
    const fs::path target(path);
    if (path.empty() || !target.has_filename()) {
        error = "cannot write \"" + path + "\": not a file name";
        return -1;
    }
    if (!CheckTarget(path, error)) return -1;
    // The temporary file must share the target's folder, because rename cannot move a file from
    // one file system to another.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // A name no other writer (thread or process) uses; created with the usual permissions.
    static std::atomic<unsigned> counter{0};
    int fd = -1;
    // O_EXCL makes open fail on a name that exists already, for example one left by an earlier
    // process with the same id. Only that case is worth another number; any other error ends the
    // loop with errno kept for the message.
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
        temporary = (folder / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                               std::to_string(counter.fetch_add(1))))
                        .string();
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = "cannot write \"" + path + "\": " + std::strerror(errno);
        return -1;
    }
    size_t written = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped. A call
    // interrupted by a signal is simply repeated.
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot write \"" + path + "\": write: " + std::strerror(errno);
            ::close(fd);
            ::unlink(temporary.c_str());
            return -1;
        }
        written += static_cast<size_t>(n);
    }
    return fd;
}

bool AtomicFile::Write(const std::string& path, std::string_view contents, std::string& error) {
    std::string temporary;
    const int fd = Stage(path, contents, temporary, error);
    if (fd < 0) return false;
    // The message is built first, since close and unlink may change errno.
    auto fail = [&](const char* what) {
        error = "cannot write \"" + path + "\": " + what + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    };
    if (::fsync(fd) != 0) return fail("fsync");
    if (::close(fd) != 0) {
        ::unlink(temporary.c_str());
        error = "cannot write \"" + path + "\": close: " + std::strerror(errno);
        return false;
    }
    // Looked at again just before: what is there may have changed while the text was written.
    if (!CheckTarget(path, error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    // rename swaps the name in one step: a reader opening the path gets either the old file or the
    // new one.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot write \"" + path + "\": rename: " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// After a full Commit the list is empty and nothing is removed here.
AtomicFile::Batch::~Batch() {
    for (const auto& [temporary, target] : staged_) ::unlink(temporary.c_str());
}

bool AtomicFile::Batch::Add(const std::string& path, std::string_view contents, std::string& error) {
    std::string temporary;
    const int fd = Stage(path, contents, temporary, error);
    if (fd < 0) return false;
    staged_.emplace_back(temporary, path);  // first, so that a failing close still removes it
    if (::close(fd) != 0) {
        error = "cannot write \"" + path + "\": close: " + std::strerror(errno);
        return false;
    }
    return true;
}

bool AtomicFile::Batch::Commit(std::string& error) {
    // The folders of the files, each with the file system it lies on.
    struct Folder {
        std::vector<size_t> files;
        bool flushed = false;
    };
    std::map<std::string, Folder> folders;
    for (size_t i = 0; i < staged_.size(); ++i) {
        const fs::path parent = fs::path(staged_[i].first).parent_path();
        folders[parent.empty() ? "." : parent.string()].files.push_back(i);
    }
    // Every temporary file's text on the disk before any takes its name: one flush for each file
    // system, or one per file where that cannot be done.
#if defined(__linux__)
    std::set<dev_t> flushedSystems;
    // A folder that cannot be looked at, or whose file system cannot be flushed, keeps flushed
    // false and has its files flushed one by one below.
    for (auto& [name, folder] : folders) {
        struct stat info;
        if (::stat(name.c_str(), &info) != 0) continue;
        // syncfs writes out the whole file system, so a second folder on the same device needs no
        // flush of its own.
        if (!flushedSystems.count(info.st_dev)) {
            const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd >= 0 && ::syncfs(fd) == 0) flushedSystems.insert(info.st_dev);
            if (fd >= 0) ::close(fd);
        }
        folder.flushed = flushedSystems.count(info.st_dev) > 0;
    }
#endif
    for (const auto& [name, folder] : folders) {
        if (folder.flushed) continue;
        for (const size_t i : folder.files) {
            // Add has closed its descriptor, so the file is opened again; fsync works on the file
            // and not just on what this descriptor wrote.
            const int fd = ::open(staged_[i].first.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0 || ::fsync(fd) != 0) {
                error = "cannot write \"" + staged_[i].second + "\": fsync: " + std::strerror(errno);
                if (fd >= 0) ::close(fd);
                return false;
            }
            ::close(fd);
        }
    }
    // ...then the names, and the folders that hold them.
    for (size_t i = 0; i < staged_.size(); ++i) {
        // CheckTarget fills in error itself, so the rename message is set only when the check
        // passed.
        const bool replaceable = CheckTarget(staged_[i].second, error);
        if (!replaceable || std::rename(staged_[i].first.c_str(), staged_[i].second.c_str()) != 0) {
            if (replaceable)
                error = "cannot write \"" + staged_[i].second + "\": rename: " + std::strerror(errno);
            // Those before it have their names: only the others are temporary files still.
            staged_.erase(staged_.begin(), staged_.begin() + static_cast<ptrdiff_t>(i));
            return false;
        }
    }
    // The temporary names are gone now; clearing the list keeps the destructor from unlinking
    // them.
    staged_.clear();
    for (const auto& [name, folder] : folders) {
        // A rename changes the folder, so the folder is flushed as well to keep the new names
        // after a crash. A failure here does not change the result, as the files already have
        // their names.
        const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) continue;
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

}  // namespace levelgen
