// The process-control panel's commands without their window: the checks before output, the frame run
// around the job's box, start, pause and resume, stop, the job file saved or sent, the drawing stored as
// a controller document, the previous job's duration and the connection choice. The commands on the
// machine itself are in ProcessCtrlMachine.cpp, the drawing's Download in ProcessCtrlDocuments.cpp.
//
// Every command opens the controller for itself and closes it before its last message; a command that
// fails shows one message and leaves nothing half done: a job the writer could not finish never runs,
// and a document is only replaced once its successor is stored. No command waits on the controller on
// the interface thread: each wait is a box that says what it waits for and has a stop button
// (ControllerStepDlg.h), and what the machine told within one command is asked once and kept in the
// command's own record (MachineAnswers.h) for its later steps.
#pragma once

#include "CadRect.h"
#include "ControllerProbe.h"
#include "ControllerStepDlg.h"
#include "FramePath.h"
#include "MachineAnswers.h"
#include "MachineReach.h"
#include "ProcessCtrlUi.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CCadMgr;
class CConnectSetting;
namespace jobscan {
class CheckedJobFile;
}

// What the panel last learnt of the machine: from the controller's status, or from the command that
// changed it. Stopped is kept while the machine stays idle after a stop, so that the operator sees the
// stop took; a job that ends by itself leaves it idle. Lost: the controller did not answer the last
// call; unknown only before the first.
enum class RunState { kUnknown, kIdle, kProcessing, kPaused, kStopped, kLost };

class ProcessCtrl {
  public:
    ProcessCtrl(CCadMgr& manager, ProcessCtrlUi& ui) : manager_(manager), ui_(ui) {}

    // The connection button's text: "USB:COM<n>" or "USB:" with the automatic port's name, "IP:" with
    // the chosen or the default address's name.
    static std::string ConnectionText(const CConnectSetting& connection);
    // Milliseconds as "<h>H:<mm>M:<ss>S:<mmm>MS" (FormatWorkTime) in the language's units: 3,723,004 ms
    // is "1H:02M:03S:004MS".
    static std::string WorkTimeText(std::uint32_t milliseconds);
    // The time text before anything was read: "0H:0M:0S:0MS".
    static std::string NoWorkTimeText();

    // 1 when there is something to output; else 0 after the message that says why. Numbers the layers
    // for output on the way.
    int CheckOutput();
    // 1 when the output's box, cut to 0.01 mm toward zero, lies within the page.
    int IsOutputInArea() const;

    // The buttons.
    void GoScale();           // 1006: the frame without the laser
    void CutScale();          // 1007: the frame cut with the laser
    void Start();             // 1008
    void Download();          // 1009: the drawing as a controller document
    void PauseContinue();     // 1010
    void Stop();              // 1011
    void SaveJobFile();       // 1012
    void SendJobFile();       // 1013
    void ReadPreviousTime();  // 1017: into previousTimeText
    void ChooseConnection();  // 1000: the connection dialog, then the machine's state and work size

    // Runs the frame with the stored frame settings; no message when the drawing is empty.
    void RunFrame(std::uint32_t withLaser);

    // Reads the machine status behind its box, without a message; lost when the controller does not
    // answer.
    void RefreshMachineState();
    // The state a status read gives: nothing read is a lost connection.
    void TakeMachineStatus(const std::optional<MachineStatusBytes>& status);
    // "Machine: <state>" in the language's words.
    static std::string MachineStateText(RunState state);
    // While the machine works or is paused the panel keeps watching it.
    bool MachineIsBusy() const {
        return machineState == RunState::kProcessing || machineState == RunState::kPaused;
    }

    std::string previousTimeText = NoWorkTimeText();
    RunState machineState = RunState::kUnknown;

