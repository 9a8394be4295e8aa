#include "DlgFileMgr.h"

#include "ConnectSetting.h"
#include "ControllerStepDlg.h"
#include "DocName.h"
#include "DocumentReachDlg.h"
#include "DocumentStartTask.h"
#include "DocumentStore.h"
#include "DownFileDlg.h"
#include "JobFileCheck.h"
#include "LanguageTexts.h"
#include "MachineStatusDlg.h"
#include "Motionlink.h"
#include "OpenController.h"
#include "OtherMachine.h"
#include "PathExports.h"
#include "Protocol.h"
#include "RecordingMessageSink.h"
#include "SendEnd.h"
#include "UploadDlg.h"
#include "WorkTime.h"

#include <algorithm>
#include <optional>

namespace {

std::string MsgInfoText(const char* key) {
    return GetLangText("MsgInfo", key);
}

std::string PageText(const char* key) {
    return GetLangText("DlgFileMgr", key);
}

bool SameNameIgnoringCase(const std::string& left, const std::string& right) {
    return ToUpperAscii(left) == ToUpperAscii(right);
}

// What reading the list gives: the rows read, and the message that stopped the reading (empty when
// the whole store was read).
struct ReadOutcome {
    std::vector<CDlgFileMgr::DocumentRow> rows;
    std::string pageFailure;
    std::string applicationFailure;
};

// On the reading box's worker; a stop ends it before its next request, and its caller keeps nothing of
// what it read.
ReadOutcome ReadStore(std::stop_token stop) {
    ReadOutcome outcome;
    const OpenController controller;
    std::uint32_t count = 0;
    if (!controller.Opened() || Zint_GetTotalDocNum(&count) != 0) {
        outcome.pageFailure = MsgInfoText("4");
        return outcome;
    }
    for (std::uint32_t number = 1; number <= count && !stop.stop_requested(); ++number) {
        std::string name;
        if (Zint_GetDocumentName(number, &name) != 0) {
            outcome.applicationFailure = PageText("D");
            return outcome;
        }
        std::int32_t milliseconds = 0;
        if (Zint_GetDocumentTime(number, &milliseconds) != 0) {
            milliseconds = 0;
        }
        outcome.rows.push_back({std::to_string(number), name, CDlgFileMgr::FormatDocTime(milliseconds)});
    }
    return outcome;
}

// Why the store refuses a document of that name: the page's or the application's message, both empty
// when it takes it. On the looking box's worker; a stop ends it before its next request.
struct NameRefusal {
    std::string pageFailure;
    std::string applicationFailure;
};

NameRefusal LookForName(const std::string& name, std::stop_token stop) {
    NameRefusal refusal;
    const OpenController controller;
    std::uint32_t count = 0;
    if (!controller.Opened() || Zint_GetTotalDocNum(&count) != 0) {
        refusal.pageFailure = MsgInfoText("4");
        return refusal;
    }
    for (std::uint32_t number = 1; number <= count && !stop.stop_requested(); ++number) {
        std::string stored;
        if (Zint_GetDocumentName(number, &stored) != 0) {
            refusal.applicationFailure = PageText("D");
            return refusal;
        }
        if (SameNameIgnoringCase(stored, name)) {
            refusal.applicationFailure = PageText("C");
            return refusal;
        }
    }
    // A full store refuses the document only after every byte has gone; say so before the first.
    if (count >= motionlink::link::kMaxStoredDocuments) {
        refusal.applicationFailure = GetLangText("OutputMsg", "StoreFull");
    }
    return refusal;
}

// What the operator is told of a start, by what the machine made of it. A start that runs or ran says
// nothing, unless the operator pressed stop after the start request had gone: a stop refused is never
// followed by silence.
std::string StartOutcomeText(motionlink::SendOutcome outcome, bool stopRefused) {
    using motionlink::SendOutcome;
    if (outcome == SendOutcome::kTaken || outcome == SendOutcome::kRuns) {
        return stopRefused ? GetLangText("OutputMsg", "DocStartWent") : std::string();
    }
    if (outcome == SendOutcome::kRan) {
        return stopRefused ? LostEndText(outcome) : std::string();
    }
    const std::string told = LostEndText(outcome);
    return told.empty() ? MsgInfoText("D") : told;
}

// A box of the page, saying the text of `waitKey` of section "WaitText", its button the checks' "Stop".
template <typename Step>
CControllerStepDlg PageBox(const char* waitKey, Step step) {
    return CControllerStepDlg(GetLangText("WaitText", waitKey), GetLangText("OutputMsg", "CheckStop"),
                              std::move(step));
}

StepOutcome DoneOr(bool done) {
    return done ? StepOutcome::kDone : StepOutcome::kFailed;
}

}  // namespace

