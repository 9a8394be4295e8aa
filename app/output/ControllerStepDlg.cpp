#include "ControllerStepDlg.h"

#include "LanguageTexts.h"
#include "MessageSink.h"
#include "Progress.h"

namespace {

// The box's words once a stop has been refused, resolved on the interface thread that builds the box.
std::function<void()> SayTooLate() {
    return [text = GetLangText("WaitText", "DocTooLate")] { WaitText.Set(text); };
}

}  // namespace

int CControllerStepDlg::dotCounter_ = 0;

CControllerStepDlg::CControllerStepDlg(std::string waitText, std::string stopText, Step step)
    : CControllerStepDlg(
          std::move(waitText), std::move(stopText),
          [step = std::move(step)](platform::CommitGate& gate) { return step(gate.Token()); }) {}

CControllerStepDlg::CControllerStepDlg(std::string waitText, std::string stopText, GatedStep step)
    : waitText_(std::move(waitText)),
      stopText_(std::move(stopText)),
      step_(std::move(step)),
      sayTooLate_(SayTooLate()) {}

StepOutcome CControllerStepDlg::Outcome() const {
    return !stepRan_.load() && StopRequested() ? StepOutcome::kStopped : outcome_.load();
}

int CControllerStepDlg::Result() const {
    return outcome_.load() == StepOutcome::kDone ? platform::kResultOk : platform::kResultCancel;
}

WorkerBoxLayout CControllerStepDlg::Layout() const {
    WorkerBoxLayout layout;
    layout.stopButtonId = kStopButtonId;
    layout.progressId = withProgress_ ? kProgressId : 0;
    layout.stopText = stopText_;
    layout.waitText = waitText_;
    return layout;
}

int& CControllerStepDlg::DotCounter() {
    return dotCounter_;
}

void CControllerStepDlg::Work() {
    stepRan_ = true;
    WaitText.Set(waitText_);
    const StepOutcome outcome = step_(gate_.emplace(StopToken(), sayTooLate_));
    outcome_ = outcome;
    failed = outcome == StepOutcome::kDone ? 0 : 1;
    threadHandle = false;
}

StepOutcome RunControllerStep(const char* waitKey, const char* stopKey,
                              const CControllerStepDlg::Step& step) {
    CControllerStepDlg box(GetLangText("WaitText", waitKey), GetLangText("OutputMsg", stopKey), step);
    box.DoModal();
    return box.Outcome();
}

GatedStepEnd RunControllerStep(const char* waitKey, const char* stopKey,
                               const CControllerStepDlg::GatedStep& step) {
    CControllerStepDlg box(GetLangText("WaitText", waitKey), GetLangText("OutputMsg", stopKey), step);
    box.DoModal();
    return {box.Outcome(), box.StopCameTooLate()};
}
