// The text engine's messages in the program's words and on the interface thread.
#include "TextEngineMessages.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include "DialogMessages.h"
#include "LanguageTexts.h"
#include "Letterforge.h"
#include "WindowMessage.h"

namespace {

struct EngineMessageKey {
    std::string_view engineText;
    const char* key;
};

constexpr const char* kSection = "TextEngineMsg";
constexpr EngineMessageKey kEngineMessages[] = {
    {letterforge::kShxFontMissingMessage, "ShxFontMissing"},
};

}  // namespace

std::string TextEngineMessageText(std::string_view engineText) {
    for (const EngineMessageKey& message : kEngineMessages) {
        if (message.engineText == engineText) {
            const std::string text = GetLangText(kSection, message.key);
            return text.empty() ? std::string(engineText) : text;
        }
    }
    return std::string(engineText);
}

void TextEngineMessageSink::PostMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    platform::PostWindowMessage(owner_, message, wParam, lParam);
}

int TextEngineMessageSink::ShowMessageBox(std::string_view text, std::string_view, std::uint32_t style) {
    const std::string words = TextEngineMessageText(text);
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
        return dialogkit::ShowDialogMessage(owner_, words, style);
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [owner = QPointer<QWidget>(owner_), words, style] {
            dialogkit::ShowDialogMessage(owner.data(), words, style);
        },
        Qt::QueuedConnection);
    return platform::DefaultMessageBoxResult(style);
}
