// The general page's rules: the laser-head position mended when it opens, the drawing's origin corner
// following each mirror switch, and the table controls following their switches.
#include <gtest/gtest.h>

#include "CadMgr.h"
#include "GeneralSettingsRules.h"
#include "SettingsRecords.h"

namespace {

using namespace general_settings;

TEST(GeneralSettingsRulesTest, OpeningPutsAHeadPositionOutsideTheGridInTheCentre) {
    CCadMgr drawing;
    struct Case {
        std::uint16_t stored;
        std::uint16_t shown;
    };
    for (const Case c : {Case{9, 4}, Case{65535, 4}, Case{8, 8}, Case{0, 0}}) {
        GeneralSettings general;
        general.laserHeadPosition = c.stored;
        OpenGeneralPage(general, drawing);
        EXPECT_EQ(general.laserHeadPosition, c.shown) << c.stored;
    }
}

TEST(GeneralSettingsRulesTest, EachMirrorClickTurnsTheOriginCorner) {
    CCadMgr drawing;
    GeneralSettings general;
    general.xMirror = 0;
    general.yMirror = 0;
    OpenGeneralPage(general, drawing);
    EXPECT_EQ(drawing.originCorner, 3);
    struct Step {
        Axis clicked;
        std::uint32_t xMirror;
        std::uint32_t yMirror;
        std::uint16_t corner;
    };
    const Step steps[] = {
        {Axis::kX, 1, 0, 2},
        {Axis::kY, 1, 1, 1},
        {Axis::kX, 0, 1, 0},
        {Axis::kY, 0, 0, 3},
    };
    for (const Step& step : steps) {
        ToggleMirror(step.clicked, general, drawing);
        EXPECT_EQ(general.xMirror, step.xMirror);
        EXPECT_EQ(general.yMirror, step.yMirror);
        EXPECT_EQ(drawing.originCorner, step.corner);
    }
}

TEST(GeneralSettingsRulesTest, TableControlsFollowTheirSwitchesOnly) {
    GeneralSettings general;
    OutputOptions output;
    general.speedLimitOn = 0;
    output.reverseIntervalOn = 1;
    for (const dialogkit::ControlState& state : Enabling(general, output)) {
        const bool reverseControl = state.controlId == kReverseIntervalList ||
                                    state.controlId == kReverseIntervalAddButton ||
                                    state.controlId == kReverseIntervalDeleteButton;
        EXPECT_EQ(state.enabled, reverseControl) << state.controlId;
    }
}

}  // namespace
