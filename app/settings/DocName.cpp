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

// The controller's display and file list show digits, Latin letters (a name is stored in capitals), the
// hyphen and the underscore; every other ASCII character is refused. In UTF-8 an ASCII byte is always a
// character of its own, so a byte test cannot hit the inside of a Chinese character, which GBK decides.
bool AcceptedAsciiByte(char byte) {
    const unsigned char code = static_cast<unsigned char>(byte);
    return code >= 0x80 || (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= 'a' && byte <= 'z') || byte == '-' || byte == '_';
}

bool HoldsOnlyAcceptedAscii(std::string_view name) {
    for (const char byte : name) {
        if (!AcceptedAsciiByte(byte)) {
            return false;
        }
    }
    return true;
}

int Refuse(const char* refusalKey, platform::MessageSink& messages) {
    messages.ShowMessageBox(GetLangText("DocMsg", refusalKey), "", platform::kOk);
    return 0;
}

}  // namespace

int CheckDocName(std::string_view name, platform::MessageSink& messages) {
    if (name.empty()) {
        return Refuse(kEmptyName, messages);
    }
    // The characters first: a name that cannot be stored at all is told so, whatever its length.
    const std::optional<std::string> controllerText =
        HoldsOnlyAcceptedAscii(name) ? platform::Utf8ToGbk(name) : std::nullopt;
    if (!controllerText) {
        return Refuse(kBadCharacter, messages);
    }
    if (controllerText->size() > kMaxDocNameBytes) {
        return Refuse(kTooLong, messages);
    }
    return 1;
}
