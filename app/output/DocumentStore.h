// The controller's document store as the panel's download of the drawing looks through it: a stored
// document found by its name, the store's room for one more, and the older document of a name deleted
// once its successor is stored. On a box's worker, over the program's connection, which each opens and
// closes for itself.
#pragma once

#include "CommitGate.h"
#include "ControllerStepDlg.h"

#include <cstdint>
#include <stop_token>
#include <string>

// Document names compare as the controller's store does: letters without regard to case. Only ASCII
// letters have a case here; every byte of a multibyte character is 0x80 or above and stays as it is.
std::string ToUpperAscii(std::string text);

// What the name check found in the controller's store.
struct StoreLook {
    enum class Found { kNoAnswer, kNameFailed, kFull, kFree, kDuplicate, kStopped };
    Found found = Found::kNoAnswer;
    std::uint32_t number = 0;  // the document of that name, for kDuplicate
};

// Looks for a stored document named `name` (in capitals) and whether the store has room for one more;
// looks at the stop between names.
StoreLook LookForDocument(const std::string& name, std::stop_token stop);

// Deletes the older document of that name once its successor is stored, the delete passing through the
// gate: kStopped when the operator stopped before it went, kFailed when the controller could not be asked
// or refused it, kDone when it went or there was no older document.
StepOutcome DeleteOlderDocument(const std::string& name, platform::CommitGate& gate);
