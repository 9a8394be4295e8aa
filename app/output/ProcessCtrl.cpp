#include "ProcessCtrl.h"

#include "AtomicFile.h"
#include "CadElement.h"
#include "CadLayer.h"
#include "CadMgr.h"
#include "ConnectSetting.h"
#include "ControllerProbe.h"
#include "ControllerStepDlg.h"
#include "DataProcessDlg.h"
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
#include "OpenController.h"
#include "OperatorQuestions.h"
#include "OtherMachine.h"
#include "PanelFrame.h"
#include "PenZReach.h"
#include "ProgramFolder.h"
#include "Progress.h"
#include "Protocol.h"
#include "RecordingMessageSink.h"
#include "SavedJobCheck.h"
#include "SendEnd.h"
#include "SendFileDlg.h"
#include "SettingsGlobals.h"
#include "SettingsRecords.h"
#include "WorkTime.h"

#include <cmath>
#include <cstdio>

namespace {

std::string MsgInfoText(const char* key) {
    return GetLangText("MsgInfo", key);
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

}  // namespace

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

std::string ProcessCtrl::PanelText(const char* key) {
    return GetLangText("ProcessPanel", key);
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
    switch (AskToTakeOtherMachine(ui_.Messages())) {
        case OtherMachineChoice::kTaken:
            return AskMachineOrTell(answers, questions, waitKey, stoppedKey);
        case OtherMachineChoice::kDeclined:
            return false;
        case OtherMachineChoice::kNoneFound:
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
    switch (AskToTakeOtherMachine(ui_.Messages())) {
        case OtherMachineChoice::kTaken:
            return ConnectsAndAsks(answers, questions);
        case OtherMachineChoice::kDeclined:
            return false;
        case OtherMachineChoice::kNoneFound:
            break;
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

// The path is worked out here, from the drawing and the settings; the worker only asks the machine and
// sends the moves, so that it never reads the drawing.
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
    OperatorQuestions questions(ui_.Messages(), answers);
    DrawingJobFile job;
    const DrawingJobOutcome written = job.Write(questions, [this, &answers](jobscan::CheckedJobFile& file) {
        return WrittenJobKeepsTheHeadOnTheMachine(file, answers);
    });
    if (written != DrawingJobOutcome::kWritten) {
        return written == DrawingJobOutcome::kFailed ? Delivery::kFailed : Delivery::kHeld;
    }
    // The send's own question comes before the last look at the machine, so that none follows it.
    if (!MaySendAfterUnknownOutcome(questions) || !MachineStillTakesTheJob(job.Job(), answers)) {
        return Delivery::kHeld;
    }
    CSendFileDlg send(questions);
    send.SendChecked(job.Job());
    send.UseAnswers(answers);
    if (send.DoModal() == platform::kResultOk) {
        return Delivery::kSent;
    }
    // A box that refused the job before its worker started has said why, as has one that told what
    // became of a send whose end went unanswered.
    return send.HasSaidAll() ? Delivery::kHeld : Delivery::kFailed;
}

bool ProcessCtrl::MachineStillTakesTheJob(jobscan::CheckedJobFile& job, MachineAnswers& answers) {
    if (Unanswered(answers, kAskStatus | kAskHead) == 0) {
        return true;
    }
    return AskMachineOrTell(answers, kAskStatus | kAskHead, "Machine", "JobStopped") &&
           MachineIsIdle(answers) && WrittenJobKeepsTheHeadOnTheMachine(job, answers);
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

void ProcessCtrl::TellStopTooLate(const GatedStepEnd& end) {
    if (end.stopCameTooLate) {
        Show(GetLangText("OutputMsg", "DocTooLate"));
    }
}

void ProcessCtrl::ShowConnectionLost() {
    machineState = RunState::kLost;
    Show(MsgInfoText("4"));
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
    // The send's own question comes before the machine is asked whether it is idle and where the head
    // stands, so that none follows what the send is judged by.
    const std::optional<std::string> path = ui_.ChooseJobFileToSend();
    if (!path || !MaySendAfterUnknownOutcome(ui_.Messages()) ||
        !AskMachineOrTell(answers, kAskStatus, "Status", "JobStopped") || !MachineIsIdle(answers)) {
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
