// COutputOptPage: the "Output" page of the docking panel: feeding, rotary engraving with its test turn,
// the backlash repay optimisation and the second laser's (or, with the pen mode, the pen's) offset.
// Every click and every edit left writes into the settings records at once.
#pragma once

#include "DockPage.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class COutputOptPage : public CDockPage {
  public:
    static constexpr std::uint32_t kDialogTemplate = 126;

    explicit COutputOptPage(QWidget* parent);

    // Takes the texts of the language (the Help button's own pair among them) and repaints.
    void LoadLangText();
    // Shows the records, holding out-of-range values to the page's ranges first.
    void LoadFromSettings();

    void Refresh() override { LoadFromSettings(); }
    void UpdateLanguage() override { LoadLangText(); }
    bool IsBusy() const override { return testTurnRunning_; }

    double TestSpeedMmPerS() const { return testSpeedMmPerS_; }

  private:
    void MakeRotaryGroup();
    void MakeFeedingGroup();
    void MakeOffsetGroups();
    void MakeRepayBlock();
    QLineEdit* AddEdit(QWidget* parent, int id);
    void ConnectChecks();
    void ShowEnabling();
    void TakeTestSpeed();
    void RunTestTurn();

    QGroupBox* rotaryGroup_ = nullptr;
    QGroupBox* feedingGroup_ = nullptr;
    QGroupBox* backlashGroup_ = nullptr;
    QGroupBox* offsetGroup_ = nullptr;
    QCheckBox* feeding_ = nullptr;
    QCheckBox* rotary_ = nullptr;
    QCheckBox* repay_ = nullptr;
    QCheckBox* backlash_ = nullptr;
    QCheckBox* laser2Offset_ = nullptr;
    QLineEdit* testSpeed_ = nullptr;
    QPushButton* test_ = nullptr;
    QPushButton* help_ = nullptr;
    double testSpeedMmPerS_;
    bool testTurnRunning_ = false;
};
