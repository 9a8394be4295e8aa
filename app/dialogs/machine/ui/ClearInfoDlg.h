// CClearInfoDlg: the vendor tools' page that sets the controller's statistics counters back to zero:
// a check box per counter, one that sets them all, and Execute.
#pragma once

#include "ClearInfo.h"
#include "DialogPage.h"

#include <array>

class QCheckBox;
class QPushButton;

class CClearInfoDlg : public dialogkit::DialogPage {
  public:
    // Control ids: the counters' boxes in Counter order from kFirstCounterCheck.
    static constexpr int kClearAllCheck = 1400;
    static constexpr int kFirstCounterCheck = 1401;
    static constexpr int kCounterGroup = 1408;
    static constexpr int kExecuteButton = 1410;

    // `passwordPrompt` asks for the vendor password before anything is cleared.
    CClearInfoDlg(QWidget* parent, VendorPasswordPrompt passwordPrompt);

    void LoadLangText();
    // The boxes' state.
    CounterSelection Chosen() const;
    void OnClearAll();
    void OnClear();

  private:
    QCheckBox* clearAll_;
    std::array<QCheckBox*, kCounterCount> counters_{};
    QPushButton* execute_;
    VendorPasswordPrompt passwordPrompt_;
};
