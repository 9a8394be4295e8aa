// The panel's commands on the machine itself: its connection and what a newly chosen controller tells
// of itself, pause and resume, stop, the previous job's duration, and the state line.
#include "ProcessCtrl.h"

#include "CadMgr.h"
#include "ConnectSetting.h"
#include "ControllerWorkArea.h"
#include "LanguageTexts.h"
#include "MachineParaRecords.h"
#include "MachineReach.h"
#include "Motionlink.h"
#include "OpenController.h"
#include "PageResize.h"
#include "SettingsGlobals.h"
#include "WorkTime.h"

#include <algorithm>

namespace {

constexpr double kMinAxisRangeMm = 10.0;
constexpr double kMaxAxisRangeMm = 100000.0;
constexpr double kMinAxisPrecision = 0.1;

// What became of a pause, a resume or a stop asked of the machine on its worker.
enum class ControlOutcome {
    kNoConnection,  // the controller could not be opened, or (pause and resume) its status not read
    kIdle,          // the machine was idle: nothing was sent
    kNotSent,       // the operator stopped the box before the request went
    kDone,
    kRefused,  // the request went, and the controller refused it
};

}  // namespace

std::string ProcessCtrl::ConnectionText(const CConnectSetting& connection) {
    if (connection.kind == CConnectSetting::kKindSerial) {
        if (connection.portIndex != 0 && connection.portCount > 0 &&
            connection.portIndex <= connection.portCount) {
            return "USB:COM" + std::to_string(connection.ports[connection.portIndex - 1u]);
        }
        return "USB:" + GetLangText("ComSelDlg", "8");
    }
    if (connection.addressIndex != 0 && connection.addressCount > 0 &&
        connection.addressIndex <= connection.addressCount) {
        return "IP:" + connection.addresses[connection.addressIndex - 1u];
    }
    return "IP:" + GetLangText("ComSelDlg", "9");
}

// One box reads the status and sends the pause or the resume it calls for, over one connection; its
// stop button holds the request back until it went through the box's gate, and is told too late after.
void ProcessCtrl::PauseContinue() {
    MachineAnswers answers;
    ControlOutcome outcome = ControlOutcome::kNoConnection;
    const GatedStepEnd end = RunControllerStep("Pause", "SendCancel", [&](platform::CommitGate& gate) {
        OpenController controller;
        if (!controller.Opened() || AskOpenMachine(answers, kAskStatus, {}) != AskOutcome::kAnswered) {
            return StepOutcome::kFailed;
        }
        const MachineStatusBytes& status = *answers.status;
        if (status[0] == 0 || !gate.Commit()) {
            outcome = status[0] == 0 ? ControlOutcome::kIdle : ControlOutcome::kNotSent;
            return StepOutcome::kDone;
        }
        const bool paused = status[1] != 0;
        outcome = (paused ? Zint_RestoreProcess() : Zint_PauseProcess()) == 0 ? ControlOutcome::kDone
                                                                              : ControlOutcome::kRefused;
        return StepOutcome::kDone;
    });
    const bool paused = answers.status && (*answers.status)[1] != 0;
    switch (outcome) {
        case ControlOutcome::kNoConnection:
            ShowConnectionLost();
            return;
        case ControlOutcome::kIdle:
            MachineSeenIdle();
            return;
        case ControlOutcome::kNotSent:
            TakeMachineStatus(answers.status);
            Show(GetLangText("OutputMsg", "PauseNotSent"));
            return;
        case ControlOutcome::kRefused:
            machineState = paused ? RunState::kPaused : RunState::kProcessing;
            Show(GetLangText("MsgInfo", paused ? "7" : "8"));
            return;
        case ControlOutcome::kDone:
            machineState = paused ? RunState::kProcessing : RunState::kPaused;
            TellStopTooLate(end);
            return;
    }
}

// A status that could not be read is no reason to let a machine run on: Stop is sent then as well. The
// box's button holds the stop request back only until it went through the box's gate, and says so: the
// operator is never left to think the machine stopped when the request did not go, nor that it runs on
// when the button was pressed too late.
void ProcessCtrl::Stop() {
    MachineAnswers answers;
    MachineAnswers afterRefusal;
    ControlOutcome outcome = ControlOutcome::kNoConnection;
    const GatedStepEnd end = RunControllerStep("StopJob", "SendCancel", [&](platform::CommitGate& gate) {
        OpenController controller;
        if (!controller.Opened()) {
            return StepOutcome::kFailed;
        }
        AskOpenMachine(answers, kAskStatus, {});
        if (answers.status && (*answers.status)[0] == 0) {
            outcome = ControlOutcome::kIdle;
            return StepOutcome::kDone;
        }
        if (!gate.Commit()) {
            outcome = ControlOutcome::kNotSent;
            return StepOutcome::kDone;
        }
        if (Zint_StopProcess() == 0) {
            outcome = ControlOutcome::kDone;
            return StepOutcome::kDone;
        }
        outcome = ControlOutcome::kRefused;
        AskOpenMachine(afterRefusal, kAskStatus, {});
        return StepOutcome::kDone;
    });
    switch (outcome) {
        case ControlOutcome::kNoConnection:
            ShowConnectionLost();
            return;
        case ControlOutcome::kIdle:
            MachineSeenIdle();
            return;
        case ControlOutcome::kNotSent:
            if (answers.status) {
                TakeMachineStatus(answers.status);
            }
            Show(GetLangText("OutputMsg", "StopNotSent"));
            return;
        case ControlOutcome::kRefused:
            Show(GetLangText("MsgInfo", "9"));
            TakeMachineStatus(afterRefusal.status);
            return;
        case ControlOutcome::kDone:
            machineState = RunState::kStopped;
            TellStopTooLate(end);
            return;
    }
}

