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

int AtomicFile::Stage(const std::string& path, std::string_view contents, std::string& temporary, std::string& error) {
    const fs::path target(path);
    if (path.empty() || !target.has_filename()) {
        error = "cannot write \"" + path + "\": not a file name";
        return -1;
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // A name no other writer (thread or process) uses; created with the usual permissions.
    static std::atomic<unsigned> counter{0};
    int fd = -1;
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
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot write \"" + path + "\": rename: " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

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
    // The folders of the files, and one of them for each file system they lie on.
    std::map<std::string, std::vector<size_t>> folders;
    for (size_t i = 0; i < staged_.size(); ++i) {
        const fs::path parent = fs::path(staged_[i].first).parent_path();
        folders[parent.empty() ? "." : parent.string()].push_back(i);
    }
    std::map<dev_t, std::string> fileSystems;
    for (const auto& [folder, files] : folders) {
        struct stat info;
        if (::stat(folder.c_str(), &info) == 0) fileSystems.emplace(info.st_dev, folder);
    }
    // Every temporary file's text on the disk before any takes its name: one flush per file
    // system, or one per file where that cannot be done.
    std::set<std::string> flushed;
#if defined(__linux__)
    for (const auto& [device, folder] : fileSystems) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) continue;
        if (::syncfs(fd) == 0) {
            for (const auto& [other, files] : folders) {
                struct stat info;
                if (::stat(other.c_str(), &info) == 0 && info.st_dev == device) flushed.insert(other);
            }
        }
        ::close(fd);
    }
#endif
    for (const auto& [folder, files] : folders) {
        if (flushed.count(folder)) continue;
        for (const size_t i : files) {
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
        if (std::rename(staged_[i].first.c_str(), staged_[i].second.c_str()) != 0) {
            error = "cannot write \"" + staged_[i].second + "\": rename: " + std::strerror(errno);
            staged_.erase(staged_.begin(), staged_.begin() + static_cast<ptrdiff_t>(i));  // those have their names
            return false;
        }
    }
    staged_.clear();
    for (const auto& [folder, files] : folders) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) continue;
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

}  // namespace levelgen
