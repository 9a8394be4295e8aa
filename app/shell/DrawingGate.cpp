#include "DrawingGate.h"

#include <utility>

#include "CadMgr.h"

DrawingGate::DrawingGate(const CCadMgr& manager, std::function<bool()> operationOpen, std::function<void()> wake)
    : manager_(manager), operationOpen_(std::move(operationOpen)), wake_(std::move(wake)) {}

bool DrawingGate::DrawingFree() const {
    return !manager_.LentToWorker() && !(operationOpen_ && operationOpen_());
}

// While a waited request runs, a request that finds the drawing free comes from that request itself (any
// other would need an event loop, and one runs only under an operation open over the window): it is part
// of the running one and runs at once, ahead of those still waiting.
bool DrawingGate::MayRunNow() const {
    return (waiting_.empty() || running_) && DrawingFree();
}

void DrawingGate::Run(Request request) {
    if (MayRunNow()) {
        request();
        return;
    }
    waiting_.push_back(std::move(request));
    if (wake_) {
        wake_();
    }
}

void DrawingGate::RunWaiting() {
    if (running_) {
        return;
    }
    running_ = true;
    while (!waiting_.empty() && DrawingFree()) {
        Request next = std::move(waiting_.front());
        waiting_.pop_front();
        next();
    }
    running_ = false;
}
