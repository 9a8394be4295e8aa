#include "DlgFileMgr.h"

#include "ConnectSetting.h"
#include "DocName.h"
#include "DocumentReachDlg.h"
#include "DocumentStartTask.h"
#include "DownFileDlg.h"
#include "JobFileCheck.h"
#include "LanguageTexts.h"
#include "MachineStatusDlg.h"
#include "Motionlink.h"
#include "PathExports.h"
#include "Protocol.h"
#include "SendEnd.h"
#include "UploadDlg.h"
#include "WorkTime.h"

#include <algorithm>
#include <optional>

namespace {

// The controller opened for one operation and closed when the operation's scope ends. Each operation
// lets it go before showing its last message, so that no box waits with the connection held.
class OpenController {
  public:
    OpenController() : opened_(ConnectSetting.Open() == 0) {}
    ~OpenController() { ConnectSetting.Close(); }
    OpenController(const OpenController&) = delete;
    OpenController& operator=(const OpenController&) = delete;
    bool Opened() const { return opened_; }

  private:
    bool opened_;
};

std::string MsgInfoText(const char* key) {
    return GetLangText("MsgInfo", key);
}

std::string PageText(const char* key) {
    return GetLangText("DlgFileMgr", key);
}

// Document names compare as the controller's store does: letters without regard to case. Only ASCII
// letters have a case here; every byte of a multibyte character is 0x80 or above and stays as it is.
char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string ToUpperAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), UpperAscii);
    return text;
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

ReadOutcome ReadStore() {
    ReadOutcome outcome;
    const OpenController controller;
    std::uint32_t count = 0;
    if (!controller.Opened() || Zint_GetTotalDocNum(&count) != 0) {
        outcome.pageFailure = MsgInfoText("4");
        return outcome;
    }
    for (std::uint32_t number = 1; number <= count; ++number) {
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

bool CDlgFileMgr::MachineIsIdle() {
    CMachineStatusDlg status;
    if (status.DoModal() != platform::kResultOk) {
        if (!status.Stopped()) {
            ShowPageMessage(MsgInfoText("4"));
        }
        return false;
    }
    if (status.status[0] != 0) {
        ShowPageMessage(MsgInfoText("6"));
        return false;
    }
    return true;
}

void CDlgFileMgr::ReadList() {
    if (ConnectSetting.CheckConnect(ui_.PageMessages()) != 0) {
        return;
    }
    FillList(true);
}

void CDlgFileMgr::FillList(bool tellFailure) {
    ReadOutcome outcome = ReadStore();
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
    if (row < 0 || !MachineIsIdle()) {
        return;
    }
    bool deleted = false;
    {
        const OpenController controller;
        deleted = controller.Opened() && Zint_DeleteDocument(static_cast<std::uint32_t>(row) + 1) == 0;
    }
    if (!deleted) {
        ShowPageMessage(MsgInfoText("B"));
        return;
    }
    rows.erase(rows.begin() + row);
    selectedRow = -1;
}

void CDlgFileMgr::DeleteAll() {
    if (!MachineIsIdle()) {
        return;
    }
    bool deleted = false;
    {
        const OpenController controller;
        constexpr std::uint32_t kEveryDocument = 0;
        deleted = controller.Opened() && Zint_DeleteDocument(kEveryDocument) == 0;
    }
    if (!deleted) {
        ShowPageMessage(MsgInfoText("B"));
        return;
    }
    rows.clear();
    selectedRow = -1;
    ShowPageMessage(MsgInfoText("C"));
}

int CDlgFileMgr::SelectedOnIdleMachine() {
    if (ConnectSetting.CheckConnect(ui_.PageMessages()) != 0) {
        return -1;
    }
    const int row = SelectedRow();
    return row >= 0 && MachineIsIdle() ? row : -1;
}

bool CDlgFileMgr::MeasureDocument(int row, std::int32_t& workTimeMs) {
    const std::uint32_t number = static_cast<std::uint32_t>(row) + 1;
    bool done = false;
    {
        const OpenController controller;
        done = controller.Opened() && Zint_CalDocumentTime(number) == 0;
        if (done && Zint_GetDocumentTime(number, &workTimeMs) != 0) {
            workTimeMs = 0;  // as a Read shows a time it cannot read
        }
    }
    if (!done) {
        ShowPageMessage(MsgInfoText("D"));
    }
    return done;
}

bool CDlgFileMgr::StartDocument(int row) {
    DocumentStartTask start(static_cast<std::uint32_t>(row) + 1);
    start.DoModal();
    const motionlink::SendOutcome outcome = start.Outcome();
    // A start that the machine runs or ran says nothing; any other outcome is told.
    const bool runsOrRan = outcome == motionlink::SendOutcome::kTaken ||
                           outcome == motionlink::SendOutcome::kRuns ||
                           outcome == motionlink::SendOutcome::kRan;
    if (!runsOrRan) {
        const std::string told = LostEndText(outcome);
        ShowPageMessage(told.empty() ? MsgInfoText("D") : told);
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
        return false;
    }
    const JobFileVerdict verdict = check.Verdict();
    switch (verdict) {
        case JobFileVerdict::kWhole:
            return true;
        case JobFileVerdict::kNotWhole:
            return ui_.PageMessages().ShowMessageBox(GetLangText("OutputMsg", "ReachUnknown"), "",
                                                     platform::kYesNo | platform::kIconWarning) ==
                   platform::kResultYes;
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
    const int row = SelectedOnIdleMachine();
    if (row >= 0 && DocumentFitsWhereTheHeadStands(row)) {
        StartDocument(row);
    }
}

// The time the controller computed is shown in the row at once, not only after the next Read.
void CDlgFileMgr::CalcDocTime() {
    const int row = SelectedOnIdleMachine();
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
    std::string pageFailure;
    std::string applicationFailure;
    {
        const OpenController controller;
        std::uint32_t count = 0;
        if (!controller.Opened() || Zint_GetTotalDocNum(&count) != 0) {
            pageFailure = MsgInfoText("4");
        }
        for (std::uint32_t number = 1; pageFailure.empty() && number <= count; ++number) {
            std::string stored;
            if (Zint_GetDocumentName(number, &stored) != 0) {
                applicationFailure = PageText("D");
                break;
            }
            if (SameNameIgnoringCase(stored, name)) {
                applicationFailure = PageText("C");
                break;
            }
        }
        // A full store refuses the document only after every byte has gone; say so before the first.
        if (pageFailure.empty() && applicationFailure.empty() &&
            count >= motionlink::link::kMaxStoredDocuments) {
            applicationFailure = GetLangText("OutputMsg", "StoreFull");
        }
    }
    if (!pageFailure.empty()) {
        ShowPageMessage(pageFailure);
    } else if (!applicationFailure.empty()) {
        ui_.ShowApplicationMessage(applicationFailure);
    }
    return pageFailure.empty() && applicationFailure.empty();
}

void CDlgFileMgr::DownloadFile() {
    if (ConnectSetting.CheckConnect(ui_.PageMessages()) != 0 || !MachineIsIdle()) {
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
    if (ConnectSetting.CheckConnect(ui_.PageMessages()) != 0) {
        return;
    }
    const int row = SelectedRow();
    if (row < 0 || !MachineIsIdle()) {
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
