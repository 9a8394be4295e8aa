// Connection settings: what an open reaches for each kind and choice, what CheckConnect shows, the
// device searches (over every serial device of the system, and around a port another program holds), and
// the form stored in "config".
#include "ConnectSetting.h"

#include "CadMgr.h"
#include "ConnectionBlock.h"
#include "ControllerConnection.h"
#include "HeldPort.h"
#include "LanguageTexts.h"
#include "ModelledAdapters.h"
#include "Motionlink.h"
#include "PortUsedLastFile.h"
#include "ProcessCtrl.h"
#include "ProgramFolderNames.h"
#include "Protocol.h"
#include "RecordingMessageSink.h"
#include "RecordingProcessCtrlUi.h"
#include "SerialPorts.h"
#include "SettingsGlobals.h"
#include "TempHome.h"
#include "TestControllers.h"
#include "TestJobs.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using motionlink::testing::InProcessEmulator;
using motionlink::testing::NoController;
namespace emulator = motionlink::emulator;

bool ConnectionIsOpen() {
    std::array<std::uint8_t, 5> status{};
    return Zint_GetMachineStauts(status.data()) == 0;
}

CConnectSetting NetworkSetting(std::array<std::uint8_t, 4> defaultAddress) {
    CConnectSetting setting;
    setting.kind = CConnectSetting::kKindNetwork;
    setting.defaultAddress = defaultAddress;
    return setting;
}

// An emulator whose pseudo-terminal stands as the COM port, in a serial folder of the test's own.
emulator::EmulatorOptions OnComPort(std::uint16_t comPort) {
    emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.controller.stateFolder /= std::to_string(comPort);
    options.serial = true;
    options.serialLink = motionlink::link::SerialDevicePath(comPort);
    return options;
}

class SerialFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::filesystem::path folder = cutrix::testing::TempHome() / "serial";
        std::filesystem::create_directories(folder);
        motionlink::link::SetLinkEnvironment("CUTRIX_SERIAL_DIR", folder.c_str());
    }
    void TearDown() override { motionlink::link::SetLinkEnvironment("CUTRIX_SERIAL_DIR", nullptr); }
};

TEST(ConnectSettingTest, CheckConnectGivesTheOpenStatusAndShowsItsMessageKey) {
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    struct Case {
        const char* name;
        bool mismatch;
        bool running;
        std::uint16_t status;
        const char* key;
    };
    for (const Case& testCase : {Case{"open", false, true, 0, nullptr}, Case{"mismatch", true, true, 2, "E"},
                                 Case{"not running", false, false, 1, "4"}}) {
        emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
        options.controller.reportMismatch = testCase.mismatch;
        InProcessEmulator controller(options);
        const NoController nobody;
        CConnectSetting setting =
            NetworkSetting(testCase.running ? std::array<std::uint8_t, 4>{127, 0, 0, 1}
                                            : std::array<std::uint8_t, 4>{127, 83, 91, 7});
        if (!testCase.running) {
            motionlink::testing::UseControllerPort(nobody.Port());
        }
        platform::RecordingMessageSink messages;

        EXPECT_EQ(setting.CheckConnect(messages), testCase.status) << testCase.name;

        const std::vector<platform::ShownMessageBox> shown = messages.Shown();
        ASSERT_EQ(shown.size(), testCase.key ? 1u : 0u) << testCase.name;
        if (testCase.key) {
            EXPECT_EQ(shown[0].text, GetLangText("MsgInfo", testCase.key)) << testCase.name;
        }
        EXPECT_FALSE(ConnectionIsOpen()) << testCase.name;
    }
    EXPECT_EQ(GetLangText("MsgInfo", "E"), "Software is not match the mainboard!");
    EXPECT_EQ(GetLangText("MsgInfo", "4"), "Communication Error!");
}

