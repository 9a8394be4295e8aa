#include "ProcessCtrl.h"

#include "AtomicFile.h"
#include "CadElement.h"
#include "CadLayer.h"
#include "CadMgr.h"
#include "ConnectSetting.h"
#include "ControllerProbe.h"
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
#include "MachineStatusDlg.h"
#include "Motionlink.h"
#include "PageResize.h"
#include "PenZReach.h"
#include "ProgramFolder.h"
#include "Protocol.h"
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

motionlink::MachineTravel ProcessCtrl::TravelFor(JobWithheld withheld) {
    return withheld == JobWithheld::kNotSaved ? KnownMachineTravel() : CurrentMachineTravel();
}

bool ProcessCtrl::PassesAreaCheck(JobWithheld withheld) {
    if (gProcessCtrlSettings.absoluteCoordinate == 0 || IsOutputInArea() == 1) {
        return true;
    }
    // Measured as the area check measures the box, so that a drawing told it fits does fit once moved.
    const CCadRect box = OutputBox();
    Show(OutOfWorkAreaText(CutToHundredths(box.x2) - CutToHundredths(box.x1),
                           CutToHundredths(box.y2) - CutToHundredths(box.y1), TravelFor(withheld), withheld));
    return false;
}

bool ProcessCtrl::MayWriteJob(JobGoesTo goesTo) {
    if (!PassesAreaCheck(Withheld(goesTo)) || CheckOutput() == 0) {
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
    const motionlink::MachineTravel travel = TravelFor(Withheld(goesTo));
    if (const CCadLayer* layer = FirstLayerPenZOffTravel(manager_.layerList, travel)) {
        Show(PenZOffTravelText(*layer, travel));
        return false;
    }
    return true;
}

bool ProcessCtrl::MachineIsIdle(Busy busyWhen) {
    CMachineStatusDlg status;
    if (status.DoModal() != platform::kResultOk) {
        ShowConnectionLost();
        return false;
    }
    TakeMachineStatus(status.status);
    const bool busy = busyWhen == Busy::kAnyNonZero ? status.status[0] != 0 : status.status[0] == 1;
    if (busy) {
        Show(MsgInfoText("6"));
        return false;
    }
    return true;
}

bool ProcessCtrl::WrittenJobKeepsTheHeadOnTheMachine(jobscan::CheckedJobFile& job) {
    const JobFileVerdict verdict = CheckJobFileBehindBox(job, JobRun::kAtOnce);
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
    if (!PassesAreaCheck(JobWithheld::kNotMoved) || CheckOutput() == 0 || !MachineIsIdle()) {
        return;
    }
    if (ui_.EditFrameSettings(gProcessCtrlSettings, withLaser)) {
        RunFrame(withLaser);
    }
}

void ProcessCtrl::RunFrame(std::uint32_t withLaser) {
    if (manager_.elementList.IsEmpty() != 0) {
        return;
    }
    OpenController controller;
    if (!controller.Opened()) {
        controller.Close();
        ShowConnectionLost();
        return;
    }
    std::string refusal;
    if (!MoveAroundFrame(withLaser, refusal)) {
        controller.Close();
        if (refusal.empty()) {
            ShowConnectionLost();
        } else {
            Show(refusal);
        }
    }
}

bool ProcessCtrl::MoveAroundFrame(std::uint32_t withLaser, std::string& refusal) {
    const CCadRect dataBox = OutputBox();
    const double blankMm = gProcessCtrlSettings.cutFrameBlankMm;
    // A blank below 0 would turn the frame inside out round a small job: refused, never run.
    if (blankMm < 0.0) {
        refusal = GetLangText("OutputMsg", "FrameBlankBelowZero") + " " + NumberText(blankMm);
        return false;
    }
    FillJobFrame(gJobFrame, dataBox);
    std::int32_t headXUm = 0;
    std::int32_t headYUm = 0;
    if (Zint_GetAxisPrfPos(kAxisX, &headXUm) != 0 || Zint_GetAxisPrfPos(kAxisY, &headYUm) != 0) {
        return false;
    }
    const SDPoint head{headXUm * 0.001, headYUm * 0.001};
    // In absolute coordinates the path lies where the drawing is on the machine; the moves go from the head.
    const SDPoint movesFrom = gProcessCtrlSettings.absoluteCoordinate != 0 ? head : SDPoint{0.0, 0.0};
    std::vector<SDPoint> path =
        FramePathPoints(FrameAroundBox(dataBox, blankMm), gGeneralSettings.laserHeadPosition);
    for (SDPoint& point : path) {
        ToJobCoord(point.x, point.y, &point.x, &point.y);
        point.x -= movesFrom.x;
        point.y -= movesFrom.y;
    }
    // The stored settings are the user's: a speed or a blank the machine cannot take is refused as it
    // is, never brought into range as a different frame.
    const double speed = gProcessCtrlSettings.cutFrameSpeedMmPerS;
    const double fastest = MachineSpeedLimitMmPerS();
    if (!(speed >= 0.0 && speed <= fastest)) {
        refusal = GetLangText("OutputMsg", "FrameTooFast") + " " + NumberText(fastest);
        return false;
    }
    const std::vector<FrameMove> moves = FrameRunMoves(path, withLaser);
    const motionlink::MachineTravel travel = ReadMachineTravel();
    if (!travel.Holds({head.x, head.y, 0.0}, FrameAxisSteps(moves))) {
        refusal = OffMachineText(travel);
        return false;
    }
    const double minPower = gProcessCtrlSettings.cutFrameMinPowerPercent;
    const double maxPower = gProcessCtrlSettings.cutFrameMaxPowerPercent;
    constexpr std::int32_t kBothLasers = 1;
    if (Zint_SetEngVel(speed) != 0 || Zint_ExSetMinPower(minPower, minPower, kBothLasers) != 0 ||
        Zint_ExSetMaxPower(maxPower, maxPower, kBothLasers) != 0) {
        return false;
    }
    for (const FrameMove& move : moves) {
        if (Zint_AxisMove(move.axis, move.distanceMm, 0, 0, move.mode) != 0) {
            return false;
        }
    }
    return true;
}

// The job is written whole before any of it goes: the bytes the machine would run are the ones held to
// its travel, as a job file sent from disk is, with every lead, kerf contour and axis move the writer
// added beyond the drawing's own curves. The one reading that held it there is the one the send
// compares its pieces with.
ProcessCtrl::Delivery ProcessCtrl::WriteAndSendJob() {
    DrawingJobFile job;
    const DrawingJobOutcome written = job.Write(ui_.Messages(), [this](jobscan::CheckedJobFile& file) {
        return WrittenJobKeepsTheHeadOnTheMachine(file);
    });
    if (written != DrawingJobOutcome::kWritten) {
        return written == DrawingJobOutcome::kFailed ? Delivery::kFailed : Delivery::kHeld;
    }
    CSendFileDlg send(ui_.Messages());
    send.SendChecked(job.Job());
    if (send.DoModal() == platform::kResultOk) {
        return Delivery::kSent;
    }
    // A box that refused the job before its worker started has said why, as has one that told what
    // became of a send whose end went unanswered.
    return send.HasSaidAll() ? Delivery::kHeld : Delivery::kFailed;
}

void ProcessCtrl::Start() {
    if (!Connects()) {
        return;
    }
    if (!MayWriteJob(JobGoesTo::kController) || !MachineIsIdle()) {
        return;
    }
    const Delivery delivery = WriteAndSendJob();
    if (delivery == Delivery::kSent) {
        machineState = RunState::kIdle;  // a new job: a stop before it no longer counts
        RefreshMachineState();
    } else if (delivery == Delivery::kFailed) {
        Show(PanelText("4"));
    }
    manager_.RefreshVarTexts(delivery == Delivery::kSent ? kAdvanceSerials : kKeepSerials);
}

void ProcessCtrl::PauseContinue() {
    CMachineStatusDlg status;
    if (status.DoModal() != platform::kResultOk) {
        ShowConnectionLost();
        return;
    }
    if (status.status[0] == 0) {
        MachineSeenIdle();
        return;
    }
    OpenController controller;
    if (!controller.Opened()) {
        controller.Close();
        ShowConnectionLost();
        return;
    }
    const bool paused = status.status[1] != 0;
    const std::uint16_t result = paused ? Zint_RestoreProcess() : Zint_PauseProcess();
    controller.Close();
    if (result != 0) {
        machineState = paused ? RunState::kPaused : RunState::kProcessing;
        Show(MsgInfoText(paused ? "7" : "8"));
        return;
    }
    machineState = paused ? RunState::kProcessing : RunState::kPaused;
}

// A status that could not be read is no reason to let a machine run on: Stop is sent then as well.
void ProcessCtrl::Stop() {
    CMachineStatusDlg status;
    if (status.DoModal() == platform::kResultOk && status.status[0] == 0) {
        MachineSeenIdle();
        return;
    }
    OpenController controller;
    if (!controller.Opened()) {
        controller.Close();
        ShowConnectionLost();
        return;
    }
    const std::uint16_t result = Zint_StopProcess();
    controller.Close();
    if (result != 0) {
        Show(MsgInfoText("9"));
        RefreshMachineState();
        return;
    }
    machineState = RunState::kStopped;
}

void ProcessCtrl::RefreshMachineState() {
    OpenController controller;
    MachineStatusBytes status{};
    const bool read = controller.Opened() && Zint_GetMachineStauts(status.data()) == 0;
    controller.Close();
    TakeMachineStatus(read ? std::optional(status) : std::nullopt);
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

bool ProcessCtrl::Connects() {
    if (ConnectSetting.CheckConnect(ui_.Messages()) == 0) {
        return true;
    }
    machineState = RunState::kLost;
    return false;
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
    if (!MayWriteJob(JobGoesTo::kFile)) {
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
    if (!Connects()) {
        return;
    }
    const std::optional<std::string> path = ui_.ChooseJobFileToSend();
    if (!path || !MachineIsIdle()) {
        return;
    }
    CSendFileDlg send(ui_.Messages());
    send.filePath = *path;
    const bool sent = send.DoModal() == platform::kResultOk;
    if (!send.HasSaidAll()) {
        Show(PanelText(sent ? "9" : "A"));
    }
}

bool ProcessCtrl::MayStoreAs(const std::string& name, bool& replace) {
    replace = false;
    OpenController controller;
    std::uint32_t count = 0;
    if (!controller.Opened() || Zint_GetTotalDocNum(&count) != 0) {
        controller.Close();
        ShowConnectionLost();
        return false;
    }
    // The new document is stored before a replaced one is deleted, so that a failed download keeps the
    // old one: a full store takes neither a new name nor a replacement.
    if (count >= motionlink::link::kMaxStoredDocuments) {
        controller.Close();
        Show(GetLangText("OutputMsg", "StoreFull"));
        return false;
    }
    for (std::uint32_t number = 1; number <= count; ++number) {
        std::string stored;
        if (Zint_GetDocumentName(number, &stored) != 0) {
            controller.Close();
            Show(PanelText("B"));
            return false;
        }
        if (ToUpperAscii(stored) == name) {
            controller.Close();
            const int answer =
                ui_.Messages().ShowMessageBox(PanelText("C"), PanelText("D"), platform::kYesNo);
            replace = answer == platform::kResultYes;
            return replace;
        }
    }
    return true;
}

// The store appends a new document after the others, so the replaced one is the first of its name.
void ProcessCtrl::DeleteReplacedDocument(const std::string& name) {
    OpenController controller;
    std::uint32_t count = 0;
    if (!controller.Opened() || Zint_GetTotalDocNum(&count) != 0) {
        return;
    }
    for (std::uint32_t number = 1; number < count; ++number) {
        std::string stored;
        if (Zint_GetDocumentName(number, &stored) != 0) {
            return;
        }
        if (ToUpperAscii(stored) == name) {
            Zint_DeleteDocument(number);
            return;
        }
    }
}

void ProcessCtrl::Download() {
    if (!Connects()) {
        return;
    }
    if (!MayWriteJob(JobGoesTo::kController) || !MachineIsIdle(Busy::kOnlyOne)) {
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
    const DrawingDownloadResult result = DownloadDrawingAsDocument(name, ui_.Messages());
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

void ProcessCtrl::ReadPreviousTime() {
    OpenController controller;
    std::uint32_t milliseconds = 0;
    const bool read = controller.Opened() && Zint_GetPreWorkTime(&milliseconds) == 0;
    controller.Close();
    if (!read) {
        Show(PanelText("G"));
        return;
    }
    previousTimeText = WorkTimeText(milliseconds);
}

void ProcessCtrl::ChooseConnection() {
    ui_.ChooseConnection();
    ForgetMachineTravel();              // another controller may reach farther or less far
    machineState = RunState::kUnknown;  // nor is a stop seen on the last one this one's
    OpenController controller;
    if (!controller.Opened()) {
        machineState = RunState::kLost;
        return;
    }
    MachineStatusBytes status{};
    TakeMachineStatus(Zint_GetMachineStauts(status.data()) == 0 ? std::optional(status) : std::nullopt);
    ReadMachineTravel();
    bool resized = false;
    double* const workSizes[] = {&manager_.workWidth, &manager_.workHeight};
    for (const std::uint32_t axis : {kAxisX, kAxisY}) {
        double rangeMm = 0.0;
        if (Zint_GetAxisRange(axis, &rangeMm) != 0) {
            return;
        }
        rangeMm = std::clamp(rangeMm, kMinAxisRangeMm, kMaxAxisRangeMm);
        double& workSize = *workSizes[axis - 1];
        if (rangeMm != workSize) {
            workSize = rangeMm;
            resized = true;
        }
    }
    for (const std::uint32_t axis : {kAxisX, kAxisY}) {
        double precision = 0.0;
        if (Zint_GetAxisPrecision(axis, &precision) != 0) {
            return;
        }
        gVendorPara.stepLengthUm[axis - 1] = std::max(precision, kMinAxisPrecision);
    }
    std::uint8_t mode[8] = {};
    if (Zint_GetSystemCtrlMode(mode) != 0) {
        return;
    }
    gVendorPara.tubeConfig = mode[kTubeConfigByte] == 1 ? 1 : 0;
    controller.Close();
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
