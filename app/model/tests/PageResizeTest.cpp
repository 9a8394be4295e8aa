// The page resized to the controller's work area, or the origin moved to another corner: the drawing
// keeps its place from the machine origin.
#include <algorithm>
#include <string>

#include "CanvasFixture.h"
#include "PageResize.h"

namespace {

class PageResizeTest : public CanvasFixture {};

// The distances of a box from the page corner that holds the machine origin, as the property bar and
// the job measure them: (page width - x) on an origin at the right, (page height - y) at the top.
struct FromOrigin {
    double x1, y1, x2, y2;
};

FromOrigin Measured(const CCadMgr& manager, const CCadRect& box) {
    const bool right = manager.originCorner == 1 || manager.originCorner == 2;
    const bool top = manager.originCorner == 0 || manager.originCorner == 1;
    return {right ? manager.pageWidth - box.x2 : box.x1, top ? manager.pageHeight - box.y2 : box.y1,
            right ? manager.pageWidth - box.x1 : box.x2, top ? manager.pageHeight - box.y1 : box.y2};
}

//   1200 x 800 page           1000 x 1000 work area, origin top right (corner 1):
//   +------------------o      +--------------o
//   |        [L]       |      |     [L]      |   L keeps its distance from o
//   +------------------+      |              |
//                             +--------------+
TEST_F(PageResizeTest, ControllerWorkAreaMovedTheDrawingAwayFromTheOriginSilently) {
    for (const std::uint16_t corner : {0, 1, 2, 3}) {
        SCOPED_TRACE(corner);
        manager = std::make_unique<CCadMgr>();
        manager->SetOwnerHwnd(&canvas);
        manager->originCorner = corner;
        manager->pageWidth = 1200.0;
        manager->pageHeight = 800.0;
        CCadCurve* letter = AddCurve({{590, 380}, {610, 380}, {610, 420}, {590, 420}}, true);
        Select(letter);
        const FromOrigin before = Measured(*manager, letter->rect);
        const std::size_t postedBefore = canvas.PostedNumbers().size();

        EXPECT_TRUE(ResizePageKeepingOrigin(*manager, 1000.0, 1000.0));

        EXPECT_EQ(manager->pageWidth, 1000.0);
        EXPECT_EQ(manager->pageHeight, 1000.0);
        const FromOrigin after = Measured(*manager, letter->rect);
        EXPECT_NEAR(after.x1, before.x1, 1e-9);
        EXPECT_NEAR(after.y1, before.y1, 1e-9);
        EXPECT_NEAR(after.x2, before.x2, 1e-9);
        EXPECT_NEAR(after.y2, before.y2, 1e-9);
        const FromOrigin selection = Measured(*manager, manager->selectionRect);
        EXPECT_NEAR(selection.x1, before.x1, 1e-9) << "the selection box follows its elements";
        // With the origin at the bottom left (the model origin itself) nothing moves, but the page is
        // part of the undo snapshot, so the change is still reported: one undo step at every corner.
        const std::vector<std::uint32_t> posted = canvas.PostedNumbers();
        const auto modified = std::count(posted.begin() + static_cast<std::ptrdiff_t>(postedBefore),
                                         posted.end(), kDrawingModifiedMessage);
        EXPECT_EQ(modified, 1) << "a page change is one undo step";
    }
}

TEST_F(PageResizeTest, SamePageChangesNothing) {
    manager->pageWidth = 1000.0;
    manager->pageHeight = 1000.0;
    CCadCurve* letter = AddCurve({{10, 10}, {20, 20}});
    const CCadRect before = letter->rect;
    EXPECT_FALSE(ResizePageKeepingOrigin(*manager, 1000.0, 1000.0));
    EXPECT_EQ(letter->rect.x1, before.x1);
    EXPECT_EQ(letter->rect.y2, before.y2);
}

// A document drawn for an origin at one corner, shown for a machine whose origin is at another: the
// drawing moved as one so that its extent stands as far from the new origin as it stood from the old,
// neither mirrored nor taken apart.
//
//   drawn for the bottom right (2)        shown for the top right (1)
//   +-----------------------+             +----------------------o
//   |                       |             |          [A] [B]     |
//   |          [A] [B]      |             |                      |
//   +-----------------------o             +----------------------+
TEST_F(PageResizeTest, OriginAtAnotherCornerKeepsTheDrawingsPlaceFromIt) {
    for (const std::uint16_t from : {0, 1, 2, 3}) {
        for (const std::uint16_t to : {0, 1, 2, 3}) {
            SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
            manager = std::make_unique<CCadMgr>();
            manager->SetOwnerHwnd(&canvas);
            manager->originCorner = from;
            manager->pageWidth = 1200.0;
            manager->pageHeight = 800.0;
            CCadCurve* a = AddCurve({{100, 150}, {140, 150}, {140, 170}, {100, 170}}, true);
            CCadCurve* b = AddCurve({{200, 100}, {230, 100}, {230, 130}, {200, 130}}, true);
            Select(b);
            CCadRect extent;
            manager->GetDataRect(extent);
            const FromOrigin before = Measured(*manager, extent);
            const double aToB = b->rect.x1 - a->rect.x1;
            const double aAboveB = a->rect.y1 - b->rect.y1;
            const std::size_t postedBefore = canvas.PostedNumbers().size();

            EXPECT_EQ(MoveOriginKeepingPlace(*manager, to), from != to);

            EXPECT_EQ(manager->originCorner, to);
            EXPECT_EQ(manager->pageWidth, 1200.0) << "the page stays";
            manager->GetDataRect(extent);
            const FromOrigin after = Measured(*manager, extent);
            // The extent's edges nearest the origin and its centre read as they did; its far edges too,
            // since it keeps its size.
            const auto nearX = [](const FromOrigin& m) { return std::min(m.x1, m.x2); };
            const auto nearY = [](const FromOrigin& m) { return std::min(m.y1, m.y2); };
            EXPECT_NEAR(nearX(after), nearX(before), 1e-9);
            EXPECT_NEAR(nearY(after), nearY(before), 1e-9);
            EXPECT_NEAR(after.x1 + after.x2, before.x1 + before.x2, 1e-9);
            EXPECT_NEAR(after.y1 + after.y2, before.y1 + before.y2, 1e-9);
            EXPECT_NEAR(b->rect.x1 - a->rect.x1, aToB, 1e-9) << "the arrangement is kept, not mirrored";
            EXPECT_NEAR(a->rect.y1 - b->rect.y1, aAboveB, 1e-9);
            EXPECT_NEAR(a->rect.x2 - a->rect.x1, 40.0, 1e-9);
            EXPECT_NEAR(manager->selectionRect.x1, b->rect.x1, 1e-9) << "the selection box follows";
            const std::vector<std::uint32_t> posted = canvas.PostedNumbers();
            EXPECT_EQ(std::count(posted.begin() + static_cast<std::ptrdiff_t>(postedBefore), posted.end(),
                                 kDrawingModifiedMessage),
                      0)
                << "the caller reports";
        }
    }
}

TEST_F(PageResizeTest, OriginMovedOverAnEmptyDrawingOnlyTakesTheCorner) {
    manager->originCorner = 3;
    EXPECT_TRUE(MoveOriginKeepingPlace(*manager, 1));
    EXPECT_EQ(manager->originCorner, 1);
    EXPECT_TRUE(manager->elementList.IsEmpty());
}

}  // namespace
