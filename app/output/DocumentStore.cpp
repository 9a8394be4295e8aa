#include "DocumentStore.h"

#include "Motionlink.h"
#include "OpenController.h"
#include "Protocol.h"

#include <algorithm>
#include <optional>

namespace {

// The numbered document of that name among the first `count`, on the open connection; 0 when none,
// nothing when a name could not be read. Looks at the stop between names.
std::optional<std::uint32_t> FindDocument(const std::string& name, std::uint32_t count, std::stop_token stop,
                                          bool& stopped) {
    for (std::uint32_t number = 1; number <= count; ++number) {
        if (stop.stop_requested()) {
            stopped = true;
            return 0;
        }
        std::string stored;
        if (Zint_GetDocumentName(number, &stored) != 0) {
            return std::nullopt;
        }
        if (ToUpperAscii(stored) == name) {
            return number;
        }
    }
    return 0;
}

}  // namespace

std::string ToUpperAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return text;
}

StoreLook LookForDocument(const std::string& name, std::stop_token stop) {
    StoreLook look;
    OpenController controller;
    std::uint32_t count = 0;
    if (!controller.Opened() || Zint_GetTotalDocNum(&count) != 0) {
        return look;
    }
    // The new document is stored before a replaced one is deleted, so that a failed download keeps the
    // old one: a full store takes neither a new name nor a replacement.
    if (count >= motionlink::link::kMaxStoredDocuments) {
        look.found = StoreLook::Found::kFull;
        return look;
    }
    bool stopped = false;
    const std::optional<std::uint32_t> number = FindDocument(name, count, stop, stopped);
    if (stopped || stop.stop_requested()) {
        look.found = StoreLook::Found::kStopped;
    } else if (!number) {
        look.found = StoreLook::Found::kNameFailed;
    } else {
        look.found = *number == 0 ? StoreLook::Found::kFree : StoreLook::Found::kDuplicate;
        look.number = *number;
    }
    return look;
}

// The store appends a new document after the others, so the replaced one is the first of its name:
// looked for among all but the last, which is the one just stored.
StepOutcome DeleteOlderDocument(const std::string& name, platform::CommitGate& gate) {
    OpenController controller;
    std::uint32_t count = 0;
    if (!controller.Opened() || Zint_GetTotalDocNum(&count) != 0 || count == 0) {
        return StepOutcome::kFailed;
    }
    bool stopped = false;
    const std::optional<std::uint32_t> number = FindDocument(name, count - 1, gate.Token(), stopped);
    if (!number || *number == 0) {
        return stopped ? StepOutcome::kStopped : StepOutcome::kDone;
    }
    if (!gate.Commit()) {
        return StepOutcome::kStopped;
    }
    return Zint_DeleteDocument(*number) == 0 ? StepOutcome::kDone : StepOutcome::kFailed;
}
