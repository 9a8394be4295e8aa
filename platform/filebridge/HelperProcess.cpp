#include "HelperProcess.h"

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

extern char** environ;

namespace filebridge {

namespace {

using Clock = std::chrono::steady_clock;

// How long a keeper asked to end may take to end the helper's group and wait for it before it is
// killed itself: a process of the group that is stuck in the kernel ends only when the kernel lets it.
constexpr std::chrono::seconds kKeeperGrace{10};
constexpr int kPollMs = 5;

thread_local std::stop_token helperStop;

class Descriptor {
  public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return descriptor_; }
    void Close() {
        if (descriptor_ >= 0) {
            ::close(std::exchange(descriptor_, -1));
        }
    }

  private:
    int descriptor_;
};

// The stop of the thread's scope as a descriptor that becomes readable when the stop is requested, so
// that a wait on the helper's channel or on its end wakes at once.
class StopNotice {
  public:
    explicit StopNotice(std::stop_token stop)
        : stop_(std::move(stop)),
          event_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
          wake_(stop_, Wake{event_.Get()}) {}

    bool Requested() const { return stop_.stop_requested(); }
    pollfd Wait() const { return {event_.Get(), POLLIN, 0}; }

  private:
    struct Wake {
        int event;
        void operator()() const noexcept {
            const std::uint64_t one = 1;
            [[maybe_unused]] const ssize_t wrote = ::write(event, &one, sizeof one);
        }
    };

    std::stop_token stop_;
    Descriptor event_;
    std::stop_callback<Wake> wake_;  // last: gone, and done running, before the descriptor closes
};

int MillisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1000));
}

// A started keeper: asked to end, and reaped, when it is left before it has ended, so that no path
// leaves a process of the helper's group running or unreaped.
class KeeperProcess {
  public:
    // The C library's own declaration of pidfd_open lacks C linkage in C++: the call goes to the kernel.
    explicit KeeperProcess(pid_t pid)
        : pid_(pid), ended_(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0))) {}
    ~KeeperProcess() { End(); }
    KeeperProcess(const KeeperProcess&) = delete;
    KeeperProcess& operator=(const KeeperProcess&) = delete;

    // Waits for the keeper's end until `deadline` or a stop: true with its wait status, false when it
    // still runs then or its end was taken by someone else (`failure` says which).
    bool WaitUntil(Clock::time_point deadline, const StopNotice& stop, int& status, std::string& failure) {
        while (true) {
            switch (Reap(WNOHANG, status)) {
                case State::kEnded:
                    return true;
                case State::kUnseen:
                    failure = "helper ended unseen";
                    return false;
                case State::kRunning:
                    break;
            }
            if (stop.Requested()) {
                failure = kHelperStoppedReason;
                return false;
            }
            if (Clock::now() >= deadline) {
                failure = "helper did not finish in time";
                return false;
            }
            Nap(MillisecondsUntil(deadline), stop.Wait());
        }
    }

  private:
    enum class State { kRunning, kEnded, kUnseen };

    // The keeper ends the helper's group on SIGTERM and ends itself once the group has.
    void End() {
        if (pid_ <= 0) {
            return;
        }
        ::kill(pid_, SIGTERM);
        int status = 0;
        const Clock::time_point deadline = Clock::now() + kKeeperGrace;
        while (Reap(WNOHANG, status) == State::kRunning && Clock::now() < deadline) {
            Nap(MillisecondsUntil(deadline), {-1, 0, 0});
        }
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Reap(0, status);
        }
    }

    // Sleeps until the keeper ends, `also` is ready or `ms` have passed; without a descriptor of the
    // keeper's process to watch, a few milliseconds at most between looks.
    void Nap(int ms, pollfd also) const {
        pollfd waits[2] = {{ended_.Get(), POLLIN, 0}, also};
        ::poll(waits, 2, ended_.Get() >= 0 ? ms : std::min(ms, kPollMs));
    }

    State Reap(int options, int& status) {
        pid_t reaped = 0;
        do {
            reaped = ::waitpid(pid_, &status, options);
        } while (reaped < 0 && errno == EINTR);
        if (reaped == 0) {
            return State::kRunning;
        }
        pid_ = -1;
        return reaped < 0 ? State::kUnseen : State::kEnded;
    }

    pid_t pid_;
    Descriptor ended_;  // readable once the keeper has ended
};

std::string CannotStart(const std::filesystem::path& program) {
    return "helper " + program.filename().string() + " cannot be started";
}

