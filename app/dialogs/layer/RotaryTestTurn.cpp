// The rotary test turn; see the header.
#include "RotaryTestTurn.h"

#include "ConnectSetting.h"
#include "LanguageTexts.h"
#include "MachineReach.h"
#include "MachineStatusDlg.h"
#include "MessageSink.h"
#include "Motionlink.h"

namespace {

constexpr std::uint32_t kRotaryAxis = 2;
constexpr std::uint32_t kRelativeMove = 2;
constexpr double kMmPerMicrometre = 0.001;

TestTurnResult TurnOnOpenConnection(double circlePulse, double testSpeedMmPerS) {
    double micrometresPerPulse = 0.0;
    if (Zint_GetAxisPrecision(kRotaryAxis, &micrometresPerPulse) != 0) {
        return TestTurnResult::kControllerFailed;
    }
    const motionlink::MachineTravel travel = ReadMachineTravel();
    const std::optional<motionlink::HeadPlace> head = motionlink::ReadHeadPlace();
    if (!head) {
        return TestTurnResult::kControllerFailed;
    }
    const motionlink::AxisStep turn{kRotaryAxis, circlePulse * micrometresPerPulse * kMmPerMicrometre,
                                    kRelativeMove};
    if (!travel.Holds(*head, {&turn, 1})) {
        return TestTurnResult::kOffMachine;
    }
    const bool turned = Zint_SetEngVel(testSpeedMmPerS) == 0 &&
                        Zint_AxisMove(turn.axis, turn.distanceMm, 0, 0, turn.mode) == 0;
    return turned ? TestTurnResult::kTurned : TestTurnResult::kControllerFailed;
}

}  // namespace

TestTurnResult RunRotaryTestTurn(double circlePulse, double testSpeedMmPerS) {
    CMachineStatusDlg status;
    if (status.DoModal() != platform::kResultOk) {
        return status.Stopped() ? TestTurnResult::kStopped : TestTurnResult::kNoStatus;
    }
    if (status.status[0] != 0) {
        return TestTurnResult::kMachineBusy;
    }
    const TestTurnResult result = ConnectSetting.Open() == 0 ? TurnOnOpenConnection(circlePulse, testSpeedMmPerS)
                                                             : TestTurnResult::kControllerFailed;
    ConnectSetting.Close();
    return result;
}

std::optional<std::string> TestTurnMessage(TestTurnResult result) {
    switch (result) {
        case TestTurnResult::kNoStatus:
            return GetLangText("MsgInfo", "4");
        case TestTurnResult::kMachineBusy:
            return GetLangText("MsgInfo", "6");
        case TestTurnResult::kOffMachine:
            return OffMachineText(KnownMachineTravel());
        case TestTurnResult::kTurned:
        case TestTurnResult::kControllerFailed:
        case TestTurnResult::kStopped:
            return std::nullopt;
    }
    return std::nullopt;
}