std::string CDlgFileMgr::FormatDocTime(std::int32_t milliseconds) {
    return FormatWorkTime(static_cast<std::uint32_t>(std::max(milliseconds, 0)));
}

void CDlgFileMgr::ShowPageMessage(const std::string& text) {
    ui_.PageMessages().ShowMessageBox(text, "", platform::kOk);
}

int CDlgFileMgr::SelectedRow() const {
    return selectedRow >= 0 && static_cast<std::size_t>(selectedRow) < rows.size() ? selectedRow : -1;
}

void CDlgFileMgr::TellStopped(Road road) {
    switch (road) {
        case Road::kRead:
            break;
        case Road::kChange:
            ShowPageMessage(GetLangText("OutputMsg", "DocStopped"));
            break;
        case Road::kStart:
            ShowPageMessage(GetLangText("OutputMsg", "DocNotStarted"));
            break;
        case Road::kUpload:
            ui_.ShowApplicationMessage(CUploadDlg::MessageOf(CUploadDlg::kStopped));
            break;
    }
}

bool CDlgFileMgr::RunChange(CControllerStepDlg& box) {
    box.DoModal();
    if (box.StoppedBeforeCommit()) {
        TellStopped(Road::kChange);
        return false;
    }
    return true;
}

void CDlgFileMgr::TellRefusedStop(const CControllerStepDlg& box) {
    if (box.StopCameTooLate()) {
        ShowPageMessage(GetLangText("OutputMsg", "DocTooLate"));
    }
}

bool CDlgFileMgr::ControllerAnswers(Road road) {
    // The check's message box cannot show from the worker: its words are kept and shown here.
    platform::RecordingMessageSink said;
    std::uint16_t status = 1;
    CControllerStepDlg box = PageBox("Connect", [&said, &status](std::stop_token) {
        status = ConnectSetting.CheckConnect(said);
        return DoneOr(status == 0);
    });
    box.DoModal();
    if (box.StoppedBeforeCommit()) {
        TellStopped(road);
        return false;
    }
    if (status != 0) {
        switch (AskToTakeOtherMachine(ui_.PageMessages())) {
            case OtherMachineChoice::kTaken:
                return ControllerAnswers(road);
            case OtherMachineChoice::kDeclined:
                return false;
            case OtherMachineChoice::kNoneFound:
                break;
        }
    }
    for (const platform::ShownMessageBox& message : said.Shown()) {
        ui_.PageMessages().ShowMessageBox(message.text, message.caption, message.style);
    }
    return status == 0;
}

bool CDlgFileMgr::MachineIsIdle(Road road) {
    CMachineStatusDlg status;
    const int result = status.DoModal();
    if (status.StopRequested()) {
        TellStopped(road);
        return false;
    }
    if (result != platform::kResultOk) {
        ShowPageMessage(MsgInfoText("4"));
        return false;
    }
    if (status.status[0] != 0) {
        ShowPageMessage(MsgInfoText("6"));
        return false;
    }
    return true;
}

void CDlgFileMgr::ReadList() {
    if (ControllerAnswers(Road::kRead)) {
        FillList(true);
    }
}

void CDlgFileMgr::FillList(bool tellFailure) {
    ReadOutcome outcome;
    CControllerStepDlg reading = PageBox("DocList", [&outcome](std::stop_token stop) {
        outcome = ReadStore(stop);
        return DoneOr(outcome.pageFailure.empty() && outcome.applicationFailure.empty());
    });
    reading.DoModal();
    // Stopped, the list stays as it was: what was read may be only part of the store.
    if (reading.StoppedBeforeCommit()) {
        return;
    }
    if (!outcome.pageFailure.empty()) {
        if (tellFailure) {
            ShowPageMessage(outcome.pageFailure);
        }
        return;
    }
    // The rows read so far replace the old ones, even when a name stopped the reading; a store whose
    // first name cannot be read leaves the old rows standing.
    if (!outcome.rows.empty() || outcome.applicationFailure.empty()) {
        rows = std::move(outcome.rows);
        selectedRow = -1;
    }
    if (outcome.applicationFailure.empty()) {
        selectedRow = rows.empty() ? -1 : 0;
    } else if (tellFailure) {
        ui_.ShowApplicationMessage(outcome.applicationFailure);
    }
}

