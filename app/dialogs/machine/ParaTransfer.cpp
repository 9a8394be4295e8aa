// The four transfers: their call order, the machine words they share, and the ranges a read value is
// brought into.
#include "ParaTransfer.h"

#include "FieldWalks.h"
#include "Motionlink.h"
#include "Progress.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stop_token>
#include <vector>

namespace {

// Axis control word: bytes 0-4, 6 and 7 belong to the vendor record, byte 5 (home at power-on) to the
// user record. Preset so that a word never read still says "homing on" for every switch.
using AxisWord = std::array<std::uint8_t, 8>;
constexpr AxisWord kAxisWordPreset{0, 1, 1, 1, 1, 1, 1, 0};
// Control-mode word: bytes 0, 5, 6, 7 vendor (laser type, laser enables, tube configuration), bytes
// 1-4 user (acceleration, array, cutting and scan modes).
using ControlModeWord = std::array<std::uint8_t, 8>;
// System-settings word: bytes 1, 2, 4 vendor (feed mode, transmission, Z function), bytes 0, 3, 5 user
// (return position, frame mode, line-by-line feeding).
using SystemWord = std::array<std::uint8_t, 6>;
// I/O-enable word, wholly the vendor's: lid-open protection, blower, water protection 1 and 2.
using IoWord = std::array<std::uint8_t, 4>;
constexpr IoWord kIoWordPreset{1, 1, 1, 1};

constexpr double kMsPerS = 1000.0;
constexpr double kSPerMs = 0.001;

// One transfer's progress: each successful call advances it; the first failed call ends the chain of
// calls joined with &&, so that no further call is made, and so does a stop requested meanwhile.
class Steps {
  public:
    explicit Steps(double divisor, std::stop_token stop = {}) : divisor_(divisor), stop_(std::move(stop)) {
        ProgressRatio = 0.0;
    }
    bool operator()(std::uint16_t status) {
        if (status != 0) {
            return false;
        }
        Advance();
        return !stop_.stop_requested();
    }
    void Advance() { StepProgress(&counter_, divisor_); }

  private:
    double counter_ = 0;
    double divisor_;
    std::stop_token stop_;
};

// A flag byte read as "equal to 1" or as "not zero".
std::int32_t IsOne(std::uint8_t byte) {
    return byte == 1 ? 1 : 0;
}
std::int32_t NotZero(std::uint8_t byte) {
    return byte != 0 ? 1 : 0;
}
// A choice byte, or 0 when it lies beyond the last choice.
template <typename Field>
Field ChoiceOrZero(std::uint8_t byte, int last) {
    return static_cast<Field>(byte <= last ? byte : 0);
}
std::uint8_t LowByte(std::int64_t value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}
// Truncation towards zero that stays defined for every double: the controller's integer values.
std::int32_t TruncatedInt32(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(std::clamp(value, kLowest, kHighest)));
}

// Every number field into its range; a value that is not finite takes the field's built-in value.
template <typename Record>
void ClampIntoRanges(Record& record) {
    const std::vector<double> builtIn = FieldValues(Record{});
    std::size_t row = 0;
    VisitFields(record, [&](const FieldInfo& info, auto& member) {
        if constexpr (kIsNumberField<decltype(member)>) {
            using Member = std::remove_cvref_t<decltype(member)>;
            const double value = static_cast<double>(member);
            const double wanted =
                std::isfinite(value) ? std::clamp(value, info.range.low, info.range.high) : builtIn[row];
            if (wanted != value) {
                member = static_cast<Member>(wanted);
            }
            ++row;
        }
    });
}

