// The settings tab dialog offscreen: its texts, one page each however often the
// tabs switch, Enter and Escape leaving it open, and Close refused while a page is busy.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

#include "CadMgr.h"
#include "DialogControls.h"
#include "DlgGeneral.h"
#include "DlgSystemInfo.h"
#include "LanguageTexts.h"
#include "MainDlg.h"
#include "SettingsGlobals.h"
#include "WidgetTestApplication.h"

namespace {

class MainDlgTest : public platform::WidgetTest {
  protected:
    MainDlgTest() {
        LanguageIndex = kLanguageEnglish;
        WriteDefaultTexts();
    }

    // A system information page that says whether it is busy as the test tells it.
    MainDlgPageFactory BusyAsTold() {
        return [this](QWidget* tabs) {
            return MainDlgPage{new QLabel("info", tabs), [this] { return busy; }};
        };
    }

    std::unique_ptr<CCadMgr> drawing = std::make_unique<CCadMgr>();
    bool busy = false;
};

TEST_F(MainDlgTest, TabsAndButtonReadTheLanguageAndBothPagesAreThere) {
    CMainDlg dialog(nullptr, *drawing);
    EXPECT_EQ(dialog.windowTitle(), "Setting");
    EXPECT_EQ(dialog.Tabs().tabText(0), "General settings");
    EXPECT_EQ(dialog.Tabs().tabText(1), "System Info");
    EXPECT_EQ(dialogkit::Find<QPushButton>(dialog, CMainDlg::kCloseButton)->text(), "Close");
    EXPECT_NE(dynamic_cast<CDlgGeneral*>(dialog.Page(0)), nullptr);
    EXPECT_NE(dynamic_cast<CDlgSystemInfo*>(dialog.Page(1)), nullptr);
    EXPECT_TRUE(dialog.Tabs().isTabEnabled(0));
    EXPECT_TRUE(dialog.Tabs().isTabEnabled(1));
    dialog.ShowPage(1);
    EXPECT_TRUE(dialog.Page(1)->isEnabled());
}

TEST_F(MainDlgTest, ShowPageKeepsTheIndexWithinTheTwoPages) {
    CMainDlg dialog(nullptr, *drawing, BusyAsTold());
    struct Case {
        int asked;
        int shown;
    };
    for (const Case c : {Case{9, 1}, Case{-2, 0}, Case{1, 1}}) {
        dialog.ShowPage(c.asked);
        EXPECT_EQ(dialog.CurrentPage(), c.shown) << c.asked;
        EXPECT_TRUE(dialog.Page(c.shown)->isEnabled());
        EXPECT_FALSE(dialog.Page(1 - c.shown)->isEnabled());
    }
}

TEST_F(MainDlgTest, SwitchingTabsKeepsOnePageOfEach) {
    CMainDlg dialog(nullptr, *drawing, BusyAsTold());
    QWidget* general = dialog.Page(0);
    QWidget* info = dialog.Page(1);
    for (int round = 0; round < 4; ++round) {
        dialog.Tabs().setCurrentIndex(round % 2);
    }
    EXPECT_EQ(dialog.Page(0), general);
    EXPECT_EQ(dialog.Page(1), info);
    EXPECT_EQ(dialog.Tabs().count(), 2);
    int generalPages = 0;
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        generalPages += dynamic_cast<CDlgGeneral*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(generalPages, 1);
}

TEST_F(MainDlgTest, EnterAndEscapeLeaveItOpen) {
    CMainDlg dialog(nullptr, *drawing);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(&dialog, key);
        QTest::keyClick(dialog.Page(0), key);
        QTest::keyClick(dialogkit::Find<QCheckBox>(dialog, 1126), key);
        EXPECT_TRUE(dialog.isVisible()) << key;
    }
    EXPECT_NE(dialog.Page(0), nullptr);
}

TEST_F(MainDlgTest, CloseWaitsWhileAPageIsBusyThenFreesThePages) {
    CMainDlg dialog(nullptr, *drawing, BusyAsTold());
    dialog.show();
    busy = true;
    dialogkit::Find<QPushButton>(dialog, CMainDlg::kCloseButton)->click();
    dialog.close();  // the window manager's close request
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.Page(1), nullptr);

    busy = false;
    dialogkit::Find<QPushButton>(dialog, CMainDlg::kCloseButton)->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.Page(0), nullptr);
    EXPECT_EQ(dialog.Page(1), nullptr);
    EXPECT_EQ(dialog.Tabs().count(), 0);
}

}  // namespace