  private:
    // The frame commands differ in the laser alone.
    void RunFrameCommand(std::uint32_t withLaser);
    // The frame run with what the command's record knows of the machine.
    void RunFrame(std::uint32_t withLaser, MachineAnswers& answers);
    // With absolute coordinates, the output must lie on the page; false after saying it does not, that
    // `withheld` did not happen and what helps: moving the drawing, or making smaller one that is larger
    // than the travel.
    bool PassesAreaCheck(JobWithheld withheld, MachineAnswers& answers);
    // Where a job goes decides where the checks before it take the machine's travel from (the controller
    // as it is now, or the travel last known for a job saved to a file) and what a refusal says was not
    // done.
    enum class JobGoesTo { kController, kFile };
    static JobWithheld Withheld(JobGoesTo goesTo) {
        return goesTo == JobGoesTo::kController ? JobWithheld::kNotSent : JobWithheld::kNotSaved;
    }
    // The travel a check holds the job to: the last known one for a job saved to a file, else the
    // controller's as the command's record holds it (asked behind its box when the record lacks it).
    motionlink::MachineTravel TravelFor(JobWithheld withheld, MachineAnswers& answers);
    // The checks before a job is written (area, something to output, no more output layers than a
    // job's layer lists can carry, layer speeds and pen Z positions the machine can take); false after
    // the message that says why.
    bool MayWriteJob(JobGoesTo goesTo, MachineAnswers& answers);
    // Asks the machine what the record lacks of `questions`, behind a box saying `waitKey`'s text.
    AskOutcome AskMachine(MachineAnswers& answers, unsigned questions, const char* waitKey);
    // The same, for a command that needs the answers: false after the message that says why it cannot go
    // on (the connection lost, or the operator's stop with `stoppedKey`'s words). Where another machine
    // than the one used last answers, the operator is asked whether to go on with it (OtherMachine.h);
    // no is the command's end, without another word.
    bool AskMachineOrTell(MachineAnswers& answers, unsigned questions, const char* waitKey,
                          const char* stoppedKey);
    // The connection check (CConnectSetting::CheckConnect, whose words it shows when the controller
    // cannot be opened) and then the questions, in one box; false after the message that says why the
    // command ends, or once the operator declined another machine than the one used last, as above. The
    // record may still lack an answer the controller did not give.
    bool ConnectsAndAsks(MachineAnswers& answers, unsigned questions);
    // Whether the record's status shows an idle machine; false after saying why the command cannot go on.
    // `busyWhen` names the first status byte's values that count as busy: any non-zero one, or only 1
    // (the download's rule).
    enum class Busy { kAnyNonZero, kOnlyOne };
    bool MachineIsIdle(const MachineAnswers& answers, Busy busyWhen = Busy::kAnyNonZero);
    // Whether the written job, placed where its own bytes place it, keeps the head within the machine's
    // travel from where the head stands; false after the message that says it does not, or that the
    // controller could not be asked. The job stays checked and open for its send.
    bool WrittenJobKeepsTheHeadOnTheMachine(jobscan::CheckedJobFile& job, MachineAnswers& answers);
    // Start's road: the drawing's job streamed into a file of its own, read once to hold it to the
    // travel, asked about where curves are cut resized in place of their kerf, then sent to run as that
    // reading found it. Every question to the operator on the way makes the record forget where the head
    // stood and the machine's status (OperatorQuestions.h), and the job is held to them again before it
    // goes. Held: refused or stopped after the message that says why, with nothing sent.
    enum class Delivery { kSent, kFailed, kHeld };
    Delivery WriteAndSendJob(MachineAnswers& answers);
    // Once the operator has answered the road's questions: asks again, behind its box, what they made the
    // record forget (where the head stands, the machine's status), and holds the written job to them
    // before any of it goes. False after the message that says why it cannot go; true at once when the
    // record forgot nothing.
    bool MachineStillTakesTheJob(jobscan::CheckedJobFile& job, MachineAnswers& answers);
    // Looks for a stored document of that name behind its box; false when the user declined to replace
    // it, or after the message of a failed read, of a full store or of a stop. `replace` tells whether
    // one was found and is to be replaced.
    bool MayStoreAs(const std::string& name, bool& replace);
    // Deletes the older document of that name once its successor is stored (the newest is the last),
    // behind its box; a stop before the delete went says that the older one stays.
    void DeleteReplacedDocument(const std::string& name);
    CCadRect OutputBox() const;
    // The page takes the controller's work area; when that moved the page, says so and how.
    void FollowWorkArea();
    // An idle machine after a stop still reads as stopped until the next job.
    void MachineSeenIdle();
    // Says, after a request that went through a step box's gate, that the operator's stop came too late
    // to hold it back (ControllerStepDlg.h).
    void TellStopTooLate(const GatedStepEnd& end);
    // The communication error's box, and the state line says the connection is lost.
    void ShowConnectionLost();
    void Show(const std::string& text);
    // The panel's own texts (section "ProcessPanel").
    static std::string PanelText(const char* key);
    // Variable texts move their serials on only after output that the machine got whole.
    static constexpr int kAdvanceSerials = 1;
    static constexpr int kKeepSerials = 0;

    CCadMgr& manager_;
    ProcessCtrlUi& ui_;
};
