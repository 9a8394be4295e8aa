// The keeper of one helper program: it starts the helper in a process group of its own and, as the
// subreaper of everything the helper starts, waits for every process of it. When the helper has ended,
// when the library asks (SIGTERM, also SIGINT and SIGHUP) and when the thread that started the keeper
// ends (the program's exit, however it comes), it ends the helper's whole group; it ends itself only
// once no process of the group is left, as the helper ended. So a helper's own children are neither left
// running nor left unreaped, whatever reaps orphans on the machine.
//
// The program's end must reach a keeper that was stopped (by a debugger, or with the program by job
// control) too: a stopped process holds a signal such as SIGTERM pending until it is continued, and
// would outlive the program with its helper. So the signal the keeper is sent at the program's end is
// SIGCONT, which continues a stopped process even while it is blocked, and which the keeper takes as the
// program's end once its parent is no longer the program. The helper in turn is sent SIGKILL when the
// keeper ends, so that a keeper killed outright cannot leave it behind, stopped or not.
//
// usage: filebridge-helper-keeper MEMORY_BYTES STARTER_PID PROGRAM
// The helper gets the keeper's standard input, output and error, and its data is bounded by MEMORY_BYTES.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "HelperProcess.h"

extern char** environ;

namespace {

constexpr int kUsageError = 2;

template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The signals the keeper takes one at a time in Keeper::Run, blocked all the while.
constexpr int kKeeperSignals[] = {SIGCHLD, SIGTERM, SIGINT, SIGHUP, SIGCONT};

sigset_t KeeperSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kKeeperSignals) {
        sigaddset(&signals, signal);
    }
    return signals;
}

// The helper, leader of a new process group, with the signal mask and handling a fresh process has, and
// killed when the keeper ends.
pid_t StartHelper(const char* program) {
    const pid_t keeper = ::getpid();
    const pid_t helper = ::fork();
    if (helper < 0) {
        std::fprintf(stderr, "helper %s cannot be started: %s\n", program, std::strerror(errno));
        return 0;
    }
    if (helper == 0) {
        // A keeper that ended before the death signal was set would never send it: the helper goes.
        if (::setpgid(0, 0) != 0 || ::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != keeper) {
            ::_exit(filebridge::kHelperNotStarted);
        }
        for (const int signal : kKeeperSignals) {
            ::signal(signal, SIG_DFL);
        }
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        char* arguments[] = {const_cast<char*>(program), nullptr};
        ::execve(program, arguments, environ);
        std::fprintf(stderr, "helper %s cannot be started: %s\n", program, std::strerror(errno));
        ::_exit(filebridge::kHelperNotStarted);
    }
    // Set on both sides, so that the group exists before the keeper may end it, whichever runs first;
    // once the helper has started its program, only its own setting counts.
    ::setpgid(helper, helper);
    return helper;
}

class Keeper {
  public:
    Keeper(pid_t helper, pid_t starter) : helper_(helper), starter_(starter) {}

    // Waits until the helper and every process of its group have ended; the helper's wait status.
    int Run() {
        const sigset_t signals = KeeperSignals();
        while (true) {
            if (ReapEnded()) {
                return helperStatus_;
            }
            siginfo_t received{};
            if (::sigwaitinfo(&signals, &received) > 0 && AskedToEnd(received.si_signo)) {
                EndGroup();
            }
        }
    }

  private:
    // A SIGCONT that comes while the program still runs only continued the keeper after a stop.
    bool AskedToEnd(int signal) const {
        return signal != SIGCHLD && (signal != SIGCONT || ::getppid() != starter_);
    }

    // The helper's number names its group for as long as the helper is not reaped, or any process of
    // the group lives: the group is ended before its leader is reaped, so the kill never reaches
    // another group that took the number since.
    void EndGroup() const { ::kill(-helper_, SIGKILL); }

    // Reaps whatever has ended; true once nothing is left to wait for.
    bool ReapEnded() {
        while (true) {
            siginfo_t ended{};
            if (::waitid(P_ALL, 0, &ended, WEXITED | WNOHANG | WNOWAIT) != 0) {
                return errno == ECHILD;
            }
            if (ended.si_pid == 0) {
                return false;
            }
            if (ended.si_pid == helper_) {
                EndGroup();
            }
            int status = 0;
            while (::waitpid(ended.si_pid, &status, 0) < 0 && errno == EINTR) {
            }
            if (ended.si_pid == helper_) {
                helperStatus_ = status;
            }
        }
    }

    pid_t helper_;
    pid_t starter_;
    int helperStatus_ = 0;
};

// Ends the keeper as the helper ended: with its exit status, or by its signal.
[[noreturn]] void EndAs(int status) {
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::signal(signal, SIG_DFL);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
        ::raise(signal);
        ::_exit(128 + signal);
    }
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : kUsageError);
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t memoryBytes = 0;
    pid_t starter = 0;
    if (argc != 4 || !ParseNumber(argv[1], memoryBytes) || !ParseNumber(argv[2], starter)) {
        std::fprintf(stderr, "usage: filebridge-helper-keeper MEMORY_BYTES STARTER_PID PROGRAM\n");
        return kUsageError;
    }
    // Blocked before anything can arrive: they are taken one at a time in Keeper::Run.
    const sigset_t signals = KeeperSignals();
    ::sigprocmask(SIG_BLOCK, &signals, nullptr);
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    ::prctl(PR_SET_PDEATHSIG, SIGCONT);
    if (::getppid() != starter) {
        return kUsageError;  // the starter ended before it could be watched
    }
    const rlimit bound{memoryBytes, memoryBytes};
    if (::setrlimit(RLIMIT_DATA, &bound) != 0) {
        std::fprintf(stderr, "helper memory cannot be bounded: %s\n", std::strerror(errno));
        return filebridge::kHelperNotStarted;
    }
    const pid_t helper = StartHelper(argv[3]);
    if (helper == 0) {
        return filebridge::kHelperNotStarted;
    }
    // The helper holds the channel now; the library hears the channel close when the helper's group has.
    ::close(STDIN_FILENO);
    ::close(STDOUT_FILENO);
    EndAs(Keeper(helper, starter).Run());
}
