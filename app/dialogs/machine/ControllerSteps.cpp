#include "ControllerSteps.h"

#include "ConnectSetting.h"
#include "LanguageTexts.h"
#include "MachineStatusDlg.h"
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

bool VendorPasswordAccepted(const VendorPasswordPrompt& prompt) {
    std::uint16_t kind = 0;
    std::uint16_t port = 0;
    std::string address;
    ConnectSetting.GetCurrent(&kind, &port, &address);
    return prompt && prompt(LanguageIndex, kind, port, address) == 0;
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
