#include "AxisParaDlg.h"

#include "DialogControls.h"
#include "MachineParaRecords.h"
#include "MachineTexts.h"
#include "MotorStepDlg.h"
#include "VendorPageTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString AxisText(const char* key) {
    return MachineText("AxisParaDlg", key);
}

// The edits of the keying group are the last two rows of the table.
constexpr std::size_t kFirstKeyingRow = 7;

QComboBox* MakeList(QWidget* parent, int id) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::number(id));
    return list;
}

void Fill(QComboBox* list, const char* first, const char* second) {
    list->clear();
    list->addItem(AxisText(first));
    list->addItem(AxisText(second));
}

}  // namespace

CAxisParaDlg::CAxisParaDlg(QWidget* parent) : DialogPage(parent) {
    auto* grid = new QGridLayout(this);
    auto* axes = new QHBoxLayout;
    const char* axisNames[] = {"X", "Y", "Z", "U"};
    for (int a = 0; a < CVendorPara::kAxisCount; ++a) {
        axisRadios_[a] = dialogkit::MakeRadio(this, kAxisXRadio + a, axisNames[a]);
        axes->addWidget(axisRadios_[a]);
        connect(axisRadios_[a], &QRadioButton::clicked, this, [this, a] {
            axis_ = a;
            ShowAxis(a);
        });
    }
    grid->addLayout(axes, 0, 0, 1, 3);
    dirLabel_ = dialogkit::MakeLabel(this, 1260, {});
    dirPolarity_ = MakeList(this, kDirPolarityList);
    limitLabel_ = dialogkit::MakeLabel(this, 1261, {});
    limitPolarity_ = MakeList(this, kLimitPolarityList);
    modeLabel_ = dialogkit::MakeLabel(this, 1262, {});
    controlMode_ = MakeList(this, kControlModeList);
    int row = 1;
    for (auto [label, list, field] : {std::tuple{dirLabel_, dirPolarity_, &CVendorPara::dirPolarity},
                                      std::tuple{limitLabel_, limitPolarity_, &CVendorPara::limitPolarity},
                                      std::tuple{modeLabel_, controlMode_, &CVendorPara::controlMode}}) {
        grid->addWidget(label, row, 0);
        grid->addWidget(list, row, 1);
        connect(list, &QComboBox::activated, this, [this, field = field](int index) { (gVendorPara.*field)[axis_] = index; });
        ++row;
    }
    keying_ = dialogkit::MakeGroup(this, 1263, {});
    auto* keyingGrid = new QGridLayout(keying_);
    for (std::size_t at = 0; at < axis_page::kEdits.size(); ++at) {
        const axis_page::Edit& edit = axis_page::kEdits[at];
        labels_[at] = dialogkit::MakeLabel(this, edit.controlId + 50, {});
        edits_[at] = dialogkit::MakeEdit(this, edit.controlId);
        connect(edits_[at], &QLineEdit::editingFinished, this, [this, at] { CommitEdit(at); });
        if (at < kFirstKeyingRow) {
            grid->addWidget(labels_[at], row, 0);
            grid->addWidget(edits_[at], row, 1);
            ++row;
        } else {
            const int keyingRow = static_cast<int>(at - kFirstKeyingRow);
            keyingGrid->addWidget(labels_[at], keyingRow, 0);
            keyingGrid->addWidget(edits_[at], keyingRow, 1);
        }
    }
    motorStep_ = dialogkit::MakeButton(this, kMotorStepButton, "...");
    grid->addWidget(motorStep_, 4, 2);
    connect(motorStep_, &QPushButton::clicked, this, [this] { RunMotorStep(); });
    keyInverted_ = dialogkit::MakeCheck(this, kKeyInvertedCheck, {});
    keyingGrid->addWidget(keyInverted_, 2, 0, 1, 2);
    grid->addWidget(keying_, row++, 0, 1, 3);
    hardLimit_ = dialogkit::MakeCheck(this, kHardLimitCheck, {});
    homing_ = dialogkit::MakeCheck(this, kHomingCheck, {});
    pwmRisingEdge_ = dialogkit::MakeCheck(this, kPwmRisingEdgeCheck, {});
    for (auto [check, field] : {std::tuple{keyInverted_, &CVendorPara::keyDirInverted},
                                std::tuple{hardLimit_, &CVendorPara::hardLimitOn},
                                std::tuple{homing_, &CVendorPara::homingOn},
                                std::tuple{pwmRisingEdge_, &CVendorPara::pwmRisingEdge}}) {
        if (check != keyInverted_) {
            grid->addWidget(check, row++, 0, 1, 3);
        }
        connect(check, &QCheckBox::clicked, this, [this, field = field](bool on) { (gVendorPara.*field)[axis_] = on ? 1 : 0; });
    }
    LoadLangText();
    Refresh();
}

