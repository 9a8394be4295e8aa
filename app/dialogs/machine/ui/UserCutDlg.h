// CUserCutDlg: the small modal dialog in which the operator picks one of the five cut mode presets.
#pragma once

#include <QDialog>

class QComboBox;

class CUserCutDlg : public QDialog {
  public:
    static constexpr int kModeCombo = 1700;

    explicit CUserCutDlg(QWidget* parent);
    // The chosen preset, an index into kCutPresets; the first at the start.
    int PresetIndex() const { return presetIndex_; }

  private:
    QComboBox* mode_;
    int presetIndex_ = 0;
};
