// Firmware updates against the emulated controller: a damaged, foreign or unreadable file is refused
// before anything is sent; a controller that falls silent mid-update keeps its version; a good file
// changes it; a port another program holds is named as such.
#include "AtomicFile.h"
#include "ControllerSteps.h"
#include "FirmwareUpdate.h"
#include "HeldPort.h"
#include "LanguageTexts.h"
#include "Motionlink.h"
#include "RecordingMessageSink.h"
#include "SerialPorts.h"
#include "TempHome.h"
#include "TransferTestSupport.h"
#include "UpdateFile.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace machine::testing {
namespace {

using motionlink::link::BuildUpdateFile;
using motionlink::link::Command;

constexpr char kNewVersion[] = "EMU-2.00";

std::vector<std::uint8_t> Image(std::size_t bytes) {
    std::vector<std::uint8_t> image(bytes);
    for (std::size_t at = 0; at < bytes; ++at) {
        image[at] = static_cast<std::uint8_t>(at * 31 + 7);
    }
    return image;
}

std::string WriteUpdateFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path path = cutrix::testing::TempHome() / name;
    EXPECT_TRUE(platform::WriteFileAtomically(path, bytes));
    return path.string();
}

bool AnyBulkRequest(InProcessEmulator& controller) {
    for (const motionlink::emulator::JournalEntry& entry : controller.Server().Journal()) {
        if (entry.command == static_cast<std::uint16_t>(Command::kBulkBegin) ||
            entry.command == static_cast<std::uint16_t>(Command::kBulkChunk)) {
            return true;
        }
    }
    return false;
}

// Runs the update as the page does: the status box opens the controller first, then the worker runs
// until it reports its end.
std::uint16_t RunUpdate(const std::string& path) {
    EXPECT_EQ(ReadMachineState(), MachineState::kIdle);
    CFirmwareUpdate update;
    EXPECT_TRUE(update.Start(path));
    while (update.IsRunning()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return update.Result();
}

class FirmwareUpdateTest : public TransferFixture {};

TEST_F(FirmwareUpdateTest, DamagedOrForeignFileIsWrongAndNothingIsSent) {
    const std::vector<std::uint8_t> good = BuildUpdateFile(Image(5000), kNewVersion);
    std::vector<std::uint8_t> cutShort(good.begin(), good.end() - 1);
    std::vector<std::uint8_t> flippedInImage = good;
    flippedInImage[motionlink::link::kUpdateHeaderBytes + 100] ^= 0x01;
    std::vector<std::uint8_t> flippedInHeader = good;
    flippedInHeader[17] ^= 0x80;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"cut-short.bin", cutShort},
        {"flipped-image.bin", flippedInImage},
        {"flipped-header.bin", flippedInHeader},
        {"other-target.bin", BuildUpdateFile(Image(5000), kNewVersion, 2)},
        {"empty.hex", {}},
    };
    InProcessEmulator controller;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteUpdateFile(c.name, c.bytes);
        EXPECT_EQ(FirmwareFileProblem(path), "Wrong update file!");
        ASSERT_EQ(ConnectSetting.Open(), 0);
        EXPECT_NE(Zint_Update(path, kFirmwareTarget), 0);
        ConnectSetting.Close();
    }
    EXPECT_FALSE(AnyBulkRequest(controller));
    EXPECT_EQ(controller.Server().StateSnapshot().boardVersion, motionlink::emulator::kDefaultBoardVersion);
}

TEST_F(FirmwareUpdateTest, FileThatCannotBeReadIsAnOpenFailure) {
    const std::filesystem::path folder = cutrix::testing::TempHome() / "a-folder.bin";
    std::filesystem::create_directories(folder);
    for (const std::string& path : {(cutrix::testing::TempHome() / "missing.bin").string(), folder.string()}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(FirmwareFileProblem(path), "Open file failure!");
    }
}

// The pre-check took a file for good when its refusal's text was empty: with no texts loaded a damaged
// file passed it, and only the controller library refused it later, with the wrong message.
TEST_F(FirmwareUpdateTest, BadFileWithNoLanguageTextsLoadedIsStillRefused) {
    ClearLangStore();
    const std::vector<std::uint8_t> good = BuildUpdateFile(Image(5000), kNewVersion);
    const std::string cutShort = WriteUpdateFile("cut-short.bin", {good.begin(), good.end() - 1});
    const std::string missing = (cutrix::testing::TempHome() / "missing.bin").string();
    for (const std::string& path : {cutShort, missing}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(FirmwareFileProblem(path), std::optional<std::string>(""));
    }
}

TEST_F(FirmwareUpdateTest, ChineseMessagesForSimplifiedChinese) {
    LanguageIndex = kLanguageSimplifiedChinese;
    WriteDefaultTexts();
    EXPECT_EQ(FirmwareFileProblem((cutrix::testing::TempHome() / "missing.bin").string()), "打开文件失败!");
    EXPECT_EQ(UpdateFailureText(motionlink::kLinkCommunicationError), "升级文件传送失败!");
}

