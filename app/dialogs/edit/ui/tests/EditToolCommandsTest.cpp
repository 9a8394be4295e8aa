// The editing tools' commands run from the main window: the data check window is modeless and there is
// one at a time; smoothing anything but curves is refused in the words of the language file.
#include <QApplication>
#include <QPointer>

#include <memory>

#include "CadCurve.h"
#include "CadMgr.h"
#include "CadPoint.h"
#include "DataCheckDlg.h"
#include "DialogMessages.h"
#include "GeometryTestHelpers.h"
#include "LanguageTexts.h"
#include "MainFrame.h"
#include "RecordingMessageSink.h"
#include "SettingsGlobals.h"
#include "UndoStore.h"
#include "WidgetTestApplication.h"

namespace {

using dialogs::edit::ui::CDataCheckDlg;

constexpr std::uint32_t kDataCheckCommand = 40053;
constexpr std::uint32_t kSmoothCommand = 40015;

class EditToolCommandsTest : public platform::WidgetTest {
  protected:
    EditToolCommandsTest() {
        LanguageIndex = kLanguageEnglish;
        WriteDefaultTexts();
        CUndoStore::Init();
    }

    void AddSquare(double x, double y, double size) {
        auto curve = std::make_unique<CCadCurve>();
        cutrix::testing::AddPolyline(curve->pathList,
                                     {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}}, true);
        curve->closed = 1;
        curve->CalRect();
        ASSERT_EQ(manager->AddElement(curve.release()), 1);
    }

    QList<CDataCheckDlg*> OpenDataChecks() const {
        QList<CDataCheckDlg*> open;
        for (CDataCheckDlg* dialog : frame.findChildren<CDataCheckDlg*>()) {
            if (dialog->isVisible()) {
                open << dialog;
            }
        }
        return open;
    }

    std::unique_ptr<CCadMgr> manager = std::make_unique<CCadMgr>();
    CMainFrame frame{*manager};
};

// A second data check window would run its passes over the curves the first one holds.
TEST_F(EditToolCommandsTest, DataCheckOpensOneModelessWindowAtATime) {
    AddSquare(0, 0, 10);
    manager->SelectAll();
    frame.RunCommand(kDataCheckCommand);
    ASSERT_EQ(OpenDataChecks().size(), 1);
    EXPECT_FALSE(OpenDataChecks()[0]->isModal());
    QPointer<CDataCheckDlg> first = OpenDataChecks()[0];

    frame.RunCommand(kDataCheckCommand);
    EXPECT_EQ(OpenDataChecks(), QList<CDataCheckDlg*>{first.data()});

    // Closed by its close box, the window goes, and the command opens a new one.
    ASSERT_TRUE(first->close());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    frame.RunCommand(kDataCheckCommand);
    EXPECT_EQ(OpenDataChecks().size(), 1);
}

// The refusal once came from two texts in the program, so a language file could not word it.
TEST_F(EditToolCommandsTest, SmoothingAPointSaysCurvesOnlyInTheLanguageFilesWords) {
    auto point = std::make_unique<CCadPoint>();
    point->x = 5;
    point->y = 5;
    point->CalRect();
    ASSERT_EQ(manager->AddElement(point.release()), 1);
    manager->SelectAll();
    SetLangText("Prompt", "CurvesOnly", "Only curves can be smoothed");
    platform::RecordingMessageSink messages;
    dialogkit::SetMessageSink(&messages);
    frame.RunCommand(kSmoothCommand);
    dialogkit::SetMessageSink(nullptr);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Only curves can be smoothed");
}

}  // namespace
