#include "AxisTest.h"

#include "AsciiText.h"
#include "ConnectSetting.h"
#include "ControllerSteps.h"
#include "FieldText.h"
#include "LanguageTexts.h"
#include "MachineMove.h"
#include "MachineReach.h"
#include "Motionlink.h"
#include "Numbers.h"
#include "ProcessCtrl.h"
#include "SettingsGlobals.h"
#include "SettingsRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kMmPerMicrometre = 0.001;
// Byte 3 of an axis control word: the key direction is inverted.
constexpr int kKeyDirectionInvertedByte = 3;
// Zint_ExSetMinPower / Zint_ExSetMaxPower: both lasers at once.
constexpr std::int32_t kBothLasers = 1;

// The absolute value of the text's leading number (0 without one), at most `highest`; nothing for a
// number too large to hold.
std::optional<double> TypedMagnitude(const std::string& text, double highest) {
    const std::string_view number = platform::LeadingNumberText(text, true);
    if (number.empty()) {
        return 0.0;
    }
    const std::optional<double> value = platform::ParseDouble(number);
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return std::min(std::fabs(*value), highest);
}

std::string Formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Jog speed and power for the move; false when the controller refused one.
bool SetJogSpeedAndPower() {
    const ProcessCtrlSettings& jog = gProcessCtrlSettings;
    return Zint_SetEngVel(jog.jogSpeedMmPerS) == 0 &&
           Zint_ExSetMinPower(jog.jogPowerPercent, jog.jogPowerPercent, kBothLasers) == 0 &&
           Zint_ExSetMaxPower(jog.jogPowerPercent, jog.jogPowerPercent, kBothLasers) == 0;
}

void ShowCommunicationError(platform::MessageSink& messages) {
    messages.ShowMessageBox(MsgInfoText("4"), kProgramCaption, platform::kOk);
}

// What a jog's or a home move's box found on its worker, told on the interface thread once it has ended.
struct JogFound {
    MoveRun run;
    bool noAnswer = false;  // the controller could not be opened, or did not tell what the jog needs
    std::optional<motionlink::MachineTravel> offMachine;  // the move would leave this travel
};

// The jog's calls on the box's worker: open, the axis's control word, the travel and the head's place,
// then the move behind its checks; the connection is closed however it ends.
JogFound JogOnTheWorker(std::uint32_t axis, int direction, std::stop_token stop) {
    JogFound found;
    const OpenedController controller(ConnectSetting);
    std::uint8_t controlWord[8] = {};
    if (!controller.Opened() || Zint_GetAxisCtrlPara(axis, controlWord) != 0) {
        found.noAnswer = true;
        return found;
    }
    const ProcessCtrlSettings& jog = gProcessCtrlSettings;
    const std::uint32_t mode = JogMoveMode(jog.moveFromOrigin != 0, jog.jogWithLight != 0);
    const motionlink::MachineTravel travel = ReadMachineTravel();
    const std::optional<motionlink::HeadPlace> head = motionlink::ReadHeadPlace();
    if (!head) {
        found.noAnswer = true;
        return found;
    }
    const double distanceMm =
        JogDistanceMm(jog.jogOffsetMm, direction, controlWord[kKeyDirectionInvertedByte]);
    const motionlink::AxisStep step{axis, distanceMm, mode};
    if (!travel.Holds(*head, {&step, 1})) {
        found.offMachine = travel;
        return found;
    }
    found.run = SendMoveAndWait(step, SetJogSpeedAndPower, stop);
    return found;
}

// True when the move went and ended; a refused speed, power or move ends silently, as it always has.
bool TellMove(const JogFound& found, platform::MessageSink& messages) {
    if (found.noAnswer || found.run.ended == MoveEnd::kNoAnswer) {
        ShowCommunicationError(messages);
        return false;
    }
    if (const std::optional<std::string> stopped = StoppedMoveText(found.run)) {
        messages.ShowMessageBox(*stopped, kProgramCaption, platform::kOk);
        return false;
    }
    return found.run.ended == MoveEnd::kMoved;
}

}  // namespace

std::optional<double> TypedJogDistanceMm(const std::string& text) {
    const std::optional<double> typed = dialogkit::ReadFieldNumber(text);
    if (!typed) {
        return std::nullopt;
    }
    return std::fabs(*typed);
}

