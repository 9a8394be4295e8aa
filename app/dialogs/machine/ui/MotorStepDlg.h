// CMotorStepDlg: the two lengths of the motor step calculation: a figure of known length, and what the
// machine actually made of it. OK closes only when both are above 0.
#pragma once

#include <QDialog>

class QLineEdit;

class CMotorStepDlg : public QDialog {
  public:
    static constexpr int kFigureEdit = 1001;
    static constexpr int kMeasuredEdit = 1002;

    explicit CMotorStepDlg(QWidget* parent);

    double FigureMm() const { return figureMm_; }
    double MeasuredMm() const { return measuredMm_; }

    void accept() override;

  private:
    // Takes both edits; false, with the focus on the edit, when one holds no number.
    bool TakeLengths();

    double measuredMm_;
    double figureMm_;
    QLineEdit* figure_;
    QLineEdit* measured_;
};
