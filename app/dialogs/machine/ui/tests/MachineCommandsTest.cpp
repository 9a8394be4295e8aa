// System Setting from the real main window: the settings dialog opens modally, Escape leaves it open,
// a mirror click turns the drawing's origin corner, and Close ends it.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

#include "CadMgr.h"
#include "DialogControls.h"
#include "GeneralSettingsRules.h"
#include "LanguageTexts.h"
#include "MainDlg.h"
#include "MainFrame.h"
#include "SettingsGlobals.h"
#include "SettingsRecords.h"
#include "UndoStore.h"
#include "WidgetTestApplication.h"

namespace {

constexpr std::uint32_t kSystemSetting = 32803;

class MachineCommandsTest : public platform::WidgetTest {
  protected:
    MachineCommandsTest() {
        LanguageIndex = kLanguageEnglish;
        WriteDefaultTexts();
        CUndoStore::Init();
        gGeneralSettings = GeneralSettings{};
        frame.resize(900, 700);
        frame.show();
        QApplication::processEvents();
    }
    ~MachineCommandsTest() override { gGeneralSettings = GeneralSettings{}; }

    std::unique_ptr<CCadMgr> manager = std::make_unique<CCadMgr>();
    CMainFrame frame{*manager};
};

TEST_F(MachineCommandsTest, SystemSettingRunsTheSettingsDialogUntilClose) {
    gGeneralSettings.xMirror = 0;
    gGeneralSettings.yMirror = 0;
    ASSERT_TRUE(frame.Action(kSystemSetting)->isEnabled());
    bool stayedOnEscape = false;
    bool sawDialog = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<CMainDlg*>(QApplication::activeModalWidget());
        if (dialog == nullptr || sawDialog) {
            return;
        }
        sawDialog = true;
        QTest::keyClick(dialog, Qt::Key_Escape);
        stayedOnEscape = QApplication::activeModalWidget() == dialog && dialog->isVisible();
        dialogkit::Find<QCheckBox>(*dialog, general_settings::kYMirrorCheck)->click();
        dialogkit::Find<QPushButton>(*dialog, CMainDlg::kCloseButton)->click();
    });
    poll.start(5);
    frame.RunCommand(kSystemSetting);
    EXPECT_TRUE(sawDialog);
    EXPECT_TRUE(stayedOnEscape);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(gGeneralSettings.yMirror, 1u);
    EXPECT_EQ(manager->originCorner, 0);
}

}  // namespace
