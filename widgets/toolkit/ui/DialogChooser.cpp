#include "DialogChooser.h"

#include "TextLookup.h"
#include "WidgetCanvas.h"
#include "WindowMessage.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>

namespace {

class StandardChooser final : public DialogChooser {
  public:
    std::optional<platform::ColorRef> ChooseColor(QWidget* parent, platform::ColorRef start) override {
        const QColor chosen = QColorDialog::getColor(ui::ToQColor(start), parent);
        if (!chosen.isValid()) return std::nullopt;
        return ui::ToColorRef(chosen);
    }

    std::optional<FontChoice> ChooseFont(QWidget* parent, const FontChoice& start) override {
        QFont initial(start.face);
        initial.setPixelSize(std::max(1, start.height));
        bool accepted = false;
        const QFont chosen = QFontDialog::getFont(&accepted, initial, parent);
        if (!accepted) return std::nullopt;
        return FontChoice{chosen.family(), chosen.pixelSize() > 0 ? chosen.pixelSize() : start.height, start.color};
    }

    std::optional<QString> ChooseOpenFile(QWidget* parent, const QString& title, const QString& filter,
                                          const QString& startFolder) override {
        const QString chosen = QFileDialog::getOpenFileName(parent, title, startFolder, filter);
        if (chosen.isEmpty()) return std::nullopt;
        return chosen;
    }

    std::optional<QString> ChooseSaveFile(QWidget* parent, const QString& title, const QString& filter,
                                          const QString& defaultSuffix) override {
        // Qt's own replace question would speak Qt's language, not the program's: ask ours instead.
        const QString chosen = QFileDialog::getSaveFileName(parent, title, {}, filter, nullptr,
                                                            QFileDialog::DontConfirmOverwrite);
        if (chosen.isEmpty()) return std::nullopt;
        platform::WindowMessageSink prompt(parent);
        return ConfirmSavePath(chosen, defaultSuffix, prompt);
    }
};

}  // namespace

std::optional<QString> DialogChooser::ChooseSaveFile(QWidget*, const QString&, const QString&, const QString&) {
    return std::nullopt;
}

std::optional<QString> ConfirmSavePath(const QString& chosen, const QString& defaultSuffix,
                                       platform::MessageSink& prompt) {
    if (chosen.isEmpty()) return std::nullopt;
    QString path = chosen;
    if (QFileInfo(path).suffix().isEmpty() && !defaultSuffix.isEmpty()) {
        path += QLatin1Char('.') + defaultSuffix;
    }
    if (!QFileInfo::exists(path)) return path;
    const std::string question =
        QFileInfo(path).fileName().toStdString() + "\n" + widgets::LookUpText("FileChooser", "1");
    if (prompt.ShowMessageBox(question, {}, platform::kYesNo) != platform::kResultYes) return std::nullopt;
    return path;
}

DialogChooser& StandardDialogChooser() {
    static StandardChooser chooser;
    return chooser;
}
