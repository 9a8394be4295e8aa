// Every serial device of the system is a COM port, under a number that its name alone gives: a
// controller on a USB serial adapter (ttyUSB*) or one that is a USB serial device itself (ttyACM*) is
// opened and found as one on the board's port (ttyS*) is, and a number kept from before reaches the same
// ttyS device. A port another program holds is left alone and told as such, naming it; the program
// sends nothing on it and leaves the other program's hold as it was.
#include "ControllerConnection.h"
#include "HeldPort.h"
#include "ModelledAdapters.h"
#include "MotionlinkLink.h"
#include "SerialPorts.h"
#include "SharedLink.h"
#include "TempHome.h"
#include "TestControllers.h"
#include "TestJobs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace motionlink::testing {
namespace {

using Outcome = link::MachineStatusLook::Outcome;

// A controller whose pseudo-terminal stands in the serial folder under the device name given, as the
// system names a USB serial device, keeping the jobs it runs.
emulator::EmulatorOptions OnDevice(const std::string& deviceName) {
    emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.serial = true;
    options.serialLink = SerialFolder() / deviceName;
    options.controller.keepJobsFolder = cutrix::testing::TempHome() / "kept";
    return options;
}

struct Device {
    const char* name;
    std::uint16_t comPort;
};

// The numbers that old settings hold keep their ttyS devices; USB serial devices follow in blocks.
TEST(SerialPortsTest, AComNumberNamesOneDeviceByItsNameAlone) {
    const SerialPortsInTheTestFolder ports;
    const Device kRule[] = {
        {"ttyS0", 1},     {"ttyS2", 3},       {"ttyS255", 256}, {"ttyUSB0", 257},
        {"ttyUSB1", 258}, {"ttyUSB255", 512}, {"ttyACM0", 513}, {"ttyACM255", 768},
    };
    for (const Device& device : kRule) {
        SCOPED_TRACE(device.name);
        EXPECT_EQ(link::SerialDevicePath(device.comPort), SerialFolder() / device.name);
        EXPECT_EQ(link::ComPortOfDevice(device.name), device.comPort);
    }
    EXPECT_EQ(link::SerialDevicePath(0), std::filesystem::path());
    EXPECT_EQ(link::SerialDevicePath(769), std::filesystem::path());
    for (const char* other : {"ttyUSB256", "ttyUSB01", "ttyS", "ttyAMA0", "ttyUSB0x", "tty0", "USB0"}) {
        EXPECT_EQ(link::ComPortOfDevice(other), std::nullopt) << other;
    }
}

// Unplugging one adapter renumbers no other: ttyUSB1 stays COM258 without ttyUSB0 beside it. The stable
// name that leads to a device is named with it.
TEST(SerialPortsTest, ThePortsPresentKeepTheirNumbersWhateverElseIsUnplugged) {
    const SerialPortsInTheTestFolder ports;
    for (const char* name : {"ttyACM0", "ttyUSB1", "ttyUSB0", "ttyS4", "ttyAMA0", "console"}) {
        std::ofstream(SerialFolder() / name) << "";
    }
    PlugAdapter({"ttyUSB1", "usb-Maker_Board_0001-if00", "", "0001"});
    std::filesystem::create_symlink("../../gone", SerialFolder() / "serial" / "by-id" / "usb-Gone_0002-if00");

    const std::vector<link::SerialPort> present = link::SerialPortsPresent();
    ASSERT_EQ(present.size(), 4u);
    EXPECT_EQ(present[0].comPort, 5);
    EXPECT_EQ(present[1].comPort, 257);
    EXPECT_EQ(present[2].comPort, 258);
    EXPECT_EQ(present[2].byId, "usb-Maker_Board_0001-if00");
    EXPECT_EQ(present[3].comPort, 513);
    EXPECT_EQ(link::SerialPortLongName(258), "COM258 (ttyUSB1, usb-Maker_Board_0001-if00)");
    EXPECT_EQ(link::SerialPortLongName(257), "COM257 (ttyUSB0)");

    std::filesystem::remove(SerialFolder() / "ttyUSB0");
    const std::vector<link::SerialPort> after = link::SerialPortsPresent();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[1].comPort, 258);
    EXPECT_EQ(after[1].device, "ttyUSB1");
}

