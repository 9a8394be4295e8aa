// CScaleSettingDlg: speed, powers and blank of a frame run, asked before the process-control panel moves
// the head around the job's box. The powers are greyed for a run without the laser.
#pragma once

#include "RecordDialog.h"
#include "ScaleSettingForm.h"

namespace dialogs::layer::ui {

class CScaleSettingDlg : public dialogkit::RecordDialog<ScaleSettingForm> {
  public:
    // Opens on the settings' frame values, held to the machine's limits; OK stores them into `settings`
    // (the applier).
    CScaleSettingDlg(QWidget* parent, std::uint32_t withLaser, const ProcessCtrlSettings& settings,
                     const FrameLimits& limits, Applier apply);
};

}  // namespace dialogs::layer::ui
