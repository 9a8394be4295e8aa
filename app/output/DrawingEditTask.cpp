#include "DrawingEditTask.h"

#include "CadMgr.h"
#include "LanguageTexts.h"
#include "Progress.h"

#include <utility>

int DrawingEditTask::dotCounter_ = 0;

DrawingEditTask::DrawingEditTask(CCadMgr& manager, std::function<void(CCadMgr&)> edit)
    : manager_(manager), edit_(std::move(edit)) {}

WorkerBoxLayout DrawingEditTask::Layout() const {
    WorkerBoxLayout layout;
    layout.progressId = kProgressId;
    return layout;
}

int& DrawingEditTask::DotCounter() {
    return dotCounter_;
}

void DrawingEditTask::Run() {
    DoModal();
}

void DrawingEditTask::Work() {
    WaitText.Set(GetLangText("WaitText", "Process"));
    ProgressRatio = 0.0;
    edit_(manager_);
    ProgressRatio = 1.0;
    failed = 0;
    threadHandle = false;
}