// What tells the machine on a port apart, and so names it in the port list, the questions and the state
// line: the adapter's by-id name only where it carries the adapter's own serial number, else its socket.
// Every by-id name was taken as the adapter's own, and named it: a name two adapters share, which the
// system moves to the one added last, named whichever adapter had it last.
TEST(SerialPortsTest, AnAdapterIsToldApartByItsOwnSerialNumberElseByItsSocket) {
    struct Case {
        const char* name;
        std::vector<Adapter> adapters;  // on ttyUSB0 first
        bool ownName;                   // of ttyUSB0
        std::string named;              // ttyUSB0's name
    };
    const std::string kSerialName = "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
    const std::string kFirstSocket = SocketName(1);
    const Case kCases[] = {
        {"a by-id name with the adapter's own serial number",
         {{"ttyUSB0", kSerialName, kFirstSocket, "A50285BI"}},
         true,
         "COM257 (ttyUSB0, " + kSerialName + ")"},
        {"a serial number with blanks, written with underscores in the name",
         {{"ttyUSB0", "usb-Maker_Board_AB_12-if00", kFirstSocket, "AB 12"}},
         true,
         "COM257 (ttyUSB0, usb-Maker_Board_AB_12-if00)"},
        {"the name of a make without serial numbers",
         {{"ttyUSB0", kSharedById, kFirstSocket, ""}},
         false,
         "COM257 (ttyUSB0, " + kFirstSocket + ")"},
        {"a serial number that the name does not carry",
         {{"ttyUSB0", kSharedById, kFirstSocket, "0001"}},
         false,
         "COM257 (ttyUSB0, " + kFirstSocket + ")"},
        {"attributes that cannot be read",
         {{"ttyUSB0", kSerialName, kFirstSocket, "A50285BI", false}},
         false,
         "COM257 (ttyUSB0, " + kFirstSocket + ")"},
        {"a serial number that another adapter has as well",
         {{"ttyUSB0", kSerialName, kFirstSocket, "A50285BI"},
          {"ttyUSB1", "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port1", SocketName(2), "A50285BI"}},
         false,
         "COM257 (ttyUSB0, " + kFirstSocket + ")"},
        {"no name but the device's", {{"ttyUSB0", "", "", ""}}, false, "COM257 (ttyUSB0)"},
    };
    const SerialPortsInTheTestFolder ports;
    for (const Case& entry : kCases) {
        SCOPED_TRACE(entry.name);
        for (const Adapter& adapter : entry.adapters) {
            std::ofstream(SerialFolder() / adapter.device) << "";
            PlugAdapter(adapter);
        }
        const link::SerialPort port = link::DescribeSerialPort(257);
        EXPECT_EQ(port.ownName, entry.ownName);
        EXPECT_EQ(port.place, entry.adapters[0].socket);
        EXPECT_EQ(link::SerialPortLongName(257), entry.named);
        UnplugEveryAdapter();
    }
}

class UsbSerialDeviceTest : public ::testing::TestWithParam<Device> {
  protected:
    MachinesGivenBack givenBack_;
    SerialPortsInTheTestFolder serialPorts_;
};

