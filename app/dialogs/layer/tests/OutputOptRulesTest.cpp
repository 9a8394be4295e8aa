// The output page's edits: each entry held to its field's range and stored, the hidden repay values
// brought into range when the page opens, the enabling rules and the test speed.
#include <gtest/gtest.h>

#include <string>

#include "OutputOptRules.h"
#include "SettingsRecords.h"

namespace {

using namespace output_opt;

class OutputOptRulesTest : public ::testing::Test {
  protected:
    OutputOptions output;
    GeneralSettings general;
    OptimSettings optim;
    OutputOptRecords records{output, general, optim};
};

TEST_F(OutputOptRulesTest, EachEditHoldsItsEntryToTheFieldsRange) {
    struct Expect {
        int edit;
        const char* typed;
        const char* shown;
        double stored;
    };
    const Expect cases[] = {
        {kFeedingCountEdit, "-5", "0", 0},
        {kFeedingCountEdit, "12", "12", 12},
        {kFeedingCountEdit, "7.9", "7", 7},
        {kFeedDistanceEdit, "-3", "0", 0},
        {kFeedDistanceEdit, "250.5", "250.5", 250.5},
        {kRotaryDiameterEdit, "0.5", "1", 1},
        {kRotaryDiameterEdit, "5000", "1000", 1000},
        {kCirclePulseEdit, "0", "1", 1},
        {kCirclePulseEdit, "20000000", "10000000", 10000000},
        {kCirclePulseEdit, "3600", "3600", 3600},
        {kLaserOnRepayEdit, "5", "3", 3},
        {kLaserOffRepayEdit, "-1", "0", 0},
        {kStartEnergyEdit, "120", "100", 100},
        {kOffsetXEdit, "250", "200", 200},
        {kOffsetYEdit, "-250", "-200", -200},
        {kOffsetYEdit, "12.25", "12.25", 12.25},
        // A feed of 1e307 mm was stored as typed: a feed is a length the drawing can hold.
        {kFeedDistanceEdit, "1e307", "100000", 100000},
    };
    const auto stored = [&](int edit) { return std::stod(ShowEdit(edit, records)); };
    for (const Expect& c : cases) {
        SCOPED_TRACE(std::to_string(c.edit) + " " + c.typed);
        EXPECT_EQ(LeaveEdit(c.edit, c.typed, records), c.shown);
        EXPECT_DOUBLE_EQ(stored(c.edit), c.stored);
    }
    EXPECT_EQ(output.feedingCount, 7);
    EXPECT_DOUBLE_EQ(output.rotaryDiameterMm, 1000);
    EXPECT_DOUBLE_EQ(general.laserOnRepayMm, 3);
    EXPECT_DOUBLE_EQ(output.laser2OffsetXMm, 200);
}

TEST_F(OutputOptRulesTest, TextWithoutANumberKeepsTheStoredValue) {
    output.rotaryDiameterMm = 42;
    EXPECT_EQ(LeaveEdit(kRotaryDiameterEdit, "abc", records), "42");
    EXPECT_EQ(LeaveEdit(kRotaryDiameterEdit, "", records), "42");
    EXPECT_EQ(LeaveEdit(kRotaryDiameterEdit, "1e999", records), "42");
    EXPECT_DOUBLE_EQ(output.rotaryDiameterMm, 42);
}

// A repay value beyond its range, which no one can see or correct on the page, once stopped every
// value typed in the page's other edits from being taken.
TEST_F(OutputOptRulesTest, HiddenRepayValuesOutOfRangeNoLongerHoldUpTheOtherEdits) {
    general.laserOnRepayMm = 7.5;
    general.laserOffRepayMm = -2;
    general.startEnergyPercent = 180;
    output.circlePulse = 0;
    HoldStoredValues(records);
    EXPECT_DOUBLE_EQ(general.laserOnRepayMm, 3);
    EXPECT_DOUBLE_EQ(general.laserOffRepayMm, 0);
    EXPECT_DOUBLE_EQ(general.startEnergyPercent, 100);
    EXPECT_DOUBLE_EQ(output.circlePulse, 1);

    general.laserOnRepayMm = 9;  // even out of range again, an edit left is taken on its own
    EXPECT_EQ(LeaveEdit(kOffsetXEdit, "15", records), "15");
    EXPECT_DOUBLE_EQ(output.laser2OffsetXMm, 15);
}

TEST_F(OutputOptRulesTest, TestSpeedIsCutToOneDecimalAndNeverZero) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"0", "10.0"},  {"12.34", "12.3"},  {"-20", "20.0"}, {"0.04", "10.0"},
        {"0.1", "0.1"}, {"5000", "1000.0"}, {"abc", "10.0"}, {"999.99", "999.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const double speed = EnteredTestSpeed(c.typed);
        EXPECT_EQ(ShowTestSpeed(speed), c.shown);
        EXPECT_GE(speed, 0.1);
    }
}

TEST_F(OutputOptRulesTest, SwitchesEnableTheirEdits) {
    const auto enabled = [&](bool penMode, int id) {
        for (const dialogkit::ControlState& state : Enabling(records, penMode)) {
            if (state.controlId == id) {
                return state.enabled;
            }
        }
        ADD_FAILURE() << id << " has no rule";
        return false;
    };
    output.feedingOn = 0;
    output.rotateEngraveOn = 1;
    output.laser2OffsetOn = 0;
    EXPECT_FALSE(enabled(false, kFeedingCountEdit));
    EXPECT_FALSE(enabled(false, kFeedDistanceEdit));
    EXPECT_TRUE(enabled(false, kTestButton));
    EXPECT_TRUE(enabled(false, kTestSpeedEdit));
    EXPECT_FALSE(enabled(false, kOffsetXEdit));
    // With the pen mode the offset is the pen's: its edits stay enabled whatever the laser 2 switch.
    EXPECT_TRUE(enabled(true, kOffsetXEdit));
    EXPECT_TRUE(enabled(true, kOffsetYEdit));
    output.laser2OffsetOn = 1;
    EXPECT_TRUE(enabled(false, kOffsetYEdit));
}

}  // namespace