TEST(ConnectSettingTest, NetworkIndexZeroOpensTheDefaultAddressAndAChosenEntryOpensThatEntry) {
    InProcessEmulator controller;
    CConnectSetting setting = NetworkSetting({127, 83, 91, 7});
    EXPECT_NE(setting.Open(), 0);
    EXPECT_FALSE(ConnectionIsOpen());  // a failed open leaves nothing half open

    setting.addressCount = 1;
    setting.addresses[0] = "127.0.0.1";
    setting.addressIndex = 1;
    EXPECT_EQ(setting.Open(), 0);
    setting.Close();

    setting.addressIndex = 0;
    setting.defaultAddress = {127, 0, 0, 1};
    EXPECT_EQ(setting.Open(), 0);
    setting.Close();
}

TEST_F(SerialFolder, SerialKindOpensTheAutomaticPortForIndexZeroAndTheChosenPortOtherwise) {
    InProcessEmulator controller(OnComPort(5));
    CConnectSetting setting;
    EXPECT_EQ(setting.Open(), 0);  // index 0: automatic
    setting.Close();

    setting.portCount = 2;
    setting.ports[0] = 4;
    setting.ports[1] = 5;
    setting.portIndex = 1;
    EXPECT_NE(setting.Open(), 0);
    setting.portIndex = 2;
    EXPECT_EQ(setting.Open(), 0);
    setting.Close();
}

TEST_F(SerialFolder, PortSearchListsTheComPortsWhereAControllerAnswers) {
    InProcessEmulator third(OnComPort(3));
    InProcessEmulator seventh(OnComPort(7));
    CConnectSetting setting;
    setting.portIndex = 1;
    EXPECT_EQ(setting.Search(), 0);
    EXPECT_EQ(setting.portCount, 2);
    EXPECT_EQ(setting.ports[0], 3);
    EXPECT_EQ(setting.ports[1], 7);
    EXPECT_EQ(setting.ports[2], 3);  // untouched entries keep the reset value
    EXPECT_EQ(setting.portIndex, 0);
    EXPECT_FALSE(ConnectionIsOpen());
}

TEST_F(SerialFolder, PortSearchWithoutControllersFindsNothing) {
    CConnectSetting setting;
    EXPECT_EQ(setting.SearchPorts(), 1);
    EXPECT_EQ(setting.portCount, 0);
}

// Two controllers in the default address's subnet 127.0.0.x, on the same port.
TEST(ConnectSettingTest, AddressSearchScansTheDefaultSubnetIncludingItsEnds) {
    InProcessEmulator first;
    emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.controller.stateFolder /= "second";
    options.bindAddress = "127.0.0.255";
    options.udpPort = first.Port();
    InProcessEmulator second(options);

    CConnectSetting setting = NetworkSetting({127, 0, 0, 42});
    setting.addressIndex = 3;
    EXPECT_EQ(setting.Search(), 0);
    EXPECT_EQ(setting.addressCount, 2);
    EXPECT_EQ(setting.addresses[0], "127.0.0.1");
    EXPECT_EQ(setting.addresses[1], "127.0.0.255");
    EXPECT_EQ(setting.addresses[2], "127.0.0.42");  // untouched entries hold the default address text
    EXPECT_EQ(setting.addressIndex, 0);
}

TEST(ConnectSettingTest, AddressSearchWithoutControllersFindsNothing) {
    const NoController nobody;
    motionlink::testing::UseControllerPort(nobody.Port());
    CConnectSetting setting = NetworkSetting({127, 83, 91, 7});
    EXPECT_EQ(setting.SearchIPs(), 1);
    EXPECT_EQ(setting.addressCount, 0);
}

