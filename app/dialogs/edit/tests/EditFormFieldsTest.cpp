// Every form of the editing tool dialogs walked through its field table: each bound field takes what
// lies inside its range and refuses the rest with its message, the copy untouched.
#include <gtest/gtest.h>

#include "BestrewForm.h"
#include "BoundFieldWalk.h"
#include "CurveToleranceForms.h"
#include "OffsetForm.h"
#include "PageForm.h"
#include "RotateAngleForm.h"

namespace {

using namespace dialogs::edit;
using dialogs::testing::ExpectEveryBoundFieldHeldToItsRange;

// Angles, page sides, keyboard steps, tolerances, gaps and offsets took any finite number: a rotation
// of 1e308 degrees, a nudge of -3 mm or a Shift step of 1e300 nudges went into the drawing as typed.
TEST(EditFormFieldsTest, EveryBoundFieldTakesItsRangeAndRefusesTheRest) {
    ExpectEveryBoundFieldHeldToItsRange(RotateAngleForm{}, RotateAngleRecord{}, "rotate");
    ExpectEveryBoundFieldHeldToItsRange(PageForm{}, PageRecord{1200, 800, 1, 50, 1, 10, 1, 0, 0, 0}, "page");
    ExpectEveryBoundFieldHeldToItsRange(BestrewForm{}, BestrewRecord{}, "fill area");
    ExpectEveryBoundFieldHeldToItsRange(CloseCurveForm{}, CloseCurveRecord{0.1, 0}, "close curves");
    ExpectEveryBoundFieldHeldToItsRange(CombineCurveForm{}, CombineCurveRecord{0.1}, "combine curves");
    ExpectEveryBoundFieldHeldToItsRange(OverlapForm{}, OverlapRecord{0.1, 1}, "delete overlap");
    ExpectEveryBoundFieldHeldToItsRange(OffsetForm{}, OffsetRecord{}, "offset");
}

}  // namespace
