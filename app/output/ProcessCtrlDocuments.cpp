// The panel's Download: the drawing stored as a controller document under a name, the stored document
// of that name replaced once its successor is stored.
#include "ProcessCtrl.h"

#include "CadMgr.h"
#include "DlgFileMgr.h"
#include "DocumentStore.h"
#include "DrawingDownload.h"
#include "LanguageTexts.h"

bool ProcessCtrl::MayStoreAs(const std::string& name, bool& replace) {
    replace = false;
    StoreLook look;
    RunControllerStep("Names", "CheckStop", [&](std::stop_token stop) {
        look = LookForDocument(name, stop);
        return look.found == StoreLook::Found::kStopped ? StepOutcome::kStopped : StepOutcome::kDone;
    });
    switch (look.found) {
        case StoreLook::Found::kNoAnswer:
            ShowConnectionLost();
            return false;
        case StoreLook::Found::kFull:
            Show(GetLangText("OutputMsg", "StoreFull"));
            return false;
        case StoreLook::Found::kNameFailed:
            Show(PanelText("B"));
            return false;
        case StoreLook::Found::kStopped:
            Show(GetLangText("OutputMsg", "JobStopped"));
            return false;
        case StoreLook::Found::kDuplicate:
            replace = ui_.Messages().ShowMessageBox(PanelText("C"), PanelText("D"), platform::kYesNo) ==
                      platform::kResultYes;
            return replace;
        case StoreLook::Found::kFree:
            break;
    }
    return true;
}

void ProcessCtrl::DeleteReplacedDocument(const std::string& name) {
    const GatedStepEnd end = RunControllerStep("Replace", "CheckStop", [&name](platform::CommitGate& gate) {
        return DeleteOlderDocument(name, gate);
    });
    if (end.outcome == StepOutcome::kStopped) {
        Show(GetLangText("OutputMsg", "ReplaceStopped"));
    } else if (end.outcome == StepOutcome::kDone) {
        TellStopTooLate(end);
    }
}

void ProcessCtrl::Download() {
    MachineAnswers answers;
    if (!ConnectsAndAsks(answers, kAskStatus | kAskTravel)) {
        return;
    }
    if (!MayWriteJob(JobGoesTo::kController, answers) || !MachineIsIdle(answers, Busy::kOnlyOne)) {
        return;
    }
    const std::optional<std::string> typed = ui_.AskDocumentName(CDlgFileMgr::kDefaultDocName);
    if (!typed) {
        return;
    }
    const std::string name = ToUpperAscii(*typed);
    bool replace = false;
    if (!MayStoreAs(name, replace)) {
        return;
    }
    const DrawingDownloadResult result = DownloadDrawingAsDocument(name, ui_.Messages(), &answers);
    const bool stored = DocumentStored(result);
    if (stored && replace) {
        DeleteReplacedDocument(name);
    }
    switch (result) {
        case DrawingDownloadResult::kDone:
            Show(PanelText("E"));
            break;
        case DrawingDownloadResult::kJobFailed:
            Show(PanelText("7"));
            break;
        case DrawingDownloadResult::kDownloadFailed:
            Show(PanelText("F"));
            break;
        case DrawingDownloadResult::kStopped:
        case DrawingDownloadResult::kRefused:
        case DrawingDownloadResult::kStoredAsTold:
        case DrawingDownloadResult::kTold:
            break;
    }
    manager_.RefreshVarTexts(stored ? kAdvanceSerials : kKeepSerials);
}
