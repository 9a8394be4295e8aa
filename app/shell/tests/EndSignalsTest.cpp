// A program ended by a signal (a logout, a shutdown, `kill`, its terminal gone) left its serial port
// marked exclusive: with the controller on a pseudo-terminal, the mark outlived the program, and the
// next start found the port refused until the controller's side closed. Ended by TERM, HUP or INT, the
// program now ends as after File > Exit: the port carries no mark afterwards, and the next start reaches
// the controller.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "HeldPort.h"
#include "SerialPorts.h"
#include "TempHome.h"
#include "TestControllers.h"

extern char** environ;

namespace {

constexpr std::uint16_t kComPort = 257;

// Whether the port is marked exclusive now: an ordinary program's open is refused as busy, a privileged
// one's gets through and reads the mark. Nothing when it cannot be told.
std::optional<bool> MarkedExclusive(const std::filesystem::path& device) {
    const int port = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (port < 0) {
        return errno == EBUSY ? std::optional<bool>(true) : std::nullopt;
    }
    int exclusive = 0;
    const bool read = ::ioctl(port, TIOCGEXCL, &exclusive) == 0;
    ::close(port);
    return read ? std::optional<bool>(exclusive != 0) : std::nullopt;
}

// The port holder started, once it says that it holds the port; it inherits the serial folder.
class PortHolder {
  public:
    explicit PortHolder(const char* option = nullptr) {
        int output[2] = {-1, -1};
        if (::pipe2(output, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        const std::string port = std::to_string(kComPort);
        char* arguments[] = {const_cast<char*>(PORT_HOLDING_PROGRAM), const_cast<char*>(port.c_str()),
                             const_cast<char*>(option), nullptr};
        if (::posix_spawn(&pid_, PORT_HOLDING_PROGRAM, &actions, nullptr, arguments, environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(output[1]);
        output_ = output[0];
    }
    ~PortHolder() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(output_);
    }

    // Whether it said it holds the port, waiting as long as a crowded machine may take to start it.
    bool Holding() { return NextLine() == "holding\n"; }
    // Whether it said, once signalled, that its end has begun.
    bool Ending() { return NextLine() == "ending\n"; }
    void Signal(int signal) { ::kill(pid_, signal); }
    // The signal that ended it once it is sent this one; 0 when it ended otherwise, or went on for a
    // minute (it is then killed as the test ends).
    int KilledBy(int signal) {
        ::kill(pid_, signal);
        int status = 0;
        for (int tick = 0; tick < 60'000; ++tick) {
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            }
            ::usleep(1000);
        }
        return 0;
    }

    // The exit status once the signal has ended it; -1 when it did not end by returning.
    int EndBy(int signal) {
        ::kill(pid_, signal);
        int status = 0;
        const pid_t ended = ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    std::string NextLine() {
        std::string said;
        char byte = 0;
        pollfd ready{output_, POLLIN, 0};
        while (said.find('\n') == std::string::npos && ::poll(&ready, 1, 120'000) > 0 &&
               ::read(output_, &byte, 1) == 1) {
            said += byte;
        }
        return said;
    }

    pid_t pid_ = -1;
    int output_ = -1;
};

TEST(EndSignalsTest, TheProgramEndedBySignalLeavesItsSerialPortFree) {
    const motionlink::testing::SerialPortsInTheTestFolder ports;
    motionlink::emulator::EmulatorOptions options = motionlink::testing::InProcessEmulator::DefaultOptions();
    options.serial = true;
    options.serialLink = motionlink::link::SerialDevicePath(kComPort);
    motionlink::testing::InProcessEmulator controller(options);
    const std::filesystem::path device = motionlink::link::SerialDevicePath(kComPort);
    struct Ending {
        const char* name;
        int signal;
    };
    // Each start after the first reaches the controller only through the port the one before freed.
    for (const Ending ending : {Ending{"TERM", SIGTERM}, Ending{"HUP", SIGHUP}, Ending{"INT", SIGINT}}) {
        SCOPED_TRACE(ending.name);
        PortHolder program;
        ASSERT_TRUE(program.Holding());
        ASSERT_EQ(MarkedExclusive(device), true);
        EXPECT_EQ(program.EndBy(ending.signal), 0);
        EXPECT_EQ(MarkedExclusive(device), false);
        EXPECT_EQ(motionlink::testing::OrdinaryOpenError(device), 0);
    }
    PortHolder next;
    EXPECT_TRUE(next.Holding());
    EXPECT_EQ(controller.Greetings(), 4);
}

// A program whose end hung after a signal was ended by a second signal only when it was of the same kind:
// TERM after the HUP of a closed terminal, or a logout's TERM after Ctrl+C, found it still running. A
// second signal of any of the kinds now ends it at once.
TEST(EndSignalsTest, ASecondSignalOfAnyKindEndsAProgramWhoseEndHangs) {
    const motionlink::testing::SerialPortsInTheTestFolder ports;
    struct Ending {
        const char* name;
        int first;
        int second;
    };
    for (const Ending ending : {Ending{"TERM, then HUP", SIGTERM, SIGHUP}, Ending{"HUP, then INT", SIGHUP, SIGINT},
                                Ending{"INT, then TERM", SIGINT, SIGTERM}}) {
        SCOPED_TRACE(ending.name);
        // A controller of its own each time: a program killed leaves its port marked.
        motionlink::emulator::EmulatorOptions options = motionlink::testing::InProcessEmulator::DefaultOptions();
        options.serial = true;
        options.serialLink = motionlink::link::SerialDevicePath(kComPort);
        motionlink::testing::InProcessEmulator controller(options);
        PortHolder program("--end-hangs");
        ASSERT_TRUE(program.Holding());
        program.Signal(ending.first);
        ASSERT_TRUE(program.Ending());
        EXPECT_EQ(program.KilledBy(ending.second), ending.second);
    }
}

}  // namespace
