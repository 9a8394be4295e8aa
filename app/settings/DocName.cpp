// Controller document name checks and their fixed messages.
#include "DocName.h"

#include "GbkText.h"
#include "LanguageTexts.h"

#include <optional>
#include <string>

namespace {

// Keys of the refusals in section "DocMsg".
constexpr const char* kEmptyName = "NameEmpty";
constexpr const char* kTooLong = "NameTooLong";
constexpr const char* kBadCharacter = "NameBadCharacter";

// In UTF-8 an ASCII byte is always a character of its own, so a plain byte search cannot hit the inside
// of a Chinese character.
constexpr std::string_view kForbiddenCharacters = "/\\\":*?<>|\t ";

int Refuse(const char* refusalKey, platform::MessageSink& messages) {
    messages.ShowMessageBox(GetLangText("DocMsg", refusalKey), "", platform::kOk);
    return 0;
}

}  // namespace

int CheckDocName(std::string_view name, platform::MessageSink& messages) {
    if (name.empty()) {
        return Refuse(kEmptyName, messages);
    }
    const std::optional<std::string> controllerText = platform::Utf8ToGbk(name);
    if (!controllerText) {
        return Refuse(kBadCharacter, messages);
    }
    if (controllerText->size() > kMaxDocNameBytes) {
        return Refuse(kTooLong, messages);
    }
    if (name.find_first_of(kForbiddenCharacters) != std::string_view::npos) {
        return Refuse(kBadCharacter, messages);
    }
    return 1;
}
