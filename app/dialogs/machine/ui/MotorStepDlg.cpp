#include "MotorStepDlg.h"

#include "DialogControls.h"
#include "DialogMessages.h"
#include "MachineTexts.h"
#include "TypedEntry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kShownDecimals = 3;
}  // namespace

CMotorStepDlg::CMotorStepDlg(QWidget* parent)
    : QDialog(parent), measuredMm_(motor_step::kStartLengthMm), figureMm_(motor_step::kStartLengthMm) {
    setWindowTitle(MachineText("DlgMachine", "46"));
    auto* grid = new QGridLayout(this);
    figure_ = dialogkit::MakeEdit(this, kFigureEdit);
    measured_ = dialogkit::MakeEdit(this, kMeasuredEdit);
    grid->addWidget(dialogkit::MakeLabel(this, 1003, MachineText("DlgMachine", "44")), 0, 0);
    grid->addWidget(figure_, 0, 1);
    grid->addWidget(dialogkit::MakeLabel(this, 1004, MachineText("DlgMachine", "45")), 1, 0);
    grid->addWidget(measured_, 1, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* ok = dialogkit::MakeOkButton(this);
    QPushButton* cancel = dialogkit::MakeCancelButton(this);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, &CMotorStepDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CMotorStepDlg::reject);
    dialogkit::ShowNumber(*figure_, figureMm_, kShownDecimals);
    dialogkit::ShowNumber(*measured_, measuredMm_, kShownDecimals);
}

bool CMotorStepDlg::TakeLengths() {
    for (auto [edit, length] : {std::pair{figure_, &figureMm_}, std::pair{measured_, &measuredMm_}}) {
        const std::optional<double> number = dialogkit::ReadNumber(*edit);
        if (!number) {
            dialogkit::ShowDialogMessage(this, GetLangText("DialogKit", "1"));
            edit->setFocus();
            return false;
        }
        *length = *number;
    }
    return true;
}

void CMotorStepDlg::accept() {
    // Lengths of 0 or below keep the dialog open without a word, until both are usable.
    if (TakeLengths() && motor_step::LengthsAccepted(figureMm_, measuredMm_)) {
        QDialog::accept();
    }
}
