// A watcher's look at the machine goes over the one connection: while a command holds it open (a job
// streamed over a link that loses packets, on the network and on a serial line) the look is not made
// and no second greeting reaches the controller; with nothing held it greets, reads and closes, and a
// controller that has gone answers nothing within the look's short deadline. On a serial line the port
// itself stays open from look to look and command to command, so that no look resets the controller's
// USB-serial bridge, and is opened again only when the connection comes back to it or it was unplugged;
// meanwhile it is held exclusively, and set for the link at every session.
#include "ControllerConnection.h"
#include "HeldPort.h"
#include "MotionlinkLink.h"
#include "SharedLink.h"
#include "TempHome.h"
#include "TestControllers.h"
#include "TestJobs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

namespace motionlink::testing {
namespace {

using Outcome = link::MachineStatusLook::Outcome;
constexpr std::chrono::milliseconds kLookDeadline{400};
// About a megabyte of square cuts, fast enough that the machine is done with them at once.
constexpr int kMegabyteOfCuts = 19000;

struct LookCarrier {
    const char* name;
    bool serial;  // a pseudo-terminal standing as COM1, else UDP on loopback
};

class MachineLookTest : public ::testing::TestWithParam<LookCarrier> {
  protected:
    SerialPortsInTheTestFolder serialPorts_;

    bool Serial() const { return GetParam().serial; }
    link::ConnectionTarget Target() const {
        return Serial() ? link::ConnectionTarget{0, 1, ""} : link::ConnectionTarget{1, 0, "127.0.0.1"};
    }
    std::uint16_t OpenAsACommand() const {
        return Serial() ? Zint_Open(0, 1, "") : Zint_Open(1, 0, "127.0.0.1");
    }
    emulator::EmulatorOptions LossyOptions() const {
        emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
        options.faults.dropShare = 0.1;
        options.faults.seed = 21;
        options.controller.keepJobsFolder = cutrix::testing::TempHome() / "kept";
        if (Serial()) {
            options.serial = true;
            options.serialLink = link::SerialDevicePath(1);
        }
        return options;
    }
};

TEST_P(MachineLookTest, LookWhileAJobIsSentOpensNoSecondConnection) {
    const emulator::EmulatorOptions options = LossyOptions();
    InProcessEmulator controller(options);
    const link::MachineStatusLook idle = link::LookAtMachineStatus(Target(), kLookDeadline);
    ASSERT_EQ(idle.outcome, Outcome::kRead);
    EXPECT_EQ(idle.status, (std::array<std::uint8_t, 5>{}));
    ASSERT_EQ(controller.Greetings(), 1);

    const std::vector<std::uint8_t> job = SampleJobBytes(kMegabyteOfCuts, 400.0);
    ASSERT_GT(job.size(), 1000000u);
    ASSERT_EQ(OpenAsACommand(), 0);
    std::atomic<bool> sent = false;
    std::uint16_t sendStatus = 0;
    std::thread sender([&] {
        sendStatus = WriteToPortInPieces(job);
        sent = true;
    });
    int looks = 0;
    while (!sent) {
        EXPECT_EQ(link::LookAtMachineStatus(Target(), kLookDeadline).outcome, Outcome::kConnectionHeld);
        ++looks;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // pacing only; the state decides
    }
    sender.join();
    EXPECT_EQ(sendStatus, 0);
    EXPECT_EQ(Zint_Close(), 0);
    EXPECT_GT(looks, 0);
    EXPECT_EQ(controller.Greetings(), 2);
    EXPECT_TRUE(FileBytes(options.controller.keepJobsFolder / "job-1.zint") == job);

    const link::MachineStatusLook afterwards = link::LookAtMachineStatus(Target(), kLookDeadline);
    EXPECT_EQ(afterwards.outcome, Outcome::kRead);
    EXPECT_EQ(controller.Greetings(), 3);
}

INSTANTIATE_TEST_SUITE_P(Carriers, MachineLookTest,
                         ::testing::Values(LookCarrier{"udp", false}, LookCarrier{"serial", true}),
                         [](const ::testing::TestParamInfo<LookCarrier>& info) {
                             return std::string(info.param.name);
                         });

// A controller that has gone is told within the look's deadline, and leaves nothing open.
TEST(MachineLookGoneTest, SilentControllerAnswersNothingWithinTheDeadline) {
    ScriptedController silent([](const link::Frame&) { return std::optional<link::Frame>(); });
    UseControllerPort(silent.Port());
    const auto started = std::chrono::steady_clock::now();
    const link::MachineStatusLook look = link::LookAtMachineStatus({1, 0, "127.0.0.1"}, kLookDeadline);
    EXPECT_EQ(look.outcome, Outcome::kNoAnswer);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2000));
    std::array<std::uint8_t, 5> status{};
    EXPECT_EQ(Zint_GetMachineStauts(status.data()), kLinkCommunicationError);
}