// COM n reached only ttyS(n-1), and the automatic port tried only ttyS devices: a controller on a USB
// serial device was reached by neither. Both now open it, and a job sent there runs whole.
TEST_P(UsbSerialDeviceTest, AControllerOnAUsbSerialDeviceIsOpenedByItsNumberAndByTheAutomaticPort) {
    InProcessEmulator controller(OnDevice(GetParam().name));
    const std::vector<std::uint8_t> job = SampleJobBytes(200, 400.0);
    ASSERT_EQ(Zint_Open(0, GetParam().comPort, ""), kLinkOk);
    EXPECT_EQ(WriteToPortInPieces(job), kLinkOk);
    EXPECT_EQ(Zint_Close(), kLinkOk);
    EXPECT_TRUE(FileBytes(cutrix::testing::TempHome() / "kept" / "job-1.zint") == job);

    ASSERT_EQ(Zint_Open(0, 0, ""), kLinkOk);
    std::array<std::uint8_t, 5> status{};
    EXPECT_EQ(Zint_GetMachineStauts(status.data()), kLinkOk);
    EXPECT_EQ(Zint_Close(), kLinkOk);
    EXPECT_EQ(controller.Greetings(), 2);
}

// A port another program held was opened all the same by a privileged program (the exclusive hold does
// not stop it), and greeted under the other program's session; an ordinary program's open was refused and
// told as a controller that does not answer. Either way the port is now left alone and named as held by
// another program, on its own number and on the automatic port, and the other program keeps its hold.
TEST_P(UsbSerialDeviceTest, APortAnotherProgramHoldsIsLeftAloneAndNamed) {
    using How = PortHeldByAnotherProcess::How;
    struct Hold {
        const char* name;
        How how;
        bool ordinary;  // the program without the privilege that passes an exclusive hold
    };
    const Hold kHolds[] = {
        {"opened exclusively", How::kExclusive, false},
        {"opened exclusively, to an ordinary program", How::kExclusive, true},
        {"locked", How::kLocked, false},
        {"locked, to an ordinary program", How::kLocked, true},
    };
    InProcessEmulator controller(OnDevice(GetParam().name));
    const std::filesystem::path device = link::SerialDevicePath(GetParam().comPort);
    for (const Hold& hold : kHolds) {
        SCOPED_TRACE(hold.name);
        const PortHeldByAnotherProcess other(device, hold.how);
        ASSERT_TRUE(other.Holding());
        for (const std::uint16_t port : {GetParam().comPort, std::uint16_t{0}}) {
            SCOPED_TRACE("COM" + std::to_string(port));
            std::uint16_t opened = kLinkOk;
            std::uint16_t named = 0;
            const auto open = [&] {
                link::ControllerConnection connection;
                opened = connection.Open({0, port, ""}, link::kDefaultCardVersion);
                named = connection.BusyPort();
            };
            if (hold.ordinary) {
                ASSERT_TRUE(AsAnOrdinaryProgram(open));
            } else {
                open();
            }
            EXPECT_EQ(opened, kLinkPortHeldByAnotherProgram);
            EXPECT_EQ(named, GetParam().comPort);
        }
        EXPECT_EQ(controller.Greetings(), 0);
        if (hold.how == How::kExclusive) {
            EXPECT_EQ(OrdinaryOpenError(device), EBUSY);  // the hold is the other program's still
        }
    }
    // Once the other program has let it go, the port is the program's again.
    EXPECT_EQ(Zint_Open(0, GetParam().comPort, ""), kLinkOk);
    EXPECT_EQ(Zint_Close(), kLinkOk);
}

// The state line's look names the port another program holds, and a command's open leaves its number
// for the words that name it.
TEST_P(UsbSerialDeviceTest, TheLookAndTheCommandsOpenNameThePortAnotherProgramHolds) {
    InProcessEmulator controller(OnDevice(GetParam().name));
    const PortHeldByAnotherProcess other(link::SerialDevicePath(GetParam().comPort),
                                         PortHeldByAnotherProcess::How::kExclusive);
    ASSERT_TRUE(other.Holding());
    const link::MachineStatusLook look =
        link::LookAtMachineStatus({0, GetParam().comPort, ""}, std::chrono::milliseconds(2500));
    EXPECT_EQ(look.outcome, Outcome::kPortHeld);
    EXPECT_EQ(look.busyPort, GetParam().comPort);
    EXPECT_EQ(Zint_Open(0, 0, ""), kLinkPortHeldByAnotherProgram);
    EXPECT_EQ(link::BusyPortAtLastOpen(), GetParam().comPort);
    Zint_Close();
    EXPECT_EQ(controller.Greetings(), 0);
}

