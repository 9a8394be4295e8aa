// CDlgSystemInfo: the settings dialog's page of the controller's version and work statistics, with the
// access code that shows the statistics and the firmware update. While the update runs the page is busy:
// its buttons are off and whoever would close it waits.
#pragma once

#include "DialogPage.h"
#include "FirmwareUpdate.h"

#include <QTimer>

#include <array>
#include <chrono>

class DialogChooser;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class CDlgSystemInfo : public dialogkit::DialogPage {
  public:
    // Control ids: a field's label is its id + 100; the fields in SystemInfoField order.
    static constexpr int kFirstFieldId = 1301;
    static constexpr int kReadButton = 1320;
    static constexpr int kAccessCodeLabel = 1321;
    static constexpr int kAccessCodeEdit = 1322;
    static constexpr int kAccessCodeButton = 1323;
    static constexpr int kUpgradeButton = 1324;
    static constexpr int kProgressBar = 1325;

    explicit CDlgSystemInfo(QWidget* parent);
    ~CDlgSystemInfo() override;

    // True while the firmware update runs, up to its closing message.
    bool IsBusy() const { return updating_; }
    // Retakes the texts of the current language.
    void LoadLangText();
    // The file dialog of the update; the standard one unless a test sets another.
    void SetChooser(DialogChooser& chooser) { chooser_ = &chooser; }

    void OnRead();
    void OnInput();
    void OnUpgrade();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void ShowUnlockState();
    void EnableButtons(bool enabled);
    void OnUpdateTick();
    void FinishUpdate();
    void ShowMessage(const std::string& text);

    std::array<QLabel*, 8> labels_{};
    std::array<QLineEdit*, 8> fields_{};
    QPushButton* read_;
    QLabel* accessLabel_;
    QLineEdit* accessEdit_;
    QPushButton* accessButton_;
    QPushButton* upgrade_;
    QProgressBar* progress_;
    DialogChooser* chooser_;
    CFirmwareUpdate update_;
    QTimer updateTimer_;
    std::chrono::steady_clock::time_point updateEndedAt_;
    int barPosition_ = 0;
    bool updating_ = false;
};