TEST(ConnectSettingTest, StoredFormLoadsBackWhole) {
    CConnectSetting setting = NetworkSetting({10, 1, 2, 3});
    setting.portIndex = 1;
    setting.portCount = 1;
    setting.ports[0] = 9;
    setting.addressCount = 2;
    setting.addressIndex = 2;
    setting.addresses[1] = "10.1.2.77";
    platform::Archive stored = platform::Archive::ForStoring();
    setting.Serialize(stored);
    // Words, port numbers, words, 255 addresses "192.168.1.100" and "10.1.2.77" with their length bytes, 4
    // bytes.
    EXPECT_EQ(stored.Bytes().size(), 3 * 2 + 256 * 2 + 2 * 2 + 255 * (1 + 13) + (1 + 9) + 4);

    CConnectSetting loaded;
    platform::Archive loading = platform::Archive::ForLoading(stored.Bytes());
    loaded.Serialize(loading);
    EXPECT_EQ(loading.Remaining(), 0u);
    std::uint16_t kind = 0;
    std::uint16_t port = 0;
    std::string address;
    loaded.GetCurrent(&kind, &port, &address);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(port, 9);
    EXPECT_EQ(address, "10.1.2.77");
    EXPECT_EQ(loaded.DefaultAddressText(), "10.1.2.3");
}

// A damaged "config" may hold counts beyond the 256 list entries; they are clamped when loaded, and an
// index beyond its count reads as 0, so nothing indexes past the lists.
TEST(ConnectSettingTest, DamagedCountsAreClampedToTheListsAndIndexesBeyondThemReadAsZero) {
    CConnectSetting setting;
    platform::Archive stored = platform::Archive::ForStoring();
    setting.Serialize(stored);
    std::vector<std::uint8_t> bytes = stored.Bytes();
    auto put = [&](std::size_t at, std::uint16_t value) {
        bytes[at] = static_cast<std::uint8_t>(value);
        bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
    };
    put(2, 60000);        // port index
    put(4, 1000);         // port count
    put(6 + 512, 65535);  // address index
    put(8 + 512, 65535);  // address count

    CConnectSetting loaded;
    platform::Archive loading = platform::Archive::ForLoading(bytes);
    loaded.Serialize(loading);
    EXPECT_EQ(loaded.portCount, 256);
    EXPECT_EQ(loaded.addressCount, 256);
    std::uint16_t kind = 9;
    std::uint16_t port = 9;
    std::string address;
    loaded.GetCurrent(&kind, &port, &address);
    EXPECT_EQ(port, 0);
    EXPECT_EQ(loaded.portIndex, 0);
    EXPECT_EQ(loaded.addressIndex, 0);
    EXPECT_EQ(address, "192.168.1.100");
}

TEST(ConnectSettingTest, ArchiveEndingEarlyChangesNothing) {
    CConnectSetting setting = NetworkSetting({10, 0, 0, 1});
    platform::Archive loading = platform::Archive::ForLoading({1, 0, 2, 0, 3, 0});
    EXPECT_THROW(setting.Serialize(loading), platform::ArchiveError);
    EXPECT_EQ(setting.portCount, 0);
    EXPECT_EQ(setting.DefaultAddressText(), "10.0.0.1");
}

TEST(ConnectSettingTest, ConfigCarriesTheGlobalSettingOnceRegistered) {
    RegisterConnectSettingSerializer();
    ConnectSetting.defaultAddress = {172, 16, 0, 9};
    platform::Archive stored = platform::Archive::ForStoring();
    SerializeConnectionBlock(stored);
    ConnectSetting = CConnectSetting();
    platform::Archive loading = platform::Archive::ForLoading(stored.Bytes());
    SerializeConnectionBlock(loading);
    EXPECT_EQ(ConnectSetting.DefaultAddressText(), "172.16.0.9");
    SetConnectionSerializer({});
}

struct Device {
    const char* name;
    std::uint16_t comPort;
};

// An emulator whose pseudo-terminal stands in the serial folder under a device's name, keeping its jobs.
emulator::EmulatorOptions OnDevice(const Device& device) {
    emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.serial = true;
    options.serialLink = motionlink::link::SerialDevicePath(1).parent_path() / device.name;
    options.controller.keepJobsFolder = cutrix::testing::TempHome() / "kept";
    return options;
}

