// The scale-and-mirror, size and skew pages: the checks made when a field is left, and Apply.
#include <gtest/gtest.h>

#include <cmath>

#include "CadMgrFixture.h"
#include "TransScaleForms.h"

namespace {

using dialogs::edit::TransField;
using dialogs::edit::TransOutcome;
using dialogs::edit::TransScaleForm;
using dialogs::edit::TransSizeForm;
using dialogs::edit::TransSkewForm;

class TransScaleFormsTest : public CadMgrFixture {
  protected:
    CCadCurve* AddSelected(std::unique_ptr<CCadCurve> curve) {
        CCadCurve* added = Add(std::move(curve));
        manager->AddToSelection(added);
        manager->CalcSelectionRect();
        owner.Clear();
        return added;
    }
    static void ExpectRect(const CCadRect& rect, double x1, double y1, double x2, double y2) {
        EXPECT_NEAR(rect.x1, x1, 1e-9);
        EXPECT_NEAR(rect.y1, y1, 1e-9);
        EXPECT_NEAR(rect.x2, x2, 1e-9);
        EXPECT_NEAR(rect.y2, y2, 1e-9);
    }
};

TEST(TransScaleFormTest, PercentageChecks) {
    const struct {
        const char* name;
        double h, v;
        bool disproportionate;
        TransField left;
        double expectedH, expectedV;
    } cases[] = {
        {"150 typed into H is copied to V", 150, 100, false, TransField::kHorizontal, 150, 150},
        {"50000 is cut to 30000", 50000, 100, false, TransField::kHorizontal, 30000, 30000},
        {"V left gives its ratio to H", 100, 40, false, TransField::kVertical, 40, 40},
        {"disproportionate keeps both", 150, 80, true, TransField::kHorizontal, 150, 80},
        {"disproportionate still mends each", 0, 90000, true, TransField::kVertical, 100, 30000},
        {"a negative ratio is 100", -5, 100, false, TransField::kHorizontal, 100, 100},
    };
    for (const auto& c : cases) {
        TransScaleForm form;
        form.hPercent = c.h;
        form.vPercent = c.v;
        form.disproportionate = c.disproportionate;
        form.CheckPercentages(c.left);
        EXPECT_EQ(form.hPercent, c.expectedH) << c.name;
        EXPECT_EQ(form.vPercent, c.expectedV) << c.name;
    }
}

// With the ratio further from 100 always winning, 0 typed after 150 could never bring 100 back.
TEST(TransScaleFormTest, ZeroTypedAfterAScaleSetsBothRatiosBackTo100) {
    TransScaleForm form;
    form.hPercent = 150;
    form.CheckPercentages(TransField::kHorizontal);
    ASSERT_EQ(form.vPercent, 150.0);
    form.hPercent = 0;
    form.CheckPercentages(TransField::kHorizontal);
    EXPECT_EQ(form.hPercent, 100.0);
    EXPECT_EQ(form.vPercent, 100.0);
}

TEST_F(TransScaleFormsTest, MirrorFlagMirrorsAboutTheAnchorsVerticalLine) {
    CCadCurve* curve = AddSelected(MakeSquare({10, 20}, 10));
    TransScaleForm form;
    EXPECT_EQ(form.Apply(*manager, false), TransOutcome::kUnchanged);
    form.hMirror = true;
    form.anchor = 6;  // x = 20
    EXPECT_EQ(form.Apply(*manager, false), TransOutcome::kApplied);
    ExpectRect(curve->rect, 20, 20, 30, 30);
    EXPECT_NEAR(curve->pathList.head->next->value.start.x, 30, 1e-9);  // (10, 20) went to (30, 20)
}

TEST_F(TransScaleFormsTest, ScaleByPercentAboutTheAnchor) {
    CCadCurve* curve = AddSelected(MakeSquare({10, 20}, 10));
    TransScaleForm form;
    form.hPercent = 200;
    form.vPercent = 50;
    form.anchor = 7;
    form.Apply(*manager, false);
    ExpectRect(curve->rect, 10, 20, 30, 25);
}

TEST_F(TransScaleFormsTest, ProportionalWidthSetsTheHeightAndAnchor7DoublesInPlace) {
    CCadCurve* curve = AddSelected(MakeCurve({{5, 5}, {25, 5}, {25, 15}, {5, 15}}, true));
    TransSizeForm form;
    ASSERT_TRUE(form.Refresh(*manager));
    EXPECT_EQ(form.widthMm, 20.0);
    EXPECT_EQ(form.heightMm, 10.0);
    form.widthMm = 40;
    form.CheckSize(*manager, TransField::kHorizontal);
    EXPECT_EQ(form.heightMm, 20.0);
    form.anchor = 7;
    EXPECT_EQ(form.Apply(*manager, false), TransOutcome::kApplied);
    ExpectRect(curve->rect, 5, 5, 45, 25);
}

// With the factor further from 1 always winning, a height typed to undo a width could never win.
TEST_F(TransScaleFormsTest, SizeFieldLeftLastSetsTheProportion) {
    AddSelected(MakeCurve({{5, 5}, {25, 5}, {25, 15}, {5, 15}}, true));
    TransSizeForm form;
    form.Refresh(*manager);
    form.widthMm = 40;
    form.CheckSize(*manager, TransField::kHorizontal);
    form.heightMm = 10;
    form.CheckSize(*manager, TransField::kVertical);
    EXPECT_EQ(form.widthMm, 20.0);
    EXPECT_EQ(form.heightMm, 10.0);
}

TEST_F(TransScaleFormsTest, SizeChecksOfZeroAndTruncation) {
    AddSelected(MakeCurve({{0, 0}, {3, 0}, {3, 7}}, false));
    const struct {
        const char* name;
        double width, height;
        bool disproportionate;
        TransField left;
        double expectedWidth, expectedHeight;
    } cases[] = {
        {"0 is the current width", 0, 7, false, TransField::kHorizontal, 3, 7},
        {"negative height is the current one", 3, -1, true, TransField::kVertical, 3, 7},
        {"cut toward zero to 0.001", 1, 7, false, TransField::kHorizontal, 1, 2.333},
        {"disproportionate keeps both", 6, 1, true, TransField::kHorizontal, 6, 1},
    };
    for (const auto& c : cases) {
        TransSizeForm form;
        form.widthMm = c.width;
        form.heightMm = c.height;
        form.disproportionate = c.disproportionate;
        form.CheckSize(*manager, c.left);
        EXPECT_NEAR(form.widthMm, c.expectedWidth, 1e-12) << c.name;
        EXPECT_NEAR(form.heightMm, c.expectedHeight, 1e-12) << c.name;
    }
}

TEST_F(TransScaleFormsTest, AFlatLineKeepsItsHeightAndStretchesFromAnchor7) {
    CCadCurve* line = AddSelected(MakeCurve({{10, 5}, {30, 5}}, false));
    TransSizeForm form;
    ASSERT_TRUE(form.Refresh(*manager));
    ASSERT_EQ(form.heightMm, 0.0);
    form.widthMm = 40;
    form.CheckSize(*manager, TransField::kHorizontal);
    EXPECT_EQ(form.widthMm, 40.0);
    EXPECT_EQ(form.heightMm, 0.0);
    form.anchor = 7;
    EXPECT_EQ(form.Apply(*manager, false), TransOutcome::kApplied);
    ExpectRect(line->rect, 10, 5, 50, 5);
    EXPECT_TRUE(std::isfinite(line->pathList.head->next->value.end.y));
}

TEST(TransSkewFormTest, AnglesAreReducedIntoOneTurn) {
    const std::pair<double, double> cases[] = {{370, 10}, {-360, 0}, {360, 0}, {-370, -10}, {720.5, 0.5}, {45, 45}};
    for (const auto& [typed, reduced] : cases) {
        EXPECT_EQ(TransSkewForm::ReducedAngle(typed), reduced) << typed;
    }
    const double huge = TransSkewForm::ReducedAngle(1e300);  // at once, not 1e300 / 360 steps
    EXPECT_GT(huge, -360.0);
    EXPECT_LT(huge, 360.0);
}

TEST(TransSkewFormTest, SteepAnglesWithinAHundredthOfADegree) {
    const std::pair<double, bool> cases[] = {{90, true},    {270, true},     {-90, true},    {-270, true},
                                             {90.009, true}, {89.995, true}, {89.98, false}, {0, false},
                                             {180, false},  {45, false},    {NAN, true}};
    for (const auto& [angle, steep] : cases) {
        EXPECT_EQ(TransSkewForm::IsTooSteep(angle), steep) << angle;
    }
}

TEST_F(TransScaleFormsTest, SkewOf90IsRefusedAndChangesNothing) {
    CCadCurve* curve = AddSelected(MakeSquare({0, 0}, 10));
    TransSkewForm form;
    form.hAngleDeg = 450;
    EXPECT_EQ(form.Apply(*manager, false), TransOutcome::kRefused);
    EXPECT_EQ(form.hAngleDeg, 90.0);
    ExpectRect(curve->rect, 0, 0, 10, 10);
    EXPECT_TRUE(PostedMessages().empty());
}

TEST_F(TransScaleFormsTest, Skew370IsAppliedAs10AboutTheBoxCentre) {
    CCadCurve* curve = AddSelected(MakeSquare({0, 0}, 10));
    TransSkewForm form;
    form.hAngleDeg = 370;
    EXPECT_EQ(form.Apply(*manager, false), TransOutcome::kApplied);
    EXPECT_EQ(form.hAngleDeg, 10.0);
    const double shift = 5 * std::tan(10 * 0.017453292519943295);
    ExpectRect(curve->rect, -shift, 0, 10 + shift, 10);
}

TEST_F(TransScaleFormsTest, Skew45ShiftsPointsAboveTheCentreLeftByTheirHeight) {
    CCadCurve* curve = AddSelected(MakeSquare({0, 0}, 10));
    TransSkewForm form;
    form.hAngleDeg = 45;
    form.Apply(*manager, false);
    // The square's corner (10, 10) stands 5 above the centre line y = 5.
    const SDPoint corner = curve->pathList.head->next->next->value.end;
    EXPECT_NEAR(corner.x, 5, 1e-9);
    EXPECT_NEAR(corner.y, 10, 1e-9);
}

}  // namespace