// The looks of a state line that asks every second, without the seconds between them.
constexpr int kIdleLooks = 60;

class SerialLineLookTest : public ::testing::Test {
  protected:
    SerialPortsInTheTestFolder serialPorts_;

    // A controller on COM1 that also answers on the network.
    static emulator::EmulatorOptions SerialOptions() {
        emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
        options.serial = true;
        options.serialLink = link::SerialDevicePath(1);
        return options;
    }
    static Outcome Look(const link::ConnectionTarget& target) {
        return link::LookAtMachineStatus(target, kLookDeadline).outcome;
    }
};

TEST_F(SerialLineLookTest, IdleLooksAndCommandsBetweenThemOpenThePortOnce) {
    const link::ConnectionTarget kTargets[] = {{0, 1, ""}, {0, 0, ""}};  // COM1, and the automatic port
    for (const link::ConnectionTarget& target : kTargets) {
        SCOPED_TRACE("COM" + std::to_string(target.port));
        InProcessEmulator controller(SerialOptions());
        for (int look = 0; look < kIdleLooks; ++look) {
            ASSERT_EQ(Look(target), Outcome::kRead);
        }
        ASSERT_EQ(Zint_Open(target.kind, target.port, target.address), 0);
        std::array<std::uint8_t, 5> status{};
        EXPECT_EQ(Zint_GetMachineStauts(status.data()), 0);
        EXPECT_EQ(Zint_Close(), 0);
        EXPECT_EQ(Look(target), Outcome::kRead);
        EXPECT_EQ(controller.Greetings(), kIdleLooks + 2);
        EXPECT_EQ(controller.Server().SerialOpens(), 1u);
    }
}

// The connection moved to the network and back: the port was closed meanwhile, and is opened once more.
TEST_F(SerialLineLookTest, APortLeftForTheNetworkIsOpenedAgainOnReturn) {
    InProcessEmulator controller(SerialOptions());
    const link::ConnectionTarget com1{0, 1, ""};
    ASSERT_EQ(Look(com1), Outcome::kRead);
    ASSERT_EQ(Look({1, 0, "127.0.0.1"}), Outcome::kRead);
    for (int look = 0; look < kIdleLooks; ++look) {
        ASSERT_EQ(Look(com1), Outcome::kRead);
    }
    EXPECT_EQ(controller.Server().SerialOpens(), 2u);
}

// Unplugged, the port answers nothing, as a controller that has gone; plugged in again (a new device
// under the same name), it is opened afresh and then held again.
TEST_F(SerialLineLookTest, AnUnpluggedPortIsReportedAndOpenedAgainOnceItIsBack) {
    const link::ConnectionTarget com1{0, 1, ""};
    auto first = std::make_unique<InProcessEmulator>(SerialOptions());
    ASSERT_EQ(Look(com1), Outcome::kRead);
    first.reset();
    EXPECT_EQ(Look(com1), Outcome::kNoAnswer);

    InProcessEmulator second(SerialOptions());
    for (int look = 0; look < kIdleLooks; ++look) {
        ASSERT_EQ(Look(com1), Outcome::kRead);
    }
    EXPECT_EQ(second.Server().SerialOpens(), 1u);
}