// The search tried COM3 to COM256 only, which are ttyS2 to ttyS255: a controller on a USB serial device
// was "No Connected Device!". It is found under its number, and a job sent there runs whole.
TEST_F(SerialFolder, PortSearchFoundNoControllerOnAUsbSerialDevice) {
    for (const Device& device : {Device{"ttyUSB0", 257}, Device{"ttyACM0", 513}}) {
        SCOPED_TRACE(device.name);
        InProcessEmulator controller(OnDevice(device));
        ConnectSetting = CConnectSetting();
        ASSERT_EQ(ConnectSetting.Search(), 0);
        ASSERT_EQ(ConnectSetting.portCount, 1);
        EXPECT_EQ(ConnectSetting.ports[0], device.comPort);

        ConnectSetting.portIndex = 1;
        const std::vector<std::uint8_t> job = motionlink::testing::SampleJobBytes(200, 400.0);
        ASSERT_EQ(ConnectSetting.Open(), 0);
        EXPECT_EQ(motionlink::testing::WriteToPortInPieces(job), 0);
        EXPECT_EQ(ConnectSetting.Close(), 0);
        EXPECT_TRUE(motionlink::testing::FileBytes(cutrix::testing::TempHome() / "kept" / "job-1.zint") == job);
        std::filesystem::remove_all(cutrix::testing::TempHome() / "kept");
    }
    ConnectSetting = CConnectSetting();
}

// A port another program holds was searched and greeted all the same (the privilege a program may run
// with passes an exclusive hold, and a lock was never looked at), or, for an ordinary program, told as
// "No Connected Device!" by the search and "Communication Error!" by the connection check and Start. The
// search, the check and Start now say that the port is in use by another program, and name it; nothing
// reaches the controller behind it. A port marked exclusive without any program's lock on it is not
// called in use by another program: the words say what was found.
TEST_F(SerialFolder, APortAnotherProgramHoldsWasToldAsNoDeviceOrACommunicationError) {
    using How = motionlink::testing::PortHeldByAnotherProcess::How;
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    struct Hold {
        const char* name;
        How how;
        const char* why;    // in the search's list
        const char* words;  // of the check and Start, after the port's name
    };
    const char* const inUse =
        " is in use by another program, so the machine cannot be reached through it. Close that program, "
        "then try again.";
    const char* const markedOnly =
        " is marked for exclusive use, but no program holds a lock on it: a program that has it open, or one "
        "that ended without taking the mark back, keeps it from other programs, so Cutrix leaves it alone. "
        "Close the program that uses it, or plug the device in again, then try again.";
    const Hold kHolds[] = {
        {"exclusive and locked", How::kExclusiveLocked, "in use by another program", inUse},
        {"locked", How::kLocked, "in use by another program", inUse},
        {"exclusive", How::kExclusive, "marked for exclusive use, but no program holds a lock on it",
         markedOnly},
    };
    const Device kDevices[] = {{"ttyS2", 3}, {"ttyUSB0", 257}};
    for (const Device& device : kDevices) {
        for (const Hold& hold : kHolds) {
            SCOPED_TRACE(std::string(device.name) + ", " + hold.name);
            InProcessEmulator controller(OnDevice(device));
            const motionlink::testing::PortHeldByAnotherProcess other(
                motionlink::link::SerialDevicePath(device.comPort), hold.how);
            ASSERT_TRUE(other.Holding());
            const std::string name = motionlink::link::SerialPortName(device.comPort);

            ConnectSetting = CConnectSetting();
            EXPECT_EQ(ConnectSetting.Search(), 1);
            EXPECT_EQ(
                ConnectSetting.NothingFoundText(),
                "No Connected Device! These ports could not be searched: " + name + ": " + hold.why + ".");

            const std::string words = name + hold.words;
            for (const std::uint16_t chosen : {device.comPort, std::uint16_t{0}}) {
                SCOPED_TRACE("COM" + std::to_string(chosen));
                ConnectSetting.portCount = 1;
                ConnectSetting.ports[0] = device.comPort;
                ConnectSetting.portIndex = chosen == 0 ? 0 : 1;
                platform::RecordingMessageSink messages;
                EXPECT_EQ(ConnectSetting.CheckConnect(messages), motionlink::kLinkPortHeldByAnotherProgram);
                ASSERT_EQ(messages.Shown().size(), 1u);
                EXPECT_EQ(messages.Shown()[0].text, words);

                CCadMgr manager;
                RecordingProcessCtrlUi ui;
                ProcessCtrl panel(manager, ui);
                panel.Start();
                EXPECT_EQ(ui.ShownTexts(), std::vector<std::string>{words});
            }
            EXPECT_EQ(controller.Greetings(), 0);
        }
    }
    ConnectSetting = CConnectSetting();
}

