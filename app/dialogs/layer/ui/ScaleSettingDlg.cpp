#include "ScaleSettingDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "DialogControls.h"
#include "LanguageTexts.h"

namespace dialogs::layer::ui {
namespace {

QString Text(const char* section, const char* key) {
    return QString::fromStdString(GetLangText(section, key));
}

}  // namespace

CScaleSettingDlg::CScaleSettingDlg(QWidget* parent, std::uint32_t withLaser,
                                   const ProcessCtrlSettings& settings, const FrameLimits& limits,
                                   Applier apply)
    : RecordDialog(parent, ScaleSettingForm(withLaser), ScaleSettingForm::RecordOf(settings, limits),
                   std::move(apply)) {
    struct Row {
        int labelId;
        const char* key;
        int editId;
    };
    constexpr Row kRows[] = {
        {1228, "1", kFrameSpeedEdit},
        {kFrameMinPowerLabel, "2", kFrameMinPowerEdit},
        {kFrameMaxPowerLabel, "3", kFrameMaxPowerEdit},
        {1233, "4", kFrameBlankEdit},
    };
    // The caption names the run the dialog is asked for.
    setWindowTitle(Text("WorkPlatDlg", withLaser != 0 ? "8" : "7"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (const Row& entry : kRows) {
        grid->addWidget(dialogkit::MakeLabel(this, entry.labelId, Text("ScaleSetting", entry.key)), row, 0);
        grid->addWidget(dialogkit::MakeEdit(this, entry.editId), row, 1);
        ++row;
    }
    grid->addWidget(dialogkit::MakeButton(this, dialogkit::kOkButton, Text("ItemCommon", "1")), row, 0);
    grid->addWidget(dialogkit::MakeButton(this, dialogkit::kCancelButton, Text("ItemCommon", "2")), row, 1);
    BindControls();
}

}  // namespace dialogs::layer::ui
