// The output page inside the real main window: the panel's second tab holds it, enabled; its clicks
// reach the settings at once, and a language switch relabels it with the rest of the window.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

#include "CadMgr.h"
#include "DialogControls.h"
#include "DockPlatDlg.h"
#include "LanguageTexts.h"
#include "MainFrame.h"
#include "OutputOptPage.h"
#include "OutputOptRules.h"
#include "SettingsGlobals.h"
#include "SettingsRecords.h"
#include "UndoStore.h"
#include "WidgetTestApplication.h"

namespace {

constexpr int kOutputTab = 1;
constexpr std::uint32_t kSimplifiedChinese = 32898;
constexpr std::uint32_t kEnglish = 32900;

class OutputOptPageFrameTest : public platform::WidgetTest {
  protected:
    OutputOptPageFrameTest() {
        LanguageIndex = kLanguageEnglish;
        WriteDefaultTexts();
        CUndoStore::Init();
        gOutputOptions = OutputOptions{};
        frame.resize(900, 700);
        frame.show();
        QApplication::processEvents();
    }
    ~OutputOptPageFrameTest() override {
        LanguageIndex = kLanguageEnglish;
        gOutputOptions = OutputOptions{};
    }

    QWidget& OutputPage() const { return *frame.DockPanel().Page(kOutputTab); }

    std::unique_ptr<CCadMgr> manager = std::make_unique<CCadMgr>();
    CMainFrame frame{*manager};
};

TEST_F(OutputOptPageFrameTest, TheOutputTabHoldsThePageEnabled) {
    CDockPlatDlg& panel = frame.DockPanel();
    EXPECT_TRUE(panel.Tabs().isTabEnabled(kOutputTab));
    ASSERT_NE(dynamic_cast<COutputOptPage*>(panel.DockPage(kOutputTab)), nullptr);
    panel.ShowPage(kOutputTab);
    EXPECT_TRUE(OutputPage().isEnabled());

    gOutputOptions.feedingOn = 0;
    dialogkit::Find<QCheckBox>(OutputPage(), output_opt::kFeedingCheck)->click();
    EXPECT_EQ(gOutputOptions.feedingOn, 1u);
    // A drawing change does not disturb what the page shows.
    frame.OnDataChanged();
    EXPECT_TRUE(dialogkit::Find<QCheckBox>(OutputPage(), output_opt::kFeedingCheck)->isChecked());
}

TEST_F(OutputOptPageFrameTest, ALanguageSwitchRelabelsThePage) {
    frame.RunCommand(kSimplifiedChinese);
    EXPECT_EQ(dialogkit::Find<QCheckBox>(OutputPage(), output_opt::kFeedingCheck)->text(),
              QStringLiteral("使能送料"));
    EXPECT_EQ(dialogkit::Find<QPushButton>(OutputPage(), output_opt::kHelpButton)->text(),
              QStringLiteral("帮助"));
    frame.RunCommand(kEnglish);
    EXPECT_EQ(dialogkit::Find<QCheckBox>(OutputPage(), output_opt::kFeedingCheck)->text(), "Enable feeding");
    EXPECT_EQ(dialogkit::Find<QPushButton>(OutputPage(), output_opt::kHelpButton)->text(), "Help");
}

}  // namespace