// A search that found a controller on one port listed only that one: a port held by another program was
// dropped from the list without a word. The controller found is listed, and the search names the port it
// could not look at, with why.
TEST_F(SerialFolder, ASearchThatFindsAControllerStillNamesThePortItCouldNotLookAt) {
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    InProcessEmulator held(OnDevice({"ttyUSB0", 257}));
    InProcessEmulator free(OnDevice({"ttyUSB1", 258}));
    const motionlink::testing::PortHeldByAnotherProcess other(
        motionlink::link::SerialDevicePath(257),
        motionlink::testing::PortHeldByAnotherProcess::How::kExclusiveLocked);
    ASSERT_TRUE(other.Holding());

    ConnectSetting = CConnectSetting();
    EXPECT_EQ(ConnectSetting.Search(), 0);
    ASSERT_EQ(ConnectSetting.portCount, 1);
    EXPECT_EQ(ConnectSetting.ports[0], 258);
    EXPECT_EQ(ConnectSetting.NotSearchedText(),
              "These ports could not be searched: COM257 (ttyUSB0): in use by another program.");
    EXPECT_EQ(held.Greetings(), 0);
    ConnectSetting = CConnectSetting();
}

// Two controllers on one computer: while another program held the port the automatic port used last,
// Start went on to the other controller, sent it the job and told success. Start now names the port in
// use and the other controller's, and asks before it sends there: answered no, or with nobody to answer,
// the other controller hears nothing.
TEST_F(SerialFolder, StartOnTheAutomaticPortSentTheJobToTheOtherController) {
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    InProcessEmulator usedLast(OnDevice({"ttyUSB0", 257}));
    InProcessEmulator other(OnDevice({"ttyUSB1", 258}));
    ConnectSetting = CConnectSetting();
    ASSERT_EQ(Zint_Open(0, 257, ""), 0);  // the controller used last
    Zint_Close();
    ASSERT_EQ(Zint_Open(0, 259, ""), motionlink::kLinkCommunicationError);  // lets the line go
    const motionlink::testing::PortHeldByAnotherProcess holder(
        motionlink::link::SerialDevicePath(257),
        motionlink::testing::PortHeldByAnotherProcess::How::kExclusiveLocked);
    ASSERT_TRUE(holder.Holding());

    CCadMgr manager;
    RecordingProcessCtrlUi ui;
    ProcessCtrl panel(manager, ui);
    panel.Start();
    EXPECT_EQ(
        ui.ShownTexts(),
        std::vector<std::string>{"The machine used last, on COM257 (ttyUSB0), is in use by another program. "
                                 "A controller answers on COM258 (ttyUSB1).\nGo on with the machine on "
                                 "COM258 (ttyUSB1)? It then stays the machine in use."});
    EXPECT_TRUE(motionlink::testing::HeardNothingButGreetings(other));
    ConnectSetting = CConnectSetting();
}

