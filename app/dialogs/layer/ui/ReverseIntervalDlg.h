// CReverseIntervalDlg: one row of the scanning reverse-interval table: a scan speed (in the unit the
// windows show), how far the head overshoots at it, and the offset that makes up for it. OK hands the row
// to the general page.
#pragma once

#include <cstdint>

#include "RecordDialog.h"
#include "SpeedRowForms.h"

class CReverseIntervalDlg : public dialogkit::RecordDialog<speed_tables::ReverseIntervalForm> {
  public:
    CReverseIntervalDlg(QWidget* parent, const speed_tables::ReverseIntervalEntry& row,
                        std::uint16_t velocityUnit, Applier apply);
};
