// System Setting from the real main window: the settings dialog opens modally, Escape leaves it open,
// a mirror click turns the drawing's origin corner, and Close ends it; a drawing taken to another
// corner keeps its X and Y, in one undo step and one message, and keeps them through Undo and Redo of
// that step, on the screen and in the job.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CadCurve.h"
#include "CadMgr.h"
#include "CutrixDoc.h"
#include "DataProcessDlg.h"
#include "DialogControls.h"
#include "GeneralSettingsRules.h"
#include "GeometryTestHelpers.h"
#include "Jobscan.h"
#include "LanguageTexts.h"
#include "MainDlg.h"
#include "MainFrame.h"
#include "PageResize.h"
#include "ProgramFolder.h"
#include "PropertyBar.h"
#include "SettingsGlobals.h"
#include "SettingsRecords.h"
#include "UndoStore.h"
#include "WidgetTestApplication.h"

namespace {

constexpr std::uint32_t kSystemSetting = 32803;
constexpr std::uint32_t kSelectAll = 32782;

// The program's own drawing, which the job writer reads.
class MachineCommandsTest : public platform::WidgetTest {
  protected:
    MachineCommandsTest() {
        LanguageIndex = kLanguageEnglish;
        WriteDefaultTexts();
        CUndoStore::Init();
        gGeneralSettings = GeneralSettings{};
        manager->DeleteAll();
        frame.resize(900, 700);
        frame.show();
        QApplication::processEvents();
    }
    ~MachineCommandsTest() override {
        gGeneralSettings = GeneralSettings{};
        gProcessCtrlSettings = ProcessCtrlSettings{};
        manager->DeleteAll();
    }

    // The machine's origin at the corner (0..3), as its mirrors put it, and the drawing measured from it.
    void MachineOriginAt(std::uint16_t corner) {
        gGeneralSettings.xMirror = corner == 1 || corner == 2 ? 1 : 0;
        gGeneralSettings.yMirror = corner == 0 || corner == 1 ? 1 : 0;
        manager->originCorner = corner;
    }

    // Runs System Setting, clicking the boxes in turn before Close; the texts of the messages it showed.
    QStringList RunSystemSetting(const std::vector<int>& clicks) {
        QStringList told;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                told << box->text();
                box->accept();
            } else if (auto* dialog = dynamic_cast<CMainDlg*>(modal)) {
                for (const int click : clicks) {
                    dialogkit::Find<QCheckBox>(*dialog, click)->click();
                }
                dialogkit::Find<QPushButton>(*dialog, CMainDlg::kCloseButton)->click();
            }
        });
        poll.start(5);
        frame.RunCommand(kSystemSetting);
        QApplication::processEvents();
        return told;
    }

    CCadMgr* const manager = &theCadMgr;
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
        const QStringList told = RunSystemSetting(c.clicks);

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

// Where the job written now cuts, in job coordinates: the box of its cuts' targets, read back with the
// job reader.
struct CutBox {
    double x1 = std::numeric_limits<double>::infinity();
    double y1 = std::numeric_limits<double>::infinity();
    double x2 = -std::numeric_limits<double>::infinity();
    double y2 = -std::numeric_limits<double>::infinity();
};

CutBox JobCutBox() {
    const std::filesystem::path file = platform::ProgramFolder() / "corner.zint";
    CDataProcessDlg dialog;
    dialog.filePath = file.string();
    CDataProcessDlg::WriteJobThread(&dialog);
    EXPECT_EQ(dialog.failed.load(), 0u);
    CDbList<JobCommand> commands;
    EXPECT_EQ(Zint_ReadZintFile(file.string().c_str(), &commands, 0), 0);
    CutBox box;
    for (auto* node = commands.head->next; node != commands.head; node = node->next) {
        if (node->value.kind == JobCommand::Cut) {
            box = {std::min(box.x1, node->value.a), std::min(box.y1, node->value.b),
                   std::max(box.x2, node->value.a), std::max(box.y2, node->value.b)};
        }
    }
    return box;
}

