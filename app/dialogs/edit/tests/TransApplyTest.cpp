// The transform pages' shared Apply: in place or on copies, one change reported, the selection's move
// posted; and the machine positions, anchor offsets and rounding that every page shows.
#include <gtest/gtest.h>

#include <algorithm>

#include "CadMgrFixture.h"
#include "TransApply.h"

namespace {

using dialogs::edit::AnchorOffset;
using dialogs::edit::ApplyTransform;
using dialogs::edit::CutToThousandths;
using dialogs::edit::MachineFrame;
using dialogs::edit::PageTransform;
using dialogs::edit::TransOutcome;

class TransApplyTest : public CadMgrFixture {
  protected:
    PageTransform MoveBy(double dx, double dy) {
        PageTransform transform;
        transform.identity = dx == 0.0 && dy == 0.0;
        transform.cloneOffsetMm = {dx, dy};
        transform.transformsClones = false;
        transform.transform = [dx, dy](CCadElement& element) { element.TransMove(dx, dy); };
        return transform;
    }
    int Posted(std::uint32_t message) const {
        const std::vector<std::uint32_t> posted = PostedMessages();
        return static_cast<int>(std::ranges::count(posted, message));
    }
    void SelectAll() {
        for (CCadElement* element : Elements()) {
            manager->AddToSelection(element);
        }
        manager->CalcSelectionRect();
        owner.Clear();
    }
};

TEST_F(TransApplyTest, ApplyToCopyOnTwoCurvesAndAnArrayAddsAndSelectsTwoClones) {
    CCadCurve* first = AddSquare(0, 0, 10);
    CCadCurve* second = AddSquare(20, 0, 5);
    auto array = std::make_unique<CCadArray>();
    array->children.AddTail(MakeSquare({50, 50}, 4).release());
    array->columnCount = 2;
    array->rowCount = 2;
    array->CalRect();
    CCadArray* added = Add(std::move(array));
    SelectAll();
    const CCadRect arrayBefore = added->rect;

    EXPECT_EQ(ApplyTransform(*manager, MoveBy(100, 0), true), TransOutcome::kApplied);

    const std::vector<CCadElement*> elements = Elements();
    ASSERT_EQ(elements.size(), 5u);
    const std::vector<CCadElement*> selected = Selected();
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0], elements[3]);
    EXPECT_EQ(selected[1], elements[4]);
    EXPECT_EQ(selected[0]->rect.x1, 100.0);
    EXPECT_EQ(selected[1]->rect.x1, 120.0);
    EXPECT_EQ(first->rect.x1, 0.0);
    EXPECT_EQ(second->rect.x1, 20.0);
    EXPECT_EQ(added->rect.x1, arrayBefore.x1);
    EXPECT_FALSE(manager->IsSelected(first));
    EXPECT_FALSE(manager->IsSelected(added));
    EXPECT_EQ(manager->selectionRect.x1, 100.0);
    EXPECT_EQ(manager->selectionRect.x2, 125.0);
    EXPECT_EQ(Posted(kDrawingModifiedMessage), 1);
}

// A change the user cannot undo or save was the fault: every Apply reports itself once, and tells the
// property bar that the selection moved.
TEST_F(TransApplyTest, ApplyInPlaceIsOneReportedChangeAndPostsTheSelectionMove) {
    AddSquare(0, 0, 10);
    AddSquare(20, 0, 10);
    SelectAll();
    EXPECT_EQ(ApplyTransform(*manager, MoveBy(5, -5), false), TransOutcome::kApplied);
    EXPECT_EQ(Posted(kDrawingModifiedMessage), 1);
    EXPECT_EQ(Posted(kSelectionMovedMessage), 1);
    EXPECT_EQ(Elements().size(), 2u);
    EXPECT_EQ(manager->selectionRect.x1, 5.0);
    EXPECT_EQ(manager->selectionRect.y1, -5.0);
}

TEST_F(TransApplyTest, IdentityInPlaceDoesNothingButACopyIsStillMade) {
    AddSquare(0, 0, 10);
    SelectAll();
    EXPECT_EQ(ApplyTransform(*manager, MoveBy(0, 0), false), TransOutcome::kUnchanged);
    EXPECT_TRUE(PostedMessages().empty());
    EXPECT_EQ(ApplyTransform(*manager, MoveBy(0, 0), true), TransOutcome::kApplied);
    EXPECT_EQ(Elements().size(), 2u);
    EXPECT_EQ(Selected(), std::vector<CCadElement*>{Elements()[1]});
}

TEST_F(TransApplyTest, NothingSelectedNothingHappens) {
    AddSquare(0, 0, 10);
    owner.Clear();
    EXPECT_EQ(ApplyTransform(*manager, MoveBy(5, 5), true), TransOutcome::kUnchanged);
    EXPECT_EQ(Elements().size(), 1u);
    EXPECT_TRUE(PostedMessages().empty());
}

TEST(TransMachineFrameTest, MirroredAxesCountFromThePagesFarEdge) {
    const struct {
        bool xMirror, yMirror;
        SDPoint shown;
    } cases[] = {{false, false, {10, 60}}, {true, false, {1190, 60}}, {false, true, {10, 740}}, {true, true, {1190, 740}}};
    for (const auto& c : cases) {
        const MachineFrame frame{c.xMirror, c.yMirror, 1200.0, 800.0};
        const SDPoint shown = frame.Convert({10, 60});
        EXPECT_EQ(shown.x, c.shown.x);
        EXPECT_EQ(shown.y, c.shown.y);
        const SDPoint back = frame.Convert(shown);
        EXPECT_EQ(back.x, 10.0);
        EXPECT_EQ(back.y, 60.0);
    }
}

TEST(TransMachineFrameTest, ShownValuesAreCutTowardZero) {
    const std::pair<double, double> cases[] = {{2.34567, 2.345}, {-2.34567, -2.345}, {1190.0, 1190.0}, {0.0009, 0.0}};
    for (const auto& [value, shown] : cases) {
        EXPECT_NEAR(CutToThousandths(value), shown, 1e-12) << value;
    }
}

TEST(TransMachineFrameTest, AnchorOffsetsPointToTheirSide) {
    const std::pair<int, SDPoint> cases[] = {{1, {-20, 40}}, {2, {0, 40}},   {3, {20, 40}},
                                             {4, {-20, 0}},  {5, {0, 0}},    {6, {20, 0}},
                                             {7, {-20, -40}}, {8, {0, -40}}, {9, {20, -40}}};
    for (const auto& [anchor, offset] : cases) {
        EXPECT_EQ(AnchorOffset(anchor, 20, 40).x, offset.x) << anchor;
        EXPECT_EQ(AnchorOffset(anchor, 20, 40).y, offset.y) << anchor;
    }
}

}  // namespace
