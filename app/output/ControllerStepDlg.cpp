#include "ControllerStepDlg.h"

#include "LanguageTexts.h"
#include "MessageSink.h"
#include "Progress.h"

int CControllerStepDlg::dotCounter_ = 0;

int CControllerStepDlg::Result() const {
    return outcome_.load() == StepOutcome::kDone ? platform::kResultOk : platform::kResultCancel;
}

WorkerBoxLayout CControllerStepDlg::Layout() const {
    WorkerBoxLayout layout;
    layout.stopButtonId = kStopButtonId;
    layout.stopText = stopText_;
    layout.waitText = waitText_;
    return layout;
}

int& CControllerStepDlg::DotCounter() {
    return dotCounter_;
}

void CControllerStepDlg::Work() {
    WaitText.Set(waitText_);
    const StepOutcome outcome = step_(StopToken());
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
