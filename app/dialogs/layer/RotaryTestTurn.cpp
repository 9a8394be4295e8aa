// The rotary test turn; see the header.
#include "RotaryTestTurn.h"

#include "ConnectSetting.h"
#include "MachineStatusDlg.h"
#include "MessageSink.h"
#include "Motionlink.h"

namespace {

constexpr std::uint32_t kRotaryAxis = 2;
constexpr std::uint32_t kRelativeMove = 2;
constexpr double kMmPerMicrometre = 0.001;

bool TurnOnOpenConnection(double circlePulse, double testSpeedMmPerS) {
    if (Zint_SetEngVel(testSpeedMmPerS) != 0) {
        return false;
    }
    double micrometresPerPulse = 0.0;
    if (Zint_GetAxisPrecision(kRotaryAxis, &micrometresPerPulse) != 0) {
        return false;
    }
    return Zint_AxisMove(kRotaryAxis, circlePulse * micrometresPerPulse * kMmPerMicrometre, 0, 0,
                         kRelativeMove) == 0;
}

}  // namespace

TestTurnResult RunRotaryTestTurn(double circlePulse, double testSpeedMmPerS) {
    CMachineStatusDlg status;
    if (status.DoModal() != platform::kResultOk) {
        return TestTurnResult::kNoStatus;
    }
    if (status.status[0] != 0) {
        return TestTurnResult::kMachineBusy;
    }
    const bool turned = ConnectSetting.Open() == 0 && TurnOnOpenConnection(circlePulse, testSpeedMmPerS);
    ConnectSetting.Close();
    return turned ? TestTurnResult::kTurned : TestTurnResult::kControllerFailed;
}

std::optional<dialogkit::TextKey> TestTurnMessage(TestTurnResult result) {
    switch (result) {
        case TestTurnResult::kNoStatus:
            return dialogkit::TextKey{"MsgInfo", "4"};
        case TestTurnResult::kMachineBusy:
            return dialogkit::TextKey{"MsgInfo", "6"};
        case TestTurnResult::kTurned:
        case TestTurnResult::kControllerFailed:
            return std::nullopt;
    }
    return std::nullopt;
}
