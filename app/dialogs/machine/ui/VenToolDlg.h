// CVenToolDlg: the machine builder's tools in three tabs: the vendor parameters, counter clearing and
// the panel logo. Enter never closes it; Exit, Escape and the close box destroy the pages once and end
// it, but not while a transfer with the controller runs.
// CWaitTextDlg: a small wait window whose text gains cycling dots on every timer tick.
#pragma once

#include "ControllerSteps.h"
#include "VendorParaDlg.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <string>

class QLabel;
class QTabWidget;

class CVenToolDlg : public QDialog {
  public:
    static constexpr int kTabControl = 1000;
    static constexpr int kExitButton = 2;
    enum Tab { kVendorTab = 0, kClearInfoTab = 1, kLogoTab = 2 };

    // The counter clearing and logo pages ask `passwordPrompt` for the vendor password before they change
    // anything on the controller.
    CVenToolDlg(QWidget* parent, CVendorParaDlg::FileQuestion askFile, VendorPasswordPrompt passwordPrompt);
    // With the vendor settings file chooser and the controller's own password prompt.
    explicit CVenToolDlg(QWidget* parent);

    void ShowPage(int index);
    // Null once the pages are destroyed.
    CVendorParaDlg* VendorPage() const { return vendorPage_; }
    // Null once the pages are destroyed. Each page finds its controls by id within itself: ids are unique
    // per page, not across the dialog.
    QWidget* Page(int index) const { return pages_[index]; }

    void accept() override;
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    bool IsBusy() const;
    void DestroyPages();

    QTabWidget* tabs_;
    QPointer<CVendorParaDlg> vendorPage_;
    std::array<QPointer<QWidget>, 3> pages_;
};

class CWaitTextDlg : public QDialog {
  public:
    static constexpr int kTextControl = 1000;
    CWaitTextDlg(QWidget* parent, std::string baseText, int tickMs);

    void OnTick();

  private:
    std::string baseText_;
    QLabel* text_;
    QTimer* timer_;
};
