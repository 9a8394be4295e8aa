// The process's one end, which workers and message sinks on any thread look at.
#include "ProgramEnd.h"

#include <atomic>

namespace platform {

namespace {

// Read by workers and sinks on any thread; set and cleared on the thread that makes the end.
std::atomic<const ProgramEnd*> processEnd{nullptr};
// Counted on the interface thread, the one that makes the boxes and closes the program: every box up,
// and among them those the end may drop.
int boxesUp = 0;
int droppableBoxesUp = 0;

}  // namespace

ProgramEnd::ProgramEnd() {
    processEnd.store(this);
}

ProgramEnd::~ProgramEnd() {
    const ProgramEnd* self = this;
    processEnd.compare_exchange_strong(self, nullptr);
}

bool ProgramEnding() {
    const ProgramEnd* end = processEnd.load();
    return end != nullptr && end->Began();
}

std::stop_token ProgramEndToken() {
    const ProgramEnd* end = processEnd.load();
    return end != nullptr ? end->Token() : std::stop_token();
}

BoxUp::BoxUp(AtEnd atEnd) : atEnd_(atEnd) {
    ++boxesUp;
    if (atEnd_ == AtEnd::kMayDrop) {
        ++droppableBoxesUp;
    }
}

BoxUp::~BoxUp() {
    --boxesUp;
    if (atEnd_ == AtEnd::kMayDrop) {
        --droppableBoxesUp;
    }
}

bool AnyBoxUp() {
    return boxesUp > 0;
}

EndStep NextEndStep(std::chrono::steady_clock::duration waited) {
    if (boxesUp == 0) {
        return EndStep::kCloseWindows;
    }
    if (droppableBoxesUp < boxesUp || waited < kDroppableBoxWait) {
        return EndStep::kWaitForBoxes;
    }
    return EndStep::kEndWithoutDroppedBoxes;
}

}  // namespace platform
