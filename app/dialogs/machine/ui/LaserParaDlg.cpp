#include "LaserParaDlg.h"

#include "DialogControls.h"
#include "MachineParaRecords.h"
#include "MachineTexts.h"
#include "VendorPageTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using namespace laser_page;

QString LaserText(const char* key) {
    return MachineText("LaserParaDlg", key);
}

// The labels: the configuration, the type, the attenuation, then one per row of the two lasers' values.
constexpr std::array<const char*, 8> kLabelKeys{"1", "4", "8", "B", "C", "D", "E", "F"};
// Grid rows of the per-laser values, by control id of laser 1.
constexpr std::array<int, 6> kRowControls{kMinPowerEdit,        kMaxPowerEdit,         kFrequencyEdit,
                                          kPreIgnitionFrequencyEdit, kPreIgnitionPulseEdit, kWaterProtectCheck};
constexpr int kFirstValueRow = 4;

int RowOf(int controlId) {
    const int laser1Id = controlId >= kMinPowerEdit + kLaser2Offset ? controlId - kLaser2Offset : controlId;
    return kFirstValueRow + static_cast<int>(std::ranges::find(kRowControls, laser1Id) - kRowControls.begin());
}

int ColumnOf(int controlId) {
    return controlId >= kMinPowerEdit + kLaser2Offset ? 2 : 1;
}

}  // namespace

CLaserParaDlg::CLaserParaDlg(QWidget* parent) : DialogPage(parent) {
    auto* grid = new QGridLayout(this);
    for (std::size_t at = 0; at < labels_.size(); ++at) {
        labels_[at] = dialogkit::MakeLabel(this, 1350 + static_cast<int>(at), {});
    }
    oneTube_ = dialogkit::MakeRadio(this, kOneTubeRadio, {});
    twoTubes_ = dialogkit::MakeRadio(this, kTwoTubesRadio, {});
    grid->addWidget(labels_[0], 0, 0);
    grid->addWidget(oneTube_, 0, 1);
    grid->addWidget(twoTubes_, 0, 2);
    connect(oneTube_, &QRadioButton::clicked, this, [this] { SetTubes(0); });
    connect(twoTubes_, &QRadioButton::clicked, this, [this] { SetTubes(1); });
    laserType_ = new QComboBox(this);
    laserType_->setObjectName(QString::number(kLaserTypeList));
    grid->addWidget(labels_[1], 1, 0);
    grid->addWidget(laserType_, 1, 1, 1, 2);
    connect(laserType_, &QComboBox::activated, this, [this](int index) {
        gVendorPara.laserType = index;
        UpdateEnables();
    });
    laser1_ = dialogkit::MakeCheck(this, kLaser1Check, {});
    laser2_ = dialogkit::MakeCheck(this, kLaser2Check, {});
    grid->addWidget(laser1_, 3, 1);
    grid->addWidget(laser2_, 3, 2);
    for (auto [check, field] : {std::pair{laser1_, &CVendorPara::laser1On}, std::pair{laser2_, &CVendorPara::laser2On}}) {
        connect(check, &QCheckBox::clicked, this, [this, field = field](bool on) {
            gVendorPara.*field = on ? 1 : 0;
            UpdateEnables();
        });
    }
    for (std::size_t at = 0; at < kEdits.size(); ++at) {
        const int id = kEdits[at].controlId;
        edits_[at] = dialogkit::MakeEdit(this, id);
        connect(edits_[at], &QLineEdit::editingFinished, this, [this, at] { CommitEdit(at); });
        if (id == kAttenuationEdit) {
            grid->addWidget(labels_[2], 2, 0);
            grid->addWidget(edits_[at], 2, 1);
        } else {
            grid->addWidget(edits_[at], RowOf(id), ColumnOf(id));
        }
    }
    for (std::size_t row = 0; row + 3 < labels_.size(); ++row) {
        grid->addWidget(labels_[row + 3], kFirstValueRow + static_cast<int>(row), 0);
    }
    auto* waterLabel = dialogkit::MakeLabel(this, 1358, {});
    grid->addWidget(waterLabel, RowOf(kWaterProtectCheck), 0);
    for (int laser = 0; laser < 2; ++laser) {
        const int id = kWaterProtectCheck + laser * kLaser2Offset;
        waterProtect_[laser] = dialogkit::MakeCheck(this, id, {});
        grid->addWidget(waterProtect_[laser], RowOf(id), ColumnOf(id));
        auto field = laser == 0 ? &CVendorPara::waterProtect1On : &CVendorPara::waterProtect2On;
        connect(waterProtect_[laser], &QCheckBox::clicked, this, [field](bool on) { gVendorPara.*field = on ? 1 : 0; });
    }
    LoadLangText();
    Refresh();
    UpdateEnables();
}

void CLaserParaDlg::LoadLangText() {
    for (std::size_t at = 0; at < labels_.size(); ++at) {
        labels_[at]->setText(LaserText(kLabelKeys[at]));
    }
    dialogkit::Find<QLabel>(*this, 1358)->setText(LaserText("G"));
    oneTube_->setText(LaserText("2"));
    twoTubes_->setText(LaserText("3"));
    laser1_->setText(LaserText("9"));
    laser2_->setText(LaserText("A"));
    laserType_->clear();
    for (const char* key : {"5", "6", "7"}) {
        laserType_->addItem(LaserText(key));
    }
    laserType_->setCurrentIndex(gVendorPara.laserType);
}

void CLaserParaDlg::Refresh() {
    oneTube_->setChecked(gVendorPara.tubeConfig == 0);
    twoTubes_->setChecked(gVendorPara.tubeConfig == 1);
    laserType_->setCurrentIndex(gVendorPara.laserType);
    laser1_->setChecked(gVendorPara.laser1On != 0);
    laser2_->setChecked(gVendorPara.laser2On != 0);
    waterProtect_[0]->setChecked(gVendorPara.waterProtect1On != 0);
    waterProtect_[1]->setChecked(gVendorPara.waterProtect2On != 0);
    for (std::size_t at = 0; at < kEdits.size(); ++at) {
        edits_[at]->setText(QString::fromStdString(ShowTyped(gVendorPara.*kEdits[at].field, kRefreshDecimals)));
    }
}

void CLaserParaDlg::UpdateEnables() {
    oneTube_->setChecked(gVendorPara.tubeConfig == 0);
    twoTubes_->setChecked(gVendorPara.tubeConfig == 1);
    for (const dialogkit::ControlState& state : laser_page::UpdateEnables(gVendorPara)) {
        dialogkit::Find<QWidget>(*this, state.controlId)->setEnabled(state.enabled);
    }
}

void CLaserParaDlg::SetTubes(std::uint16_t tubeConfig) {
    gVendorPara.tubeConfig = tubeConfig;
    UpdateEnables();
}

void CLaserParaDlg::CommitEdit(std::size_t row) {
    const Edit& edit = kEdits[row];
    double& field = gVendorPara.*edit.field;
    if (const std::optional<double> committed = CommitTypedText(edits_[row]->text().toStdString(), edit.rule)) {
        field = *committed;
    }
    edits_[row]->setText(QString::fromStdString(ShowTyped(field, edit.rule.decimals)));
}