// The mirrors kept the machine's origin at the new corner when the corner change was undone, while the
// snapshot brought the part back to where it had lain on the page: the part at X 100 / Y 100 then read
// X 100 / Y 900 without a word, and a job cut it 870-900 mm from the origin. The corner is the
// machine's and stays; every step, Undo and Redo alike, shows the part and cuts it where it read before.
//
//   before: origin bottom left (3)   changed: top left (0)      Ctrl+Z, Ctrl+Y: as changed
//   +----------------------+         o----------------------+
//   |                      |         | [P]                  |  P 100 mm from o on every step
//   | [P]                  |         |                      |
//   o----------------------+         +----------------------+
TEST_F(MachineCommandsTest, UndoOfACornerChangeMovedThePartAwayFromTheMachinesOrigin) {
    const double pageWidth = 800.0;
    const double pageHeight = 1000.0;
    // The part: 50 x 30 mm, its centre 100 mm from the origin along both axes; with absolute
    // coordinates the job cuts it at those distances from the machine's zero.
    const CutBox expectedCuts{75.0, 85.0, 125.0, 115.0};
    for (const std::uint16_t from : {0, 1, 2, 3}) {
        for (const std::uint16_t to : {0, 1, 2, 3}) {
            if (from == to) {
                continue;
            }
            SCOPED_TRACE("corner " + std::to_string(from) + " to " + std::to_string(to));
            manager->DeleteAll();
            MachineOriginAt(from);
            MovePageKeepingOrigin(*manager, pageWidth, pageHeight);
            gProcessCtrlSettings.absoluteCoordinate = 1;
            const bool right = from == 1 || from == 2;
            const bool top = from == 0 || from == 1;
            const double cx = right ? pageWidth - 100.0 : 100.0;
            const double cy = top ? pageHeight - 100.0 : 100.0;
            auto part = std::make_unique<CCadCurve>();
            cutrix::testing::AddPolyline(
                part->pathList,
                {{cx - 25, cy - 15}, {cx + 25, cy - 15}, {cx + 25, cy + 15}, {cx - 25, cy + 15}}, true);
            part->closed = 1;
            part->CalRect();
            manager->AddElement(part.release());
            frame.OnDataChanged();
            frame.History().Start(frame.Document());

            std::vector<int> clicks;
            if ((gGeneralSettings.xMirror != 0) != (to == 1 || to == 2)) {
                clicks.push_back(general_settings::kXMirrorCheck);
            }
            if ((gGeneralSettings.yMirror != 0) != (to == 0 || to == 1)) {
                clicks.push_back(general_settings::kYMirrorCheck);
            }
            ASSERT_EQ(RunSystemSetting(clicks).size(), 1);

            struct Step {
                const char* name;
                Qt::Key key;  // with Ctrl; 0 for the state System Setting left
                int position;
            };
            const Step steps[] = {
                {"changed", Qt::Key(0), 0}, {"Ctrl+Z", Qt::Key_Z, 1}, {"Ctrl+Y", Qt::Key_Y, 0}};
            for (const Step& step : steps) {
                SCOPED_TRACE(step.name);
                if (step.key != Qt::Key(0)) {
                    frame.activateWindow();  // the keys go to the main window, as after the settings closed
                    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
                    QTest::keyClick(&frame, step.key, Qt::ControlModifier);
                    QApplication::processEvents();
                }
                ASSERT_EQ(frame.History().Position(), step.position);
                EXPECT_EQ(OriginCornerOf(gGeneralSettings), to) << "the machine's corner";
                EXPECT_EQ(manager->originCorner, to) << "the screen measures from the machine's corner";
                frame.RunCommand(kSelectAll);
                QApplication::processEvents();
                // The fields show thousandths, cut toward zero.
                EXPECT_NEAR(frame.PropertyBar().Edit(CPropertyBar::kXEdit)->text().toDouble(), 100.0, 0.0011);
                EXPECT_NEAR(frame.PropertyBar().Edit(CPropertyBar::kYEdit)->text().toDouble(), 100.0, 0.0011);
                const CutBox cuts = JobCutBox();
                EXPECT_NEAR(cuts.x1, expectedCuts.x1, 1e-3);
                EXPECT_NEAR(cuts.y1, expectedCuts.y1, 1e-3);
                EXPECT_NEAR(cuts.x2, expectedCuts.x2, 1e-3);
                EXPECT_NEAR(cuts.y2, expectedCuts.y2, 1e-3);
            }
        }
    }
}

}  // namespace
