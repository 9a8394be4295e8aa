// The keeper of one helper program: it starts the helper in a process group of its own and, as the
// subreaper of everything the helper starts, waits for every process of it. When the helper has ended,
// when the library asks (SIGTERM, also SIGINT and SIGHUP) and when the thread that started the keeper
// ends (the program's exit, however it comes), it ends the helper's whole group; it ends itself only
// once no process of the group is left, as the helper ended. So a helper's own children are neither left
// running nor left unreaped, whatever reaps orphans on the machine.
//
// usage: filebridge-helper-keeper MEMORY_BYTES STARTER_PID PROGRAM
// The helper gets the keeper's standard input, output and error, and its data is bounded by MEMORY_BYTES.
#include <signal.h>
#include <spawn.h>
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

sigset_t KeeperSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGCHLD, SIGTERM, SIGINT, SIGHUP}) {
        sigaddset(&signals, signal);
    }
    return signals;
}

// The helper, leader of a new process group, with the signal mask and handling a fresh process has.
pid_t StartHelper(const char* program) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    const sigset_t keeperSignals = KeeperSignals();
    posix_spawnattr_setsigdefault(&attributes, &keeperSignals);
    char* arguments[] = {const_cast<char*>(program), nullptr};
    pid_t helper = 0;
    const int error = ::posix_spawn(&helper, program, nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        std::fprintf(stderr, "helper %s cannot be started: %s\n", program, std::strerror(error));
        return 0;
    }
    return helper;
}

class Keeper {
  public:
    explicit Keeper(pid_t helper) : helper_(helper) {}

    // Waits until the helper and every process of its group have ended; the helper's wait status.
    int Run() {
        const sigset_t signals = KeeperSignals();
        while (true) {
            if (ReapEnded()) {
                return helperStatus_;
            }
            siginfo_t received{};
            if (::sigwaitinfo(&signals, &received) > 0 && received.si_signo != SIGCHLD) {
                EndGroup();
            }
        }
    }

  private:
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
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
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
    EndAs(Keeper(helper).Run());
}
