// Controller document name checks and their fixed messages.
#include "DocName.h"

#include "ControllerDocName.h"
#include "LanguageTexts.h"

#include <string>

namespace {

// Keys of the refusals in section "DocMsg".
constexpr const char* kEmptyName = "NameEmpty";
constexpr const char* kTooLong = "NameTooLong";
constexpr const char* kBadCharacter = "NameBadCharacter";
constexpr const char* kLimit = "NameLimit";

std::string DocText(const char* key) {
    return GetLangText("DocMsg", key);
}

std::string Refusal(platform::DocNameFault fault) {
    switch (fault) {
        case platform::DocNameFault::kEmpty:
            return DocText(kEmptyName);
        case platform::DocNameFault::kTooLong:
            // The limit is in the controller's bytes, which a name short in characters can pass: say it.
            return DocText(kTooLong) + "\n" + DocText(kLimit) + " " +
                   std::to_string(platform::kMaxDocNameBytes);
        case platform::DocNameFault::kRefusedCharacter:
            return DocText(kBadCharacter);
        case platform::DocNameFault::kNone:
            break;
    }
    return {};
}

}  // namespace

int CheckDocName(std::string_view name, platform::MessageSink& messages) {
    const platform::DocNameFault fault = platform::FindDocNameFault(name);
    if (fault == platform::DocNameFault::kNone) {
        return 1;
    }
    messages.ShowMessageBox(Refusal(fault), "", platform::kOk);
    return 0;
}
