// COtherParaDlg: the vendor page of the machine-wide settings: machine type, transmission, the Z axis's
// use, the feed mode, the power-off delay, lid-open protection and blower. Every change goes into the
// global vendor record at once.
#pragma once

#include "DialogPage.h"

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class COtherParaDlg : public dialogkit::DialogPage {
  public:
    static constexpr int kMachineTypeList = 1410;
    static constexpr int kTransmissionList = 1411;
    static constexpr int kZFunctionList = 1412;
    static constexpr int kFeedModeList = 1413;
    static constexpr int kProtectCheck = 1420;
    static constexpr int kBlowerCheck = 1421;

    explicit COtherParaDlg(QWidget* parent);

    void LoadLangText();
    void Refresh();

  private:
    void CommitDelay();

    std::array<QComboBox*, 4> lists_{};
    std::array<QLabel*, 5> labels_{};
    QLineEdit* delay_;
    QCheckBox* protect_;
    QCheckBox* blower_;
    QGroupBox* machineGroup_;
    QGroupBox* enableGroup_;
};
