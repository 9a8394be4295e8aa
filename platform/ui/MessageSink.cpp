#include "MessageSink.h"

namespace platform {

int DefaultMessageBoxResult(std::uint32_t style) {
    const std::uint32_t buttons = style & kMessageBoxButtonsMask;
    if (buttons != kYesNo && buttons != kYesNoCancel) {
        return kResultOk;
    }
    return (style & kDefaultNo) != 0 ? kResultNo : kResultYes;
}

int NullMessageSink::ShowMessageBox(std::string_view, std::string_view, std::uint32_t style) {
    return DefaultMessageBoxResult(style);
}

}  // namespace platform
