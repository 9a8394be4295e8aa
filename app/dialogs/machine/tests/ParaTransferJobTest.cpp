// A transfer as the windows run it: opened and closed around the calls, a read taken only whole, the
// message of each way it can fail, and where a stop may hold it back.
#include "CommitGate.h"
#include "ControllerState.h"
#include "FieldWalks.h"
#include "MachineReach.h"
#include "ParaTransferJob.h"
#include "PenZReach.h"
#include "Protocol.h"
#include "TransferTestSupport.h"
#include "VendorPageTables.h"

#include <chrono>
#include <stop_token>
#include <thread>

namespace machine::testing {
namespace {

class ParaTransferJobTest : public TransferFixture {};

CVendorPara EditedVendor() {
    CVendorPara vendor;
    vendor.stepLengthUm[1] = 12.5;
    vendor.blowerOn = 1;
    return vendor;
}

TEST_F(ParaTransferJobTest, FailedReadLeavesTheRecordAsItWasAndClosesTheLink) {
    EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.faults.refuseAt = 20;
    InProcessEmulator controller(options);
    CVendorPara vendor = EditedVendor();
    CUserPara user;
    user.focusDepthMm = 7.5;
    EXPECT_EQ(ReadVendorFromController(ConnectSetting, vendor), TransferOutcome::kFailed);
    EXPECT_EQ(ReadUserFromController(ConnectSetting, user), TransferOutcome::kFailed);
    EXPECT_TRUE(FieldsEqual(vendor, EditedVendor()));
    EXPECT_EQ(user.focusDepthMm, 7.5);
    const auto journal = controller.Server().Journal();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back().command, static_cast<std::uint16_t>(motionlink::link::Command::kBye));
}

TEST_F(ParaTransferJobTest, ReadTakesTheControllersRecordWhole) {
    InProcessEmulator controller;
    ASSERT_EQ(WriteVendorToController(ConnectSetting, EditedVendor()), TransferOutcome::kDone);
    CVendorPara vendor;
    EXPECT_EQ(ReadVendorFromController(ConnectSetting, vendor), TransferOutcome::kDone);
    EXPECT_TRUE(FieldsEqual(vendor, EditedVendor()));
}

TEST_F(ParaTransferJobTest, TypedStepLengthArrivesAsTheLargestStep) {
    InProcessEmulator controller;
    const TypedRule& stepRule = axis_page::kEdits.front().rule;
    ASSERT_EQ(axis_page::kEdits.front().field, &CVendorPara::stepLengthUm);
    gVendorPara.stepLengthUm[1] = *CommitTypedText("2000", stepRule);
    ASSERT_EQ(WriteVendorToController(ConnectSetting, gVendorPara), TransferOutcome::kDone);
    EXPECT_EQ(
        motionlink::emulator::ParamDouble(controller.Server().StateSnapshot(), ParamId::kAxisPrecision, 2),
        1000.0);
}

// The pen Z check kept the travel read when the connection was made: after the Z travel was written
// as 30 mm, a pen at 40 mm passed it (and the job's own check then said it was too large for the
// machine); set back to 50 mm, the refusal still named 0 - 30 until the connection was made again.
// Every vendor write takes the controller's travel anew; one that fails part way drops what was known.
TEST_F(ParaTransferJobTest, ZTravelWrittenInTheVendorSettingsIsTheOneTheChecksHoldTo) {
    {
        InProcessEmulator controller;
        ASSERT_EQ(ConnectSetting.Open(), 0);
        ReadMachineTravel();  // as choosing the connection does: the emulator's 1000 mm
        ConnectSetting.Close();
    }
    struct Case {
        const char* name;
        double writtenZMm;
        std::uint32_t refuseAt;  // the request the controller refuses; 0: none
        double knownZMm;
        bool penAt40Holds;
    };
    const Case cases[] = {
        {"Z travel written as 30", 30.0, 0, 30.0, false},
        {"set back to 50", 50.0, 0, 50.0, true},
        {"write refused part way", 20.0, 30, 1000.0, true},
    };
    for (const Case& c : cases) {
        EmulatorOptions options = InProcessEmulator::DefaultOptions();
        options.faults.refuseAt = c.refuseAt;
        InProcessEmulator controller(options);
        CVendorPara vendor;
        vendor.breadthMm[2] = c.writtenZMm;
        const TransferOutcome outcome = WriteVendorToController(ConnectSetting, vendor);
        EXPECT_EQ(outcome, c.refuseAt == 0 ? TransferOutcome::kDone : TransferOutcome::kFailed) << c.name;
        EXPECT_EQ(KnownMachineTravel().RangeMm(kAxisZ), c.knownZMm) << c.name;
        EXPECT_EQ(PenZRangeMm(KnownMachineTravel()).Contains(40.0), c.penAt40Holds) << c.name;
    }
    ForgetMachineTravel();
}

// A controller whose software does not match is as good as none: nothing is transferred.
TEST_F(ParaTransferJobTest, MismatchedControllerIsNoConnectedDevice) {
    EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.controller.reportMismatch = true;
    InProcessEmulator controller(options);
    CUserPara user;
    EXPECT_EQ(ReadUserFromController(ConnectSetting, user), TransferOutcome::kNoDevice);
    EXPECT_EQ(WriteUserToController(ConnectSetting, user), TransferOutcome::kNoDevice);
    EXPECT_TRUE(ParamRequests(controller).empty());
    EXPECT_EQ(TransferFailureText(TransferOutcome::kNoDevice, TransferKind::kRead), "No Connected Device!");
}

TEST_F(ParaTransferJobTest, FailureTextsFollowTheLanguage) {
    struct Case {
        TransferOutcome outcome;
        TransferKind kind;
        std::uint16_t language;
        std::string text;
    };
    const Case cases[] = {
        {TransferOutcome::kDone, TransferKind::kRead, kLanguageEnglish, ""},
        {TransferOutcome::kFailed, TransferKind::kRead, kLanguageEnglish, "Read param failure!"},
        {TransferOutcome::kFailed, TransferKind::kWrite, kLanguageEnglish, "Write param failure!"},
        {TransferOutcome::kFailed, TransferKind::kRead, kLanguageSimplifiedChinese, "读参数失败!"},
        {TransferOutcome::kFailed, TransferKind::kWrite, kLanguageSimplifiedChinese, "写参数失败!"},
        {TransferOutcome::kFailed, TransferKind::kWrite, kLanguageTraditionalChinese, "Write param failure!"},
        {TransferOutcome::kNoDevice, TransferKind::kWrite, kLanguageSimplifiedChinese, "没有连接的设备!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LanguageIndex = c.language;
        WriteDefaultTexts();
        EXPECT_EQ(TransferFailureText(c.outcome, c.kind), c.text);
    }
}

// The vendor parameters' Read went on for its 56 requests whatever happened; a write cut short would
// leave the machine with half its parameters new. A read now asks nothing after a stop; a write looks
// at its stop once, right before its first request: stopped there it writes nothing, and once past it,
// it goes whole.
TEST_F(ParaTransferJobTest, AReadAsksNothingAfterAStopAndAWriteIsHeldBackOnlyBeforeItsFirstRequest) {
    EmulatorOptions options = InProcessEmulator::DefaultOptions();
    motionlink::testing::HoldEveryAnswer(options, std::chrono::milliseconds(50));
    InProcessEmulator controller(options);
    constexpr std::size_t kVendorReads = 56;
    // 66 for the record, then the travel read back for every check that holds to it (MachineReach.h).
    constexpr std::size_t kVendorWriteRequests = 66 + 3;
    struct Case {
        const char* name;
        bool write;
        std::size_t stopAt;  // parameter requests the controller has taken when the stop comes
        TransferOutcome outcome;
        std::size_t requests;  // parameter requests it has taken in the end
    };
    const Case cases[] = {
        {"a read stopped before it asked", false, 0, TransferOutcome::kStopped, 0},
        {"a read stopped part way", false, 3, TransferOutcome::kStopped, 3},
        {"a read not stopped", false, kVendorReads + 1, TransferOutcome::kDone, kVendorReads},
        {"a write stopped before its first request", true, 0, TransferOutcome::kStopped, 0},
        {"a write stopped part way", true, 3, TransferOutcome::kDone, kVendorWriteRequests},
        {"a write not stopped", true, kVendorWriteRequests + 1, TransferOutcome::kDone, kVendorWriteRequests},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = ParamRequests(controller).size();
        std::stop_source stop;
        if (c.stopAt == 0) {
            stop.request_stop();
        }
        std::jthread stopper([&](std::stop_token done) {
            while (!done.stop_requested() && c.stopAt != 0 &&
                   ParamRequests(controller).size() < before + c.stopAt) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (!done.stop_requested()) {
                stop.request_stop();
            }
        });
        CVendorPara vendor = EditedVendor();
        platform::CommitGate gate(stop.get_token());
        const TransferOutcome outcome = c.write ? WriteVendorToController(ConnectSetting, vendor, &gate)
                                                : ReadVendorFromController(ConnectSetting, vendor, stop.get_token());
        stopper.request_stop();
        stopper.join();
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(ParamRequests(controller).size() - before, c.requests);
        if (!c.write && outcome != TransferOutcome::kDone) {
            EXPECT_TRUE(FieldsEqual(vendor, EditedVendor()));
        }
    }
}

}  // namespace
}  // namespace machine::testing
