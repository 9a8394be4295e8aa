#include "MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <memory>

#include "CadCurve.h"
#include "CadMgr.h"
#include "CoolBar.h"
#include "CutrixView.h"
#include "GeometryTestHelpers.h"
#include "ImageButton.h"
#include "LanguageTexts.h"
#include "LayerColorBar.h"
#include "MainToolBars.h"
#include "PropertyBar.h"
#include "SettingsGlobals.h"
#include "StatusBarXP.h"
#include "ToolBarEx.h"
#include "UndoStore.h"
#include "WidgetTestApplication.h"
#include "WindowMessage.h"

namespace {

using Which = CMainToolBars::Which;
constexpr Which kBars[] = {Which::kSystem, Which::kNodeEdit, Which::kDraw, Which::kArrange};
constexpr std::uint32_t kSelectAll = 32782;

class MainFrameBarsTest : public platform::WidgetTest {
  protected:
    MainFrameBarsTest() {
        LanguageIndex = kLanguageEnglish;
        WriteDefaultTexts();
        CUndoStore::Init();
    }

    CCadElement* AddSquare(double x, double y, double size) {
        auto curve = std::make_unique<CCadCurve>();
        cutrix::testing::AddPolyline(curve->pathList,
                                     {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}}, true);
        curve->closed = 1;
        curve->CalRect();
        CCadElement* element = curve.get();
        EXPECT_EQ(manager->AddElement(curve.release()), 1);
        return element;
    }

    QAction* Button(std::uint32_t id) const {
        for (const Which which : kBars) {
            if (QAction* button = frame.ToolBars().Bar(which).CommandAction(static_cast<int>(id))) {
                return button;
            }
        }
        return nullptr;
    }

    std::unique_ptr<CCadMgr> manager = std::make_unique<CCadMgr>();
    CMainFrame frame{*manager};
};

TEST_F(MainFrameBarsTest, EveryToolbarButtonRunsACommandThatSaysWhatItDoes) {
    for (const Which which : kBars) {
        for (const std::uint16_t id : CMainToolBars::Buttons(which)) {
            if (id == 0) {
                continue;
            }
            SCOPED_TRACE(id);
            QAction* button = frame.ToolBars().Bar(which).CommandAction(id);
            ASSERT_NE(button, nullptr);
            EXPECT_NE(button->statusTip().toStdString(), LaterCommandStatusText());
        }
    }
}

TEST_F(MainFrameBarsTest, ButtonsFollowTheirCommandsAndRunThem) {
    constexpr std::uint32_t kDelete = 32781;
    constexpr std::uint32_t kLine = 32785;
    constexpr std::uint32_t kSelect = 32784;
    AddSquare(0, 0, 10);
    frame.UpdateCommandUi();
    EXPECT_FALSE(Button(kDelete)->isEnabled());
    frame.RunCommand(kSelectAll);
    EXPECT_TRUE(Button(kDelete)->isEnabled());

    Button(kLine)->trigger();
    EXPECT_EQ(manager->toolMode, 0x2001u);
    EXPECT_TRUE(Button(kLine)->isChecked());
    EXPECT_FALSE(Button(kSelect)->isChecked());
    // A click on the checked tool's button leaves it checked: the tool mode decides.
    Button(kLine)->trigger();
    EXPECT_TRUE(Button(kLine)->isChecked());
}

TEST_F(MainFrameBarsTest, NodeEditBarShowsOnlyWhileNodesAreEdited) {
    CToolBarEx& nodeBar = frame.ToolBars().Bar(Which::kNodeEdit);
    EXPECT_TRUE(nodeBar.isHidden());
    frame.RunCommand(40012);  // Edit Node
    EXPECT_FALSE(nodeBar.isHidden());
    frame.RunCommand(32784);  // Select
    EXPECT_TRUE(nodeBar.isHidden());
}

