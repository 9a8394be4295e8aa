// The editing tools' commands run from the main window: the data check window is modeless and there is
// one at a time; smoothing anything but curves is refused in the words of the language file.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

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

// The clean-up commands on a selection large enough to run on a worker behind the progress box: the drawing
// comes back to the window, the change is one undo step that Undo takes back, and the overlap count is
// shown by the window, not from the worker.
TEST_F(EditToolCommandsTest, LargeSelectionsAreEditedOnAWorkerAsOneUndoStep) {
    constexpr std::uint32_t kCloseCommand = 40013, kCombineCommand = 40001, kOverlapCommand = 40003,
                            kOffsetCommand = 40049, kUndoCommand = 57643;
    const auto chain = [this](int pieces) {
        for (int index = 0; index < pieces; ++index) {
            auto curve = std::make_unique<CCadCurve>();
            cutrix::testing::AddPolyline(curve->pathList,
                                         {{index * 1.0, 0}, {index + 0.5, 1}, {index + 1.0, 0}}, false);
            curve->CalRect();
            manager->AddElement(curve.release());
        }
    };
    const auto polygons = [this](int copies, int segments, bool nearlyClosed) {
        for (int copy = 0; copy < copies; ++copy) {
            std::vector<SDPoint> points;
            for (int index = 0; index <= segments; ++index) {
                const double angle = 2 * std::numbers::pi * index / segments;
                points.push_back({100 + 50 * std::cos(angle), 100 + 50 * std::sin(angle)});
            }
            points.back().y += nearlyClosed ? 0.05 : 0.0;
            auto curve = std::make_unique<CCadCurve>();
            cutrix::testing::AddPolyline(curve->pathList, points, false);
            curve->closed = nearlyClosed ? 0 : 1;
            curve->CalRect();
            manager->AddElement(curve.release());
        }
    };
    struct Case {
        const char* name;
        std::uint32_t command;
        std::function<void()> drawing;
        int elementsAfter;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"combine", kCombineCommand, [&] { chain(12000); }, 1, {}},
        {"close", kCloseCommand, [&] { polygons(2, 12000, true); }, 2, {}},
        {"overlap removal",
         kOverlapCommand,
         [&] { polygons(2, 12000, false); },
         1,
         {"Deleted overlapped lines:12000"}},
        {"offset", kOffsetCommand, [&] { polygons(1, 24000, false); }, 2, {}},
    };
    for (const Case& c : cases) {
        manager->DeleteAll();
        c.drawing();
        const int elementsBefore = manager->elementList.GetCount();
        manager->SelectAll();
        manager->closingTolerance = 0.1;
        manager->offsetDistance = 1.0;
        manager->offsetWord = 1;
        manager->offsetOption = 0;
        frame.View().grab();  // the first paint makes the view the manager's owner, which hears of changes
        QApplication::processEvents();
        UndoHistory& history = frame.History();
        history.Start(frame.Document());  // the drawing of the case is where Undo goes back to
        const int stepsBefore = history.Count();
        // Confirms the command's dialog as it stands and notes the message boxes.
        std::vector<std::string> messages;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&messages] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                messages.push_back(box->text().toStdString());
                box->close();
            } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                // Later, from the event loop: the command runs inside accept(), and a timer that is still
                // in its handler never fires for the message box it may show.
                QTimer::singleShot(0, dialog, [dialog] { dialog->accept(); });
            }
        });
        answer.start(5);
        frame.RunCommand(c.command);
        answer.stop();
        QApplication::processEvents();
        EXPECT_FALSE(manager->LentToWorker()) << c.name;
        EXPECT_EQ(manager->GetOwnerHwnd(), &frame.View()) << c.name;
        EXPECT_EQ(manager->elementList.GetCount(), c.elementsAfter) << c.name;
        EXPECT_EQ(messages, c.messages) << c.name;
        EXPECT_EQ(history.Count(), stepsBefore + 1) << c.name;
        frame.RunCommand(kUndoCommand);
        EXPECT_EQ(manager->elementList.GetCount(), elementsBefore) << c.name;
    }
}

}  // namespace
