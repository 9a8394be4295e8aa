// Where the main window's controls stand, for the real-window tests that click them: the window is laid
// out as the program shows it at the screen's size, on the same X server with the same settings, and each
// control's centre is printed as one "name x y" line in the window's pixels, which a script reads with
// `read_layout`. A bar that takes a row of its own, or a panel that grows, moves the clicks with it.
//
// usage: MainWindowControls --layout WIDTHxHEIGHT
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>

#include <cstdio>
#include <optional>
#include <string>

#include "AxisTestPage.h"
#include "CadMgr.h"
#include "CutrixView.h"
#include "DialogControls.h"
#include "DlgMachine.h"
#include "DockPlatDlg.h"
#include "MainFrame.h"
#include "MainFrameLayout.h"
#include "MainToolBars.h"
#include "ProcessCtrlDlg.h"
#include "PropertyBar.h"
#include "PropertyList.h"
#include "StartupThread.h"
#include "ToolBarEx.h"
#include "TransPages.h"
#include "TransPanel.h"
#include "UndoStore.h"
#include "UserMachineRows.h"

namespace {

constexpr int kPreviewCommand = 40046;
constexpr int kLgpDesignCommand = 40055;
constexpr int kRotateCommand = 32791;
constexpr int kMirrorLeftRightCommand = 32792;
constexpr int kUserTab = 3;
constexpr int kTestTab = 4;
constexpr int kTransformTab = 5;
// Inside the view's top left corner, away from the page in its middle where a drawing is placed.
constexpr QPoint kEmptyCanvasInset(60, 40);

using real_window::PrintCentre;

const QWidget* BarButton(const CMainFrame& frame, CMainToolBars::Which which, int command) {
    const CToolBarEx& bar = frame.ToolBars().Bar(which);
    QAction* action = bar.CommandAction(command);
    return action != nullptr ? bar.widgetForAction(action) : nullptr;
}

bool PrintPoint(const char* name, QPoint point) {
    std::printf("%s %d %d\n", name, point.x(), point.y());
    return true;
}

// A check box takes a click on its box or its text only, and a layout may stretch it wider than both: the
// point printed is its box.
bool PrintCheckBox(const char* name, const QCheckBox* box, const QWidget& window) {
    if (box == nullptr || !box->isVisible()) {
        std::printf("no visible %s\n", name);
        return false;
    }
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    return PrintPoint(name, box->mapTo(&window, indicator.center()));
}

bool PrintTab(const char* name, CMainFrame& frame, int index) {
    const QTabBar& tabBar = *frame.DockPanel().Tabs().tabBar();
    return PrintPoint(name, tabBar.mapTo(&frame, tabBar.tabRect(index).center()));
}

// The bars, the property bar's X field, an empty place of the canvas and the process panel's Start,
// Download and connection buttons.
bool PrintBarsAndCanvas(CMainFrame& frame) {
    const QWidget& view = frame.View();
    using Which = CMainToolBars::Which;
    return PrintCentre("preview", BarButton(frame, Which::kSystem, kPreviewCommand), frame) &&
           PrintCentre("lgp", BarButton(frame, Which::kSystem, kLgpDesignCommand), frame) &&
           PrintCentre("rotate", BarButton(frame, Which::kDraw, kRotateCommand), frame) &&
           PrintCentre("mirror", BarButton(frame, Which::kArrange, kMirrorLeftRightCommand), frame) &&
           PrintCentre("x-field", dialogkit::Find<QLineEdit>(frame.PropertyBar(), CPropertyBar::kXEdit),
                       frame) &&
           PrintPoint("empty-canvas", view.mapTo(&frame, kEmptyCanvasInset)) &&
           PrintCentre("start",
                       dialogkit::Find<QPushButton>(frame.ProcessPanel(), CProcessCtrlDlg::kStartButton),
                       frame) &&
           PrintCentre("download",
                       dialogkit::Find<QPushButton>(frame.ProcessPanel(), CProcessCtrlDlg::kDownloadButton),
                       frame) &&
           PrintCentre("connection",
                       dialogkit::Find<QPushButton>(frame.ProcessPanel(), CProcessCtrlDlg::kConnectionButton),
                       frame);
}

// The transform panel's move page, which shows first: its relative box, H field and Apply button.
bool PrintTransformPage(QApplication& application, CMainFrame& frame) {
    frame.DockPanel().Tabs().setCurrentIndex(kTransformTab);
    real_window::Settle(application);
    const auto* panel =
        dynamic_cast<const dialogs::edit::ui::CTransPanel*>(frame.DockPanel().DockPage(kTransformTab));
    if (panel == nullptr) {
        std::printf("no transform panel\n");
        return false;
    }
    using dialogs::edit::ui::CTransMove;
    const QWidget& move = panel->Page(0);
    return PrintTab("transform-tab", frame, kTransformTab) &&
           PrintCheckBox("move-relative", dialogkit::Find<QCheckBox>(move, CTransMove::kRelativeBox),
                         frame) &&
           PrintCentre("move-h", dialogkit::Find<QLineEdit>(move, CTransMove::kHEdit), frame) &&
           PrintCentre("move-apply", dialogkit::Find<QPushButton>(move, CTransMove::kApplyButton), frame);
}

// The axis test page: its tab, the jog distance field and the X+, X- and Y+ buttons.
bool PrintTestPage(QApplication& application, CMainFrame& frame) {
    frame.DockPanel().Tabs().setCurrentIndex(kTestTab);
    real_window::Settle(application);
    const CDockPage* page = frame.DockPanel().DockPage(kTestTab);
    if (page == nullptr) {
        std::printf("no axis test page\n");
        return false;
    }
    const auto button = [page](int id) { return dialogkit::Find<QPushButton>(*page, id); };
    return PrintTab("test-tab", frame, kTestTab) &&
           PrintCentre("distance", dialogkit::Find<QLineEdit>(*page, CAxisTestPage::kDistanceEdit), frame) &&
           PrintCentre("x-plus", button(CAxisTestPage::kXPlusButton), frame) &&
           PrintCentre("x-minus", button(CAxisTestPage::kXMinusButton), frame) &&
           PrintCentre("y-plus", button(CAxisTestPage::kYPlusButton), frame);
}

// The User page: its tab, Read and Write, and the Key setting row's name and the button that shows in
// its value once the row is chosen.
bool PrintUserPage(QApplication& application, CMainFrame& frame) {
    frame.DockPanel().Tabs().setCurrentIndex(kUserTab);
    real_window::Settle(application);
    auto* page = dynamic_cast<CDlgMachine*>(frame.DockPanel().DockPage(kUserTab));
    if (page == nullptr) {
        std::printf("no User page\n");
        return false;
    }
    CPropertyList& list = page->List();
    int keyLine = 0;
    while (keyLine < list.count() && list.RowAt(keyLine) != &page->RowItem(kKeySettingRow)) {
        ++keyLine;
    }
    if (keyLine == list.count()) {
        std::printf("no Key setting row\n");
        return false;
    }
    list.setCurrentRow(keyLine);
    real_window::Settle(application);
    const QRect row = list.visualItemRect(list.item(keyLine));
    const QPoint name(row.left() + list.Divider() / 2, row.center().y());
    return PrintTab("user-tab", frame, kUserTab) &&
           PrintCentre("user-read", dialogkit::Find<QPushButton>(*page, CDlgMachine::kReadButton), frame) &&
           PrintCentre("user-write", dialogkit::Find<QPushButton>(*page, CDlgMachine::kWriteButton), frame) &&
           PrintPoint("key-setting", list.viewport()->mapTo(&frame, name)) &&
           PrintCentre("key-button", list.Button(), frame);
}

int PrintLayout(QApplication& application, const std::string& size) {
    const std::optional<QSize> screen = real_window::ScreenSizeOf(size);
    if (!screen) {
        return 2;
    }
    StartupThread();
    CopyWorkSizeToPage(theCadMgr);
    CUndoStore::Init();
    CMainFrame frame(theCadMgr);
    real_window::ShowAsTheProgramDoes(frame, application, *screen);
    const bool printed = PrintBarsAndCanvas(frame) && PrintTransformPage(application, frame) &&
                         PrintTestPage(application, frame) && PrintUserPage(application, frame);
    return printed ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "--layout") {
        std::fputs("usage: MainWindowControls --layout WIDTHxHEIGHT\n", stderr);
        return 2;
    }
    QApplication application(argc, argv);
    return PrintLayout(application, argv[2]);
}
