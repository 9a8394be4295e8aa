// Where the text engine's messages reach the user: a text that cannot be drawn (its SHX font missing)
// is told in a message box over the main window, in the interface language, on the interface thread
// whichever thread made the text.
#pragma once

#include <string>
#include <string_view>

#include "MessageSink.h"

class QWidget;

// The engine's message as the language table words it; a message the table does not know stays as the
// engine wrote it.
std::string TextEngineMessageText(std::string_view engineText);

// The sink the program gives the text engine at start. Its boxes go where the dialogs' boxes go (a
// test's sink when one is set); a message from another thread is queued to the interface thread and
// answered at once with the box's default button, since the worker cannot wait for the user.
class TextEngineMessageSink final : public platform::MessageSink {
  public:
    explicit TextEngineMessageSink(QWidget* owner) : owner_(owner) {}

    void PostMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
    int ShowMessageBox(std::string_view text, std::string_view caption, std::uint32_t style) override;

  private:
    QWidget* owner_;
};
