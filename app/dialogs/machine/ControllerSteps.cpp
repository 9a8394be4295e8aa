#include "ControllerSteps.h"

#include "ConnectSetting.h"
#include "ControllerPassword.h"
#include "LanguageTexts.h"
#include "MachineStatusDlg.h"
#include "OtherMachine.h"
#include "RecordingMessageSink.h"
#include "SettingsGlobals.h"

MachineState ReadMachineState(std::uint16_t* openStatus) {
    CMachineStatusDlg status;
    const int result = status.DoModal();
    if (openStatus != nullptr) {
        *openStatus = status.openStatus;
    }
    if (result != platform::kResultOk) {
        return status.Stopped() ? MachineState::kStopped : MachineState::kNoAnswer;
    }
    return MachineStateOf(status.status[0]);
}

MachineState MachineStateOf(std::uint8_t firstStatusByte) {
    return firstStatusByte == 0 ? MachineState::kIdle : MachineState::kBusy;
}

bool MachineIdleOrShow(platform::MessageSink& messages) {
    std::uint16_t openStatus = 0;
    switch (ReadMachineState(&openStatus)) {
    case MachineState::kIdle:
        return true;
    case MachineState::kNoAnswer:
        messages.ShowMessageBox(NoAnswerText(openStatus), kProgramCaption, platform::kOk);
        return false;
    case MachineState::kBusy:
        messages.ShowMessageBox(MsgInfoText("6"), "", platform::kOk);
        return false;
    case MachineState::kStopped:
        return false;
    }
    return false;
}

bool ConnectsOrShow(platform::MessageSink& messages) {
    // The check's words are said on the interface thread, once the box has ended.
    platform::RecordingMessageSink checkSaid;
    std::uint16_t opened = 1;
    const StepOutcome outcome = RunControllerStep("Connect", "CheckStop", [&](std::stop_token stop) {
        opened = ConnectSetting.CheckConnect(checkSaid);
        if (stop.stop_requested()) {
            return StepOutcome::kStopped;
        }
        return opened == 0 ? StepOutcome::kDone : StepOutcome::kFailed;
    });
    if (outcome == StepOutcome::kStopped) {
        return false;
    }
    if (opened != 0) {
        switch (AskToTakeOtherMachine(messages)) {
            case OtherMachineChoice::kTaken:
                return ConnectsOrShow(messages);
            case OtherMachineChoice::kDeclined:
                return false;
            case OtherMachineChoice::kNoneFound:
                break;
        }
    }
    for (const platform::ShownMessageBox& box : checkSaid.Shown()) {
        messages.ShowMessageBox(box.text, box.caption, box.style);
    }
    return opened == 0;
}

bool VendorPasswordAccepted(const VendorPasswordPrompt& prompt) {
    std::uint16_t kind = 0;
    std::uint16_t port = 0;
    std::string address;
    ConnectSetting.GetCurrent(&kind, &port, &address);
    const BoxedRead<std::string> password = ReadBehindBox<std::string>(
        "VendorPassword",
        [&](std::stop_token stop) { return stationkeep::ReadControllerPassword(kind, port, address, stop); });
    return !password.stopped && prompt && prompt(LanguageIndex, password.value) == 0;
}

std::string MsgInfoText(const char* key) {
    return GetLangText("MsgInfo", key);
}

std::string MachineMsgText(const char* key) {
    return GetLangText("MachineMsg", key);
}

OpenedController::OpenedController(const CConnectSetting& connection)
    : connection_(connection), status_(connection.Open()) {}

OpenedController::~OpenedController() {
    connection_.Close();
}