// The per-axis doubles, in the order both vendor transfers move them.
struct AxisValue {
    std::uint16_t (*get)(std::uint32_t, double*);
    std::uint16_t (*set)(std::uint32_t, double);
    double (CVendorPara::*field)[CVendorPara::kAxisCount];
};
constexpr std::array<AxisValue, 9> kAxisValues{{
    {Zint_GetAxisPrecision, Zint_SetAxisPrecision, &CVendorPara::stepLengthUm},
    {Zint_GetAxisMaxVel, Zint_SetAxisMaxVel, &CVendorPara::maxSpeedMmPerS},
    {Zint_GetAxisStrtVel, Zint_SetAxisStrtVel, &CVendorPara::jumpOffSpeedMmPerS},
    {Zint_GetAxisMaxAcc, Zint_SetAxisMaxAcc, &CVendorPara::maxAccMmPerS2},
    {Zint_GetAxisRange, Zint_SetAxisRange, &CVendorPara::breadthMm},
    {Zint_GetBtnStrtVel, Zint_SetAxisBtnStrtVel, &CVendorPara::keyJumpOffSpeedMmPerS},
    {Zint_GetAxisBtnAcc, Zint_SetAxisBtnAcc, &CVendorPara::keyAccMmPerS2},
    {Zint_GetAxisEstpAcc, Zint_SetAxisEstpAcc, &CVendorPara::estopAccMmPerS2},
    {Zint_GetAxisHomeOffset, Zint_SetAxisHomeOffset, &CVendorPara::homeOffsetMm},
}};

// Axes are 1..4 at the controller and 0..3 in the record.
std::uint32_t ControllerAxis(int axis) {
    return static_cast<std::uint32_t>(axis + 1);
}

bool ReadVendorAxes(CVendorPara& r, Steps& steps) {
    AxisWord word = kAxisWordPreset;
    for (int a = 0; a < CVendorPara::kAxisCount; ++a) {
        if (!steps(Zint_GetAxisCtrlPara(ControllerAxis(a), word.data()))) {
            return false;
        }
        r.controlMode[a] = IsOne(word[0]);
        r.dirPolarity[a] = IsOne(word[1]);
        r.limitPolarity[a] = IsOne(word[2]);
        r.keyDirInverted[a] = IsOne(word[3]);
        r.hardLimitOn[a] = IsOne(word[4]);
        r.homingOn[a] = IsOne(word[6]);
        r.pwmRisingEdge[a] = IsOne(word[7]);
        for (const AxisValue& value : kAxisValues) {
            if (!steps(value.get(ControllerAxis(a), &(r.*value.field)[a]))) {
                return false;
            }
        }
    }
    return true;
}

bool ReadVendorMachine(CVendorPara& r, Steps& steps) {
    ControlModeWord mode{};
    if (!steps(Zint_GetSystemCtrlMode(mode.data()))) {
        return false;
    }
    r.tubeConfig = static_cast<std::uint16_t>(NotZero(mode[7]));
    r.laser1On = NotZero(mode[5]);
    r.laser2On = NotZero(mode[6]);
    r.laserType = mode[0] == 1 || mode[0] == 2 ? mode[0] : 0;
    IoWord io = kIoWordPreset;
    std::uint16_t machineType = 0;
    SystemWord system{};
    std::int32_t powerOffDelayMs = 0;
    const bool read = steps(Zint_GetLaserMaxPower(1, &r.maxPower1Percent)) &&
                      steps(Zint_GetLaserMinPower(1, &r.minPower1Percent)) &&
                      steps(Zint_GetLaserMaxPower(2, &r.maxPower2Percent)) &&
                      steps(Zint_GetLaserMinPower(2, &r.minPower2Percent)) &&
                      steps(Zint_GetLaserPWMFreq(1, &r.pwmFrequency1)) &&
                      steps(Zint_GetLaserPWMFreq(2, &r.pwmFrequency2)) &&
                      steps(Zint_GetLaserAttenu(&r.attenuationPercent)) &&
                      steps(Zint_GetLaserStdbyFreq(1, &r.preIgnitionFrequency1)) &&
                      steps(Zint_GetLaserStdbyFreq(2, &r.preIgnitionFrequency2)) &&
                      steps(Zint_GetLaserStdbyPulse(1, &r.preIgnitionPulse1Percent)) &&
                      steps(Zint_GetLaserStdbyPulse(2, &r.preIgnitionPulse2Percent)) &&
                      steps(Zint_GetIOEnable(io.data())) &&
                      (r.lidProtectOn = IsOne(io[0]), r.blowerOn = IsOne(io[1]),
                       r.waterProtect1On = IsOne(io[2]), r.waterProtect2On = IsOne(io[3]),
                       steps(Zint_GetMachineType(&machineType))) &&
                      (r.machineType = machineType, steps(Zint_GetSystemSettings(system.data()))) &&
                      (r.feedMode = static_cast<std::uint16_t>(IsOne(system[1])),
                       r.zFunction = static_cast<std::uint16_t>(IsOne(system[4])),
                       r.transmission = ChoiceOrZero<std::uint16_t>(system[2], 3),
                       steps(Zint_GetShutDownDelay(&powerOffDelayMs)));
    if (read) {
        r.powerOffDelayMs = powerOffDelayMs;
    }
    return read;
}

