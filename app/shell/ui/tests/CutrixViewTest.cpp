#include "CutrixView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWheelEvent>

#include <QFile>
#include <QIcon>
#include <QImage>

#include <filesystem>
#include <functional>
#include <memory>

#include "CadMgr.h"
#include "CutrixDoc.h"
#include "PageResize.h"
#include "ProgramFolder.h"
#include "RecordingMessageSink.h"
#include "ToolCursors.h"
#include "UndoStore.h"
#include "WidgetTestApplication.h"

namespace {

class CutrixViewTest : public platform::WidgetTest {
  protected:
    CutrixViewTest() {
        view.resize(401, 301);
        view.grab();  // the first paint makes the view the owner
    }

    std::unique_ptr<CCadMgr> manager = std::make_unique<CCadMgr>();
    CCutrixView view{*manager};

    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMouseEvent event(type, QPointF(at), view.mapToGlobal(QPointF(at)), button, held, modifiers);
        QApplication::sendEvent(&view, &event);
    }
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers) {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
        Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, modifiers);
        Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    void Key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(type, key, modifiers);
        QApplication::sendEvent(&view, &event);
    }
    QPoint Pixel(SDPoint mm) {
        const platform::Point p = manager->GetPreparedDC().LPtoDP(
            platform::Point{static_cast<int>(mm.x * 1000), static_cast<int>(mm.y * 1000)});
        return {p.x, p.y};
    }
};

