// The process's one end, which workers and message sinks on any thread look at.
#include "ProgramEnd.h"

#include <atomic>

namespace platform {

namespace {

// Read by workers and sinks on any thread; set and cleared on the thread that makes the end.
std::atomic<const ProgramEnd*> processEnd{nullptr};
// Counted on the interface thread, the one that makes the boxes and closes the program.
int boxesUp = 0;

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

BoxUp::BoxUp() {
    ++boxesUp;
}

BoxUp::~BoxUp() {
    --boxesUp;
}

bool AnyBoxUp() {
    return boxesUp > 0;
}

}  // namespace platform
