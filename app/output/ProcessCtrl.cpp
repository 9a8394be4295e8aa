#include "ProcessCtrl.h"

#include "AtomicFile.h"
#include "CadElement.h"
#include "CadLayer.h"
#include "CadMgr.h"
#include "ConnectSetting.h"
#include "ControllerProbe.h"
#include "ControllerStepDlg.h"
#include "DataProcessDlg.h"
#include "DlgFileMgr.h"
#include "DrawingDownload.h"
#include "DrawingJobFile.h"
#include "JobBuilder.h"
#include "JobFileCheck.h"
#include "JobFileScan.h"
#include "JobHeader.h"
#include "JobMemorySink.h"
#include "LanguageTexts.h"
#include "MachineParaRecords.h"
#include "MachineReach.h"
#include "Motionlink.h"
#include "PageResize.h"
#include "PanelFrame.h"
#include "PenZReach.h"
#include "ProgramFolder.h"
#include "Progress.h"
#include "Protocol.h"
#include "RecordingMessageSink.h"
#include "SavedJobCheck.h"
#include "SendFileDlg.h"
#include "SettingsGlobals.h"
#include "SettingsRecords.h"
#include "WorkTime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kMinAxisRangeMm = 10.0;
constexpr double kMaxAxisRangeMm = 100000.0;
constexpr double kMinAxisPrecision = 0.1;
constexpr std::size_t kTubeConfigByte = 7;
// Variable texts move their serials on only after output that the machine got whole.
constexpr int kAdvanceSerials = 1;
constexpr int kKeepSerials = 0;

std::string PanelText(const char* key) {
    return GetLangText("ProcessPanel", key);
}

std::string MsgInfoText(const char* key) {
    return GetLangText("MsgInfo", key);
}

std::string CommunicationError() {
    return MsgInfoText("4");
}

// The controller opened for one command and closed when the command's scope ends; a command lets it
// go before showing its last message, so that no box waits with the connection held.
class OpenController {
  public:
    OpenController() : opened_(ConnectSetting.Open() == 0) {}
    ~OpenController() { Close(); }
    OpenController(const OpenController&) = delete;
    OpenController& operator=(const OpenController&) = delete;
    bool Opened() const { return opened_; }
    void Close() {
        if (!closed_) {
            ConnectSetting.Close();
            closed_ = true;
        }
    }

  private:
    bool opened_;
    bool closed_ = false;
};

// Document names compare as the controller's store does: letters without regard to case. Only ASCII
// letters have a case here; every byte of a multibyte character is 0x80 or above and stays as it is.
std::string ToUpperAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return text;
}

// Toward zero at 0.01 mm: -0.004 is 0, -0.01 stays.
double CutToHundredths(double value) {
    return std::trunc(value * 100.0) * 0.01;
}

