#pragma once
// Makes a folder and everything in it read-only while it lives, for this process's thread and for
// programs it starts through ReadOnlyFolder::Exec, also when the tests run as root: root writes
// through file modes, so the thread's effective set loses the capabilities that let it (DAC override,
// DAC read-search, owner override) and children lose them from their bounding set before exec.
// Everything is put back when it goes. ok() is false (with why()) when that cannot be done here.
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
        namespace fs = std::filesystem;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder_, ec)) {
            if (entry.is_regular_file()) Protect(entry.path(), 0444);
        }
        Protect(folder_, 0555);
        if (::geteuid() == 0) {
            if (!DropEffective()) return;
            dropped_ = true;
        }
        // A probe: a file must no longer be creatable.
        std::filesystem::path probe = folder_ / ".probe";
        int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.c_str());
            why_ = "the folder stays writable here";
            return;
        }
        ok_ = true;
    }

    ~ReadOnlyFolder() {
        if (dropped_) RestoreEffective();
        for (auto it = modes_.rbegin(); it != modes_.rend(); ++it) ::chmod(it->first.c_str(), it->second);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool ok() const { return ok_; }
    const std::string& why() const { return why_; }

    // The capabilities a program must not have to see the folder read-only; call in a forked child
    // before exec (only system calls: safe after fork).
    static void DropForChild() {
        for (int cap : kCaps) ::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
    }

  private:
    static constexpr int kCaps[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

    void Protect(const std::filesystem::path& p, mode_t mode) {
        struct stat st {};
        if (::stat(p.c_str(), &st) != 0) return;
        modes_.emplace_back(p, st.st_mode & 07777);
        ::chmod(p.c_str(), mode);
    }

    static bool Caps(bool set, __user_cap_data_struct (&data)[2]) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
    }

    bool DropEffective() {
        __user_cap_data_struct data[2] = {};
        if (!Caps(false, data)) {
            why_ = std::string("capget: ") + std::strerror(errno);
            return false;
        }
        saved_[0] = data[0];
        saved_[1] = data[1];
        for (int cap : kCaps) data[cap / 32].effective &= ~(1u << (cap % 32));
        if (!Caps(true, data)) {
            why_ = std::string("capset: ") + std::strerror(errno);
            return false;
        }
        return true;
    }

    void RestoreEffective() { Caps(true, saved_); }

    std::filesystem::path folder_;
    std::vector<std::pair<std::filesystem::path, mode_t>> modes_;
    __user_cap_data_struct saved_[2] = {};
    bool dropped_ = false;
    bool ok_ = false;
    std::string why_;
};

}  // namespace testsupport
