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
constexpr const char* kLimit = "NameLimit";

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

int Refuse(const std::string& refusal, platform::MessageSink& messages) {
    messages.ShowMessageBox(refusal, "", platform::kOk);
    return 0;
}

std::string DocText(const char* key) {
    return GetLangText("DocMsg", key);
}

}  // namespace

int CheckDocName(std::string_view name, platform::MessageSink& messages) {
    if (name.empty()) {
        return Refuse(DocText(kEmptyName), messages);
    }
    // The characters first: a name that cannot be stored at all is told so, whatever its length.
    const std::optional<std::string> controllerText =
        HoldsOnlyAcceptedAscii(name) ? platform::Utf8ToGbk(name) : std::nullopt;
    if (!controllerText) {
        return Refuse(DocText(kBadCharacter), messages);
    }
    if (controllerText->size() > kMaxDocNameBytes) {
        // The limit is in the controller's bytes, which a name short in characters can pass: say it.
        return Refuse(DocText(kTooLong) + "\n" + DocText(kLimit) + " " + std::to_string(kMaxDocNameBytes),
                      messages);
    }
    return 1;
}
