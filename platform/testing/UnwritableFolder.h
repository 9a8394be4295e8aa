// A folder no file can be made in while the object lives, for root as well: root passes over permission
// bits, not over a folder marked immutable. Holds() says whether it took here (a file system without the
// mark does not take it), so that a test can say why it skips.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

namespace cutrix::testing {

class UnwritableFolder {
  public:
    explicit UnwritableFolder(const std::filesystem::path& folder) : folder_(folder) {
        if (::geteuid() == 0) {
            SetImmutable(true);
        } else {
            std::filesystem::permissions(
                folder_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        }
        const std::filesystem::path probe = folder_ / "probe";
        const int made = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        holds_ = made < 0;
        if (made >= 0) {
            ::close(made);
            std::filesystem::remove(probe);
        }
    }
    ~UnwritableFolder() { Release(); }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    bool Holds() const { return holds_; }

  private:
    void Release() {
        if (::geteuid() == 0) {
            SetImmutable(false);
        } else {
            std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
        }
    }
    void SetImmutable(bool immutable) const {
        const int opened = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (opened < 0) {
            return;
        }
        int flags = 0;
        if (::ioctl(opened, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ::ioctl(opened, FS_IOC_SETFLAGS, &flags);
        }
        ::close(opened);
    }

    std::filesystem::path folder_;
    bool holds_ = false;
};

}  // namespace cutrix::testing