std::optional<dialogkit::FormProblem> JogDistanceProblem(std::optional<double> distanceMm, double travelMm) {
    const FieldInfo field{"jogOffsetMm", "mm", ParaRange{0.0, travelMm, false}, 3};
    return dialogkit::CheckFieldNumber(field, distanceMm);
}

std::optional<double> TypedJogSpeedMmPerS(const std::string& text) {
    return TypedMagnitude(text, kMaxJogSpeedMmPerS);
}

std::optional<double> TypedJogPowerPercent(const std::string& text) {
    return TypedMagnitude(text, kMaxJogPowerPercent);
}

std::string JogDistanceText(double millimetres) {
    return Formatted("%.3f", millimetres);
}

std::string JogSpeedOrPowerText(double value) {
    return Formatted("%.1f", value);
}

std::uint32_t JogMoveMode(bool fromOrigin, bool laserOn) {
    return (fromOrigin ? 0u : 2u) + (laserOn ? 1u : 0u);
}

double JogDistanceMm(double distanceMm, int direction, std::uint8_t keyDirectionInverted) {
    const int signedDirection = keyDirectionInverted == 1 ? direction : -direction;
    return signedDirection * distanceMm;
}

bool JogAxis(std::uint32_t axis, int direction, platform::MessageSink& messages) {
    if (!MachineIdleOrShow(messages)) {
        return false;
    }
    JogFound found;
    RunControllerStep("Jog", "CheckStop", [&](std::stop_token stop) {
        found = JogOnTheWorker(axis, direction, stop);
        return found.run.ended == MoveEnd::kMoved ? StepOutcome::kDone : StepOutcome::kFailed;
    });
    if (found.offMachine) {
        messages.ShowMessageBox(OffMachineText(*found.offMachine), kProgramCaption, platform::kOk);
        return false;
    }
    return TellMove(found, messages);
}

bool HomeAxis(std::uint32_t axis, platform::MessageSink& messages) {
    if (!MachineIdleOrShow(messages)) {
        return false;
    }
    JogFound found;
    RunControllerStep("Home", "CheckStop", [&](std::stop_token stop) {
        const OpenedController controller(ConnectSetting);
        // A home move that cannot open its connection ends without a word, as it always has.
        found.run.ended = MoveEnd::kRefused;
        if (controller.Opened()) {
            const std::uint32_t mode = gProcessCtrlSettings.jogWithLight != 0 ? 1u : 0u;
            found.run = SendMoveAndWait({axis, 0.0, mode}, SetJogSpeedAndPower, stop);
        }
        return found.run.ended == MoveEnd::kMoved ? StepOutcome::kDone : StepOutcome::kFailed;
    });
    return TellMove(found, messages);
}

std::optional<HeadPosition> ReadHeadPosition(const CConnectSetting& connection) {
    const OpenedController controller(connection);
    if (!controller.Opened()) {
        return std::nullopt;
    }
    std::int32_t micrometres[3] = {};
    for (std::uint32_t axis = kAxisX; axis <= kAxisZ; ++axis) {
        if (Zint_GetAxisPrfPos(axis, &micrometres[axis - 1]) != 0) {
            return std::nullopt;
        }
    }
    return HeadPosition{micrometres[0] * kMmPerMicrometre, micrometres[1] * kMmPerMicrometre,
                        micrometres[2] * kMmPerMicrometre};
}

std::string HeadPositionText(const HeadPosition& position) {
    char text[160];
    std::snprintf(text, sizeof text, "X=%.3fmm\r\nY=%.3fmm\r\nZ=%.3fmm\r\n", position.xMm, position.yMm,
                  position.zMm);
    return text;
}

std::optional<std::uint32_t> ReadPreviousWorkTimeMs(const CConnectSetting& connection) {
    const OpenedController controller(connection);
    std::uint32_t milliseconds = 0;
    if (!controller.Opened() || Zint_GetPreWorkTime(&milliseconds) != 0) {
        return std::nullopt;
    }
    return milliseconds;
}

// The processing panel shows the same time in the same words.
std::string PreviousWorkTimeText(std::uint32_t milliseconds) {
    return ProcessCtrl::WorkTimeText(milliseconds);
}

std::string UnreadPreviousWorkTimeText() {
    return ProcessCtrl::NoWorkTimeText();
}

std::string PositionReadFailureText() {
    return MachineMsgText("PositionFailed");
}

std::string PreviousWorkTimeFailureText() {
    return GetLangText("ProcessPanel", "G");
}
