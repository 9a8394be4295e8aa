#include "SmallCircleDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "DialogControls.h"
#include "LayerPage.h"
#include "SpeedTables.h"

CSmallCircleDlg::CSmallCircleDlg(QWidget* parent, const speed_tables::SpeedLimitEntry& row,
                                 std::uint16_t velocityUnit, Applier apply)
    : RecordDialog(parent, speed_tables::SpeedLimitForm(), row, std::move(apply)) {
    setWindowTitle(LangText("DlgGeneral", "9"));
    const QString speed = QString::fromStdString(
        speed_tables::WithSpeedUnit(LangText("DlgGeneral", "D").toStdString(), velocityUnit));
    auto* grid = new QGridLayout(this);
    grid->addWidget(dialogkit::MakeLabel(this, 1000, LangText("DlgGeneral", "C")), 0, 0);
    grid->addWidget(dialogkit::MakeEdit(this, speed_tables::kDiameterEdit), 0, 1);
    grid->addWidget(dialogkit::MakeLabel(this, 1228, speed), 1, 0);
    grid->addWidget(dialogkit::MakeEdit(this, speed_tables::kRowSpeedEdit), 1, 1);
    grid->addWidget(dialogkit::MakeOkButton(this), 2, 0);
    grid->addWidget(dialogkit::MakeCancelButton(this), 2, 1);
    BindControls();
}