// While another of the program's own sessions held the serial line (a firmware update, a job streaming
// from another window) for all of the open's wait, the connection check said "Communication Error!". It
// now names the port and says what keeps it busy.
TEST_F(SerialFolder, ThePortBusyWithTheProgramsOwnTransferWasToldAsACommunicationError) {
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    const Device device{"ttyUSB0", 257};
    InProcessEmulator controller(OnDevice(device));
    motionlink::link::HeldSerialLine other;
    const motionlink::link::SerialSession underWay =
        other.Session(motionlink::link::SerialDevicePath(device.comPort), std::chrono::milliseconds(0));
    ASSERT_NE(underWay.carrier, nullptr);

    ConnectSetting = CConnectSetting();
    ConnectSetting.portCount = 1;
    ConnectSetting.ports[0] = device.comPort;
    ConnectSetting.portIndex = 1;
    platform::RecordingMessageSink messages;
    EXPECT_EQ(ConnectSetting.CheckConnect(messages), motionlink::kLinkLineInUse);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text,
              "COM257 (ttyUSB0) is busy with another task of Cutrix (a job or an update going over it). Try "
              "again once it has ended.");
    EXPECT_EQ(controller.Greetings(), 0);
    ConnectSetting = CConnectSetting();
}

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A run of the program as far as the machine used last goes: it starts with nothing in memory and takes
// the machine kept in the program folder `home`; it ends forgetting it.
class ProgramRun {
  public:
    explicit ProgramRun(const std::filesystem::path& home) {
        motionlink::link::SetMachineUsedLast({});
        motionlink::link::SetPickedMachine({});
        KeepPortUsedLastAcrossRuns(home);
    }
    ~ProgramRun() {
        motionlink::link::WhenMachineUsedLastChanges({});
        motionlink::link::WhenPickedMachineChanges({});
        motionlink::link::SetMachineUsedLast({});
        motionlink::link::SetPickedMachine({});
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;
};

// The port used last was kept only while the program ran: after a restart, with another program holding
// it, the automatic port took the other controller without a word. It is now kept in the program folder,
// and the restarted program names the port in use and the other controller's, and sends it nothing.
TEST_F(SerialFolder, AfterARestartTheAutomaticPortStillKeepsToThePortUsedLast) {
    namespace link = motionlink::link;
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    const std::filesystem::path home = cutrix::testing::TempHome();
    InProcessEmulator usedLast(OnDevice({"ttyUSB0", 257}));
    InProcessEmulator other(OnDevice({"ttyUSB1", 258}));
    {
        const ProgramRun first(home);
        ASSERT_EQ(Zint_Open(0, 257, ""), 0);
        Zint_Close();
        // The run ends, and the serial line it held goes with it.
        ASSERT_EQ(Zint_Open(0, 259, ""), motionlink::kLinkCommunicationError);
    }
    const motionlink::testing::PortHeldByAnotherProcess holder(
        link::SerialDevicePath(257), motionlink::testing::PortHeldByAnotherProcess::How::kExclusiveLocked);
    ASSERT_TRUE(holder.Holding());
    const ProgramRun restarted(home);
    ConnectSetting = CConnectSetting();
    platform::RecordingMessageSink messages;
    EXPECT_EQ(ConnectSetting.CheckConnect(messages), motionlink::kLinkOtherMachineAnswers);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(
        messages.Shown()[0].text,
        "The machine used last, on COM257 (ttyUSB0), is in use by another program. A controller answers "
        "on COM258 (ttyUSB1). Nothing was sent to it: a command asks before it goes to another machine, "
        "or choose its port in the connection dialog.");
    EXPECT_TRUE(motionlink::testing::HeardNothingButGreetings(other));
    ConnectSetting = CConnectSetting();
}

// Only a whole file in one of the writer's forms gives a machine: a file cut short, or holding anything
// else, gives none, never a wrong one. The form of the version before stable names reads as it did.
TEST(PortUsedLastFileTest, OnlyAWholeFileInTheWritersFormGivesAMachine) {
    using Used = motionlink::link::MachineUsedLast;
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<Used> machine;
    };
    const Case kCases[] = {
        {"whole", "257\n", Used::AtPort(257)},
        {"with its stable name", "257\nid=usb-Maker_Board_0001-if00\n",
         Used::AtPort(257, "usb-Maker_Board_0001-if00")},
        {"none kept", "0\n", Used()},
        {"the record lost", "unknown\n", Used::Unknown()},
        {"the last COM number", "768\n", Used::AtPort(768)},
        {"cut by one byte", "257", std::nullopt},
        {"cut by two bytes", "25", std::nullopt},
        {"the stable name cut short", "257\nid=usb-Maker_Bo", std::nullopt},
        {"empty", "", std::nullopt},
        {"a bare line end", "\n", std::nullopt},
        {"garbage", std::string("\xff\x00\x13zz\n", 6), std::nullopt},
        {"beyond the last COM number", "769\n", std::nullopt},
        {"a leading zero", "0257\n", std::nullopt},
        {"a sign", "+257\n", std::nullopt},
        {"two lines", "257\n258\n", std::nullopt},
        {"an empty stable name", "257\nid=\n", std::nullopt},
        {"a stable name with a slash", "257\nid=../ttyUSB1\n", std::nullopt},
        {"a stable name beside no port", "0\nid=usb-Maker_Board_0001-if00\n", std::nullopt},
        {"a third line", "257\nid=usb-Maker_Board_0001-if00\n\n", std::nullopt},
        {"unknown, cut short", "unknow", std::nullopt},
        {"too large to be one", std::string(4096, '1') + '\n', std::nullopt},
    };
    const std::filesystem::path file = cutrix::testing::TempHome() / program_folder::kPortUsedLastFile;
    EXPECT_EQ(ReadPortUsedLastFile(file), std::nullopt);  // missing
    for (const Case& entry : kCases) {
        SCOPED_TRACE(entry.name);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << entry.bytes;
        EXPECT_EQ(ReadPortUsedLastFile(file), entry.machine);
        if (entry.machine) {
            // The port file keeps the port alone; what tells the machine apart stands beside it.
            motionlink::link::MachineUsedLast portAlone = *entry.machine;
            portAlone.stableName.clear();
            ASSERT_TRUE(WritePortUsedLastFile(file, *entry.machine));
            EXPECT_EQ(ReadPortUsedLastFile(file), portAlone);
        }
    }
}