TEST_F(FirmwareUpdateTest, GoodFileChangesTheBoardVersion) {
    InProcessEmulator controller;
    const std::string path = WriteUpdateFile("good.bin", BuildUpdateFile(Image(70000), kNewVersion));
    ASSERT_EQ(FirmwareFileProblem(path), std::nullopt);
    EXPECT_EQ(RunUpdate(path), 0);
    EXPECT_EQ(controller.Server().StateSnapshot().boardVersion, kNewVersion);
}

// The controller answers the greeting and a few chunks of the update's own connection, then nothing.
TEST_F(FirmwareUpdateTest, ControllerSilentMidUpdateFailsAndKeepsItsVersion) {
    EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.faults.silentAfter = 6;
    InProcessEmulator controller(options);
    const std::string path = WriteUpdateFile("good.bin", BuildUpdateFile(Image(70000), kNewVersion));
    ASSERT_EQ(FirmwareFileProblem(path), std::nullopt);
    EXPECT_NE(RunUpdate(path), 0);
    EXPECT_EQ(UpdateFailureText(motionlink::kLinkCommunicationError), "Update files download failure!");
    EXPECT_EQ(controller.Server().StateSnapshot().boardVersion, motionlink::emulator::kDefaultBoardVersion);
}

TEST_F(FirmwareUpdateTest, SecondStartIsRefusedWhileTheFirstRuns) {
    EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.faults.silentAfter = 2;
    InProcessEmulator controller(options);
    const std::string path = WriteUpdateFile("good.bin", BuildUpdateFile(Image(70000), kNewVersion));
    ASSERT_EQ(ConnectSetting.Open(), 0);
    ConnectSetting.Close();
    CFirmwareUpdate update;
    ASSERT_TRUE(update.Start(path));
    EXPECT_FALSE(update.Start(path));
    update.Join();
    EXPECT_FALSE(update.IsRunning());
}

// A serial port that another program took after the program had let it go: the update's status box told
// it as "Communication Error!", and the update's own open as a failed transfer (or, with the privilege
// that passes an exclusive hold, sent the update through the other program's port). Both now say that the
// port is in use by another program, naming it, and nothing of the update is sent.
TEST_F(FirmwareUpdateTest, APortAnotherProgramHoldsWasToldAsACommunicationErrorOrAFailedTransfer) {
    const motionlink::testing::SerialPortsInTheTestFolder serialPorts;
    constexpr std::uint16_t kUsbPort = 257;
    EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.serial = true;
    options.serialLink = motionlink::link::SerialDevicePath(kUsbPort);
    InProcessEmulator controller(options);
    ConnectSetting.kind = CConnectSetting::kKindSerial;
    ConnectSetting.portCount = 1;
    ConnectSetting.ports[0] = kUsbPort;
    ConnectSetting.portIndex = 1;
    const std::string path = WriteUpdateFile("good.bin", BuildUpdateFile(Image(70000), kNewVersion));
    ASSERT_EQ(ReadMachineState(), MachineState::kIdle);  // the update goes to the controller opened last
    const motionlink::testing::NoController nobody;
    motionlink::testing::UseControllerPort(nobody.Port());
    EXPECT_NE(Zint_Open(1, 0, motionlink::testing::NoController::kAddress), 0);  // the port let go
    const motionlink::testing::PortHeldByAnotherProcess other(
        options.serialLink, motionlink::testing::PortHeldByAnotherProcess::How::kExclusiveLocked);
    ASSERT_TRUE(other.Holding());
    const std::string inUse =
        "COM257 (ttyUSB0) is in use by another program, so the machine cannot be reached through it. Close "
        "that program, then try again.";

    platform::RecordingMessageSink messages;
    EXPECT_FALSE(MachineIdleOrShow(messages));
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, inUse);

    CFirmwareUpdate update;
    ASSERT_TRUE(update.Start(path));
    update.Join();
    EXPECT_EQ(update.Result(), motionlink::kLinkPortHeldByAnotherProgram);
    EXPECT_EQ(UpdateFailureText(update.Result()), inUse);
    EXPECT_FALSE(AnyBulkRequest(controller));
    EXPECT_EQ(controller.Server().StateSnapshot().boardVersion, motionlink::emulator::kDefaultBoardVersion);
}

TEST(FirmwareUpdateBarTest, MovesBy150AndWrapsToZeroPastTheEnd) {
    struct Case {
        int position;
        int next;
    };
    for (const Case& c : {Case{0, 150}, Case{9850, 10000}, Case{9851, 0}, Case{9900, 0}, Case{10000, 0}}) {
        EXPECT_EQ(NextUpdateBarPosition(c.position), c.next) << c.position;
    }
}

}  // namespace
}  // namespace machine::testing
