#include "MachineStatusDlg.h"

#include "ConnectSetting.h"
#include "LanguageTexts.h"
#include "MachineAnswers.h"
#include "Progress.h"

int CMachineStatusDlg::dotCounter_ = 0;

int& CMachineStatusDlg::DotCounter() {
    return dotCounter_;
}

WorkerBoxLayout CMachineStatusDlg::Layout() const {
    WorkerBoxLayout layout;
    layout.stopButtonId = kStopButtonId;
    layout.stopText = GetLangText("OutputMsg", "CheckStop");
    layout.waitText = GetLangText("WaitText", "Status");
    return layout;
}

std::uint32_t CMachineStatusDlg::ReadStatusThread(CMachineStatusDlg* dialog) {
    WaitText.Set(GetLangText("WaitText", "Status"));
    dialog->failed = 0;
    MachineAnswers answers;
    const std::stop_token stop = dialog->StopToken();
    if (!stop.stop_requested()) {
        dialog->openStatus = ConnectSetting.Open();
    }
    const bool opened = !stop.stop_requested() && dialog->openStatus == 0;
    const AskOutcome asked = opened ? AskOpenMachine(answers, kAskStatus, stop) : AskOutcome::kNoAnswer;
    ConnectSetting.Close();
    if (asked != AskOutcome::kAnswered || stop.stop_requested()) {
        dialog->stopped_ = stop.stop_requested();
        dialog->failed = 1;
        dialog->threadHandle = false;
        return 0;
    }
    dialog->status = *answers.status;
    dialog->threadHandle = false;
    return 1;
}