INSTANTIATE_TEST_SUITE_P(Devices, UsbSerialDeviceTest,
                         ::testing::Values(Device{"ttyUSB0", 257}, Device{"ttyACM0", 513}),
                         [](const ::testing::TestParamInfo<Device>& info) {
                             return std::string(info.param.name);
                         });

// Two controllers on one computer. While another program held the port the automatic port used last,
// the automatic port went on to the other controller without a word, and a job went there; later it
// named the held port but took the other controller once the port used last was unplugged. It now names
// the port used last, says what it found there, and names the other controller too, but sends it
// nothing, whatever became of the port used last: the operator chooses the other machine.
TEST(AutomaticPortTest, ThePortUsedLastHeldByAnotherProgramIsNamedAndNoOtherControllerIsTaken) {
    const MachinesGivenBack givenBack;
    using How = PortHeldByAnotherProcess::How;
    struct Hold {
        const char* name;
        How how;
        link::PortRefusal found;
    };
    const Hold kHolds[] = {
        {"opened exclusively and locked", How::kExclusiveLocked, link::PortRefusal::kHeld},
        {"locked", How::kLocked, link::PortRefusal::kHeld},
        {"marked exclusive without a lock", How::kExclusive, link::PortRefusal::kMarkedUnlocked},
    };
    const SerialPortsInTheTestFolder ports;
    InProcessEmulator usedLast(OnDevice("ttyUSB0"));
    InProcessEmulator other(OnDevice("ttyUSB1"));
    ASSERT_EQ(Zint_Open(0, 257, ""), kLinkOk);
    ASSERT_EQ(Zint_Close(), kLinkOk);
    // A port that is not there lets the line go, so that another program can take it.
    ASSERT_EQ(Zint_Open(0, 259, ""), kLinkCommunicationError);
    for (const Hold& hold : kHolds) {
        SCOPED_TRACE(hold.name);
        const PortHeldByAnotherProcess holder(SerialFolder() / "ttyUSB0", hold.how);
        ASSERT_TRUE(holder.Holding());
        EXPECT_EQ(Zint_Open(0, 0, ""), kLinkOtherMachineAnswers);
        EXPECT_EQ(link::BusyPortAtLastOpen(), 257);
        EXPECT_EQ(link::BusyPortRefusalAtLastOpen(), hold.found);
        EXPECT_EQ(link::OtherMachineAtLastOpen(), 258);
        EXPECT_NE(WriteToPortInPieces(SampleJobBytes(20, 400.0)), kLinkOk);
        Zint_Close();
    }

    std::filesystem::remove(SerialFolder() / "ttyUSB0");  // the controller used last was unplugged
    EXPECT_EQ(Zint_Open(0, 0, ""), kLinkOtherMachineAnswers);
    EXPECT_EQ(link::OtherMachineAtLastOpen(), 258);
    EXPECT_NE(WriteToPortInPieces(SampleJobBytes(20, 400.0)), kLinkOk);
    Zint_Close();
    EXPECT_TRUE(HeardNothingButGreetings(other));
    EXPECT_EQ(link::TheMachineUsedLast(), link::MachineUsedLast::AtPort(257));
}

// A machine of the table below: an emulated controller on a pseudo-terminal standing as the device.
struct Machine {
    const char* device;
    const char* stableName = "";  // a link in serial/by-id to the device, where not empty
    bool heldByAnotherProgram = false;
    const char* serial = "";  // the adapter's own serial number, as its attributes show it
    std::string socket{};     // its by-path name, where not empty
};

