// The controller's rule for document names.
#include "ControllerDocName.h"

#include "GbkText.h"

#include <optional>
#include <string>

namespace platform {

namespace {

// The characters a document name may not hold: those no file name may hold, the tab and the space. Every
// other sign is taken ("abc.1", "P#2", "A(1)"). They are looked for in the UTF-8 name, where an ASCII
// byte is always a character of its own: in GBK the second byte of a Chinese character can be a
// backslash or a vertical bar.
constexpr std::string_view kRefusedCharacters = "/\\\":*?<>|\t ";

}  // namespace

DocNameFault FindDocNameFault(std::string_view name) {
    if (name.empty()) {
        return DocNameFault::kEmpty;
    }
    const std::optional<std::string> controllerText = Utf8ToGbk(name);
    if (!controllerText) {
        return DocNameFault::kRefusedCharacter;
    }
    if (controllerText->size() > kMaxDocNameBytes) {
        return DocNameFault::kTooLong;
    }
    if (name.find_first_of(kRefusedCharacters) != std::string_view::npos) {
        return DocNameFault::kRefusedCharacter;
    }
    return DocNameFault::kNone;
}

}  // namespace platform