bool WriteVendorAxes(const CVendorPara& r, Steps& steps) {
    AxisWord word = kAxisWordPreset;
    for (int a = 0; a < CVendorPara::kAxisCount; ++a) {
        const std::uint32_t axis = ControllerAxis(a);
        if (!steps(Zint_GetAxisCtrlPara(axis, word.data()))) {
            return false;
        }
        word[0] = LowByte(r.controlMode[a]);
        word[1] = LowByte(r.dirPolarity[a]);
        word[2] = LowByte(r.limitPolarity[a]);
        word[3] = LowByte(r.keyDirInverted[a]);
        word[4] = LowByte(r.hardLimitOn[a]);
        word[6] = LowByte(r.homingOn[a]);
        word[7] = LowByte(r.pwmRisingEdge[a]);
        if (!steps(Zint_SetAxisCtrlPara(axis, word.data()))) {
            return false;
        }
        for (const AxisValue& value : kAxisValues) {
            if (!steps(value.set(axis, (r.*value.field)[a]))) {
                return false;
            }
        }
    }
    return true;
}

bool WriteVendorMachine(const CVendorPara& r, Steps& steps) {
    ControlModeWord mode{};
    SystemWord system{};
    const IoWord io{LowByte(r.lidProtectOn), LowByte(r.blowerOn), LowByte(r.waterProtect1On),
                    LowByte(r.waterProtect2On)};
    std::int32_t feedDelayAfter = 0;
    std::int32_t feedDelayBefore = 0;
    return steps(Zint_SetShutDownDelay(TruncatedInt32(r.powerOffDelayMs))) &&
           steps(Zint_SetMachineType(r.machineType)) && steps(Zint_GetSystemCtrlMode(mode.data())) &&
           (mode[0] = LowByte(r.laserType), mode[5] = LowByte(r.laser1On), mode[6] = LowByte(r.laser2On),
            mode[7] = LowByte(r.tubeConfig), steps(Zint_SetSystemCtrlMode(mode.data()))) &&
           steps(Zint_SetLaserPWMFreq(1, r.pwmFrequency1)) && steps(Zint_SetLaserMinPower(1, r.minPower1Percent)) &&
           steps(Zint_SetLaserMaxPower(1, r.maxPower1Percent)) && steps(Zint_SetLaserPWMFreq(2, r.pwmFrequency2)) &&
           steps(Zint_SetLaserMinPower(2, r.minPower2Percent)) &&
           steps(Zint_SetLaserMaxPower(2, r.maxPower2Percent)) && steps(Zint_SetLaserAttenu(r.attenuationPercent)) &&
           steps(Zint_SetLaserStdbyFreq(1, r.preIgnitionFrequency1)) &&
           steps(Zint_SetLaserStdbyFreq(2, r.preIgnitionFrequency2)) &&
           steps(Zint_SetLaserStdbyPulse(1, r.preIgnitionPulse1Percent)) &&
           steps(Zint_SetLaserStdbyPulse(2, r.preIgnitionPulse2Percent)) &&
           steps(Zint_GetSystemSettings(system.data())) &&
           (system[1] = LowByte(r.feedMode), system[2] = LowByte(r.transmission), system[4] = LowByte(r.zFunction),
            steps(Zint_SetSystemSettings(system.data()))) &&
           steps(Zint_SetIOEnable(io.data())) &&
           // The feeding delays belong to the user record; they go back as the controller holds them.
           steps(Zint_GetFeedDelayAft(&feedDelayAfter)) && steps(Zint_SetFeedDelayAft(feedDelayAfter)) &&
           steps(Zint_GetFeedDelayPre(&feedDelayBefore)) && steps(Zint_SetFeedDelayPre(feedDelayBefore));
}