TEST_F(MainFrameBarsTest, HidingABarUnchecksItsToggleAndTheToggleShowsItAgain) {
    frame.show();
    struct Case {
        std::uint32_t id;
        QWidget* bar;
    };
    const Case cases[] = {
        {59392, &frame.ToolBars().Bar(Which::kSystem)},
        {59393, &frame.StatusBarXP()},
        {32812, &frame.ToolBars().Bar(Which::kDraw)},
        {32813, &frame.PropertyBar()},
        {32814, &frame.ToolBars().Bar(Which::kArrange)},
        {32815, &frame.LayerColorDock()},
        {32887, &frame.DockingPlatBar()},
        {40052, &frame.ProcessCtrlBar()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QAction* toggle = frame.Action(c.id);
        ASSERT_NE(toggle, nullptr);
        EXPECT_TRUE(toggle->isEnabled());
        EXPECT_TRUE(toggle->isChecked());
        c.bar->close();  // as its close button or the frame's bar menu would
        EXPECT_FALSE(toggle->isChecked());
        frame.RunCommand(c.id);
        EXPECT_FALSE(c.bar->isHidden());
        EXPECT_TRUE(toggle->isChecked());
        frame.RunCommand(c.id);
        EXPECT_TRUE(c.bar->isHidden());
        EXPECT_FALSE(toggle->isChecked());
    }
}

// A field of a bar cut short is hidden behind the bar's overflow button: every field of the property bar
// is shown, whatever the window's width and whichever bars stand beside it.
TEST_F(MainFrameBarsTest, PropertyBarFieldsAreNeverBehindTheOverflowButton) {
    const CPropertyBar& propertyBar = frame.PropertyBar();
    QToolBar& arrange = frame.ToolBars().Bar(Which::kArrange);
    const int bothWidth = arrange.sizeHint().width() + propertyBar.sizeHint().width();
    const auto everyFieldShown = [&] {
        // A new row lays out over a few rounds of posted layout requests: the window's, then the bars'.
        for (int round = 0; round < 3; ++round) {
            QApplication::processEvents();
        }
        for (const QLineEdit* field : propertyBar.findChildren<QLineEdit*>()) {
            if (!field->isVisible()) {
                return false;
            }
        }
        return true;
    };
    frame.show();
    struct Step {
        const char* what;
        int width;
        bool arrangeShown;
        bool ownRow;
    };
    const Step steps[] = {
        {"a narrow window", 1024, true, true},
        {"a window wide enough for both bars", bothWidth + 100, true, false},
        {"a narrow window again", 1280, true, true},
        {"the arrange bar hidden in a narrower window", 1100, false, false},
        {"the arrange bar shown again", 1100, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        arrange.setVisible(step.arrangeShown);
        frame.resize(step.width, 700);
        EXPECT_TRUE(everyFieldShown());
        EXPECT_EQ(frame.toolBarBreak(&frame.PropertyBar()), step.ownRow);
    }
}

TEST_F(MainFrameBarsTest, ColourClickMovesTheSelectionToThatLayerAndRefreshesTheBars) {
    frame.show();
    CCadElement* square = AddSquare(0, 0, 10);
    frame.RunCommand(kSelectAll);
    QTest::mouseClick(frame.LayerColorBar().Button(3), Qt::LeftButton);
    EXPECT_EQ(square->color, manager->vectorLayerTable[2].commonParams.COM_Color);
    EXPECT_EQ(frame.PropertyBar().Edit(CPropertyBar::kWidthEdit)->text(), "10");
}

TEST_F(MainFrameBarsTest, StatusPanesShowTheSelectionAndTheCursorInMillimetres) {
    EXPECT_EQ(frame.StatusBarXP().PaneText(CMainFrame::kSelectionPane), QString(9, QLatin1Char('\t')));
    AddSquare(0, 0, 10);
    frame.RunCommand(kSelectAll);
    EXPECT_TRUE(frame.StatusBarXP().PaneText(CMainFrame::kSelectionPane).startsWith("1 curve object"));

    CCutrixView& view = frame.View();
    view.grab();  // the first paint makes the view the manager's owner, whose client area maps the mouse
    manager->zoomFactor = 100.0;  // 0.1 mm a pixel, the model origin at the centre of the view
    manager->viewOffsetX = 0;
    manager->viewOffsetY = 0;
    manager->originCorner = 3;  // lower left: the page's own axes, as the rulers count then
    const QPoint centre((view.width() + 1) / 2, (view.height() + 1) / 2);  // the origin's pixel
    const QPoint at = centre + QPoint(10, -20);
    QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    EXPECT_EQ(frame.StatusBarXP().PaneText(CMainFrame::kPositionPane), "X:1.000mm,Y:2.000mm");
}

}  // namespace
