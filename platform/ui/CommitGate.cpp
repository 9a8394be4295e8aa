#include "CommitGate.h"

namespace platform {

bool CommitGate::Commit() {
    if (stop_.stop_requested()) {
        return false;
    }
    committed_ = true;
    // Registered after the mark: a stop that came between the look above and the mark is refused as well,
    // and the callback then runs here at once.
    if (tooLate_) {
        refusal_.emplace(stop_, tooLate_);
    }
    return true;
}

}  // namespace platform
