// The rotary test turn; see the header.
#include "RotaryTestTurn.h"

#include "ConnectSetting.h"
#include "ControllerSteps.h"
#include "LanguageTexts.h"
#include "MachineReach.h"
#include "MachineStatusDlg.h"
#include "MessageSink.h"
#include "Motionlink.h"

namespace {

constexpr std::uint32_t kRotaryAxis = 2;
constexpr std::uint32_t kRelativeMove = 2;
constexpr double kMmPerMicrometre = 0.001;

TestTurnResult TurnOnOpenConnection(double circlePulse, double testSpeedMmPerS, MoveRun& move,
                                    std::stop_token stop) {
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
    const auto setTestSpeed = [testSpeedMmPerS] { return Zint_SetEngVel(testSpeedMmPerS) == 0; };
    move = SendMoveAndWait(turn, setTestSpeed, stop);
    switch (move.ended) {
        case MoveEnd::kMoved:
            return TestTurnResult::kTurned;
        case MoveEnd::kNotSent:
        case MoveEnd::kStopTaken:
        case MoveEnd::kStopRefused:
            return TestTurnResult::kTurnStopped;
        case MoveEnd::kNoAnswer:
            return TestTurnResult::kNoStatus;
        case MoveEnd::kRefused:
            break;
    }
    return TestTurnResult::kControllerFailed;
}

}  // namespace

TestTurnResult RunRotaryTestTurn(double circlePulse, double testSpeedMmPerS, MoveRun* move) {
    CMachineStatusDlg status;
    if (status.DoModal() != platform::kResultOk) {
        return status.Stopped() ? TestTurnResult::kStopped : TestTurnResult::kNoStatus;
    }
    if (status.status[0] != 0) {
        return TestTurnResult::kMachineBusy;
    }
    TestTurnResult result = TestTurnResult::kControllerFailed;
    MoveRun run;
    RunControllerStep("TestTurn", "CheckStop", [&](std::stop_token stop) {
        const OpenedController controller(ConnectSetting);
        if (controller.Opened()) {
            result = TurnOnOpenConnection(circlePulse, testSpeedMmPerS, run, stop);
        }
        return result == TestTurnResult::kTurned ? StepOutcome::kDone : StepOutcome::kFailed;
    });
    if (move != nullptr) {
        *move = run;
    }
    return result;
}

std::optional<std::string> TestTurnMessage(TestTurnResult result, const MoveRun& move) {
    switch (result) {
        case TestTurnResult::kNoStatus:
            return GetLangText("MsgInfo", "4");
        case TestTurnResult::kMachineBusy:
            return GetLangText("MsgInfo", "6");
        case TestTurnResult::kOffMachine:
            return OffMachineText(KnownMachineTravel());
        case TestTurnResult::kTurnStopped:
            return StoppedMoveText(move);
        case TestTurnResult::kTurned:
        case TestTurnResult::kControllerFailed:
        case TestTurnResult::kStopped:
            return std::nullopt;
    }
    return std::nullopt;
}