bool ReadUserMotion(CUserPara& r, Steps& steps) {
    ControlModeWord mode{};
    return steps(Zint_GetG0Vel(&r.idleSpeedMmPerS)) && steps(Zint_GetG0Acc(&r.idleAccMmPerS2)) &&
           steps(Zint_GetTurnVel(&r.startSpeedMmPerS)) && steps(Zint_GetTurnAcc(&r.minAccMmPerS2)) &&
           steps(Zint_GetSynAcc(&r.maxAccMmPerS2)) && steps(Zint_GetSystemCtrlMode(mode.data())) &&
           (r.cuttingMode = ChoiceOrZero<std::int32_t>(mode[3], 2), r.accMode = IsOne(mode[1]),
            r.arrayMode = IsOne(mode[2]), r.scanMode = IsOne(mode[4]), steps(Zint_GetG0Delay(&r.idleDelayMs))) &&
           steps(Zint_GetAccRatio(&r.accFactorPercent)) && steps(Zint_GetAccG0Ratio(&r.idleAccFactorPercent)) &&
           steps(Zint_GetTurnRatio(&r.speedFactorPercent)) &&
           steps(Zint_GetXMinEngVel(&r.scanStartSpeedXMmPerS)) &&
           steps(Zint_GetYMinEngVel(&r.scanStartSpeedYMmPerS)) && steps(Zint_GetXEngAcc(&r.scanAccXMmPerS2)) &&
           steps(Zint_GetYEngAcc(&r.scanAccYMmPerS2)) && steps(Zint_GetEngVertVel(&r.scanLineShiftSpeedMmPerS)) &&
           steps(Zint_GetEngFacula(&r.spotSizePercent)) && steps(Zint_GetHomeVel(&r.homeSpeedMmPerS));
}

bool ReadUserMachine(CUserPara& r, Steps& steps) {
    AxisWord word = kAxisWordPreset;
    for (int a = 0; a < CVendorPara::kAxisCount; ++a) {
        if (!steps(Zint_GetAxisCtrlPara(ControllerAxis(a), word.data()))) {
            return false;
        }
        r.homeAtPowerOn[a] = NotZero(word[5]);
    }
    SystemWord system{};
    std::int32_t feedDelayBeforeMs = 0;
    std::int32_t feedDelayAfter = 0;
    std::uint8_t panelLanguage = 0;
    return steps(Zint_GetSystemSettings(system.data())) &&
           (r.returnPosition = ChoiceOrZero<std::int32_t>(system[0], 2),
            r.frameMode = ChoiceOrZero<std::uint16_t>(system[3], 2),
            r.lineFeedOn = ChoiceOrZero<std::int32_t>(system[5], 1), steps(Zint_GetGoScaleBlank(&r.frameMarginMm))) &&
           steps(Zint_GetFeedDelayPre(&feedDelayBeforeMs)) &&
           (r.feedDelayBeforeS = feedDelayBeforeMs * kSPerMs, steps(Zint_GetFeedDelayAft(&feedDelayAfter))) &&
           (r.feedDelayAfterMs = feedDelayAfter, steps(Zint_GetCardLang(&panelLanguage))) &&
           (r.panelLanguage = panelLanguage, steps(Zint_GetFocusDepth(&r.focusDepthMm))) &&
           steps(Zint_GetAxisBackLash(1, &r.backlashXMm)) && steps(Zint_GetAxisBackLash(2, &r.backlashYMm));
}