// A start on a file cut short or damaged took it for no port at all, and with it the automatic port went
// to whatever controller answered. The machine used last is now unknown: the damaged bytes are kept
// aside, the file says so for the next start, which is told nothing more, and the next machine reached
// is written whole in its place.
TEST(PortUsedLastFileTest, AStartOnADamagedFileKnowsNoMachineUsedLastUntilOneIsReached) {
    namespace link = motionlink::link;
    const std::filesystem::path home = cutrix::testing::TempHome();
    const std::filesystem::path file = home / program_folder::kPortUsedLastFile;
    ASSERT_TRUE(WritePortUsedLastFile(file, link::MachineUsedLast::AtPort(257)));
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 1);
    {
        const ProgramRun run(home);
        EXPECT_EQ(link::TheMachineUsedLast(), link::MachineUsedLast::Unknown());
        EXPECT_TRUE(std::filesystem::exists(home / "PortUsedLast.damaged"));
    }
    {
        const ProgramRun again(home);
        EXPECT_EQ(link::TheMachineUsedLast(), link::MachineUsedLast::Unknown());
        EXPECT_FALSE(std::filesystem::exists(home / "PortUsedLast.damaged-2"));
        link::RememberPortUsedLast(258);
        EXPECT_EQ(ReadPortUsedLastFile(file), link::MachineUsedLast::AtPort(258));
    }
    // A missing file is a first start.
    std::filesystem::remove(file);
    const ProgramRun first(home);
    EXPECT_EQ(link::TheMachineUsedLast(), link::MachineUsedLast());
}