TEST_F(CutrixViewTest, EachReportedChangeOfTheDrawingBecomesOneAnnouncedUndoStep) {
    CCutrixDoc doc(*manager);
    UndoHistory history;
    history.Start(doc);
    int announced = 0;
    QObject::connect(&view, &CCutrixView::UndoPushed, [&announced] { ++announced; });
    view.PostMessage(kDrawingModifiedMessage, 0, 0);
    QApplication::sendPostedEvents();
    EXPECT_EQ(announced, 0);  // without a history handed over the view only repaints
    EXPECT_FALSE(history.CanUndo());

    view.KeepUndoHistory(history, doc);
    view.PostMessage(kDrawingModifiedMessage, 0, 0);
    view.PostMessage(kElementsLoadedMessage, 0, 0);
    QApplication::sendPostedEvents();
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(history.CanUndo());
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(CutrixViewTest, FirstPaintOwnsTheManagerShowsThePageAndSelects) {
    EXPECT_EQ(manager->GetOwnerHwnd(), &view);
    EXPECT_EQ(manager->toolMode, CCadMgr::kSelectTool);
    EXPECT_EQ(view.Picture().size(), QSize(401, 301));
    int drawn = 0;  // the page frame, the grid and the marks
    for (int y = 0; y < view.Picture().height(); ++y) {
        for (int x = 0; x < view.Picture().width(); ++x) {
            drawn += view.Picture().pixel(x, y) != view.Picture().pixel(0, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(drawn, 1000);
}

TEST_F(CutrixViewTest, MouseButtonsCarryShiftAndCtrlToTheDrawingTools) {
    manager->SetToolMode(CCadMgr::kRectangleTool);
    const QPoint from = Pixel({600, 400});
    Drag(from, from + QPoint(30, 10), Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_EQ(manager->elementList.GetCount(), 1);
    const CCadRect& rect = manager->elementList.head->next->value->rect;
    EXPECT_NEAR(rect.x2 - rect.x1, rect.y2 - rect.y1, 1e-9);                 // squared by Ctrl
    EXPECT_NEAR((rect.x1 + rect.x2) / 2, 600, manager->zoomFactor * 0.001);  // centred by Shift, to a pixel
}

TEST_F(CutrixViewTest, ArrowKeysNudgeAndCtrlTurnsTheSelection) {
    manager->SetToolMode(CCadMgr::kLineTool);
    const QPoint from = Pixel({100, 100});
    Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, from, Qt::LeftButton, Qt::NoButton);
    Mouse(QEvent::MouseButtonPress, from + QPoint(40, 0), Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, from + QPoint(40, 0), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(manager->selectionList.GetCount(), 1);
    const double left = manager->selectionRect.x1;
    Key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    Key(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    EXPECT_NEAR(manager->selectionRect.x1, left + view.nudgeStepMm, 1e-9);
    const double width = manager->selectionRect.x2 - manager->selectionRect.x1;
    view.nudgeDegrees = 90;
    Key(QEvent::KeyPress, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_NEAR(manager->selectionRect.y2 - manager->selectionRect.y1, width, 1e-6);
}

// A window that opens while the left button is held (a dialog, a message) takes the button's release:
// the manager kept the button down, every later move drew the rotation ghost after the pointer, and
// nothing turned. The press now ends as a click that changes nothing, its preview painted over, and the
// next drag turns the selection.
TEST_F(CutrixViewTest, ReleaseTakenByAnotherWindowLeftTheRotationGhostFollowingThePointer) {
    manager->SetToolMode(CCadMgr::kRectangleTool);
    Drag(Pixel({500, 300}), Pixel({700, 400}), Qt::NoModifier);
    ASSERT_EQ(manager->selectionList.GetCount(), 1);
    manager->SetToolMode(CCadMgr::kRotateTool);
    view.grab();
    const CCadRect before = manager->selectionRect;
    const QPoint centre = Pixel({600, 350});
    const QPoint start = centre + QPoint(80, 0);
    const QPoint quarter = centre + QPoint(0, -80);

    Mouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, centre + QPoint(60, -60), Qt::NoButton, Qt::LeftButton);
    // The release went to a window that was open meanwhile; the pointer moves on with no button held.
    Mouse(QEvent::MouseMove, quarter, Qt::NoButton, Qt::NoButton);
    const QImage shown = view.Picture().copy();
    manager->Redraw(1, 0);
    EXPECT_TRUE(shown == view.Picture()) << "a preview is left on the canvas";
    EXPECT_EQ(manager->buttonDown, 0u);
    EXPECT_EQ(manager->selectionRect.x2 - manager->selectionRect.x1, before.x2 - before.x1);

    Mouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, quarter, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, quarter, Qt::LeftButton, Qt::NoButton);
    EXPECT_NEAR(manager->selectionRect.x2 - manager->selectionRect.x1, before.y2 - before.y1, 1.0)
        << "a quarter turn lays the 200 x 100 box down as 100 x 200";
}

// Cancel clicked on the rotate dialog, over the canvas, and a quick press where it was: Qt makes one
// double click of the two presses, though the first went to the dialog. The manager heard no press: the
// drag drew no preview and its release turned the selection by an angle from an old press point.
TEST_F(CutrixViewTest, PressPairedWithAClickOnADialogTurnedByAnAngleFromAnOldPress) {
    manager->SetToolMode(CCadMgr::kRectangleTool);
    Drag(Pixel({500, 300}), Pixel({700, 400}), Qt::NoModifier);  // pressed last at the rectangle's corner
    ASSERT_EQ(manager->selectionList.GetCount(), 1);
    manager->SetToolMode(CCadMgr::kRotateTool);
    const CCadRect before = manager->selectionRect;
    const QPoint centre = Pixel({600, 350});
    const QPoint start = centre + QPoint(80, 0);
    const QPoint quarter = centre + QPoint(0, -80);
    const auto interval =
        static_cast<std::uint64_t>(QGuiApplication::styleHints()->mouseDoubleClickInterval());

    QMouseEvent paired(QEvent::MouseButtonDblClick, QPointF(start), view.mapToGlobal(QPointF(start)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    paired.setTimestamp(interval * 10);  // the view's last press lies long before
    QApplication::sendEvent(&view, &paired);
    EXPECT_EQ(manager->buttonDown, 1u) << "the press did not reach the rotate tool";
    Mouse(QEvent::MouseMove, quarter, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, quarter, Qt::LeftButton, Qt::NoButton);
    EXPECT_NEAR(manager->selectionRect.x2 - manager->selectionRect.x1, before.y2 - before.y1, 1.0)
        << "a quarter turn lays the 200 x 100 box down as 100 x 200";
    EXPECT_NEAR(manager->selectionRect.y2 - manager->selectionRect.y1, before.x2 - before.x1, 1.0);
}

TEST_F(CutrixViewTest, WheelZoomsAtThePointer) {
    const double before = manager->zoomFactor;
    QWheelEvent wheel(QPointF(100, 100), view.mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
    EXPECT_NEAR(manager->zoomFactor, before * 1.5, 0.01);
}

TEST_F(CutrixViewTest, CursorFollowsTheToolMode) {
    EXPECT_EQ(view.ShownCursor(), kArrowCursor);
    manager->SetToolMode(CCadMgr::kEllipseTool);
    Mouse(QEvent::MouseMove, {10, 10}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(view.ShownCursor(), kEllipseCursor);
}

// The page's rectangle in the view's pixels.
QRect PageOnScreen(CCadMgr& manager) {
    const platform::Rect page = manager.GetPreparedDC().LPtoDP(manager.GetPageRect()).Normalized();
    return QRect(QPoint(page.left, page.top), QPoint(page.right, page.bottom));
}

// The whole page is in view and fills it along one side, as the first paint shows a new drawing.
::testing::AssertionResult ShowsWholePage(CCutrixView& view, CCadMgr& manager) {
    view.grab();  // the paint that follows every change of the drawing
    const QRect page = PageOnScreen(manager);
    const bool inside = view.rect().contains(page);
    const bool fills = page.width() >= view.width() * 9 / 10 || page.height() >= view.height() * 9 / 10;
    if (inside && fills) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the page " << manager.pageWidth << " x " << manager.pageHeight << " mm lies at " << page.left()
           << "," << page.top() << " " << page.width() << " x " << page.height() << " in a view of "
           << view.width() << " x " << view.height();
}

// Zoomed in on the page's middle: the page then reaches well beyond the view.
void ZoomIn(CCutrixView& view, CCadMgr& manager) {
    for (int step = 0; step < 4; ++step) {
        manager.ZoomAtPoint(2, view.width() / 2, view.height() / 2);
    }
    view.grab();
    ASSERT_FALSE(view.rect().contains(PageOnScreen(manager)));
}

// The page changed while the view was zoomed in: the connection's work area, an undo or redo of the
// change, a document drawn on another page. The page stayed where the zoom had left it, the drawing off
// the screen, until the page button was pressed.
TEST_F(CutrixViewTest, EveryPageChangeShowsTheWholePage) {
    CCutrixDoc doc(*manager);
    UndoHistory history;
    history.Start(doc);
    view.KeepUndoHistory(history, doc);
    platform::RecordingMessageSink messages;  // the page message: the paint comes while it is up
    const std::filesystem::path tall = platform::ProgramFolder() / "tall.lcx";
    {
        CCadMgr drawn;
        drawn.originCorner = manager->originCorner;
        MovePageKeepingOrigin(drawn, 300.0, 2000.0);
        ASSERT_TRUE(CCutrixDoc(drawn).SaveDocument(tall));
    }
    struct Road {
        const char* name;
        std::function<void()> change;
    };
    const Road roads[] = {
        {"the connection's work area", [&] { ResizePageKeepingOrigin(*manager, 3000.0, 500.0); }},
        {"its undo", [&] { ASSERT_TRUE(history.Undo(doc)); }},
        {"its redo", [&] { ASSERT_TRUE(history.Redo(doc)); }},
        {"a document drawn on another page",
         [&] { ASSERT_EQ(doc.OpenDocument(tall, messages), CCutrixDoc::LoadResult::kOpened); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        ZoomIn(view, *manager);
        road.change();
        QApplication::sendPostedEvents();
        EXPECT_TRUE(ShowsWholePage(view, *manager));
    }
}

// A paint that meets the page at the size it was shown at keeps the zoom the user chose.
TEST_F(CutrixViewTest, ChangeThatKeepsThePageKeepsTheZoom) {
    ZoomIn(view, *manager);
    const double zoom = manager->zoomFactor;
    manager->NotifyModified();
    QApplication::sendPostedEvents();
    view.grab();
    EXPECT_EQ(manager->zoomFactor, zoom);
}

// At a start the first paint came before the window had its final size (maximised, its bars wrapped
// to the width into a row more), and the page fitted to that first size stayed: a 1000 x 1000 page lost
// its top edge and a strip at the bottom. A view that still shows the whole page shows it whole at every
// size; one the operator zoomed or scrolled keeps the operator's view.
TEST_F(CutrixViewTest, ResizedViewShowsTheWholePageUntilTheOperatorZooms) {
    MovePageKeepingOrigin(*manager, 1000.0, 1000.0);
    const QSize sizes[] = {{1100, 640}, {1100, 580}, {800, 760}, {300, 900}, {1280, 700}};
    view.grab();
    for (const QSize size : sizes) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        view.resize(size);
        EXPECT_TRUE(ShowsWholePage(view, *manager));
    }
    const auto scroll = [&] {  // as the pan tool scrolls
        manager->viewOffsetX += 40;
        view.RequestRepaint();
    };
    const auto zoom = [&] { manager->ZoomAtPoint(4, view.width() / 2, view.height() / 2); };
    for (const std::function<void()>& change : {std::function<void()>(scroll), std::function<void()>(zoom)}) {
        view.resize(sizes[0]);
        view.grab();
        change();
        view.grab();
        const double zoomBefore = manager->zoomFactor;
        const int offsetBefore = manager->viewOffsetX;
        view.resize(sizes[1]);
        view.grab();
        // Within a few steps of the zoom's quantum, which a mapping may round it down by.
        EXPECT_NEAR(manager->zoomFactor, zoomBefore, 0.01) << "the operator's zoom is kept";
        EXPECT_EQ(manager->viewOffsetX, offsetBefore) << "and the operator's scroll";
        manager->ZoomToPage();  // the page button
        view.grab();
        view.resize(sizes[2]);
        EXPECT_TRUE(ShowsWholePage(view, *manager)) << "the page button's whole page follows the size again";
    }
}

// The colour at the centre of the window icon's 32-pixel image.
QRgb IconCentre(const QWidget& window) {
    return window.windowIcon().pixmap(32, 32).toImage().pixel(16, 16);
}

QImage FilledImage(QColor colour) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The first paint gives the window the program folder's logo.ico; a missing or unreadable one leaves the
// icon the window had.
class CutrixViewIconTest : public platform::WidgetTest {};

TEST_F(CutrixViewIconTest, FirstPaintTakesTheProgramFoldersIconWhenItReads) {
    enum class Logo { kIcon, kMissing, kHeaderOnly };
    struct Case {
        const char* name;
        Logo logo;
        QColor expected;
    };
    const Case cases[] = {
        {"an icon file", Logo::kIcon, Qt::blue},
        {"no file", Logo::kMissing, Qt::red},
        {"a file cut after its header", Logo::kHeaderOnly, Qt::red},
    };
    const std::filesystem::path logo = platform::ProgramFile("logo.ico");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::filesystem::remove(logo);
        if (test.logo == Logo::kIcon) {
            ASSERT_TRUE(FilledImage(Qt::blue).save(QString::fromStdString(logo.string()), "ICO"));
        } else if (test.logo == Logo::kHeaderOnly) {
            QFile file(QString::fromStdString(logo.string()));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("\0\0\1\0\1\0", 6));  // reserved, type icon, one image: no directory
        }
        CCadMgr manager;
        QWidget window;
        window.setWindowIcon(QIcon(QPixmap::fromImage(FilledImage(Qt::red))));
        auto* view = new CCutrixView(manager, &window);
        view->resize(120, 90);
        view->grab();
        EXPECT_EQ(IconCentre(window), QColor(test.expected).rgb());
    }
    std::filesystem::remove(logo);
}

}  // namespace