emulator::EmulatorOptions MachineOn(const Machine& machine) {
    emulator::EmulatorOptions options = OnDevice(machine.device);
    options.controller.stateFolder /= machine.device;
    options.controller.keepJobsFolder = cutrix::testing::TempHome() / "kept" / machine.device;
    return options;
}

// The machines of one case, each where the case puts it, gone again with the object.
class Machines {
  public:
    explicit Machines(const std::vector<Machine>& machines) {
        for (const Machine& machine : machines) {
            controllers_.push_back(std::make_unique<InProcessEmulator>(MachineOn(machine)));
            PlugAdapter({machine.device, machine.stableName, machine.socket, machine.serial});
            if (machine.heldByAnotherProgram) {
                holders_.push_back(std::make_unique<PortHeldByAnotherProcess>(
                    SerialFolder() / machine.device, PortHeldByAnotherProcess::How::kExclusiveLocked));
            }
        }
    }
    ~Machines() {
        Zint_Close();
        Zint_Open(0, kNoDevicePort, "");  // lets the line go
        holders_.clear();
        controllers_.clear();
        UnplugEveryAdapter();
        std::filesystem::remove_all(cutrix::testing::TempHome() / "kept");
    }
    Machines(const Machines&) = delete;
    Machines& operator=(const Machines&) = delete;

    bool Holding() const {
        return std::all_of(holders_.begin(), holders_.end(),
                           [](const auto& holder) { return holder->Holding(); });
    }
    InProcessEmulator& operator[](std::size_t at) { return *controllers_[at]; }
    std::size_t size() const { return controllers_.size(); }

    static constexpr std::uint16_t kNoDevicePort = 300;  // ttyUSB43, never made here

  private:
    std::vector<std::unique_ptr<InProcessEmulator>> controllers_;
    std::vector<std::unique_ptr<PortHeldByAnotherProcess>> holders_;
};

