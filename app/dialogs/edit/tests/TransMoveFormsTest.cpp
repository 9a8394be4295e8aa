// The move and rotate pages on a selection box of (10, 20)-(30, 60): what they show and what Apply does.
#include <gtest/gtest.h>

#include "CadMgrFixture.h"
#include "TransMoveForms.h"

namespace {

using dialogs::edit::MachineFrame;
using dialogs::edit::TransMoveForm;
using dialogs::edit::TransOutcome;
using dialogs::edit::TransRotateForm;

constexpr MachineFrame kNoMirror{false, false, 1200.0, 800.0};
constexpr MachineFrame kXMirror{true, false, 1200.0, 800.0};

class TransMoveFormsTest : public CadMgrFixture {
  protected:
    void SetUp() override {
        CadMgrFixture::SetUp();
        box = Add(MakeCurve({{10, 20}, {30, 20}, {30, 60}, {10, 60}}, true));
        Select(box);
    }
    void Select(CCadElement* element) {
        manager->ClearSelection();
        manager->AddToSelection(element);
        manager->CalcSelectionRect();
        owner.Clear();
    }
    static void ExpectRect(const CCadRect& rect, double x1, double y1, double x2, double y2) {
        EXPECT_NEAR(rect.x1, x1, 1e-9);
        EXPECT_NEAR(rect.y1, y1, 1e-9);
        EXPECT_NEAR(rect.x2, x2, 1e-9);
        EXPECT_NEAR(rect.y2, y2, 1e-9);
    }