// The port file of the version before held a second line for the device's by-id name, and the version
// before that read the file as damaged and then took the first controller that answered. The port file
// is now the port alone, as both read it as a plain record of the port, in every form it takes; what
// tells the machines apart stands beside it and comes back at the next start, for the machine used last
// and the one picked by hand alike.
TEST(PortUsedLastFileTest, ThePortFileIsThePortAloneAndTheIdentityComesBackBesideIt) {
    namespace link = motionlink::link;
    using motionlink::testing::SocketName;
    const motionlink::testing::SerialPortsInTheTestFolder serialPorts;
    const std::filesystem::path home = cutrix::testing::TempHome();
    const std::filesystem::path portFile = home / program_folder::kPortUsedLastFile;
    struct Case {
        const char* name;
        motionlink::testing::Adapter adapter;
        link::MachineUsedLast machine;
    };
    const Case kCases[] = {
        {"an adapter with its own serial number",
         {"ttyUSB0", "usb-Laser_A_0001-if00", SocketName(1), "0001"},
         link::MachineUsedLast::AtPort(257, "usb-Laser_A_0001-if00", SocketName(1))},
        {"an adapter without one",
         {"ttyUSB1", motionlink::testing::kSharedById, SocketName(2), ""},
         link::MachineUsedLast::AtPort(258, "", SocketName(2))},
        {"a board's serial port", {"ttyS2", "", "", "", false}, link::MachineUsedLast::AtPort(3)},
    };
    for (const Case& entry : kCases) {
        SCOPED_TRACE(entry.name);
        std::ofstream(motionlink::testing::SerialFolder() / entry.adapter.device) << "";
        motionlink::testing::PlugAdapter(entry.adapter);
        const std::uint16_t port = *motionlink::link::ComPortOfDevice(entry.adapter.device);
        {
            const ProgramRun run(home);
            link::RememberPortUsedLast(port);
            link::PickPort(port);
        }
        // Exactly the line that the two versions before read as the port and nothing more.
        EXPECT_EQ(FileText(portFile), std::to_string(port) + "\n");
        const ProgramRun next(home);
        EXPECT_EQ(link::TheMachineUsedLast(), entry.machine);
        EXPECT_EQ(link::ThePickedMachine(), entry.machine);
        motionlink::testing::UnplugEveryAdapter();
    }
}

// The identity file damaged, cut at every length: a start never takes a machine by less than it was
// known by. Beside a port file that names a port, the machine used last is then unknown, so that the
// automatic port asks; the damaged bytes are kept aside.
TEST(PortUsedLastFileTest, AnIdentityCutAtAnyLengthLeavesTheMachineUsedLastUnknown) {
    namespace link = motionlink::link;
    const std::filesystem::path home = cutrix::testing::TempHome();
    const std::filesystem::path identityFile = home / program_folder::kMachineIdentityFile;
    const link::MachineUsedLast machine =
        link::MachineUsedLast::AtPort(257, "", motionlink::testing::SocketName(1));
    ASSERT_TRUE(WritePortUsedLastFile(home / program_folder::kPortUsedLastFile, machine));
    ASSERT_TRUE(WriteMachineIdentityFile(identityFile, {machine, machine}));
    const std::string whole = FileText(identityFile);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        std::ofstream(identityFile, std::ios::binary | std::ios::trunc) << whole.substr(0, length);
        EXPECT_EQ(ReadMachineIdentityFile(identityFile), std::nullopt);
        {
            const ProgramRun run(home);
            EXPECT_EQ(link::TheMachineUsedLast(), link::MachineUsedLast::Unknown());
            EXPECT_EQ(link::ThePickedMachine(), link::MachineUsedLast());
        }
        EXPECT_EQ(FileText(home / "MachineIdentity.damaged"), whole.substr(0, length));
        EXPECT_EQ(ReadPortUsedLastFile(home / program_folder::kPortUsedLastFile),
                  link::MachineUsedLast::Unknown());
        std::filesystem::remove(home / "MachineIdentity.damaged");
        ASSERT_TRUE(WriteMachineIdentityFile(identityFile, {machine, machine}));
        ASSERT_TRUE(WritePortUsedLastFile(home / program_folder::kPortUsedLastFile, machine));
    }
    const ProgramRun wholeAgain(home);
    EXPECT_EQ(link::TheMachineUsedLast(), machine);
    EXPECT_EQ(link::ThePickedMachine(), machine);
}

TEST(WritePortDataTest, NullBufferSendsNothingAndSucceeds) {
    Zint_Close();
    const std::uint8_t byte = 0;
    EXPECT_EQ(WritePortData(nullptr, 100), 0);
    EXPECT_NE(WritePortData(&byte, 1), 0);  // a real send needs the connection the caller opened
}

}  // namespace
