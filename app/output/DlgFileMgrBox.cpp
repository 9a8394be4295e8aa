#include "DlgFileMgrBox.h"

#include "LanguageTexts.h"
#include "Progress.h"

int DlgFileMgrBox::dotCounter_ = 0;

DlgFileMgrBox::DlgFileMgrBox(std::string waitText, Body body)
    : waitText_(std::move(waitText)), body_(std::move(body)) {}

bool DlgFileMgrBox::Commit() {
    if (StopRequested()) {
        return false;
    }
    committed_ = true;
    // Registered after the mark: a stop that came between the look above and the mark is refused as
    // well, and the callback then runs here at once.
    refusal_.emplace(StopToken(), [] { WaitText.Set(GetLangText("WaitText", "DocTooLate")); });
    return true;
}

WorkerBoxLayout DlgFileMgrBox::Layout() const {
    WorkerBoxLayout layout;
    layout.stopButtonId = kStopButtonId;
    layout.stopText = GetLangText("OutputMsg", "CheckStop");
    layout.waitText = waitText_;
    return layout;
}

int& DlgFileMgrBox::DotCounter() {
    return dotCounter_;
}

void DlgFileMgrBox::Work() {
    WaitText.Set(waitText_);
    body_(*this);
    threadHandle = false;
}