void CDlgFileMgr::DeleteDoc() {
    const int row = SelectedRow();
    if (row < 0 || !MachineIsIdle(Road::kChange)) {
        return;
    }
    const std::uint32_t number = static_cast<std::uint32_t>(row) + 1;
    bool deleted = false;
    CControllerStepDlg deleting = PageBox("DocDelete", [number, &deleted](platform::CommitGate& gate) {
        const OpenController controller;
        deleted = controller.Opened() && gate.Commit() && Zint_DeleteDocument(number) == 0;
        return DoneOr(deleted);
    });
    if (!RunChange(deleting)) {
        return;
    }
    if (!deleted) {
        ShowPageMessage(MsgInfoText("B"));
        return;
    }
    rows.erase(rows.begin() + row);
    selectedRow = -1;
    TellRefusedStop(deleting);
}

// Its success is told in any case, so a stop refused needs no words of its own.
void CDlgFileMgr::DeleteAll() {
    if (!MachineIsIdle(Road::kChange)) {
        return;
    }
    bool deleted = false;
    CControllerStepDlg deleting = PageBox("DocDeleteAll", [&deleted](platform::CommitGate& gate) {
        const OpenController controller;
        constexpr std::uint32_t kEveryDocument = 0;
        deleted = controller.Opened() && gate.Commit() && Zint_DeleteDocument(kEveryDocument) == 0;
        return DoneOr(deleted);
    });
    if (!RunChange(deleting)) {
        return;
    }
    if (!deleted) {
        ShowPageMessage(MsgInfoText("B"));
        return;
    }
    rows.clear();
    selectedRow = -1;
    ShowPageMessage(MsgInfoText("C"));
}

int CDlgFileMgr::SelectedOnIdleMachine(Road road) {
    if (!ControllerAnswers(road)) {
        return -1;
    }
    const int row = SelectedRow();
    return row >= 0 && MachineIsIdle(road) ? row : -1;
}

bool CDlgFileMgr::MeasureDocument(int row, std::int32_t& workTimeMs) {
    const std::uint32_t number = static_cast<std::uint32_t>(row) + 1;
    bool done = false;
    CControllerStepDlg measuring =
        PageBox("DocTime", [number, &done, &workTimeMs](platform::CommitGate& gate) {
            const OpenController controller;
            done = controller.Opened() && gate.Commit() && Zint_CalDocumentTime(number) == 0;
            if (done && Zint_GetDocumentTime(number, &workTimeMs) != 0) {
                workTimeMs = 0;  // as a Read shows a time it cannot read
            }
            return DoneOr(done);
        });
    if (!RunChange(measuring)) {
        return false;
    }
    if (!done) {
        ShowPageMessage(MsgInfoText("D"));
        return false;
    }
    TellRefusedStop(measuring);
    return true;
}

bool CDlgFileMgr::StartDocument(int row) {
    DocumentStartTask start(static_cast<std::uint32_t>(row) + 1);
    start.DoModal();
    if (start.StoppedBeforeCommit()) {
        TellStopped(Road::kStart);
        return false;
    }
    const motionlink::SendOutcome outcome = start.Outcome();
    const std::string told = StartOutcomeText(outcome, start.StopCameTooLate());
    if (!told.empty()) {
        ShowPageMessage(told);
    }
    return motionlink::WentThrough(outcome);
}

// Known at once for a document whose bytes are those of a job the program checked (it stored it, or
// read it back before); any other is read back, so that its reach is that of the bytes the machine
// holds now, whatever changed them since (the machine's own panel too).
bool CDlgFileMgr::DocumentFitsWhereTheHeadStands(int row) {
    CDocumentReachDlg check(static_cast<std::uint16_t>(row + 1));
    check.DoModal();
    if (check.Stopped()) {
        TellStopped(Road::kStart);
        return false;
    }
    const JobFileVerdict verdict = check.Verdict();
    switch (verdict) {
        case JobFileVerdict::kWhole:
            return true;
        case JobFileVerdict::kNotWhole:
            // The operator may take their time over the question, and a job may be started at the
            // machine meanwhile: whether it is idle is asked again once they have answered.
            return ui_.PageMessages().ShowMessageBox(GetLangText("OutputMsg", "ReachUnknown"), "",
                                                     platform::kYesNo | platform::kIconWarning) ==
                       platform::kResultYes &&
                   MachineIsIdle(Road::kStart);
        case JobFileVerdict::kOffMachine:
        case JobFileVerdict::kLargerThanMachine:
        case JobFileVerdict::kNoController:
        case JobFileVerdict::kStopped:
            break;
    }
    ShowPageMessage(JobFileRefusalText(verdict, {}, check.Placement(), JobWithheld::kNotSent));
    return false;
}

