#include "UserCutDlg.h"

#include "DialogControls.h"
#include "LanguageTexts.h"
#include "UserMachineRows.h"
#include "WindowMessage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

QString Text(const char* key) {
    return QString::fromStdString(GetLangText("UserCutDlg", key));
}

}  // namespace

CUserCutDlg::CUserCutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Text("1"));
    auto* grid = new QGridLayout(this);
    auto* frame = new QGroupBox(this);
    auto* row = new QGridLayout(frame);
    row->addWidget(new QLabel(Text("2"), frame), 0, 0);
    mode_ = new QComboBox(frame);
    platform::SetControlId(*mode_, kModeCombo);
    for (const CutPreset& preset : kCutPresets) {
        mode_->addItem(Text(preset.key));
    }
    mode_->setCurrentIndex(presetIndex_);
    row->addWidget(mode_, 0, 1);
    grid->addWidget(frame, 0, 0, 1, 3);
    QPushButton* ok = dialogkit::MakeOkButton(this);
    ok->setDefault(true);
    grid->addWidget(ok, 1, 1);
    grid->addWidget(dialogkit::MakeCancelButton(this), 1, 2);
    connect(mode_, &QComboBox::currentIndexChanged, this, [this](int index) { presetIndex_ = index; });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(dialogkit::Find<QPushButton>(*this, dialogkit::kCancelButton), &QPushButton::clicked, this,
            &QDialog::reject);
}