    CCadCurve* box = nullptr;
};

TEST_F(TransMoveFormsTest, FieldsShowTheAnchorAsMachinePositionOrStep) {
    const struct {
        const char* name;
        MachineFrame frame;
        bool relative;
        int anchor;
        double h, v;
    } cases[] = {
        {"top left, absolute", kNoMirror, false, 1, 10, 60},
        {"top left, X mirrored", kXMirror, false, 1, 1190, 60},
        {"centre, absolute", kNoMirror, false, 5, 20, 40},
        {"top right, relative: one box size", kNoMirror, true, 3, 20, 40},
        {"bottom left, relative", kNoMirror, true, 7, -20, -40},
        {"centre, relative", kNoMirror, true, 5, 0, 0},
    };
    for (const auto& c : cases) {
        TransMoveForm form;
        form.relative = c.relative;
        form.anchor = c.anchor;
        EXPECT_TRUE(form.Refresh(*manager, c.frame)) << c.name;
        EXPECT_EQ(form.h, c.h) << c.name;
        EXPECT_EQ(form.v, c.v) << c.name;
    }
}

TEST_F(TransMoveFormsTest, AbsoluteMovePutsTheTopLeftCornerOnTheOrigin) {
    TransMoveForm form;
    form.anchor = 1;
    form.h = 0;
    form.v = 0;
    EXPECT_EQ(form.Apply(*manager, kNoMirror, false), TransOutcome::kApplied);
    ExpectRect(box->rect, 0, -40, 20, 0);
}

TEST_F(TransMoveFormsTest, AbsoluteMoveOnAMirroredAxisCountsFromTheFarEdge) {
    TransMoveForm form;
    form.anchor = 1;
    form.h = 1200;  // machine position 1200 is the drawing's x = 0
    form.v = 60;
    EXPECT_EQ(form.Apply(*manager, kXMirror, false), TransOutcome::kApplied);
    ExpectRect(box->rect, 0, 20, 20, 60);
}

TEST_F(TransMoveFormsTest, RelativeMoveToCopyLeavesTheSourceAndSelectsTheCopyThere) {
    TransMoveForm form;
    form.relative = true;
    form.anchor = 3;
    ASSERT_TRUE(form.Refresh(*manager, kNoMirror));
    EXPECT_EQ(form.Apply(*manager, kNoMirror, true), TransOutcome::kApplied);
    ExpectRect(box->rect, 10, 20, 30, 60);
    ASSERT_EQ(Selected().size(), 1u);
    EXPECT_NE(Selected()[0], box);
    ExpectRect(Selected()[0]->rect, 30, 60, 50, 100);  // its bottom-left on the old top-right
}

TEST_F(TransMoveFormsTest, RelativeCentreChangesNothing) {
    TransMoveForm form;
    form.relative = true;
    ASSERT_TRUE(form.Refresh(*manager, kNoMirror));
    EXPECT_EQ(form.Apply(*manager, kNoMirror, false), TransOutcome::kUnchanged);
    EXPECT_TRUE(PostedMessages().empty());
}

TEST_F(TransMoveFormsTest, EmptySelectionKeepsTheFields) {
    manager->ClearSelection();
    TransMoveForm form;
    form.h = 7;
    EXPECT_FALSE(form.Refresh(*manager, kNoMirror));
    EXPECT_EQ(form.h, 7.0);
}

TEST_F(TransMoveFormsTest, RotateAQuarterTurnAboutTheCentre) {
    TransRotateForm form;
    form.relative = true;
    ASSERT_TRUE(form.Refresh(*manager, kNoMirror));
    EXPECT_EQ(form.h, 0.0);
    EXPECT_EQ(form.v, 0.0);
    form.angleDeg = 90;
    EXPECT_EQ(form.Apply(*manager, kNoMirror, false), TransOutcome::kApplied);
    // Counter-clockwise about (20, 40): the 20 x 40 box lies down as 40 x 20.
    ExpectRect(box->rect, 0, 30, 40, 50);
    const SDPoint start = box->pathList.head->next->value.start;  // was (10, 20)
    EXPECT_NEAR(start.x, 40, 1e-9);
    EXPECT_NEAR(start.y, 30, 1e-9);
}

TEST_F(TransMoveFormsTest, RotateRelativeCentreIsHalfTheBoxTowardTheAnchor) {
    TransRotateForm form;
    form.relative = true;
    form.anchor = 1;
    ASSERT_TRUE(form.Refresh(*manager, kNoMirror));
    EXPECT_EQ(form.h, -10.0);
    EXPECT_EQ(form.v, 20.0);
    form.angleDeg = 180;
    form.Apply(*manager, kNoMirror, false);
    ExpectRect(box->rect, -10, 60, 10, 100);  // turned about its top-left corner (10, 60)
}

// The rotate page turned by any finite angle as typed: 1e20 degrees reached the sine and cosine whole
// and turned the selection by whatever their rounding gave. Like every angle field, it turns by the
// remainder of a turn, and an angle beyond ten turns turns nothing (its field refuses it).
TEST_F(TransMoveFormsTest, HugeAngleTurnedBySomethingArbitrary) {
    struct Case {
        double typed;
        double kept;  // what the form keeps and the page shows back
    };
    for (const Case c : {Case{1e20, 0.0}, Case{-1e300, 0.0}, Case{3600.0, 0.0}, Case{450.0, 90.0},
                         Case{-630.0, 90.0 - 360.0}}) {
        SCOPED_TRACE(c.typed);
        manager->DeleteAll();
        box = Add(MakeCurve({{10, 20}, {30, 20}, {30, 60}, {10, 60}}, true));
        Select(box);
        TransRotateForm form;
        form.relative = true;
        ASSERT_TRUE(form.Refresh(*manager, kNoMirror));
        form.angleDeg = c.typed;
        const TransOutcome outcome = form.Apply(*manager, kNoMirror, false);
        EXPECT_EQ(form.angleDeg, c.kept);
        if (c.kept == 0.0) {
            EXPECT_EQ(outcome, TransOutcome::kUnchanged);
            ExpectRect(box->rect, 10, 20, 30, 60);
        } else {
            ExpectRect(box->rect, 0, 30, 40, 50);  // a quarter turn about (20, 40)
        }
    }
}

TEST_F(TransMoveFormsTest, ZeroAngleTurnsNothingButStillCopies) {
    TransRotateForm form;
    EXPECT_EQ(form.Apply(*manager, kNoMirror, false), TransOutcome::kUnchanged);
    EXPECT_EQ(form.Apply(*manager, kNoMirror, true), TransOutcome::kApplied);
    ASSERT_EQ(Elements().size(), 2u);
    ExpectRect(Elements()[1]->rect, 10, 20, 30, 60);
}

TEST_F(TransMoveFormsTest, ALockedCentreStaysAcrossSelectionChanges) {
    TransRotateForm form;
    form.h = 100;
    form.v = 200;
    form.LockChanged(true, *manager, kXMirror);
    EXPECT_EQ(form.lockedCentre.x, 1100.0);
    EXPECT_EQ(form.lockedCentre.y, 200.0);

    Select(Add(MakeSquare({500, 500}, 10)));
    ASSERT_TRUE(form.Refresh(*manager, kXMirror));
    EXPECT_EQ(form.h, 100.0);
    EXPECT_EQ(form.v, 200.0);
    form.relative = true;
    ASSERT_TRUE(form.Refresh(*manager, kXMirror));
    EXPECT_EQ(form.h, 595.0);  // 1100 - 505
    EXPECT_EQ(form.v, -305.0);

    manager->ClearSelection();
    EXPECT_FALSE(form.Refresh(*manager, kXMirror));
    EXPECT_FALSE(form.lock);
}

}  // namespace
