// CAxisParaDlg: the vendor page of the sixteen per-axis fields of the global vendor record, one axis
// at a time. Every change goes into the record at once; the page keeps only which axis it shows.
#pragma once

#include "DialogPage.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CAxisParaDlg : public dialogkit::DialogPage {
  public:
    static constexpr int kAxisXRadio = 1220;  // then Y, Z, U
    static constexpr int kDirPolarityList = 1230;
    static constexpr int kLimitPolarityList = 1231;
    static constexpr int kControlModeList = 1232;
    static constexpr int kHardLimitCheck = 1240;
    static constexpr int kHomingCheck = 1241;
    static constexpr int kPwmRisingEdgeCheck = 1242;
    static constexpr int kKeyInvertedCheck = 1243;
    static constexpr int kMotorStepButton = 1250;

    explicit CAxisParaDlg(QWidget* parent);

    void LoadLangText();
    // Shows the axis chosen on the page again, from the record.
    void Refresh();
    void ShowAxis(int axis);
    int SelectedAxis() const { return axis_; }
    // The correction the motor step calculation asks for on the chosen axis; nothing for a ratio of 1.
    void ApplyMotorStep(double figureMm, double measuredMm);

  private:
    void CommitEdit(std::size_t row);
    void RunMotorStep();

    int axis_ = 0;
    std::array<QRadioButton*, 4> axisRadios_{};
    QComboBox* dirPolarity_;
    QComboBox* limitPolarity_;
    QComboBox* controlMode_;
    std::array<QLineEdit*, 9> edits_{};
    std::array<QLabel*, 9> labels_{};
    QLabel* dirLabel_;
    QLabel* limitLabel_;
    QLabel* modeLabel_;
    QCheckBox* hardLimit_;
    QCheckBox* homing_;
    QCheckBox* pwmRisingEdge_;
    QCheckBox* keyInverted_;
    QPushButton* motorStep_;
    QGroupBox* keying_;
};
