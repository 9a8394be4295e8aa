// CDlgGeneral: the general settings page of the settings dialog: axis mirrors (and with them the
// drawing's origin corner), the laser-head position, absolute coordinates, and the small-circle speed
// limits and scanning reverse intervals with their switches. Every click writes into the settings
// records at once; the page has no OK of its own.
#pragma once

#include <array>

#include "DialogPage.h"

class CCadMgr;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class CDlgGeneral : public dialogkit::DialogPage {
  public:
    CDlgGeneral(QWidget* parent, CCadMgr& drawing);

    // Retakes the texts and list headings (the speed unit among them) and refills from the records.
    void Refresh();

    // The row each list has selected, or -1.
    static int SelectedRow(const QTableWidget& list);

  private:
    void MakeControls();
    void MakeTableGroups();
    void ConnectControls();
    void SetTexts();
    void ShowRecords();
    void ShowEnabling();
    void FillSpeedLimits(int selectedRow);
    void FillReverseIntervals(int selectedRow);

    void AddSpeedLimit();
    void EditSpeedLimit();
    void DeleteSpeedLimit();
    void AddReverseInterval();
    void EditReverseInterval();
    void DeleteReverseInterval();

    CCadMgr& drawing_;
    QGroupBox* mirrorGroup_ = nullptr;
    QCheckBox* xMirror_ = nullptr;
    QCheckBox* yMirror_ = nullptr;
    QGroupBox* headGroup_ = nullptr;
    std::array<QRadioButton*, 9> headPositions_{};
    QCheckBox* absolute_ = nullptr;
    QCheckBox* dualHead_ = nullptr;
    QLabel* headDistanceLabel_ = nullptr;
    QLineEdit* headDistance_ = nullptr;
    QCheckBox* speedLimitOn_ = nullptr;
    QTableWidget* speedLimits_ = nullptr;
    QPushButton* speedLimitAdd_ = nullptr;
    QPushButton* speedLimitDelete_ = nullptr;
    QCheckBox* reverseIntervalOn_ = nullptr;
    QTableWidget* reverseIntervals_ = nullptr;
    QPushButton* reverseIntervalAdd_ = nullptr;
    QPushButton* reverseIntervalDelete_ = nullptr;
};
