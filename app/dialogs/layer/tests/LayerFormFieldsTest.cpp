// Every record form of the layer and process dialogs walked through its field table: each bound field
// takes what lies inside its range and refuses the rest with its message, the copy untouched.
#include <gtest/gtest.h>

#include "BoundFieldWalk.h"
#include "ScaleSettingForm.h"
#include "SpeedRowForms.h"

namespace {

using dialogs::testing::ExpectEveryBoundFieldHeldToItsRange;

// The frame blank, the frame speed and the rows of the speed tables took any finite number: a blank of
// 1e307 mm reached the controller as moves of 2e307 mm.
TEST(LayerFormFieldsTest, EveryBoundFieldTakesItsRangeAndRefusesTheRest) {
    using namespace dialogs::layer;
    ExpectEveryBoundFieldHeldToItsRange(ScaleSettingForm(1), FrameRunRecord{20, 10, 60, 1.5, {}}, "frame");
    ExpectEveryBoundFieldHeldToItsRange(speed_tables::SpeedLimitForm{}, speed_tables::SpeedLimitEntry{5, 20},
                                        "speed limit row");
    ExpectEveryBoundFieldHeldToItsRange(speed_tables::ReverseIntervalForm{},
                                        speed_tables::ReverseIntervalEntry{100, 0.1, 0.2},
                                        "reverse interval row");
}

}  // namespace