// Where the automatic port goes, as the machine used last stands and the machines present answer. It
// reaches the machine used last, wherever its adapter came back; it takes a machine by itself only at
// the first start, when that is the one controller that could be meant; otherwise it names the first
// other controller that answers and sends it nothing.
TEST(AutomaticPortTest, TheAutomaticPortReachesTheMachineUsedLastAndNoOther) {
    const MachinesGivenBack givenBack;
    using Used = link::MachineUsedLast;
    struct Case {
        const char* name;
        Used usedLast;
        std::vector<Machine> machines;
        std::uint16_t opened;     // Zint_Open's status
        int reached;              // the machine, by its place in `machines`, that the job goes to; -1 none
        std::uint16_t otherPort;  // named as answering elsewhere
        Used usedLastAfter;
    };
    const Case kCases[] = {
        {"the machine used last answers",
         Used::AtPort(257),
         {{"ttyUSB0"}, {"ttyUSB1"}},
         kLinkOk,
         0,
         0,
         Used::AtPort(257)},
        {"the machine used last is gone",
         Used::AtPort(257),
         {{"ttyUSB1"}},
         kLinkOtherMachineAnswers,
         -1,
         258,
         Used::AtPort(257)},
        {"another program holds the machine used last",
         Used::AtPort(257),
         {{"ttyUSB0", "", true}, {"ttyUSB1"}},
         kLinkOtherMachineAnswers,
         -1,
         258,
         Used::AtPort(257)},
        {"its adapter came back under another number, and another took its number",
         Used::AtPort(257, "usb-Laser_A_0001-if00"),
         {{"ttyUSB0", "usb-Laser_B_0002-if00", false, "0002"},
          {"ttyUSB1", "usb-Laser_A_0001-if00", false, "0001"}},
         kLinkOk,
         1,
         0,
         Used::AtPort(258, "usb-Laser_A_0001-if00")},
        {"its adapter is gone, and another took its number",
         Used::AtPort(257, "usb-Laser_A_0001-if00"),
         {{"ttyUSB0", "usb-Laser_B_0002-if00", false, "0002"}},
         kLinkOtherMachineAnswers,
         -1,
         257,
         Used::AtPort(257, "usb-Laser_A_0001-if00")},
        // Adapters without a serial number of their own: the by-id name they share leads to the one added
        // last, and each is told apart by its socket.
        {"the machine used last, known by its socket, with another added after it",
         Used::AtPort(257, "", SocketName(1)),
         {{"ttyUSB0", "", false, "", SocketName(1)}, {"ttyUSB1", kSharedById, false, "", SocketName(2)}},
         kLinkOk,
         0,
         0,
         Used::AtPort(257, "", SocketName(1))},
        {"the machine used last, known by its socket, came up after the other",
         Used::AtPort(257, "", SocketName(1)),
         {{"ttyUSB0", "", false, "", SocketName(2)}, {"ttyUSB1", kSharedById, false, "", SocketName(1)}},
         kLinkOk,
         1,
         0,
         Used::AtPort(258, "", SocketName(1))},
        {"the machine used last, known by its socket, is gone, and another took its number",
         Used::AtPort(257, "", SocketName(1)),
         {{"ttyUSB0", kSharedById, false, "", SocketName(2)}},
         kLinkOtherMachineAnswers,
         -1,
         257,
         Used::AtPort(257, "", SocketName(1))},
        {"another adapter, one with a serial number, in the socket of the machine used last",
         Used::AtPort(257, "", SocketName(1)),
         {{"ttyUSB0", "usb-Laser_C_0003-if00", false, "0003", SocketName(1)}},
         kLinkOtherMachineAnswers,
         -1,
         257,
         Used::AtPort(257, "", SocketName(1))},
        {"a record of the version before, by the name two adapters share, which moved to the one added last",
         Used::AtPort(257, kSharedById),
         {{"ttyUSB0", "", false, "", SocketName(1)}, {"ttyUSB1", kSharedById, false, "", SocketName(2)}},
         kLinkOk,
         0,
         0,
         Used::AtPort(257, "", SocketName(1))},
        {"a name like one with a serial number, on adapters whose attributes show none",
         Used::AtPort(257, "usb-Laser_A_0001-if00"),
         {{"ttyUSB0", "", false, "", SocketName(1)},
          {"ttyUSB1", "usb-Laser_A_0001-if00", false, "", SocketName(2)}},
         kLinkOk,
         0,
         0,
         Used::AtPort(257, "", SocketName(1))},
        {"the record of it was lost",
         Used::Unknown(),
         {{"ttyUSB0"}, {"ttyUSB1"}},
         kLinkOtherMachineAnswers,
         -1,
         257,
         Used::Unknown()},
        {"the record was lost and another program holds one port",
         Used::Unknown(),
         {{"ttyUSB0", "", true}, {"ttyUSB1"}},
         kLinkOtherMachineAnswers,
         -1,
         258,
         Used::Unknown()},
        {"a first start with one controller", Used(), {{"ttyUSB1"}}, kLinkOk, 0, 0, Used::AtPort(258)},
        {"a first start with two controllers",
         Used(),
         {{"ttyUSB0"}, {"ttyUSB1"}},
         kLinkOtherMachineAnswers,
         -1,
         257,
         Used()},
        {"a first start with one controller and a port another program holds",
         Used(),
         {{"ttyUSB0", "", true}, {"ttyUSB1"}},
         kLinkOtherMachineAnswers,
         -1,
         258,
         Used()},
        {"no controller anywhere", Used::AtPort(257), {}, kLinkCommunicationError, -1, 0, Used::AtPort(257)},
    };
    const SerialPortsInTheTestFolder ports;
    const std::vector<std::uint8_t> job = SampleJobBytes(20, 400.0);
    for (const Case& entry : kCases) {
        SCOPED_TRACE(entry.name);
        Machines machines(entry.machines);
        ASSERT_TRUE(machines.Holding());
        link::SetMachineUsedLast(entry.usedLast);

        EXPECT_EQ(Zint_Open(0, 0, ""), entry.opened);
        EXPECT_EQ(link::OtherMachineAtLastOpen(), entry.otherPort);
        EXPECT_EQ(WriteToPortInPieces(job) == kLinkOk, entry.reached >= 0);
        Zint_Close();
        for (std::size_t at = 0; at < machines.size(); ++at) {
            SCOPED_TRACE(entry.machines[at].device);
            const std::filesystem::path kept =
                cutrix::testing::TempHome() / "kept" / entry.machines[at].device / "job-1.zint";
            EXPECT_EQ(std::filesystem::exists(kept), static_cast<int>(at) == entry.reached);
            if (static_cast<int>(at) != entry.reached) {
                EXPECT_TRUE(HeardNothingButGreetings(machines[at]));
            }
        }
        EXPECT_EQ(link::TheMachineUsedLast(), entry.usedLastAfter);
    }
}

