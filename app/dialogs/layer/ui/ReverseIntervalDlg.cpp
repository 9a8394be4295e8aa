#include "ReverseIntervalDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "DialogControls.h"
#include "LayerPage.h"
#include "SpeedTables.h"

CReverseIntervalDlg::CReverseIntervalDlg(QWidget* parent, const speed_tables::ReverseIntervalEntry& row,
                                         std::uint16_t velocityUnit, Applier apply)
    : RecordDialog(parent, speed_tables::ReverseIntervalForm(), row, std::move(apply)) {
    setWindowTitle(LangText("DlgLaserOpt", "5"));
    const QString speed = QString::fromStdString(
        speed_tables::WithSpeedUnit(LangText("DlgLaserOpt", "8").toStdString(), velocityUnit));
    auto* grid = new QGridLayout(this);
    grid->addWidget(dialogkit::MakeLabel(this, 1164, speed), 0, 0);
    grid->addWidget(dialogkit::MakeEdit(this, speed_tables::kRowSpeedEdit), 0, 1);
    grid->addWidget(dialogkit::MakeLabel(this, 1166, LangText("DlgLaserOpt", "9")), 1, 0);
    grid->addWidget(dialogkit::MakeEdit(this, speed_tables::kReverseIntervalEdit), 1, 1);
    grid->addWidget(dialogkit::MakeLabel(this, 1169, LangText("DlgLaserOpt", "O")), 2, 0);
    grid->addWidget(dialogkit::MakeEdit(this, speed_tables::kOffsetRepayEdit), 2, 1);
    grid->addWidget(dialogkit::MakeOkButton(this), 3, 0);
    grid->addWidget(dialogkit::MakeCancelButton(this), 3, 1);
    BindControls();
}
