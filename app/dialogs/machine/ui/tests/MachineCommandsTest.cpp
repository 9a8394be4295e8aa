// System Setting from the real main window: the settings dialog opens modally, Escape leaves it open,
// a mirror click turns the drawing's origin corner, and Close ends it; a drawing taken to another
// corner keeps its X and Y, in one undo step and one message.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

#include "CadCurve.h"
#include "CadMgr.h"
#include "CutrixDoc.h"
#include "DialogControls.h"
#include "GeneralSettingsRules.h"
#include "GeometryTestHelpers.h"
#include "LanguageTexts.h"
#include "MainDlg.h"
#include "MainFrame.h"
#include "PageResize.h"
#include "PropertyBar.h"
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

// Turning a mirror kept the drawing where it lay on the bed, so a part at X 100 / Y 100 read X 700 /
// Y 900 afterwards. System Setting now takes the drawing along to read the same X and Y from the origin
// at its new corner, and says so once, naming both corners, in one undo step however many mirrors were
// turned. Closing with the mirrors as they were moves nothing and says nothing.
TEST_F(MachineCommandsTest, MirrorsTurnedInSystemSettingKeepThePartsReading) {
    struct Case {
        const char* name;
        std::vector<int> clicks;
        std::uint16_t corner;
    };
    const Case cases[] = {
        {"X turned", {general_settings::kXMirrorCheck}, 2},
        {"Y turned", {general_settings::kYMirrorCheck}, 0},
        {"both turned", {general_settings::kXMirrorCheck, general_settings::kYMirrorCheck}, 1},
        {"X turned and back", {general_settings::kXMirrorCheck, general_settings::kXMirrorCheck}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gGeneralSettings.xMirror = 0;
        gGeneralSettings.yMirror = 0;
        manager->DeleteAll();
        manager->originCorner = 3;
        MovePageKeepingOrigin(*manager, 800.0, 1000.0);
        auto part = std::make_unique<CCadCurve>();
        cutrix::testing::AddPolyline(part->pathList, {{75, 85}, {125, 85}, {125, 115}, {75, 115}}, true);
        part->closed = 1;
        part->CalRect();
        manager->AddElement(part.release());
        manager->SelectAll();
        frame.OnDataChanged();
        frame.History().Start(frame.Document());
        QStringList told;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                told << box->text();
                box->accept();
            } else if (auto* dialog = dynamic_cast<CMainDlg*>(modal)) {
                for (const int click : c.clicks) {
                    dialogkit::Find<QCheckBox>(*dialog, click)->click();
                }
                dialogkit::Find<QPushButton>(*dialog, CMainDlg::kCloseButton)->click();
            }
        });
        poll.start(5);
        frame.RunCommand(kSystemSetting);
        QApplication::processEvents();
        poll.stop();

        EXPECT_EQ(manager->originCorner, c.corner);
        const QLineEdit* x = dialogkit::Find<QLineEdit>(frame.PropertyBar(), CPropertyBar::kXEdit);
        const QLineEdit* y = dialogkit::Find<QLineEdit>(frame.PropertyBar(), CPropertyBar::kYEdit);
        ASSERT_NE(x, nullptr);
        ASSERT_NE(y, nullptr);
        // The fields show thousandths, cut toward zero.
        EXPECT_NEAR(x->text().toDouble(), 100.0, 0.0011);
        EXPECT_NEAR(y->text().toDouble(), 100.0, 0.0011);
        if (c.corner == 3) {
            EXPECT_TRUE(told.isEmpty());
            EXPECT_FALSE(frame.History().CanUndo());
            continue;
        }
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told.front().toStdString(), OtherOriginText(3, c.corner));
        ASSERT_TRUE(frame.History().CanUndo());
        ASSERT_TRUE(frame.History().Undo(frame.Document()));
        EXPECT_FALSE(frame.History().CanUndo()) << "one undo step";
    }
}

}  // namespace
