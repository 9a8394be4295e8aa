// The process-control panel inside the main window: it sits in its own bar below the docking panel, and
// the language switch relabels it while its switches keep their state.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include <memory>

#include "CadMgr.h"
#include "CoolBar.h"
#include "DialogControls.h"
#include "LanguageTexts.h"
#include "MainFrame.h"
#include "ProcessCtrlDlg.h"
#include "SettingsGlobals.h"
#include "SettingsRecords.h"
#include "UndoStore.h"
#include "WidgetTestApplication.h"

namespace {

constexpr std::uint32_t kSimplifiedChinese = 32898;
constexpr std::uint32_t kEnglish = 32900;

class MainFrameProcessPanelTest : public platform::WidgetTest {
  protected:
    MainFrameProcessPanelTest() {
        LanguageIndex = kLanguageEnglish;
        WriteDefaultTexts();
        CUndoStore::Init();
        // Made once the texts are in place, as the program makes its window after loading them.
        frame = std::make_unique<CMainFrame>(*manager);
        frame->resize(900, 700);
        frame->show();
        QApplication::processEvents();
    }
    ~MainFrameProcessPanelTest() override { gProcessCtrlSettings = ProcessCtrlSettings{}; }

    QPushButton& Button(int id) const { return *dialogkit::Find<QPushButton>(frame->ProcessPanel(), id); }

    std::unique_ptr<CCadMgr> manager = std::make_unique<CCadMgr>();
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(MainFrameProcessPanelTest, PanelSitsInItsBarBelowTheDockingPanel) {
    CCoolBar& bar = frame->ProcessCtrlBar();
    EXPECT_TRUE(bar.isAncestorOf(&frame->ProcessPanel()));
    EXPECT_TRUE(frame->ProcessPanel().isVisible());
    EXPECT_EQ(frame->dockWidgetArea(&bar), frame->dockWidgetArea(&frame->DockingPlatBar()));
    EXPECT_GT(bar.geometry().top(), frame->DockingPlatBar().geometry().top());
    EXPECT_TRUE(frame->Action(40052)->isEnabled());
    EXPECT_TRUE(frame->Action(40052)->isChecked());
}

TEST_F(MainFrameProcessPanelTest, LanguageSwitchRelabelsThePanel) {
    EXPECT_EQ(Button(CProcessCtrlDlg::kStartButton).text(), "Start");
    frame->RunCommand(kSimplifiedChinese);
    EXPECT_EQ(Button(CProcessCtrlDlg::kStartButton).text(), QString::fromUtf8("开始"));
    EXPECT_EQ(Button(CProcessCtrlDlg::kStopButton).text(), QString::fromUtf8("停止"));
    frame->RunCommand(kEnglish);
    EXPECT_EQ(Button(CProcessCtrlDlg::kStartButton).text(), "Start");
}

TEST_F(MainFrameProcessPanelTest, SwitchesKeepTheirStateAcrossALanguageSwitch) {
    dialogkit::Find<QCheckBox>(frame->ProcessPanel(), CProcessCtrlDlg::kSelectedOnlyCheck)->click();
    ASSERT_EQ(gProcessCtrlSettings.outputSelectedOnly, 1u);
    frame->RunCommand(kSimplifiedChinese);
    EXPECT_TRUE(dialogkit::Find<QCheckBox>(frame->ProcessPanel(), CProcessCtrlDlg::kSelectedOnlyCheck)->isChecked());
    frame->RunCommand(kEnglish);
}

}  // namespace