// The machine used last switched off and on, its device gone for a while: the automatic port went to the
// other controller within a millisecond, the job went there, and it stayed there once the machine used
// last came back. Meanwhile nothing now goes to the other controller, the machine used last stays the
// one kept, and once it is back the job goes to it.
TEST(AutomaticPortTest, TheMachineUsedLastSwitchedOffAndOnIsWaitedForAndNoOtherIsTaken) {
    const MachinesGivenBack givenBack;
    const SerialPortsInTheTestFolder ports;
    const Machine usedLastMachine{"ttyUSB0"};
    std::optional<InProcessEmulator> usedLast(std::in_place, MachineOn(usedLastMachine));
    InProcessEmulator other(MachineOn({"ttyUSB1"}));
    ASSERT_EQ(Zint_Open(0, 257, ""), kLinkOk);
    ASSERT_EQ(Zint_Close(), kLinkOk);
    std::vector<link::MachineUsedLast> told;
    link::WhenMachineUsedLastChanges(
        [&told](const link::MachineUsedLast& machine) { told.push_back(machine); });
    const std::vector<std::uint8_t> job = SampleJobBytes(20, 400.0);

    usedLast.reset();  // switched off: its device is gone
    EXPECT_EQ(Zint_Open(0, 0, ""), kLinkOtherMachineAnswers);
    EXPECT_EQ(link::OtherMachineAtLastOpen(), 258);
    EXPECT_NE(WriteToPortInPieces(job), kLinkOk);
    Zint_Close();

    usedLast.emplace(MachineOn(usedLastMachine));  // and on again
    ASSERT_EQ(Zint_Open(0, 0, ""), kLinkOk);
    EXPECT_EQ(WriteToPortInPieces(job), kLinkOk);
    EXPECT_EQ(Zint_Close(), kLinkOk);
    link::WhenMachineUsedLastChanges({});

    EXPECT_TRUE(FileBytes(cutrix::testing::TempHome() / "kept" / "ttyUSB0" / "job-1.zint") == job);
    EXPECT_TRUE(HeardNothingButGreetings(other));
    EXPECT_TRUE(told.empty());
}

