// The rotation angle form: a whole number of turns changes nothing, and no angle, however it reached
// the form, turns the selection into coordinates the drawing cannot hold.
#include "RotateAngleForm.h"

#include <gtest/gtest.h>

#include <cmath>

#include "CadCurve.h"
#include "CadMgrFixture.h"
#include "ElementBuilders.h"
#include "RecordForm.h"

namespace {

using namespace dialogs::edit;

class RotateAngleFormTest : public CadMgrFixture {
  protected:
    // A 10 x 4 mm bar, selected: a quarter turn makes it 4 x 10.
    CCadCurve* SelectedBar() {
        CCadCurve* bar = Add(MakeCurve({{0, 0}, {10, 0}, {10, 4}, {0, 4}, {0, 0}}, true));
        manager->SelectAll();
        return bar;
    }
    void Rotate(double angleDeg) {
        RotateAngleForm form;
        form.Load({angleDeg});
        form.Apply(*manager);
    }
};

// 1e308 degrees in radians overflowed to infinity, and every selected point became NaN: the angle is
// reduced to its part of a turn first. A bound field refuses such an angle; Apply holds even without it.
TEST_F(RotateAngleFormTest, AHugeAngleLeavesEveryCoordinateFinite) {
    for (const double angle : {1e308, -1e308, 5.8e307, 1.7976931348623157e308}) {
        CCadCurve* bar = SelectedBar();
        Rotate(angle);
        EXPECT_TRUE(std::isfinite(bar->rect.x1) && std::isfinite(bar->rect.y1) &&
                    std::isfinite(bar->rect.x2) && std::isfinite(bar->rect.y2))
            << angle;
        manager->DeleteElement(bar);
    }
}

TEST_F(RotateAngleFormTest, TurnsBeyondOneAreTheirPartOfATurn) {
    struct Case {
        double angleDeg;
        double width, height;
    };
    for (const Case c :
         {Case{450, 4, 10}, Case{-90, 4, 10}, Case{720, 10, 4}, Case{3600, 10, 4}, Case{-3510, 4, 10}}) {
        CCadCurve* bar = SelectedBar();
        Rotate(c.angleDeg);
        EXPECT_NEAR(bar->rect.x2 - bar->rect.x1, c.width, 1e-9) << c.angleDeg;
        EXPECT_NEAR(bar->rect.y2 - bar->rect.y1, c.height, 1e-9) << c.angleDeg;
        manager->DeleteElement(bar);
    }
}

TEST_F(RotateAngleFormTest, AnAngleBeyondTenTurnsIsRefusedAndNothingTurns) {
    CCadCurve* bar = SelectedBar();
    const CCadRect before = bar->rect;
    for (const char* typed : {"1e308", "3600.001", "-1e308", "inf"}) {
        RotateAngleForm form;
        form.Load({0.0});
        dialogkit::FormEntries entries;
        entries.EnterText(kRotateAngleEdit, typed);
        ASSERT_TRUE(dialogkit::SubmitEntries(form, entries)) << typed;
        EXPECT_EQ(form.Edited().angleDeg, 0.0) << typed;
    }
    EXPECT_EQ(bar->rect.x2 - bar->rect.x1, before.x2 - before.x1);
}

}  // namespace
