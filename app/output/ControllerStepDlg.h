// The box behind which a command of the program waits on the controller for one of its steps (asking
// the machine, telling it to pause, stop or move, reading or deleting documents): the interface thread
// never waits on the link itself, so a slow or silent controller holds no window. The box says what it
// waits for and has a button that stops the step, on the worker pattern of WorkerTask.
#pragma once

#include "WorkerTask.h"

#include <atomic>
#include <functional>
#include <stop_token>
#include <string>

// How a step ended. A step that only asks counts a stop pressed at any moment as a stop, since nothing
// went; a step that sends a command counts it only before the command went, and tells what went
// otherwise.
enum class StepOutcome { kDone, kFailed, kStopped };

class CControllerStepDlg final : public WorkerTask {
  public:
    static constexpr int kStopButtonId = 1187;
    using Step = std::function<StepOutcome(std::stop_token stop)>;

    // `waitText` says what the box waits for from its first paint; `stopText` names what its button does.
    CControllerStepDlg(std::string waitText, std::string stopText, Step step)
        : waitText_(std::move(waitText)), stopText_(std::move(stopText)), step_(std::move(step)) {}

    StepOutcome Outcome() const { return outcome_.load(); }
    // OK only for kDone.
    int Result() const override;
    WorkerBoxLayout Layout() const override;
    int& DotCounter() override;

  private:
    void Work() override;

    std::string waitText_;
    std::string stopText_;
    Step step_;
    std::atomic<StepOutcome> outcome_{StepOutcome::kFailed};
    static int dotCounter_;
};

// Runs the step behind its box, the wait text and the stop button's text taken from the language
// table's "WaitText" section and "OutputMsg" section by key; for the interface thread.
StepOutcome RunControllerStep(const char* waitKey, const char* stopKey, const CControllerStepDlg::Step& step);
