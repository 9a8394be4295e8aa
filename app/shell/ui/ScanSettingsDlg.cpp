#include "ScanSettingsDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

#include <string>

#include "LanguageTexts.h"
#include "WindowMessage.h"

namespace {

QString ScannerText(const char* key) {
    return QString::fromStdString(GetLangText("Scanner", key));
}

std::vector<std::string> AsTexts(const std::vector<int>& values) {
    std::vector<std::string> texts;
    for (const int value : values) {
        texts.push_back(std::to_string(value));
    }
    return texts;
}

}  // namespace

CScanSettingsDlg::CScanSettingsDlg(const platform::ScanSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setWindowTitle(ScannerText("Scan"));
    auto* form = new QFormLayout(this);
    mode_ = AddChoice(kModeId, ScannerText("Mode"), settings.modes, settings.mode);
    source_ = AddChoice(kSourceId, ScannerText("Source"), settings.sources, settings.source);
    resolution_ = AddChoice(kResolutionId, ScannerText("Resolution"), AsTexts(settings.resolutions),
                            std::to_string(settings.resolution));
    for (QComboBox* choice : {mode_, source_, resolution_}) {
        if (choice != nullptr) {
            form->addRow(choice->accessibleName(), choice);
        }
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(ScannerText("Scan"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QString::fromStdString(GetLangText("ItemCommon", "2")));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

QComboBox* CScanSettingsDlg::AddChoice(int id, const QString& label, const std::vector<std::string>& choices,
                                       const std::string& current) {
    if (choices.empty()) {
        return nullptr;
    }
    auto* box = new QComboBox(this);
    platform::SetControlId(*box, id);
    box->setAccessibleName(label);
    for (const std::string& choice : choices) {
        box->addItem(QString::fromStdString(choice));
    }
    box->setCurrentText(QString::fromStdString(current));
    return box;
}

platform::ScanSettings CScanSettingsDlg::Settings() const {
    platform::ScanSettings settings = settings_;
    if (mode_ != nullptr) {
        settings.mode = mode_->currentText().toStdString();
    }
    if (source_ != nullptr) {
        settings.source = source_->currentText().toStdString();
    }
    if (resolution_ != nullptr) {
        settings.resolution = resolution_->currentText().toInt();
    }
    return settings;
}