std::string NumberText(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

StepOutcome StepOf(AskOutcome asked) {
    switch (asked) {
        case AskOutcome::kAnswered:
            return StepOutcome::kDone;
        case AskOutcome::kStopped:
            return StepOutcome::kStopped;
        case AskOutcome::kNoAnswer:
            break;
    }
    return StepOutcome::kFailed;
}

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

std::string ProcessCtrl::WorkTimeText(std::uint32_t milliseconds) {
    return FormatWorkTime(milliseconds, {PanelText("H"), PanelText("I"), PanelText("J"), PanelText("K")});
}

std::string ProcessCtrl::NoWorkTimeText() {
    std::string text;
    for (const char* unitKey : {"H", "I", "J", "K"}) {
        text += text.empty() ? "0" : ":0";
        text += PanelText(unitKey);
    }
    return text;
}

void ProcessCtrl::Show(const std::string& text) {
    ui_.Messages().ShowMessageBox(text, "", platform::kOk);
}

CCadRect ProcessCtrl::OutputBox() const {
    CCadRect box(0, 0, 100, 100, 0);
    if (PenModeFlag == 1) {
        manager_.GetLayerDataRect(box);
    } else {
        manager_.GetDataRect(box);
    }
    box.Normalize();
    return box;
}

int ProcessCtrl::IsOutputInArea() const {
    const CCadRect box = OutputBox();
    return CutToHundredths(box.x1) >= 0.0 && CutToHundredths(box.y1) >= 0.0 &&
                   CutToHundredths(box.x2) <= manager_.pageWidth &&
                   CutToHundredths(box.y2) <= manager_.pageHeight
               ? 1
               : 0;
}

int ProcessCtrl::CheckOutput() {
    if (manager_.elementList.IsEmpty() != 0) {
        Show(PanelText("1"));
        return 0;
    }
    if (NumberOutputLayers() == 0) {
        Show(PanelText("2"));
        return 0;
    }
    if (gProcessCtrlSettings.outputSelectedOnly == 0) {
        return 1;
    }
    if (manager_.selectionList.IsEmpty() != 0) {
        Show(PanelText("3"));
        return 0;
    }
    const CDbList<CCadElement*>& selection = manager_.selectionList;
    for (auto* node = selection.head->next; node != selection.head; node = node->next) {
        const CCadLayer* layer = node->value->layer;
        if (layer != nullptr && layer->commonParams.COM_Output != 0) {
            return 1;
        }
    }
    Show(PanelText("1"));
    return 0;
}

motionlink::MachineTravel ProcessCtrl::TravelFor(JobWithheld withheld, MachineAnswers& answers) {
    if (withheld == JobWithheld::kNotSaved) {
        return KnownMachineTravel();
    }
    AskMachine(answers, kAskTravel, "Machine");
    return answers.TravelOrKnown();
}

bool ProcessCtrl::PassesAreaCheck(JobWithheld withheld, MachineAnswers& answers) {
    if (gProcessCtrlSettings.absoluteCoordinate == 0 || IsOutputInArea() == 1) {
        return true;
    }
    // Measured as the area check measures the box, so that a drawing told it fits does fit once moved.
    const CCadRect box = OutputBox();
    Show(OutOfWorkAreaText(CutToHundredths(box.x2) - CutToHundredths(box.x1),
                           CutToHundredths(box.y2) - CutToHundredths(box.y1), TravelFor(withheld, answers),
                           withheld));
    return false;
}

bool ProcessCtrl::MayWriteJob(JobGoesTo goesTo, MachineAnswers& answers) {
    if (!PassesAreaCheck(Withheld(goesTo), answers) || CheckOutput() == 0) {
        return false;
    }
    if (NumberOutputLayers() > kMaxOutputLayers) {
        Show(GetLangText("OutputMsg", "TooManyLayers"));
        return false;
    }
    if (const CCadLayer* layer = FirstLayerTooFast()) {
        Show(GetLangText("OutputMsg", "LayerTooFast") + " " + LayerColourText(*layer) + ", " +
             NumberText(layer->commonParams.COM_Speed) + ", " + NumberText(MachineSpeedLimitMmPerS()));
        return false;
    }
    const motionlink::MachineTravel travel = TravelFor(Withheld(goesTo), answers);
    if (const CCadLayer* layer = FirstLayerPenZOffTravel(manager_.layerList, travel)) {
        Show(PenZOffTravelText(*layer, travel));
        return false;
    }
    return true;
}

AskOutcome ProcessCtrl::AskMachine(MachineAnswers& answers, unsigned questions, const char* waitKey) {
    if (Unanswered(answers, questions) == 0) {
        return AskOutcome::kAnswered;
    }
    AskOutcome asked = AskOutcome::kNoAnswer;
    RunControllerStep(waitKey, "CheckStop", [&](std::stop_token stop) {
        OpenController controller;
        asked = controller.Opened() ? AskOpenMachine(answers, questions, stop)
                                    : (stop.stop_requested() ? AskOutcome::kStopped : AskOutcome::kNoAnswer);
        return StepOf(asked);
    });
    return asked;
}

bool ProcessCtrl::AskMachineOrTell(MachineAnswers& answers, unsigned questions, const char* waitKey,
                                   const char* stoppedKey) {
    switch (AskMachine(answers, questions, waitKey)) {
        case AskOutcome::kAnswered:
            return true;
        case AskOutcome::kStopped:
            Show(GetLangText("OutputMsg", stoppedKey));
            return false;
        case AskOutcome::kNoAnswer:
            break;
    }
    ShowConnectionLost();
    return false;
}

bool ProcessCtrl::ConnectsAndAsks(MachineAnswers& answers, unsigned questions) {
    // The check's words are said on the interface thread, once the box has ended.
    platform::RecordingMessageSink checkSaid;
    std::uint16_t opened = 1;
    const StepOutcome outcome = RunControllerStep("Connect", "CheckStop", [&](std::stop_token stop) {
        opened = ConnectSetting.CheckConnect(checkSaid);
        if (opened != 0) {
            return StepOutcome::kFailed;
        }
        if (questions == 0 || stop.stop_requested()) {
            return stop.stop_requested() ? StepOutcome::kStopped : StepOutcome::kDone;
        }
        WaitText.Set(GetLangText("WaitText", "Machine"));
        OpenController controller;
        // An answer the controller does not give is told by the step that needs it.
        return controller.Opened() && AskOpenMachine(answers, questions, stop) == AskOutcome::kStopped
                   ? StepOutcome::kStopped
                   : StepOutcome::kDone;
    });
    if (outcome == StepOutcome::kStopped) {
        Show(GetLangText("OutputMsg", "JobStopped"));
        return false;
    }
    if (opened == 0) {
        return outcome == StepOutcome::kDone;
    }
    machineState = RunState::kLost;
    for (const platform::ShownMessageBox& box : checkSaid.Shown()) {
        ui_.Messages().ShowMessageBox(box.text, box.caption, box.style);
    }
    return false;
}

bool ProcessCtrl::MachineIsIdle(const MachineAnswers& answers, Busy busyWhen) {
    if (!answers.status) {
        ShowConnectionLost();
        return false;
    }
    TakeMachineStatus(answers.status);
    const MachineStatusBytes& status = *answers.status;
    const bool busy = busyWhen == Busy::kAnyNonZero ? status[0] != 0 : status[0] == 1;
    if (busy) {
        Show(MsgInfoText("6"));
        return false;
    }
    return true;
}

bool ProcessCtrl::WrittenJobKeepsTheHeadOnTheMachine(jobscan::CheckedJobFile& job, MachineAnswers& answers) {
    const JobFileVerdict verdict = CheckJobFileBehindBox(job, JobRun::kAtOnce, answers);
    if (verdict == JobFileVerdict::kWhole) {
        return true;
    }
    if (verdict == JobFileVerdict::kNoController) {
        ShowConnectionLost();
    } else {
        Show(JobFileRefusalText(verdict, job.Path().string(), job.Placement(), JobWithheld::kNotSent));
    }
    return false;
}

void ProcessCtrl::GoScale() {
    RunFrameCommand(0);
}

void ProcessCtrl::CutScale() {
    RunFrameCommand(1);
}

void ProcessCtrl::RunFrameCommand(std::uint32_t withLaser) {
    MachineAnswers answers;
    if (!PassesAreaCheck(JobWithheld::kNotMoved, answers) || CheckOutput() == 0 ||
        !AskMachineOrTell(answers, kAskStatus | kAskTravel, "Machine", "FrameStopped") ||
        !MachineIsIdle(answers)) {
        return;
    }
    if (ui_.EditFrameSettings(gProcessCtrlSettings, withLaser)) {
        RunFrame(withLaser, answers);
    }
}

void ProcessCtrl::RunFrame(std::uint32_t withLaser) {
    MachineAnswers answers;
    RunFrame(withLaser, answers);
}

void ProcessCtrl::RunFrame(std::uint32_t withLaser, MachineAnswers& answers) {
    if (manager_.elementList.IsEmpty() != 0) {
        return;
    }
    const double blankMm = gProcessCtrlSettings.cutFrameBlankMm;
    // A blank below 0 would turn the frame inside out round a small job: refused, never run.
    if (blankMm < 0.0) {
        Show(GetLangText("OutputMsg", "FrameBlankBelowZero") + " " + NumberText(blankMm));
        return;
    }
    // The stored settings are the user's: a speed or a blank the machine cannot take is refused as it
    // is, never brought into range as a different frame.
    const double speed = gProcessCtrlSettings.cutFrameSpeedMmPerS;
    const double fastest = MachineSpeedLimitMmPerS();
    if (!(speed >= 0.0 && speed <= fastest)) {
        Show(GetLangText("OutputMsg", "FrameTooFast") + " " + NumberText(fastest));
        return;
    }
    const PanelFrameOutcome outcome = RunPanelFrame(OutputBox(), withLaser, answers);
    if (outcome.connectionLost) {
        machineState = RunState::kLost;
    } else if (outcome.machineStopped) {
        machineState = RunState::kStopped;
    }
    if (!outcome.text.empty()) {
        Show(outcome.text);
    }
}

// The job is written whole before any of it goes: the bytes the machine would run are the ones held to
// its travel, as a job file sent from disk is, with every lead, kerf contour and axis move the writer
// added beyond the drawing's own curves. The one reading that held it there is the one the send
// compares its pieces with.
ProcessCtrl::Delivery ProcessCtrl::WriteAndSendJob(MachineAnswers& answers) {
    DrawingJobFile job;
    const DrawingJobOutcome written =
        job.Write(ui_.Messages(), [this, &answers](jobscan::CheckedJobFile& file) {
            return WrittenJobKeepsTheHeadOnTheMachine(file, answers);
        });
    if (written != DrawingJobOutcome::kWritten) {
        return written == DrawingJobOutcome::kFailed ? Delivery::kFailed : Delivery::kHeld;
    }
    CSendFileDlg send(ui_.Messages());
    send.SendChecked(job.Job());
    send.UseAnswers(answers);
    if (send.DoModal() == platform::kResultOk) {
        return Delivery::kSent;
    }
    // A box that refused the job before its worker started has said why, as has one that told what
    // became of a send whose end went unanswered.
    return send.HasSaidAll() ? Delivery::kHeld : Delivery::kFailed;
}

void ProcessCtrl::Start() {
    MachineAnswers answers;
    if (!ConnectsAndAsks(answers, kAskStatus | kAskTravel)) {
        return;
    }
    if (!MayWriteJob(JobGoesTo::kController, answers) || !MachineIsIdle(answers)) {
        return;
    }
    const Delivery delivery = WriteAndSendJob(answers);
    if (delivery == Delivery::kSent) {
        // The machine took the job to run it, and a stop before it no longer counts; the state line's
        // next look says when it has ended.
        machineState = RunState::kProcessing;
    } else if (delivery == Delivery::kFailed) {
        Show(PanelText("4"));
    }
    manager_.RefreshVarTexts(delivery == Delivery::kSent ? kAdvanceSerials : kKeepSerials);
}

// One box reads the status and sends the pause or the resume it calls for, over one connection; its
// stop button holds the request back until it went.
void ProcessCtrl::PauseContinue() {
    MachineAnswers answers;
    ControlOutcome outcome = ControlOutcome::kNoConnection;
    RunControllerStep("Pause", "SendCancel", [&](std::stop_token stop) {
        OpenController controller;
        if (!controller.Opened() || AskOpenMachine(answers, kAskStatus, {}) != AskOutcome::kAnswered) {
            return StepOutcome::kFailed;
        }
        const MachineStatusBytes& status = *answers.status;
        if (status[0] == 0 || stop.stop_requested()) {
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
            Show(MsgInfoText(paused ? "7" : "8"));
            return;
        case ControlOutcome::kDone:
            machineState = paused ? RunState::kProcessing : RunState::kPaused;
            return;
    }
}

// A status that could not be read is no reason to let a machine run on: Stop is sent then as well. The
// box's button holds the stop request back only until it went, and says so: the operator is never left
// to think the machine stopped when the request did not go.
void ProcessCtrl::Stop() {
    MachineAnswers answers;
    MachineAnswers afterRefusal;
    ControlOutcome outcome = ControlOutcome::kNoConnection;
    RunControllerStep("StopJob", "SendCancel", [&](std::stop_token stop) {
        OpenController controller;
        if (!controller.Opened()) {
            return StepOutcome::kFailed;
        }
        AskOpenMachine(answers, kAskStatus, {});
        if (answers.status && (*answers.status)[0] == 0) {
            outcome = ControlOutcome::kIdle;
            return StepOutcome::kDone;
        }
        if (stop.stop_requested()) {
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
            Show(MsgInfoText("9"));
            TakeMachineStatus(afterRefusal.status);
            return;
        case ControlOutcome::kDone:
            machineState = RunState::kStopped;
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

void ProcessCtrl::ShowConnectionLost() {
    machineState = RunState::kLost;
    Show(CommunicationError());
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

void ProcessCtrl::SaveJobFile() {
    MachineAnswers unasked;  // a job saved to a file is held to the travel last known
    if (!MayWriteJob(JobGoesTo::kFile, unasked)) {
        return;
    }
    const std::optional<std::string> path = ui_.ChooseJobFileToSave();
    if (!path) {
        return;
    }
    // Held in memory until the operator has heard of curves cut resized in place of their kerf: a
    // stopped save leaves no file, nor changes an old one.
    motionlink::JobMemorySink job;
    JobDestinationFlag = 0;
    CDataProcessDlg processing;
    processing.jobSink = &job;
    if (processing.DoModal() != platform::kResultOk) {
        Show(processing.Stopped() ? GetLangText("OutputMsg", "JobStopped") : PanelText("7"));
        return;
    }
    if (const std::string refusal = SavedJobRefusalText(job.Bytes(), *path); !refusal.empty()) {
        Show(refusal);
        return;
    }
    if (!MayDeliverKerfStandIns(processing.kerfResized, ui_.Messages())) {
        return;
    }
    Show(PanelText(platform::WriteFileAtomically(*path, job.Bytes()) ? "6" : "7"));
}

void ProcessCtrl::SendJobFile() {
    MachineAnswers answers;
    if (!ConnectsAndAsks(answers, 0)) {
        return;
    }
    const std::optional<std::string> path = ui_.ChooseJobFileToSend();
    if (!path || !AskMachineOrTell(answers, kAskStatus, "Status", "JobStopped") || !MachineIsIdle(answers)) {
        return;
    }
    CSendFileDlg send(ui_.Messages());
    send.filePath = *path;
    send.UseAnswers(answers);
    const bool sent = send.DoModal() == platform::kResultOk;
    if (!send.HasSaidAll()) {
        Show(PanelText(sent ? "9" : "A"));
    }
}

namespace {

// What the name check found in the controller's store.
struct StoreLook {
    enum class Found { kNoAnswer, kNameFailed, kFull, kFree, kDuplicate, kStopped };
    Found found = Found::kNoAnswer;
    std::uint32_t number = 0;  // the document of that name, for kDuplicate
};

// The numbered document of that name among the first `count`, on the open connection; 0 when none,
// nothing when a name could not be read. Looks at the stop between names.
std::optional<std::uint32_t> FindDocument(const std::string& name, std::uint32_t count, std::stop_token stop,
                                          bool& stopped) {
    for (std::uint32_t number = 1; number <= count; ++number) {
        if (stop.stop_requested()) {
            stopped = true;
            return 0;
        }
        std::string stored;
        if (Zint_GetDocumentName(number, &stored) != 0) {
            return std::nullopt;
        }
        if (ToUpperAscii(stored) == name) {
            return number;
        }
    }
    return 0;
}

StoreLook LookForDocument(const std::string& name, std::stop_token stop) {
    StoreLook look;
    OpenController controller;
    std::uint32_t count = 0;
    if (!controller.Opened() || Zint_GetTotalDocNum(&count) != 0) {
        return look;
    }
    // The new document is stored before a replaced one is deleted, so that a failed download keeps the
    // old one: a full store takes neither a new name nor a replacement.
    if (count >= motionlink::link::kMaxStoredDocuments) {
        look.found = StoreLook::Found::kFull;
        return look;
    }
    bool stopped = false;
    const std::optional<std::uint32_t> number = FindDocument(name, count, stop, stopped);
    if (stopped || stop.stop_requested()) {
        look.found = StoreLook::Found::kStopped;
    } else if (!number) {
        look.found = StoreLook::Found::kNameFailed;
    } else {
        look.found = *number == 0 ? StoreLook::Found::kFree : StoreLook::Found::kDuplicate;
        look.number = *number;
    }
    return look;
}

}  // namespace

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

// The store appends a new document after the others, so the replaced one is the first of its name:
// looked for among all but the last, which is the one just stored.
void ProcessCtrl::DeleteReplacedDocument(const std::string& name) {
    bool stopped = false;
    RunControllerStep("Replace", "CheckStop", [&](std::stop_token stop) {
        OpenController controller;
        std::uint32_t count = 0;
        if (!controller.Opened() || Zint_GetTotalDocNum(&count) != 0 || count == 0) {
            return StepOutcome::kFailed;
        }
        const std::optional<std::uint32_t> number = FindDocument(name, count - 1, stop, stopped);
        if (stopped || stop.stop_requested()) {
            stopped = true;
            return StepOutcome::kStopped;
        }
        if (number && *number != 0) {
            Zint_DeleteDocument(*number);
        }
        return StepOutcome::kDone;
    });
    if (stopped) {
        Show(GetLangText("OutputMsg", "ReplaceStopped"));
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

namespace {

// What a newly chosen controller tells of itself, read on the box's worker in the order the panel takes
// it; the reading ends at the first value it does not tell, and what came before counts.
struct ControllerWorkArea {
    bool opened = false;
    std::optional<MachineStatusBytes> status;
    std::array<std::optional<double>, motionlink::MachineTravel::kAxes> rangesMm;
    std::array<std::optional<double>, 2> precisions;  // X and Y
    std::optional<std::uint8_t> tubeByte;
};

ControllerWorkArea ReadWorkArea(std::stop_token stop) {
    ControllerWorkArea read;
    OpenController controller;
    read.opened = controller.Opened();
    if (!read.opened) {
        return read;
    }
    MachineAnswers answers;
    AskOpenMachine(answers, kAskStatus, {});
    read.status = answers.status;
    // Z's range only makes the travel; the work size is X and Y's.
    for (const std::uint32_t axis : {kAxisX, kAxisY, kAxisZ}) {
        double rangeMm = 0.0;
        if (stop.stop_requested() || Zint_GetAxisRange(axis, &rangeMm) != 0) {
            break;
        }
        read.rangesMm[axis - 1] = rangeMm;
    }
    TakeMachineTravel(read.rangesMm);
    if (!read.rangesMm[0] || !read.rangesMm[1]) {
        return read;
    }
    for (const std::uint32_t axis : {kAxisX, kAxisY}) {
        double precision = 0.0;
        if (stop.stop_requested() || Zint_GetAxisPrecision(axis, &precision) != 0) {
            return read;
        }
        read.precisions[axis - 1] = precision;
    }
    std::uint8_t mode[8] = {};
    if (!stop.stop_requested() && Zint_GetSystemCtrlMode(mode) == 0) {
        read.tubeByte = mode[kTubeConfigByte];
    }
    return read;
}

}  // namespace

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