// Starts the keeper of the helper with `channel` as its standard input and output, the helper's
// memory bound and this process as the one it watches; the keeper's process id, or 0 with the reason
// in `failure`.
pid_t StartKeeper(const std::filesystem::path& program, const HelperLimits& limits, int channel,
                  std::string& failure) {
    std::string programText = program.string();
    if (::access(programText.c_str(), X_OK) != 0) {
        failure = CannotStart(program) + ": " + std::strerror(errno);
        return 0;
    }
    std::string keeperText = HelperBesideLibrary(kHelperKeeperName).string();
    std::string memoryText = std::to_string(limits.maxMemoryBytes);
    std::string starterText = std::to_string(::getpid());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, channel, STDOUT_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    char* arguments[] = {keeperText.data(), memoryText.data(), starterText.data(), programText.data(),
                         nullptr};
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, keeperText.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        failure = "helper keeper " + keeperText + " cannot be started: " + std::strerror(error);
        return 0;
    }
    return pid;
}

// Writes the input and reads the output over `channel` until the helper closes it; false with the
// reason in `failure` on a time-out, a stop, an output past the cap or a broken channel.
bool Exchange(int channel, std::string_view input, const HelperLimits& limits, Clock::time_point deadline,
              const StopNotice& stop, std::string& output, std::string& failure) {
    std::size_t sent = 0;
    bool sending = true;
    const auto finishSending = [&] {
        ::shutdown(channel, SHUT_WR);
        sending = false;
    };
    if (input.empty()) {
        finishSending();
    }
    while (true) {
        if (stop.Requested()) {
            failure = kHelperStoppedReason;
            return false;
        }
        if (Clock::now() >= deadline) {
            failure = "helper did not finish in time";
            return false;
        }
        pollfd waits[2] = {{channel, static_cast<short>(POLLIN | (sending ? POLLOUT : 0)), 0}, stop.Wait()};
        const int ready = ::poll(waits, 2, MillisecondsUntil(deadline));
        if (ready < 0 && errno != EINTR) {
            failure = std::string("helper channel failed: ") + std::strerror(errno);
            return false;
        }
        const short events = waits[0].revents;
        if (ready <= 0 || events == 0) {
            continue;
        }
        if (sending && (events & (POLLOUT | POLLERR | POLLHUP)) != 0) {
            const ssize_t wrote =
                ::send(channel, input.data() + sent, input.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (wrote > 0) {
                sent += static_cast<std::size_t>(wrote);
            }
            // A helper that stops reading early is judged by its exit status, not by the unsent rest.
            if (sent == input.size() || (wrote < 0 && errno != EAGAIN && errno != EINTR)) {
                finishSending();
            }
        }
        if ((events & (POLLIN | POLLERR | POLLHUP)) != 0) {
            char chunk[1 << 16];
            const ssize_t got = ::recv(channel, chunk, sizeof chunk, MSG_DONTWAIT);
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
                return true;  // closed: the helper's group has ended or is ending
            }
            if (got > 0) {
                if (static_cast<std::size_t>(got) > limits.maxOutputBytes - output.size()) {
                    failure = "helper output larger than the import limit";
                    return false;
                }
                output.append(chunk, static_cast<std::size_t>(got));
            }
        }
    }
}

// The keeper ends as its helper ended: by the helper's signal, or with its exit status.
std::string DescribeStatus(const std::filesystem::path& program, int status) {
    if (WIFSIGNALED(status)) {
        return "helper stopped by signal " + std::to_string(WTERMSIG(status));
    }
    if (WEXITSTATUS(status) == kHelperNotStarted) {
        return CannotStart(program);
    }
    return "helper failed with status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

HelperStopScope::HelperStopScope(std::stop_token stop) : outer_(std::exchange(helperStop, std::move(stop))) {}

HelperStopScope::~HelperStopScope() {
    helperStop = std::move(outer_);
}

std::filesystem::path HelperBesideLibrary(const char* name) {
    Dl_info library{};
    if (::dladdr(reinterpret_cast<const void*>(&HelperBesideLibrary), &library) == 0 ||
        library.dli_fname == nullptr) {
        return {};
    }
    std::error_code error;
    const std::filesystem::path file = std::filesystem::canonical(library.dli_fname, error);
    return error ? std::filesystem::path() : file.parent_path() / name;
}

std::optional<std::string> RunHelper(const std::filesystem::path& program, std::string_view input,
                                     const HelperLimits& limits, std::string& failure) {
    const Clock::time_point deadline = Clock::now() + limits.timeout;
    const StopNotice stop(helperStop);
    if (stop.Requested()) {
        failure = kHelperStoppedReason;
        return std::nullopt;
    }
    int ends[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        failure = std::string("helper channel cannot be opened: ") + std::strerror(errno);
        return std::nullopt;
    }
    Descriptor ours(ends[0]), theirs(ends[1]);
    const pid_t pid = StartKeeper(program, limits, theirs.Get(), failure);
    theirs.Close();
    if (pid == 0) {
        return std::nullopt;
    }
    KeeperProcess keeper(pid);
    std::string output;
    if (!Exchange(ours.Get(), input, limits, deadline, stop, output, failure)) {
        return std::nullopt;
    }
    int status = 0;
    if (!keeper.WaitUntil(deadline, stop, status, failure)) {
        return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        failure = DescribeStatus(program, status);
        return std::nullopt;
    }
    return output;
}

}  // namespace filebridge