void ProcessCtrl::RefreshMachineState() {
    MachineAnswers answers;
    AskMachine(answers, kAskStatus, "Status");
    TakeMachineStatus(answers.status);
}

void ProcessCtrl::TakeMachineStatus(const std::optional<MachineStatusBytes>& status) {
    if (!status) {
        machineState = RunState::kLost;
    } else if ((*status)[0] == 0) {
        MachineSeenIdle();
    } else {
        machineState = (*status)[1] != 0 ? RunState::kPaused : RunState::kProcessing;
    }
}

void ProcessCtrl::MachineSeenIdle() {
    if (machineState != RunState::kStopped) {
        machineState = RunState::kIdle;
    }
}

std::string ProcessCtrl::MachineStateText(RunState state) {
    const char* key = "T";
    switch (state) {
        case RunState::kIdle:
            key = "P";
            break;
        case RunState::kProcessing:
            key = "Q";
            break;
        case RunState::kPaused:
            key = "R";
            break;
        case RunState::kStopped:
            key = "S";
            break;
        case RunState::kLost:
            key = "U";
            break;
        case RunState::kUnknown:
            break;
    }
    return PanelText("O") + " " + PanelText(key);
}

// A stop leaves the time shown as it was: nothing was asked of the machine but a reading.
void ProcessCtrl::ReadPreviousTime() {
    std::uint32_t milliseconds = 0;
    const StepOutcome outcome = RunControllerStep("PreviousTime", "CheckStop", [&](std::stop_token stop) {
        OpenController controller;
        const bool read = controller.Opened() && Zint_GetPreWorkTime(&milliseconds) == 0;
        if (stop.stop_requested()) {
            return StepOutcome::kStopped;
        }
        return read ? StepOutcome::kDone : StepOutcome::kFailed;
    });
    if (outcome == StepOutcome::kStopped) {
        return;
    }
    if (outcome != StepOutcome::kDone) {
        Show(PanelText("G"));
        return;
    }
    previousTimeText = WorkTimeText(milliseconds);
}

// The machine's state and work area are read behind one box; a stop there takes nothing of what was
// read for the page or the vendor parameters.
void ProcessCtrl::ChooseConnection() {
    ui_.ChooseConnection();
    ForgetMachineTravel();              // another controller may reach farther or less far
    machineState = RunState::kUnknown;  // nor is a stop seen on the last one this one's
    ControllerWorkArea read;
    const StepOutcome outcome = RunControllerStep("WorkArea", "CheckStop", [&read](std::stop_token stop) {
        read = ReadWorkArea(stop);
        return stop.stop_requested() ? StepOutcome::kStopped : StepOutcome::kDone;
    });
    if (!read.opened) {
        machineState = outcome == StepOutcome::kStopped ? RunState::kUnknown : RunState::kLost;
        return;
    }
    TakeMachineStatus(read.status);
    if (outcome == StepOutcome::kStopped) {
        return;
    }
    bool resized = false;
    double* const workSizes[] = {&manager_.workWidth, &manager_.workHeight};
    for (std::size_t axis = 0; axis < 2; ++axis) {
        if (!read.rangesMm[axis]) {
            return;
        }
        const double rangeMm = std::clamp(*read.rangesMm[axis], kMinAxisRangeMm, kMaxAxisRangeMm);
        double& workSize = *workSizes[axis];
        if (rangeMm != workSize) {
            workSize = rangeMm;
            resized = true;
        }
    }
    for (std::size_t axis = 0; axis < 2; ++axis) {
        if (!read.precisions[axis]) {
            return;
        }
        gVendorPara.stepLengthUm[axis] = std::max(*read.precisions[axis], kMinAxisPrecision);
    }
    if (!read.tubeByte) {
        return;
    }
    gVendorPara.tubeConfig = *read.tubeByte == 1 ? 1 : 0;
    if (resized) {
        manager_.Redraw();
    }
    FollowWorkArea();
}

void ProcessCtrl::FollowWorkArea() {
    const double pageWidth = manager_.pageWidth;
    const double pageHeight = manager_.pageHeight;
    if (!ResizePageKeepingOrigin(manager_, manager_.workWidth, manager_.workHeight)) {
        return;
    }
    Show(PanelText("L") + "\n" + PanelText("M") + " " + PageSizeText(pageWidth, pageHeight) + "\n" +
         PanelText("N") + " " + PageSizeText(manager_.workWidth, manager_.workHeight));
}
