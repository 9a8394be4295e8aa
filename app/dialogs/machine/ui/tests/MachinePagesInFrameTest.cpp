// The machine pages inside the main window's docking panel: made once on their tabs, refreshed with the
// panel's pages, and switched with the program's language.
#include "AxisTestPage.h"
#include "CadMgr.h"
#include "DialogControls.h"
#include "DlgMachine.h"
#include "DockPlatDlg.h"
#include "LanguageTexts.h"
#include "MainFrame.h"
#include "SettingsGlobals.h"
#include "SettingsRecords.h"
#include "UndoStore.h"
#include "WidgetTestApplication.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

namespace {

constexpr int kUserTab = 3;
constexpr int kTestTab = 4;
constexpr std::uint32_t kSimplifiedChinese = 32898;
constexpr std::uint32_t kEnglish = 32900;

class MachinePagesInFrameTest : public platform::WidgetTest {
  protected:
    MachinePagesInFrameTest() {
        LanguageIndex = kLanguageEnglish;
        WriteDefaultTexts();
        gProcessCtrlSettings = ProcessCtrlSettings{};
        CUndoStore::Init();
        frame.resize(900, 700);
        frame.show();
        QApplication::processEvents();
    }

    CAxisTestPage* Page() const { return dynamic_cast<CAxisTestPage*>(frame.DockPanel().DockPage(kTestTab)); }

    std::unique_ptr<CCadMgr> manager = std::make_unique<CCadMgr>();
    CMainFrame frame{*manager};
};

TEST_F(MachinePagesInFrameTest, TestTabHoldsThePageAndRefreshesItsJogSettings) {
    CAxisTestPage* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(frame.DockPanel().Tabs().isTabEnabled(kTestTab));
    gProcessCtrlSettings.jogOffsetMm = 2.5;
    frame.DockPanel().UpdatePages();
    EXPECT_EQ(dialogkit::Find<QLineEdit>(*page, CAxisTestPage::kDistanceEdit)->text(), QStringLiteral("2.500"));
    EXPECT_EQ(Page(), page);
}

TEST_F(MachinePagesInFrameTest, LanguageSwitchReachesThePage) {
    frame.RunCommand(kSimplifiedChinese);
    QApplication::processEvents();
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(dialogkit::Find<QPushButton>(*Page(), CAxisTestPage::kPreviousTimeButton)->text(),
              QStringLiteral("前次加工时间"));
    frame.RunCommand(kEnglish);
    QApplication::processEvents();
    EXPECT_EQ(dialogkit::Find<QPushButton>(*Page(), CAxisTestPage::kPreviousTimeButton)->text(),
              QStringLiteral("Previous work time"));
}

TEST_F(MachinePagesInFrameTest, UserTabHoldsTheUserMachinePage) {
    auto* page = dynamic_cast<CDlgMachine*>(frame.DockPanel().DockPage(kUserTab));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(frame.DockPanel().Tabs().isTabEnabled(kUserTab));
    frame.RunCommand(kSimplifiedChinese);
    QApplication::processEvents();
    EXPECT_EQ(dialogkit::Find<QPushButton>(*page, CDlgMachine::kReadButton)->text(), QStringLiteral("读参数"));
    frame.RunCommand(kEnglish);
    QApplication::processEvents();
}

}  // namespace