// Another program's descriptor of the port, opened before the connection held it (as a terminal
// left running from before): the line's settings it makes are the device's, and reach the held line.
class OtherProgramsDescriptor {
  public:
    explicit OtherProgramsDescriptor(const std::filesystem::path& device)
        : descriptor_(::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {}
    ~OtherProgramsDescriptor() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    OtherProgramsDescriptor(const OtherProgramsDescriptor&) = delete;
    OtherProgramsDescriptor& operator=(const OtherProgramsDescriptor&) = delete;

    bool Opened() const { return descriptor_ >= 0; }
    bool Set(const std::function<void(termios&)>& change) const {
        termios settings{};
        if (::tcgetattr(descriptor_, &settings) != 0) {
            return false;
        }
        change(settings);
        return ::tcsetattr(descriptor_, TCSANOW, &settings) == 0;
    }

  private:
    int descriptor_;
};

// A held line that another program set to its own liking greets at the next session, and every one
// after, with the port it was held on, and so without opening it again.
TEST_F(SerialLineLookTest, ALineAnotherProgramSetOtherwiseIsSetForTheLinkAtTheNextSession) {
    struct Settings {
        const char* name;
        std::function<void(termios&)> change;
    };
    const Settings kOtherSettings[] = {
        {"cooked, as a terminal leaves it",
         [](termios& t) {
             t.c_iflag |= ICRNL | IXON;
             t.c_oflag |= OPOST | ONLCR;
             t.c_lflag |= ICANON | ECHO | ECHOE | ISIG | IEXTEN;
         }},
        {"bytes stripped to seven bits with parity",
         [](termios& t) {
             t.c_iflag |= ISTRIP;
             t.c_cflag = (t.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS7 | PARENB;
         }},
    };
    const link::ConnectionTarget kTargets[] = {{0, 1, ""}, {0, 0, ""}};  // COM1, and the automatic port
    for (const Settings& other : kOtherSettings) {
        for (const link::ConnectionTarget& target : kTargets) {
            SCOPED_TRACE(std::string(other.name) + ", COM" + std::to_string(target.port));
            InProcessEmulator controller(SerialOptions());
            const OtherProgramsDescriptor terminal(link::SerialDevicePath(1));
            ASSERT_TRUE(terminal.Opened());
            const std::uint64_t opensBefore = controller.Server().SerialOpens();
            ASSERT_EQ(Look(target), Outcome::kRead);
            ASSERT_TRUE(terminal.Set(other.change));
            for (int session = 0; session < 3; ++session) {
                EXPECT_EQ(Look(target), Outcome::kRead);
            }
            EXPECT_EQ(Zint_Open(target.kind, target.port, target.address), 0);
            std::array<std::uint8_t, 5> status{};
            EXPECT_EQ(Zint_GetMachineStauts(status.data()), 0);
            Zint_Close();
            EXPECT_EQ(controller.Server().SerialOpens(), opensBefore + 1);
        }
    }
}

// While the connection holds the port, another program is told it is busy; once the connection has
// moved to the network, the port is free again.
TEST_F(SerialLineLookTest, AnotherProgramIsToldTheHeldPortIsBusyUntilTheConnectionLetsItGo) {
    InProcessEmulator controller(SerialOptions());
    const std::filesystem::path device = link::SerialDevicePath(1);
    ASSERT_EQ(OrdinaryOpenError(device), 0);
    ASSERT_EQ(Look({0, 1, ""}), Outcome::kRead);
    EXPECT_EQ(OrdinaryOpenError(device), EBUSY);
    ASSERT_EQ(Look({1, 0, "127.0.0.1"}), Outcome::kRead);
    EXPECT_EQ(OrdinaryOpenError(device), 0);
}

// A second connection of the program itself to the held port (a search for controllers, a firmware
// update) is not refused as another program is: it greets over the line the first holds, and opens
// nothing.
TEST_F(SerialLineLookTest, TheProgramsOwnSecondConnectionToTheHeldPortGreetsOverIt) {
    InProcessEmulator controller(SerialOptions());
    ASSERT_EQ(Look({0, 1, ""}), Outcome::kRead);
    std::uint16_t opened = kLinkCommunicationError;
    ASSERT_TRUE(AsAnOrdinaryProgram([&] {
        link::ControllerConnection second;
        opened = second.Open({0, 1, ""}, link::kDefaultCardVersion);
    }));
    EXPECT_EQ(opened, kLinkOk);
    EXPECT_EQ(Look({0, 1, ""}), Outcome::kRead);
    EXPECT_EQ(controller.Greetings(), 3);
    EXPECT_EQ(controller.Server().SerialOpens(), 1u);
}

}  // namespace
}  // namespace motionlink::testing
