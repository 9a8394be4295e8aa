// The editing tools' commands run from the main window: the data check window is modeless and there is
// one at a time; smoothing anything but curves is refused in the words of the language file; an offset
// that gives no contour for a curve says so.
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

    // Runs the command, confirming its dialog as it stands, and returns the texts of the message boxes it
    // showed.
    std::vector<std::string> RunConfirmingDialog(std::uint32_t command) {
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
        frame.RunCommand(command);
        answer.stop();
        QApplication::processEvents();
        return messages;
    }

    // Closed polygons of `segments` sides around (100, 100), radius 50; `nearlyClosed` leaves them open by a
    // 0.05 mm gap.
    void AddPolygons(int copies, int segments, bool nearlyClosed) {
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
    struct Case {
        const char* name;
        std::uint32_t command;
        std::function<void()> drawing;
        int elementsAfter;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"combine", kCombineCommand, [&] { chain(12000); }, 1, {}},
        {"close", kCloseCommand, [&] { AddPolygons(2, 12000, true); }, 2, {}},
        {"overlap removal",
         kOverlapCommand,
         [&] { AddPolygons(2, 12000, false); },
         1,
         {"Deleted overlapped lines:12000"}},
        {"offset", kOffsetCommand, [&] { AddPolygons(1, 24000, false); }, 2, {}},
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
        const std::vector<std::string> messages = RunConfirmingDialog(c.command);
        EXPECT_FALSE(manager->LentToWorker()) << c.name;
        EXPECT_EQ(manager->GetOwnerHwnd(), &frame.View()) << c.name;
        EXPECT_EQ(manager->elementList.GetCount(), c.elementsAfter) << c.name;
        EXPECT_EQ(messages, c.messages) << c.name;
        EXPECT_EQ(history.Count(), stepsBefore + 1) << c.name;
        frame.RunCommand(kUndoCommand);
        EXPECT_EQ(manager->elementList.GetCount(), elementsBefore) << c.name;
    }
}

// An offset that gave no contour for a curve said nothing, and a large selection's offset on a worker had no
// window to say it through: the message comes from the window once the offset ends, on either road.
TEST_F(EditToolCommandsTest, AnOffsetThatGivesNoContourSaysSoOnEitherRoad) {
    constexpr std::uint32_t kOffsetCommand = 40049;
    struct Case {
        const char* name;
        int polygonSegments;  // small: offset at once; large: on a worker behind the progress box
    };
    for (const Case& c : {Case{"direct", 200}, Case{"on a worker", 24000}}) {
        manager->DeleteAll();
        AddPolygons(1, c.polygonSegments, false);
        auto loop = std::make_unique<CCadCurve>();  // one Bezier that loops over itself
        cutrix::testing::AddRecords(loop->pathList,
                                    {cutrix::testing::Bezier({0, 0}, {30, 20}, {-10, 20}, {20, 0}),
                                     cutrix::testing::Line({20, 0}, {0, 0})});
        loop->closed = 1;
        loop->CalRect();
        manager->AddElement(loop.release());
        manager->SelectAll();
        manager->offsetDistance = 1.0;
        manager->offsetWord = 1;
        manager->offsetOption = 1;  // the loop, which gave nothing, stays
        frame.View().grab();
        QApplication::processEvents();
        const std::vector<std::string> messages = RunConfirmingDialog(kOffsetCommand);
        EXPECT_EQ(manager->GetOwnerHwnd(), &frame.View()) << c.name;
        EXPECT_EQ(manager->elementList.GetCount(), 2) << c.name;
        EXPECT_EQ(messages,
                  std::vector<std::string>{GetLangText("CadMgr", CCadMgr::kNoOffsetContourKey) + "1"})
            << c.name;
    }
}

}  // namespace
