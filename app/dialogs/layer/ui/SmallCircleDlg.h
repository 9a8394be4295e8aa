// CSmallCircleDlg: one row of the small-circle speed-limit table, a diameter and the speed allowed for
// circles up to it, in the speed unit the windows show. OK hands the row to the general page.
#pragma once

#include <cstdint>

#include "RecordDialog.h"
#include "SpeedRowForms.h"

class CSmallCircleDlg : public dialogkit::RecordDialog<speed_tables::SpeedLimitForm> {
  public:
    CSmallCircleDlg(QWidget* parent, const speed_tables::SpeedLimitEntry& row, std::uint16_t velocityUnit,
                    Applier apply);
};
