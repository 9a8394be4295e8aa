// The box behind which a command of the program waits on the controller for one of its steps (asking
// the machine, telling it to pause, stop or move, reading, starting or deleting documents): the interface
// thread never waits on the link itself, so a slow or silent controller holds no window. The box says
// what it waits for and has a button that stops the step, on the worker pattern of WorkerTask. The
// process-control panel and the controller document page both wait behind it.
//
// A step that only asks counts a stop pressed at any moment as a stop, since nothing went. A step with
// one request that changes the machine passes it through the box's gate (CommitGate.h): a stop before
// the gate opened holds the request back; one after it is refused, the box says at once that the machine
// has been told already, and whoever tells the step's outcome says that the stop came too late.
#pragma once

#include "CommitGate.h"
#include "WorkerTask.h"

#include <atomic>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

// How a step ended.
enum class StepOutcome { kDone, kFailed, kStopped };

class CControllerStepDlg : public WorkerTask {
  public:
    static constexpr int kStopButtonId = 1187;
    static constexpr int kProgressId = 1158;
    // A step that only asks, or that looks at the stop itself.
    using Step = std::function<StepOutcome(std::stop_token stop)>;
    // A step that calls gate.Commit() right before its request that changes the machine, and sends it
    // only when that says true; gate.Token() is the stop to look at before its other requests.
    using GatedStep = std::function<StepOutcome(platform::CommitGate& gate)>;

    // `waitText` says what the box waits for from its first paint; `stopText` names what its button does.
    CControllerStepDlg(std::string waitText, std::string stopText, Step step);
    CControllerStepDlg(std::string waitText, std::string stopText, GatedStep step);

    // What the step returned, read after the box has ended; kStopped for a box the program's end kept
    // from starting its step.
    StepOutcome Outcome() const;
    // The operator stopped the box before its gate opened, or stopped a box whose step has no gate:
    // nothing the machine does has changed because of it. Read after the box has ended.
    bool StoppedBeforeCommit() const { return gate_ ? gate_->StoppedBeforeCommit() : StopRequested(); }
    // The operator stopped the box after its gate had opened: the request went all the same.
    bool StopCameTooLate() const { return gate_ && gate_->StopCameTooLate(); }
    // The box shows a bar of ProgressRatio beside its text, for a step that says how far it has come.
    void ShowProgressBar() { withProgress_ = true; }

    // OK only for kDone.
    int Result() const override;
    WorkerBoxLayout Layout() const override;
    int& DotCounter() override;

  private:
    void Work() override;

    std::string waitText_;
    std::string stopText_;
    bool withProgress_ = false;
    GatedStep step_;
    std::function<void()> sayTooLate_;
    // Made by the worker on the stop request of its run, which each start of the box makes anew.
    std::optional<platform::CommitGate> gate_;
    std::atomic<StepOutcome> outcome_{StepOutcome::kFailed};
    std::atomic<bool> stepRan_{false};
    static int dotCounter_;
};

// Runs the step behind its box, the wait text and the stop button's text taken from the language
// table's "WaitText" section and "OutputMsg" section by key; for the interface thread.
StepOutcome RunControllerStep(const char* waitKey, const char* stopKey, const CControllerStepDlg::Step& step);

// What became of a gated step: its outcome, and whether the operator's stop came after the gate had
// opened, too late to hold the request back; the caller tells that.
struct GatedStepEnd {
    StepOutcome outcome = StepOutcome::kFailed;
    bool stopCameTooLate = false;
};
GatedStepEnd RunControllerStep(const char* waitKey, const char* stopKey,
                               const CControllerStepDlg::GatedStep& step);
