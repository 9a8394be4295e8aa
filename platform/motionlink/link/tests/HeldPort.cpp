#include "HeldPort.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <thread>

namespace motionlink::testing {
namespace {

// Closes every descriptor the child took over from the test but the two given: another program shares
// none of the test's, and a copy of a port the test holds would keep the test's lock on it alive.
void CloseInheritedDescriptors(int keep, int alsoKeep) {
    const unsigned low = static_cast<unsigned>(std::min(keep, alsoKeep));
    const unsigned high = static_cast<unsigned>(std::max(keep, alsoKeep));
    constexpr unsigned kFirstAfterStandard = 3;
    if (low > kFirstAfterStandard) {
        ::syscall(SYS_close_range, kFirstAfterStandard, low - 1, 0);
    }
    if (high > low + 1) {
        ::syscall(SYS_close_range, low + 1, high - 1, 0);
    }
    ::syscall(SYS_close_range, high + 1, ~0U, 0);
}

// The holder's life, in the child: only calls that are safe after a fork of a process with threads.
[[noreturn]] void Hold(const char* device, PortHeldByAnotherProcess::How how, int ready, int release) {
    CloseInheritedDescriptors(ready, release);
    const int port = ::open(device, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    using How = PortHeldByAnotherProcess::How;
    const bool marked = how == How::kLocked || ::ioctl(port, TIOCEXCL) == 0;
    const bool locked = how == How::kExclusive || ::flock(port, LOCK_EX | LOCK_NB) == 0;
    const bool held = port >= 0 && marked && locked;
    const char told = held ? 1 : 0;
    (void)!::write(ready, &told, 1);
    char ignored = 0;
    (void)!::read(release, &ignored, 1);  // returns once the test closes its end
    if (port >= 0) {
        // A pseudo-terminal keeps the exclusive mark past the close while its other side stays open.
        ::ioctl(port, TIOCNXCL);
        ::close(port);
    }
    ::_exit(0);
}

}  // namespace

PortHeldByAnotherProcess::PortHeldByAnotherProcess(const std::filesystem::path& device, How how) {
    int ready[2] = {-1, -1};
    int release[2] = {-1, -1};
    if (::pipe2(ready, O_CLOEXEC) != 0) {
        return;
    }
    if (::pipe2(release, O_CLOEXEC) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    const std::string path = device.string();
    holder_ = ::fork();
    if (holder_ == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        Hold(path.c_str(), how, ready[1], release[0]);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char told = 0;
    holding_ = holder_ > 0 && ::read(ready[0], &told, 1) == 1 && told == 1;
    ::close(ready[0]);
}

PortHeldByAnotherProcess::~PortHeldByAnotherProcess() {
    ::close(release_);
    if (holder_ > 0) {
        int status = 0;
        ::waitpid(holder_, &status, 0);
    }
}

bool LeaveExclusiveMark(const std::filesystem::path& device) {
    const std::string path = device.string();
    const pid_t marker = ::fork();
    if (marker == 0) {
        const int port = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        ::_exit(port >= 0 && ::ioctl(port, TIOCEXCL) == 0 ? 0 : 1);
    }
    int status = 1;
    return marker > 0 && ::waitpid(marker, &status, 0) == marker && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

bool AsAnOrdinaryProgram(const std::function<void()>& act) {
    bool unprivileged = false;
    std::thread([&] {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct capabilities[_LINUX_CAPABILITY_U32S_3]{};
        if (::syscall(SYS_capget, &header, capabilities) != 0) {
            return;
        }
        capabilities[CAP_TO_INDEX(CAP_SYS_ADMIN)].effective &= ~CAP_TO_MASK(CAP_SYS_ADMIN);
        if (::syscall(SYS_capset, &header, capabilities) != 0) {
            return;
        }
        unprivileged = true;
        act();
    }).join();
    return unprivileged;
}

int OrdinaryOpenError(const std::filesystem::path& device) {
    int error = -1;
    AsAnOrdinaryProgram([&] {
        const int descriptor = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        error = descriptor < 0 ? errno : 0;
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    });
    return error;
}

}  // namespace motionlink::testing
