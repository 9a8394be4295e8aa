#include "InterfaceOperation.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The interface thread alone opens and ends operations, so plain values do.
int openOperations = 0;
std::vector<const InterfaceOperation::EndListener*> endListeners;

}  // namespace

InterfaceOperation::InterfaceOperation() {
    ++openOperations;
}

InterfaceOperation::~InterfaceOperation() {
    if (--openOperations != 0) {
        return;
    }
    // A listener may go while it is told (a window closed by what it runs): each is told from a copy.
    const std::vector<const EndListener*> listeners = endListeners;
    for (const EndListener* listener : listeners) {
        if (std::find(endListeners.begin(), endListeners.end(), listener) != endListeners.end()) {
            listener->ended_();
        }
    }
}

bool InterfaceOperation::AnyOpen() {
    return openOperations > 0;
}

InterfaceOperation::EndListener::EndListener(std::function<void()> ended) : ended_(std::move(ended)) {
    endListeners.push_back(this);
}

InterfaceOperation::EndListener::~EndListener() {
    std::erase(endListeners, this);
}
