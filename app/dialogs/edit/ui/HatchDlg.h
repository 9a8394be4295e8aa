// CHatchDlg: the resolution of the bitmap that the hatch command fills the selected closed curves into.
#pragma once

#include "HatchRules.h"
#include "RecordDialog.h"

namespace dialogs::edit::ui {

class CHatchDlg : public dialogkit::RecordDialog<HatchForm> {
  public:
    // Proposes the resolution; GetForm().Dpi() is the one accepted with OK.
    CHatchDlg(QWidget* parent, std::uint32_t proposedDpi);
};

}  // namespace dialogs::edit::ui