// A port picked by hand while machine A's adapter was on it: once the adapters came up in the other
// order, the number led to machine B, and the job went there. The open of the number now names B as
// another machine and sends it nothing but a greeting, while a device search still finds B there; once
// the number leads to A again, the job goes to A.
TEST(PickedPortTest, APickedPortThatLeadsToAnotherMachineIsNamedAndNotTaken) {
    const MachinesGivenBack givenBack;
    const SerialPortsInTheTestFolder ports;
    const std::vector<std::uint8_t> job = SampleJobBytes(20, 400.0);
    const auto machines = [](const char* aDevice, const char* bDevice) {
        return std::vector<Machine>{{aDevice, kSharedById, false, "", SocketName(1)},
                                    {bDevice, kSharedById, false, "", SocketName(2)}};
    };
    {
        Machines aFirst(machines("ttyUSB0", "ttyUSB1"));
        link::PickPort(257);
    }
    Machines bFirst(machines("ttyUSB1", "ttyUSB0"));
    EXPECT_EQ(Zint_Open(0, 257, ""), kLinkOtherMachineAnswers);
    EXPECT_EQ(link::OtherMachineAtLastOpen(), 257);
    EXPECT_EQ(link::MachineMeantAtLastOpen().machine, link::MachineUsedLast::AtPort(257, "", SocketName(1)));
    EXPECT_TRUE(link::MachineMeantAtLastOpen().picked);
    EXPECT_NE(WriteToPortInPieces(job), kLinkOk);
    Zint_Close();
    EXPECT_EQ(link::ProbeController({0, 257, ""}).status, kLinkOk);
    EXPECT_TRUE(HeardNothingButGreetings(bFirst[1]));
    EXPECT_FALSE(std::filesystem::exists(cutrix::testing::TempHome() / "kept" / "ttyUSB0" / "job-1.zint"));

    // Picked where A stands now: the job goes to A.
    link::SetPickedMachine(link::MachineUsedLast::AtPort(258, "", SocketName(1)));
    ASSERT_EQ(Zint_Open(0, 258, ""), kLinkOk);
    EXPECT_EQ(WriteToPortInPieces(job), kLinkOk);
    EXPECT_EQ(Zint_Close(), kLinkOk);
    EXPECT_TRUE(std::filesystem::exists(cutrix::testing::TempHome() / "kept" / "ttyUSB1" / "job-1.zint"));
}

// A program that marked the port exclusive and was killed left the mark on the controller's
// pseudo-terminal: the port was called in use by another program, though none held it. The open now
// tells what it found, the mark without any program's lock, for the words to say so.
TEST(SerialPortsTest, AnExclusiveMarkThatNoProgramLocksIsToldAsSuch) {
    const SerialPortsInTheTestFolder ports;
    InProcessEmulator controller(OnDevice("ttyUSB0"));
    ASSERT_TRUE(LeaveExclusiveMark(SerialFolder() / "ttyUSB0"));
    EXPECT_EQ(link::RefusalOfExclusiveMark(SerialFolder() / "ttyUSB0"), link::PortRefusal::kMarkedUnlocked);
    for (const bool ordinary : {false, true}) {
        SCOPED_TRACE(ordinary ? "an ordinary program" : "a privileged program");
        std::uint16_t opened = kLinkOk;
        link::PortRefusal found = link::PortRefusal::kNone;
        const auto open = [&] {
            link::ControllerConnection connection;
            opened = connection.Open({0, 257, ""}, link::kDefaultCardVersion);
            found = connection.Refusal();
        };
        if (ordinary) {
            ASSERT_TRUE(AsAnOrdinaryProgram(open));
        } else {
            open();
        }
        EXPECT_EQ(opened, kLinkPortHeldByAnotherProgram);
        EXPECT_EQ(found, link::PortRefusal::kMarkedUnlocked);
    }
    EXPECT_EQ(controller.Greetings(), 0);
}

// A look stopped while the controller is silent ends at once, not at its deadline: a command never waits
// for the look it stopped.
TEST(MachineLookStopTest, ALookStoppedWhileTheControllerIsSilentEndsWithoutItsAnswer) {
    std::promise<void> greeted;
    std::atomic<bool> once = false;
    ScriptedController silent([&](const link::Frame&) {
        if (!once.exchange(true)) {
            greeted.set_value();
        }
        return std::optional<link::Frame>();
    });
    UseControllerPort(silent.Port());
    std::stop_source stop;
    std::future<link::MachineStatusLook> look = std::async(std::launch::async, [&] {
        return link::LookAtMachineStatus({1, 0, "127.0.0.1"}, std::chrono::minutes(10), stop.get_token());
    });
    greeted.get_future().wait();
    stop.request_stop();
    EXPECT_EQ(look.get().outcome, Outcome::kStopped);
}

}  // namespace
}  // namespace motionlink::testing