void CAxisParaDlg::LoadLangText() {
    dirLabel_->setText(AxisText("1"));
    limitLabel_->setText(AxisText("2"));
    modeLabel_->setText(AxisText("6"));
    for (std::size_t at = 0; at < axis_page::kEdits.size(); ++at) {
        labels_[at]->setText(AxisText(axis_page::kEdits[at].labelKey));
    }
    keying_->setTitle(AxisText("K"));
    homing_->setText(AxisText("B"));
    pwmRisingEdge_->setText(AxisText("C"));
    hardLimit_->setText(AxisText("D"));
    keyInverted_->setText(AxisText("N"));
    Fill(dirPolarity_, "E", "F");
    Fill(limitPolarity_, "I", "J");
    Fill(controlMode_, "G", "H");
    ShowAxis(axis_);
}

void CAxisParaDlg::Refresh() {
    ShowAxis(axis_);
}

void CAxisParaDlg::ShowAxis(int axis) {
    for (int a = 0; a < CVendorPara::kAxisCount; ++a) {
        axisRadios_[a]->setChecked(a == axis);
    }
    dirPolarity_->setCurrentIndex(gVendorPara.dirPolarity[axis]);
    limitPolarity_->setCurrentIndex(gVendorPara.limitPolarity[axis]);
    controlMode_->setCurrentIndex(gVendorPara.controlMode[axis]);
    for (std::size_t at = 0; at < axis_page::kEdits.size(); ++at) {
        const axis_page::Edit& edit = axis_page::kEdits[at];
        edits_[at]->setText(QString::fromStdString(ShowTyped((gVendorPara.*edit.field)[axis], edit.rule.decimals)));
    }
    hardLimit_->setChecked(gVendorPara.hardLimitOn[axis] != 0);
    homing_->setChecked(gVendorPara.homingOn[axis] != 0);
    pwmRisingEdge_->setChecked(gVendorPara.pwmRisingEdge[axis] != 0);
    keyInverted_->setChecked(gVendorPara.keyDirInverted[axis] != 0);
}

void CAxisParaDlg::CommitEdit(std::size_t row) {
    const axis_page::Edit& edit = axis_page::kEdits[row];
    double& field = (gVendorPara.*edit.field)[axis_];
    if (const std::optional<double> committed = CommitTypedText(edits_[row]->text().toStdString(), edit.rule)) {
        field = *committed;
    }
    edits_[row]->setText(QString::fromStdString(ShowTyped(field, edit.rule.decimals)));
}

void CAxisParaDlg::ApplyMotorStep(double figureMm, double measuredMm) {
    double& step = gVendorPara.stepLengthUm[axis_];
    if (const std::optional<double> corrected = motor_step::CorrectedStepUm(step, figureMm, measuredMm)) {
        step = *corrected;
        dialogkit::Find<QLineEdit>(*this, axis_page::kStepLengthEdit)
            ->setText(QString::fromStdString(ShowTyped(step, motor_step::kShownDecimals)));
    }
}

void CAxisParaDlg::RunMotorStep() {
    CMotorStepDlg dialog(this);
    if (dialog.exec() == QDialog::Accepted) {
        ApplyMotorStep(dialog.FigureMm(), dialog.MeasuredMm());
    }
}
