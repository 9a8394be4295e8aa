#include "WorkerTask.h"

#include "DrawingLoan.h"
#include "MessageSink.h"
#include "ProgramEnd.h"

#include <functional>
#include <optional>
#include <system_error>

namespace {

ModalRunner* currentRunner = nullptr;

}  // namespace

int SynchronousModalRunner::Run(WorkerTask& task) {
    task.Start();
    task.Join();
    return task.Result();
}

void SetModalRunner(ModalRunner* runner) {
    currentRunner = runner;
}

ModalRunner& CurrentModalRunner() {
    static SynchronousModalRunner synchronous;
    return currentRunner != nullptr ? *currentRunner : synchronous;
}

WorkerTask::~WorkerTask() {
    Join();
}

int WorkerTask::DoModal() {
    // Nobody may be there to answer what a box leads to, and whatever it would ask of the machine must
    // not go: the command ends as after a stop before the box's worker started.
    if (platform::ProgramEnding()) {
        stop_ = std::stop_source();
        stop_.request_stop();
        failed = 1;
        return platform::kResultCancel;
    }
    if (!CheckBeforeStart()) {
        return platform::kResultCancel;
    }
    int result = platform::kResultCancel;
    {
        const platform::BoxUp up(EndMayDrop() ? platform::BoxUp::AtEnd::kMayDrop
                                              : platform::BoxUp::AtEnd::kWaitedFor);
        std::optional<DrawingLoan> loan;
        if (CCadMgr* drawing = DrawingOfWorker()) {
            loan.emplace(*drawing);
        }
        result = CurrentModalRunner().Run(*this);
        Join();
    }
    TellOutcome();
    return result;
}

void WorkerTask::Start(std::function<void()> finished) {
    stop_ = std::stop_source();
    threadHandle = true;
    if (Layout().stopButtonId != 0) {
        stoppedByProgramEnd_.emplace(platform::ProgramEndToken(), [this] { RequestStop(); });
    }
    try {
        worker_ = std::jthread([this, finished] {
            Work();
            if (finished) {
                finished();
            }
        });
    } catch (const std::system_error&) {
        failed = 1;
        threadHandle = false;
        if (finished) {
            finished();
        }
        return;
    }
    threadId = static_cast<std::uint32_t>(std::hash<std::thread::id>{}(worker_.get_id()));
}

void WorkerTask::Join() {
    if (worker_.joinable()) {
        worker_.join();
    }
    stoppedByProgramEnd_.reset();
}

void WorkerTask::RequestStop() {
    if (threadHandle) {
        stop_.request_stop();
    }
}

int WorkerTask::Result() const {
    return failed == 0 ? platform::kResultOk : platform::kResultCancel;
}
