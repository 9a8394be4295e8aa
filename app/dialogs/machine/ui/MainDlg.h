// CMainDlg: the settings dialog of the System Setting command, two tabs over one page each: the general
// settings and the controller's system information. Enter and Escape leave it open; only Close (or the
// window manager's close) ends it, and not while a page is still talking to the controller.
#pragma once

#include <QDialog>

#include <array>
#include <functional>

class CCadMgr;
class QKeyEvent;
class QPushButton;
class QTabWidget;

// A page of the dialog: its window, made with the tab control as parent, and whether it is busy (null:
// never).
struct MainDlgPage {
    QWidget* window = nullptr;
    std::function<bool()> isBusy;
};
using MainDlgPageFactory = std::function<MainDlgPage(QWidget* tabs)>;

// The system information tab; a test hands the dialog a page of its own in its place.
MainDlgPage MakeSystemInfoPage(QWidget* tabs);

class CMainDlg : public QDialog {
  public:
    static constexpr int kTabControlId = 1000;
    static constexpr int kCloseButton = 1001;
    static constexpr int kPageCount = 2;

    CMainDlg(QWidget* parent, CCadMgr& drawing,
             const MainDlgPageFactory& makeSystemInfo = MakeSystemInfoPage);

    // Shows page n (kept within 0..1), enabled, and gives it the focus; the other page is hidden and
    // disabled.
    void ShowPage(int index);
    int CurrentPage() const;
    QTabWidget& Tabs() const { return *tabs_; }
    // The page's window; null once the dialog has closed.
    QWidget* Page(int index) const;
    bool IsBusy() const;

    // Close: refused while a page is busy; otherwise the pages are freed and the dialog ends.
    void reject() override;
    void accept() override {}

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void SetTexts();

    QTabWidget* tabs_;
    QPushButton* close_;
    std::array<MainDlgPage, kPageCount> pages_{};
};