void CDlgFileMgr::ProcessDoc() {
    const int row = SelectedOnIdleMachine(Road::kStart);
    if (row >= 0 && DocumentFitsWhereTheHeadStands(row)) {
        StartDocument(row);
    }
}

// The time the controller computed is shown in the row at once, not only after the next Read.
void CDlgFileMgr::CalcDocTime() {
    const int row = SelectedOnIdleMachine(Road::kChange);
    std::int32_t milliseconds = 0;
    if (row >= 0 && MeasureDocument(row, milliseconds)) {
        rows[static_cast<std::size_t>(row)].time = FormatDocTime(milliseconds);
    }
}

std::string CDlgFileMgr::DocumentNameFor(const std::string& path) {
    std::string name;
    _path_GetFileName(path, &name, 0);
    if (CheckDocName(name, ui_.PageMessages()) == 0) {
        const std::optional<std::string> entered = ui_.AskDocumentName(kDefaultDocName);
        if (!entered) {
            return {};
        }
        name = *entered;
    }
    return ToUpperAscii(name);
}

bool CDlgFileMgr::StoreTakes(const std::string& name) {
    NameRefusal refusal;
    CControllerStepDlg looking = PageBox("DocNames", [&name, &refusal](std::stop_token stop) {
        refusal = LookForName(name, stop);
        return DoneOr(refusal.pageFailure.empty() && refusal.applicationFailure.empty());
    });
    looking.DoModal();
    if (looking.StoppedBeforeCommit()) {
        TellStopped(Road::kChange);
        return false;
    }
    if (!refusal.pageFailure.empty()) {
        ShowPageMessage(refusal.pageFailure);
    } else if (!refusal.applicationFailure.empty()) {
        ui_.ShowApplicationMessage(refusal.applicationFailure);
    }
    return refusal.pageFailure.empty() && refusal.applicationFailure.empty();
}

void CDlgFileMgr::DownloadFile() {
    if (!ControllerAnswers(Road::kChange) || !MachineIsIdle(Road::kChange)) {
        return;
    }
    const std::optional<std::string> path = ui_.ChooseFileToDownload();
    if (!path) {
        return;
    }
    const std::string name = DocumentNameFor(*path);
    if (name.empty() || !StoreTakes(name)) {
        return;
    }
    CDownFileDlg download(ui_.PageMessages());
    if (download.SetTarget(*path, name) == 0) {
        return;
    }
    const bool stored = download.DoModal() == platform::kResultOk;
    // A download stopped before the controller stored it is dropped whole: nothing more is sent, the
    // list's reading included.
    if (!stored && !download.ToldLostEnd() && download.StopRequested()) {
        TellStopped(Road::kChange);
        return;
    }
    if (!download.ToldLostEnd()) {
        ui_.ShowApplicationMessage(PageText(stored ? "E" : "F"));
        ReadList();
        return;
    }
    // The box told what became of the download, and nothing after it may say otherwise: the list is
    // read again, without a word of its own, only from a controller that has just told that it holds
    // the document. One found silent, or unable to tell, would only be waited on again.
    if (stored) {
        FillList(false);
    }
}

void CDlgFileMgr::UploadFile() {
    if (!ControllerAnswers(Road::kUpload)) {
        return;
    }
    const int row = SelectedRow();
    if (row < 0 || !MachineIsIdle(Road::kUpload)) {
        return;
    }
    const std::optional<std::string> path = ui_.ChooseFileToUpload();
    if (!path) {
        return;
    }
    CUploadDlg upload;
    upload.docNumber = static_cast<std::uint16_t>(row + 1);
    upload.filePath = *path;
    if (upload.DoModal() == platform::kResultOk) {
        ui_.ShowApplicationMessage(CUploadDlg::MessageOf(CUploadDlg::kCopied));
        return;
    }
    const std::uint16_t code = upload.errorCode;
    if (code >= CUploadDlg::kFileNotCreated && code <= CUploadDlg::kStopped) {
        ui_.ShowApplicationMessage(CUploadDlg::MessageOf(code));
    }
}
