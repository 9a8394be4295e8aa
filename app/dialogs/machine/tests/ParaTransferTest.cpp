// The four parameter transfers against the emulated controller: which calls they make in which order,
// which bytes of the shared machine words each may change, how far the progress gets, where they stop
// on a refused call, the unit conversions, and the ranges a read value is brought into.
#include "ControllerState.h"
#include "FieldWalks.h"
#include "MachineParaFiles.h"
#include "Motionlink.h"
#include "ParaTransfer.h"
#include "Progress.h"
#include "TempHome.h"
#include "TransferTestSupport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>

namespace machine::testing {
namespace {

using motionlink::emulator::ControllerState;
using motionlink::emulator::ParamKey;

struct Call {
    bool isSet;
    ParamId id;
    std::uint16_t index;
    bool operator==(const Call&) const = default;
};
Call Get(ParamId id, std::uint16_t index = 0) {
    return {false, id, index};
}
Call Set(ParamId id, std::uint16_t index = 0) {
    return {true, id, index};
}

std::vector<Call> CallsOf(const std::vector<ParamRequest>& requests) {
    std::vector<Call> calls;
    for (const ParamRequest& request : requests) {
        calls.push_back({request.isSet, request.id, request.index});
    }
    return calls;
}

constexpr std::array<ParamId, 9> kAxisDoubles{
    ParamId::kAxisPrecision, ParamId::kAxisMaxVel, ParamId::kAxisStrtVel,
    ParamId::kAxisMaxAcc,    ParamId::kAxisRange,  ParamId::kBtnStrtVel,
    ParamId::kAxisBtnAcc,    ParamId::kAxisEstpAcc, ParamId::kAxisHomeOffset};

std::vector<Call> VendorReadCalls() {
    std::vector<Call> calls;
    for (std::uint16_t axis = 1; axis <= 4; ++axis) {
        calls.push_back(Get(ParamId::kAxisCtrlPara, axis));
        for (ParamId id : kAxisDoubles) {
            calls.push_back(Get(id, axis));
        }
    }
    calls.insert(calls.end(),
                 {Get(ParamId::kSystemCtrlMode), Get(ParamId::kLaserMaxPower, 1), Get(ParamId::kLaserMinPower, 1),
                  Get(ParamId::kLaserMaxPower, 2), Get(ParamId::kLaserMinPower, 2), Get(ParamId::kLaserPWMFreq, 1),
                  Get(ParamId::kLaserPWMFreq, 2), Get(ParamId::kLaserAttenu), Get(ParamId::kLaserStdbyFreq, 1),
                  Get(ParamId::kLaserStdbyFreq, 2), Get(ParamId::kLaserStdbyPulse, 1),
                  Get(ParamId::kLaserStdbyPulse, 2), Get(ParamId::kIOEnable), Get(ParamId::kMachineType),
                  Get(ParamId::kSystemSettings), Get(ParamId::kShutDownDelay)});
    return calls;
}

std::vector<Call> VendorWriteCalls() {
    std::vector<Call> calls;
    for (std::uint16_t axis = 1; axis <= 4; ++axis) {
        calls.push_back(Get(ParamId::kAxisCtrlPara, axis));
        calls.push_back(Set(ParamId::kAxisCtrlPara, axis));
        for (ParamId id : kAxisDoubles) {
            calls.push_back(Set(id, axis));
        }
    }
    calls.insert(calls.end(),
                 {Set(ParamId::kShutDownDelay), Set(ParamId::kMachineType), Get(ParamId::kSystemCtrlMode),
                  Set(ParamId::kSystemCtrlMode), Set(ParamId::kLaserPWMFreq, 1), Set(ParamId::kLaserMinPower, 1),
                  Set(ParamId::kLaserMaxPower, 1), Set(ParamId::kLaserPWMFreq, 2), Set(ParamId::kLaserMinPower, 2),
                  Set(ParamId::kLaserMaxPower, 2), Set(ParamId::kLaserAttenu), Set(ParamId::kLaserStdbyFreq, 1),
                  Set(ParamId::kLaserStdbyFreq, 2), Set(ParamId::kLaserStdbyPulse, 1),
                  Set(ParamId::kLaserStdbyPulse, 2), Get(ParamId::kSystemSettings), Set(ParamId::kSystemSettings),
                  Set(ParamId::kIOEnable), Get(ParamId::kFeedDelayAft), Set(ParamId::kFeedDelayAft),
                  Get(ParamId::kFeedDelayPre), Set(ParamId::kFeedDelayPre)});
    return calls;
}

std::vector<Call> UserReadCalls() {
    std::vector<Call> calls{Get(ParamId::kG0Vel),        Get(ParamId::kG0Acc),       Get(ParamId::kTurnVel),
                            Get(ParamId::kTurnAcc),      Get(ParamId::kSynAcc),      Get(ParamId::kSystemCtrlMode),
                            Get(ParamId::kG0Delay),      Get(ParamId::kAccRatio),    Get(ParamId::kAccG0Ratio),
                            Get(ParamId::kTurnRatio),    Get(ParamId::kXMinEngVel),  Get(ParamId::kYMinEngVel),
                            Get(ParamId::kXEngAcc),      Get(ParamId::kYEngAcc),     Get(ParamId::kEngVertVel),
                            Get(ParamId::kEngFacula),    Get(ParamId::kHomeVel)};
    for (std::uint16_t axis = 1; axis <= 4; ++axis) {
        calls.push_back(Get(ParamId::kAxisCtrlPara, axis));
    }
    calls.insert(calls.end(), {Get(ParamId::kSystemSettings), Get(ParamId::kGoScaleBlank), Get(ParamId::kFeedDelayPre),
                               Get(ParamId::kFeedDelayAft), Get(ParamId::kCardLang), Get(ParamId::kFocusDepth),
                               Get(ParamId::kAxisBackLash, 1), Get(ParamId::kAxisBackLash, 2)});
    return calls;
}

std::vector<Call> UserWriteCalls() {
    std::vector<Call> calls{Set(ParamId::kG0Vel),      Set(ParamId::kG0Acc),         Set(ParamId::kTurnVel),
                            Set(ParamId::kTurnAcc),    Set(ParamId::kSynAcc),        Get(ParamId::kSystemCtrlMode),
                            Set(ParamId::kSystemCtrlMode), Set(ParamId::kG0Delay),   Set(ParamId::kAccRatio),
                            Set(ParamId::kAccG0Ratio), Set(ParamId::kTurnRatio),     Set(ParamId::kXMinEngVel),
                            Set(ParamId::kYMinEngVel), Set(ParamId::kXEngAcc),       Set(ParamId::kYEngAcc),
                            Set(ParamId::kEngVertVel), Set(ParamId::kEngFacula),     Set(ParamId::kHomeVel)};
    for (std::uint16_t axis = 1; axis <= 4; ++axis) {
        calls.push_back(Get(ParamId::kAxisCtrlPara, axis));
        calls.push_back(Set(ParamId::kAxisCtrlPara, axis));
    }
    calls.insert(calls.end(), {Get(ParamId::kSystemSettings), Set(ParamId::kSystemSettings), Set(ParamId::kFocusDepth),
                               Set(ParamId::kGoScaleBlank), Set(ParamId::kAxisBackLash, 1),
                               Set(ParamId::kAxisBackLash, 2), Set(ParamId::kFeedDelayAft),
                               Set(ParamId::kFeedDelayPre)});
    return calls;
}

struct Transfer {
    const char* name;
    std::function<int()> run;
    std::function<std::vector<Call>()> calls;
    double divisor;
};

std::vector<Transfer> Transfers() {
    return {
        {"vendor read", [] { CVendorPara r; return ReadVendorPara(r); }, VendorReadCalls, kVendorReadSteps},
        {"vendor write", [] { return WriteVendorPara(CVendorPara{}); }, VendorWriteCalls, kVendorWriteSteps},
        {"user read", [] { CUserPara r; return ReadUserPara(r); }, UserReadCalls, kUserReadSteps},
        {"user write", [] { return WriteUserPara(CUserPara{}); }, UserWriteCalls, kUserWriteSteps},
    };
}

class ParaTransferTest : public TransferFixture {};

TEST_F(ParaTransferTest, EachTransferMakesItsCallsInOrderAndEndsAtItsRatio) {
    struct Expected {
        std::size_t calls;
        double ratio;
    };
    const std::array<Expected, 4> expected{{{56, 56.0 / 57}, {66, 66.0 / 67}, {29, 1.0}, {34, 1.0}}};
    const std::vector<Transfer> transfers = Transfers();
    for (std::size_t at = 0; at < transfers.size(); ++at) {
        SCOPED_TRACE(transfers[at].name);
        InProcessEmulator controller;
        ASSERT_EQ(ConnectSetting.Open(), 0);
        EXPECT_EQ(transfers[at].run(), 1);
        ConnectSetting.Close();
        const std::vector<Call> calls = CallsOf(ParamRequests(controller));
        EXPECT_EQ(calls.size(), expected[at].calls);
        EXPECT_EQ(calls, transfers[at].calls());
        EXPECT_DOUBLE_EQ(ProgressRatio.load(), expected[at].ratio);
    }
}

// A controller refusing its k-th request: the transfer makes exactly k calls and stops where the k-1
// before it brought the progress.
TEST_F(ParaTransferTest, RefusedCallEndsTheTransferThere) {
    struct Case {
        std::size_t transfer;
        std::uint32_t refuseAt;
    };
    const std::vector<Transfer> transfers = Transfers();
    for (const Case& c : {Case{0, 1}, Case{0, 11}, Case{0, 56}, Case{1, 2}, Case{1, 45}, Case{1, 66}, Case{2, 6},
                          Case{2, 29}, Case{3, 7}, Case{3, 33}, Case{3, 34}}) {
        const Transfer& transfer = transfers[c.transfer];
        SCOPED_TRACE(std::string(transfer.name) + " refusing " + std::to_string(c.refuseAt));
        EmulatorOptions options = InProcessEmulator::DefaultOptions();
        options.faults.refuseAt = c.refuseAt;
        InProcessEmulator controller(options);
        ASSERT_EQ(ConnectSetting.Open(), 0);
        EXPECT_EQ(transfer.run(), 0);
        ConnectSetting.Close();
        EXPECT_EQ(ParamRequests(controller).size(), c.refuseAt);
        // The user write's step without a call comes before its last two calls.
        const double stepsDone = c.transfer == 3 && c.refuseAt >= 33 ? c.refuseAt : c.refuseAt - 1.0;
        EXPECT_DOUBLE_EQ(ProgressRatio.load(), stepsDone / transfer.divisor);
    }
}

// Words as the controller holds them before a write: every byte set apart from what a record gives.
constexpr std::array<std::uint8_t, 8> kAxisWordBefore{0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18};
constexpr std::array<std::uint8_t, 8> kModeWordBefore{0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28};
constexpr std::array<std::uint8_t, 6> kSystemWordBefore{0x31, 0x32, 0x33, 0x34, 0x35, 0x36};

void PutWordsBefore() {
    ASSERT_EQ(ConnectSetting.Open(), 0);
    for (std::uint32_t axis = 1; axis <= 4; ++axis) {
        ASSERT_EQ(Zint_SetAxisCtrlPara(axis, kAxisWordBefore.data()), 0);
    }
    ASSERT_EQ(Zint_SetSystemCtrlMode(kModeWordBefore.data()), 0);
    ASSERT_EQ(Zint_SetSystemSettings(kSystemWordBefore.data()), 0);
    ConnectSetting.Close();
}

template <std::size_t Size>
std::array<std::uint8_t, Size> WordHeld(const ControllerState& state, ParamId id, std::uint16_t index = 0) {
    const std::vector<std::uint8_t>& bytes = state.params.at(ParamKey(id, index));
    std::array<std::uint8_t, Size> word{};
    std::copy_n(bytes.begin(), Size, word.begin());
    return word;
}

// Each record owns some bytes of the shared words; a write sends back the other record's bytes as the
// controller gave them.
TEST_F(ParaTransferTest, WritesChangeOnlyTheBytesTheirRecordOwns) {
    CVendorPara vendor;
    vendor.controlMode[0] = 1;
    vendor.pwmRisingEdge[0] = 1;
    vendor.homingOn[0] = 0;
    vendor.laserType = 2;
    vendor.laser2On = 1;
    vendor.tubeConfig = 1;
    vendor.feedMode = 1;
    vendor.transmission = 3;
    vendor.zFunction = 1;
    CUserPara user;
    user.homeAtPowerOn[0] = 0;
    user.accMode = 1;
    user.cuttingMode = 2;
    user.returnPosition = 2;
    user.frameMode = 1;
    user.lineFeedOn = 1;
    struct Case {
        const char* name;
        std::function<int()> write;
        std::array<std::uint8_t, 8> axisWord;
        std::array<std::uint8_t, 8> modeWord;
        std::array<std::uint8_t, 6> systemWord;
    };
    const Case cases[] = {
        {"vendor", [&] { return WriteVendorPara(vendor); }, {1, 0, 0, 0, 0, 0x16, 0, 1},
         {2, 0x22, 0x23, 0x24, 0x25, 1, 1, 1}, {0x31, 1, 3, 0x34, 1, 0x36}},
        {"user", [&] { return WriteUserPara(user); }, {0x11, 0x12, 0x13, 0x14, 0x15, 0, 0x17, 0x18},
         {0x21, 1, 0, 2, 0, 0x26, 0x27, 0x28}, {2, 0x32, 0x33, 1, 0x35, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InProcessEmulator controller;
        PutWordsBefore();
        ASSERT_EQ(ConnectSetting.Open(), 0);
        EXPECT_EQ(c.write(), 1);
        ConnectSetting.Close();
        const ControllerState state = controller.Server().StateSnapshot();
        EXPECT_EQ(WordHeld<8>(state, ParamId::kAxisCtrlPara, 1), c.axisWord);
        EXPECT_EQ(WordHeld<8>(state, ParamId::kSystemCtrlMode), c.modeWord);
        EXPECT_EQ(WordHeld<6>(state, ParamId::kSystemSettings), c.systemWord);
    }
}

TEST_F(ParaTransferTest, VendorWriteSendsTheIoWordWithoutReadingIt) {
    InProcessEmulator controller;
    CVendorPara vendor;
    vendor.blowerOn = 1;
    vendor.waterProtect2On = 1;
    ASSERT_EQ(ConnectSetting.Open(), 0);
    EXPECT_EQ(WriteVendorPara(vendor), 1);
    ConnectSetting.Close();
    for (const ParamRequest& request : ParamRequests(controller)) {
        EXPECT_FALSE(!request.isSet && request.id == ParamId::kIOEnable);
    }
    const ControllerState state = controller.Server().StateSnapshot();
    EXPECT_EQ(WordHeld<4>(state, ParamId::kIOEnable), (std::array<std::uint8_t, 4>{0, 1, 0, 1}));
}

// The delay before feeding is seconds here and milliseconds in the controller, truncated on the way.
TEST_F(ParaTransferTest, DelayBeforeFeedingTravelsAsTruncatedMilliseconds) {
    struct Case {
        double seconds;
        std::int32_t milliseconds;
    };
    for (const Case& c : {Case{1.5, 1500}, Case{1.9999, 1999}, Case{0.0005, 0}}) {
        SCOPED_TRACE(c.seconds);
        InProcessEmulator controller;
        CUserPara user;
        user.feedDelayBeforeS = c.seconds;
        ASSERT_EQ(ConnectSetting.Open(), 0);
        EXPECT_EQ(WriteUserPara(user), 1);
        ConnectSetting.Close();
        EXPECT_EQ(static_cast<std::int32_t>(motionlink::emulator::ParamU32(controller.Server().StateSnapshot(),
                                                                           ParamId::kFeedDelayPre)),
                  c.milliseconds);
    }
    InProcessEmulator controller;
    ASSERT_EQ(ConnectSetting.Open(), 0);
    ASSERT_EQ(Zint_SetFeedDelayPre(1999), 0);
    CUserPara read;
    EXPECT_EQ(ReadUserPara(read), 1);
    ConnectSetting.Close();
    EXPECT_DOUBLE_EQ(read.feedDelayBeforeS, 1.999);
}

std::uint16_t PanelLanguageHeld(InProcessEmulator& controller) {
    return controller.Server().StateSnapshot().params.at(ParamKey(ParamId::kCardLang, 0)).at(0);
}

TEST_F(ParaTransferTest, PanelLanguageIsReadButNeverWritten) {
    InProcessEmulator controller;
    CUserPara user;
    user.panelLanguage = PanelLanguageHeld(controller) == 1 ? 2 : 1;
    ASSERT_EQ(ConnectSetting.Open(), 0);
    EXPECT_EQ(WriteUserPara(user), 1);
    CUserPara read;
    EXPECT_EQ(ReadUserPara(read), 1);
    ConnectSetting.Close();
    int reads = 0;
    for (const ParamRequest& request : ParamRequests(controller)) {
        EXPECT_FALSE(request.isSet && request.id == ParamId::kCardLang);
        reads += !request.isSet && request.id == ParamId::kCardLang ? 1 : 0;
    }
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(read.panelLanguage, PanelLanguageHeld(controller));
}

// A controller's own words map choices beyond the last to the first: cutting mode 3 and transmission 4
// read as 0, as do return position 3, frame mode 3 and line-by-line feeding 2.
TEST_F(ParaTransferTest, ChoicesBeyondTheLastReadAsTheFirst) {
    InProcessEmulator controller;
    ASSERT_EQ(ConnectSetting.Open(), 0);
    const std::array<std::uint8_t, 8> mode{7, 0, 0, 3, 0, 0, 0, 0};
    const std::array<std::uint8_t, 6> system{3, 0, 4, 3, 0, 2};
    ASSERT_EQ(Zint_SetSystemCtrlMode(mode.data()), 0);
    ASSERT_EQ(Zint_SetSystemSettings(system.data()), 0);
    CVendorPara vendor;
    vendor.transmission = 2;
    vendor.laserType = 1;
    CUserPara user;
    user.cuttingMode = 1;
    EXPECT_EQ(ReadVendorPara(vendor), 1);
    EXPECT_EQ(ReadUserPara(user), 1);
    ConnectSetting.Close();
    EXPECT_EQ(vendor.transmission, 0);
    EXPECT_EQ(vendor.laserType, 0);
    EXPECT_EQ(user.cuttingMode, 0);
    EXPECT_EQ(user.returnPosition, 0);
    EXPECT_EQ(user.frameMode, 0);
    EXPECT_EQ(user.lineFeedOn, 0);
}

// The fault: a controller's step 0, 150 % power, factor 250, panel language 7 or a NaN went into the
// records as they came, and the settings files written at exit were refused whole at the next start.
TEST_F(ParaTransferTest, OddControllerValuesNeverMakeTheSettingsFilesUnloadable) {
    const std::filesystem::path stateFolder = cutrix::testing::TempHome() / "odd-controller";
    std::filesystem::create_directories(stateFolder);
    ControllerState state = motionlink::emulator::DefaultControllerState();
    using motionlink::emulator::SetParamDouble;
    using motionlink::emulator::SetParamU32;
    SetParamDouble(state, ParamId::kAxisPrecision, 1, 0.0);
    SetParamDouble(state, ParamId::kAxisMaxVel, 2, -5.0);
    SetParamDouble(state, ParamId::kLaserMaxPower, 1, 150.0);
    SetParamDouble(state, ParamId::kLaserStdbyFreq, 2, std::numeric_limits<double>::infinity());
    state.params[ParamKey(ParamId::kMachineType, 0)] = {9, 0};
    SetParamU32(state, ParamId::kShutDownDelay, 0, 99999);
    SetParamU32(state, ParamId::kAccRatio, 0, 250);
    SetParamDouble(state, ParamId::kG0Vel, 0, std::numeric_limits<double>::quiet_NaN());
    SetParamDouble(state, ParamId::kEngFacula, 0, 20.0);
    SetParamDouble(state, ParamId::kAxisBackLash, 1, 3.0);
    state.params[ParamKey(ParamId::kCardLang, 0)] = {7};
    ASSERT_TRUE(motionlink::emulator::SaveControllerState(state, stateFolder));
    EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.controller.stateFolder = stateFolder;
    InProcessEmulator controller(options);

    ASSERT_EQ(ConnectSetting.Open(), 0);
    ASSERT_EQ(ReadVendorPara(gVendorPara), 1);
    ASSERT_EQ(ReadUserPara(gUserPara), 1);
    ConnectSetting.Close();
    EXPECT_TRUE(gVendorPara.InRange());
    EXPECT_TRUE(gUserPara.InRange());
    EXPECT_EQ(gVendorPara.stepLengthUm[0], para_range::kStepLengthUm.low);
    EXPECT_EQ(gVendorPara.maxSpeedMmPerS[1], para_range::kMaxSpeedMmPerS.low);
    EXPECT_EQ(gVendorPara.maxPower1Percent, 100.0);
    EXPECT_EQ(gVendorPara.preIgnitionFrequency2, CVendorPara{}.preIgnitionFrequency2);
    EXPECT_EQ(gVendorPara.machineType, 2);
    EXPECT_EQ(gVendorPara.powerOffDelayMs, 3000.0);
    EXPECT_EQ(gUserPara.accFactorPercent, 200);
    EXPECT_EQ(gUserPara.idleSpeedMmPerS, CUserPara{}.idleSpeedMmPerS);
    EXPECT_EQ(gUserPara.panelLanguage, 2);

    // What exit writes, the next start loads.
    const std::filesystem::path home = cutrix::testing::TempHome();
    ASSERT_EQ(ExportVendorParaFile(home / "vpara"), 1);
    ASSERT_EQ(ExportUserParaFile(home / "upara"), 1);
    const CVendorPara vendorRead = gVendorPara;
    const CUserPara userRead = gUserPara;
    gVendorPara = CVendorPara{};
    gUserPara = CUserPara{};
    EXPECT_EQ(ImportVendorParaFile(home / "vpara"), 1);
    EXPECT_EQ(ImportUserParaFile(home / "upara"), 1);
    EXPECT_TRUE(FieldsEqual(gVendorPara, vendorRead));
    EXPECT_EQ(gUserPara.spotSizePercent, userRead.spotSizePercent);
    EXPECT_EQ(gUserPara.backlashXMm, userRead.backlashXMm);
}

// Every field a transfer moves set apart from its built-in value and within its range.
CVendorPara DistinctVendorRecord() {
    CVendorPara r;
    for (int a = 0; a < CVendorPara::kAxisCount; ++a) {
        r.dirPolarity[a] = 1;
        r.limitPolarity[a] = a % 2;
        r.keyDirInverted[a] = 1;
        r.controlMode[a] = (a + 1) % 2;
        r.pwmRisingEdge[a] = 1;
        r.hardLimitOn[a] = 1;
        r.homingOn[a] = 0;
        r.stepLengthUm[a] = 7.5 + a;
        r.maxSpeedMmPerS[a] = 800.0 + a;
        r.jumpOffSpeedMmPerS[a] = 12.5 + a;
        r.maxAccMmPerS2[a] = 6000.0 + a;
        r.breadthMm[a] = 1300.0 + a;
        r.keyJumpOffSpeedMmPerS[a] = 7.0 + a;
        r.keyAccMmPerS2[a] = 2500.0 + a;
        r.estopAccMmPerS2[a] = 4500.0 + a;
        r.homeOffsetMm[a] = 3.25 + a;
    }
    r.tubeConfig = 1;
    r.laserType = 2;
    r.maxPower1Percent = 90.5;
    r.minPower1Percent = 10.5;
    r.maxPower2Percent = 80.5;
    r.minPower2Percent = 20.5;
    r.pwmFrequency1 = 20.25;
    r.pwmFrequency2 = 30.25;
    r.attenuationPercent = 12.5;
    r.preIgnitionFrequency1 = 900.0;
    r.preIgnitionPulse1Percent = 1.5;
    r.preIgnitionFrequency2 = 800.0;
    r.preIgnitionPulse2Percent = 2.5;
    r.laser1On = 0;
    r.laser2On = 1;
    r.waterProtect1On = 1;
    r.waterProtect2On = 1;
    r.lidProtectOn = 1;
    r.blowerOn = 1;
    r.machineType = 2;
    r.feedMode = 1;
    r.powerOffDelayMs = 1200.0;
    r.transmission = 3;
    r.zFunction = 1;
    return r;
}

CUserPara DistinctUserRecord() {
    CUserPara r;
    r.idleSpeedMmPerS = 350.0;
    r.idleAccMmPerS2 = 3500.0;
    r.startSpeedMmPerS = 25.0;
    r.minAccMmPerS2 = 450.0;
    r.maxAccMmPerS2 = 3200.0;
    r.cuttingMode = 2;
    r.accMode = 1;
    r.idleDelayMs = 15.0;
    r.accFactorPercent = 150;
    r.idleAccFactorPercent = 120;
    r.speedFactorPercent = 80;
    r.scanStartSpeedXMmPerS = 11.0;
    r.scanStartSpeedYMmPerS = 12.0;
    r.scanAccXMmPerS2 = 9000.0;
    r.scanAccYMmPerS2 = 2800.0;
    r.scanLineShiftSpeedMmPerS = 90.0;
    r.scanMode = 1;
    r.spotSizePercent = 60.0;
    r.homeSpeedMmPerS = 30.0;
    r.homeAtPowerOn[0] = 0;
    r.homeAtPowerOn[2] = 1;
    r.frameMode = 2;
    r.frameMarginMm = 4.5;
    r.arrayMode = 1;
    r.returnPosition = 0;
    r.feedDelayBeforeS = 2.5;
    r.feedDelayAfterMs = 700.0;
    r.focusDepthMm = 6.5;
    r.backlashXMm = 0.25;
    r.backlashYMm = 0.5;
    r.lineFeedOn = 1;
    return r;
}

// Both records come back as they went, also over a link that loses a fifth of its packets.
TEST_F(ParaTransferTest, RecordsComeBackAsTheyWentAlsoOverALossyLink) {
    for (const double dropShare : {0.0, 0.2}) {
        SCOPED_TRACE(dropShare);
        EmulatorOptions options = InProcessEmulator::DefaultOptions();
        options.faults.dropShare = dropShare;
        InProcessEmulator controller(options);
        const CVendorPara vendor = DistinctVendorRecord();
        CUserPara user = DistinctUserRecord();
        user.panelLanguage = PanelLanguageHeld(controller);  // read, never written
        ASSERT_EQ(ConnectSetting.Open(), 0);
        EXPECT_EQ(WriteVendorPara(vendor), 1);
        EXPECT_EQ(WriteUserPara(user), 1);
        CVendorPara vendorRead;
        CUserPara userRead;
        EXPECT_EQ(ReadVendorPara(vendorRead), 1);
        EXPECT_EQ(ReadUserPara(userRead), 1);
        ConnectSetting.Close();
        EXPECT_EQ(FieldValues(vendorRead), FieldValues(vendor));
        EXPECT_EQ(FieldValues(userRead), FieldValues(user));
    }
}

}  // namespace
}  // namespace machine::testing