bool WriteUserMotion(const CUserPara& r, Steps& steps) {
    ControlModeWord mode{};
    return steps(Zint_SetG0Vel(r.idleSpeedMmPerS)) && steps(Zint_SetG0Acc(r.idleAccMmPerS2)) &&
           steps(Zint_SetTurnVel(r.startSpeedMmPerS)) && steps(Zint_SetTurnAcc(r.minAccMmPerS2)) &&
           steps(Zint_SetSynAcc(r.maxAccMmPerS2)) && steps(Zint_GetSystemCtrlMode(mode.data())) &&
           (mode[1] = LowByte(r.accMode), mode[2] = LowByte(r.arrayMode), mode[3] = LowByte(r.cuttingMode),
            mode[4] = LowByte(r.scanMode), steps(Zint_SetSystemCtrlMode(mode.data()))) &&
           steps(Zint_SetG0Delay(r.idleDelayMs)) && steps(Zint_SetAccRatio(r.accFactorPercent)) &&
           steps(Zint_SetAccG0Ratio(r.idleAccFactorPercent)) && steps(Zint_SetTurnRatio(r.speedFactorPercent)) &&
           steps(Zint_SetXMinEngVel(r.scanStartSpeedXMmPerS)) && steps(Zint_SetYMinEngVel(r.scanStartSpeedYMmPerS)) &&
           steps(Zint_SetXEngAcc(r.scanAccXMmPerS2)) && steps(Zint_SetYEngAcc(r.scanAccYMmPerS2)) &&
           steps(Zint_SetEngVertVel(r.scanLineShiftSpeedMmPerS)) && steps(Zint_SetEngFacula(r.spotSizePercent)) &&
           steps(Zint_SetHomeVel(r.homeSpeedMmPerS));
}

bool WriteUserMachine(const CUserPara& r, Steps& steps) {
    AxisWord word = kAxisWordPreset;
    for (int a = 0; a < CVendorPara::kAxisCount; ++a) {
        const std::uint32_t axis = ControllerAxis(a);
        if (!steps(Zint_GetAxisCtrlPara(axis, word.data()))) {
            return false;
        }
        word[5] = LowByte(r.homeAtPowerOn[a]);
        if (!steps(Zint_SetAxisCtrlPara(axis, word.data()))) {
            return false;
        }
    }
    SystemWord system{};
    return steps(Zint_GetSystemSettings(system.data())) &&
           (system[0] = LowByte(r.returnPosition), system[3] = LowByte(r.frameMode), system[5] = LowByte(r.lineFeedOn),
            steps(Zint_SetSystemSettings(system.data()))) &&
           steps(Zint_SetFocusDepth(r.focusDepthMm)) && steps(Zint_SetGoScaleBlank(r.frameMarginMm)) &&
           steps(Zint_SetAxisBackLash(1, r.backlashXMm)) && steps(Zint_SetAxisBackLash(2, r.backlashYMm)) &&
           (steps.Advance(), steps(Zint_SetFeedDelayAft(TruncatedInt32(r.feedDelayAfterMs)))) &&
           steps(Zint_SetFeedDelayPre(TruncatedInt32(r.feedDelayBeforeS * kMsPerS)));
}

}  // namespace

int ReadVendorPara(CVendorPara& record, std::stop_token stop) {
    Steps steps(kVendorReadSteps, std::move(stop));
    const bool read = ReadVendorAxes(record, steps) && ReadVendorMachine(record, steps);
    ClampIntoRanges(record);
    return read ? 1 : 0;
}

int WriteVendorPara(CVendorPara record) {
    Steps steps(kVendorWriteSteps);
    return WriteVendorAxes(record, steps) && WriteVendorMachine(record, steps) ? 1 : 0;
}

int ReadUserPara(CUserPara& record, std::stop_token stop) {
    Steps steps(kUserReadSteps, std::move(stop));
    const bool read = ReadUserMotion(record, steps) && ReadUserMachine(record, steps);
    ClampIntoRanges(record);
    if (read) {
        steps.Advance();
    }
    return read ? 1 : 0;
}

int WriteUserPara(CUserPara record) {
    Steps steps(kUserWriteSteps);
    return WriteUserMotion(record, steps) && WriteUserMachine(record, steps) ? 1 : 0;
}
