// What the vendor pages' edits keep of what was typed, and the motor step correction.
#include "TypedEntry.h"
#include "VendorPageTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

const TypedRule& AxisRule(int controlId) {
    return std::ranges::find(axis_page::kEdits, controlId, &axis_page::Edit::controlId)->rule;
}
const TypedRule& LaserRule(int controlId) {
    return std::ranges::find(laser_page::kEdits, controlId, &laser_page::Edit::controlId)->rule;
}

TEST(TypedEntryTest, TypedTextIsClampedRoundedAndShownWithTheFieldsDecimals) {
    using namespace axis_page;
    using namespace laser_page;
    struct Case {
        const char* text;
        TypedRule rule;
        const char* shown;
    };
    const Case cases[] = {
        {"abc", AxisRule(kHomeOffsetEdit), "0.000"},  // no number is 0, within the range
        {"abc", AxisRule(kMaxSpeedEdit), "0.100"},    // no number is 0, raised to the bottom
        {"2000", AxisRule(kStepLengthEdit), "1000.00000"},
        {"0.123456", AxisRule(kStepLengthEdit), "0.12346"},
        {"0.005", AxisRule(kStepLengthEdit), "0.01000"},  // a typed step is at least 0.01
        {"0.0004", AxisRule(kJumpOffSpeedEdit), "0.001"},
        {"0.0015", AxisRule(kJumpOffSpeedEdit), "0.002"},  // half rounds up
        {"12mm", AxisRule(kBreadthEdit), "12.000"},
        {"150", LaserRule(kMaxPowerEdit), "100.0"},
        {"-3", LaserRule(kMinPowerEdit + kLaser2Offset), "0.0"},
        {"12.346", LaserRule(kFrequencyEdit), "12.35"},
        {"5000", LaserRule(kPreIgnitionFrequencyEdit), "1000.00"},  // typed frequencies stop at 1000
        {"99.96", LaserRule(kAttenuationEdit), "99.0"},             // the clamp comes before the rounding
        {"5000", other_page::kPowerOffDelayRule, "3000.0"},
        {"-5", other_page::kPowerOffDelayRule, "0.0"},
        {"12.34", other_page::kPowerOffDelayRule, "12.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> committed = CommitTypedText(c.text, c.rule);
        ASSERT_TRUE(committed);
        EXPECT_EQ(ShowTyped(*committed, c.rule.decimals), c.shown);
    }
}

TEST(TypedEntryTest, JumpOffSpeedKeepsExactlyTheRoundedValue) {
    EXPECT_EQ(*CommitTypedText("0.0015", AxisRule(axis_page::kJumpOffSpeedEdit)), 0.002);
    EXPECT_EQ(*CommitTypedText("0.0004", AxisRule(axis_page::kJumpOffSpeedEdit)), 0.001);
}

// A number beyond what a double holds once became an infinity, clamped into the table as its top.
TEST(TypedEntryTest, NumberTooLargeToHoldCommitsNothing) {
    for (const char* text : {"1e999", "-1e999", "1e400mm"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(CommitTypedText(text, AxisRule(axis_page::kBreadthEdit)));
    }
}

TEST(TypedEntryTest, MotorStepFollowsTheMeasuredRatio) {
    struct Case {
        double stepUm;
        double figureMm;
        double measuredMm;
        std::optional<double> corrected;
    };
    const Case cases[] = {
        {7.5, 100, 101, 7.575},
        {7.5, 100, 100, std::nullopt},     // ratio exactly 1: untouched
        {0.5, 100, 1, 0.005},              // calculated steps go down to 0.001
        {0.5, 1000, 1, 0.001},             // and no further
        {900, 1, 2, 1000.0},               // nor beyond 1000
        {0.123456, 3, 4, 0.16461},         // rounded to 0.00001
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.measuredMm / c.figureMm);
        const std::optional<double> corrected = motor_step::CorrectedStepUm(c.stepUm, c.figureMm, c.measuredMm);
        ASSERT_EQ(corrected.has_value(), c.corrected.has_value());
        if (corrected) {
            EXPECT_DOUBLE_EQ(*corrected, *c.corrected);
        }
    }
}

TEST(TypedEntryTest, MotorStepNeedsBothLengthsAboveZero) {
    EXPECT_TRUE(motor_step::LengthsAccepted(motor_step::kStartLengthMm, motor_step::kStartLengthMm));
    EXPECT_FALSE(motor_step::LengthsAccepted(100, 0));
    EXPECT_FALSE(motor_step::LengthsAccepted(-1, 100));
}

// The rounding goes through a 32-bit integer: every range's top times its steps must fit one.
TEST(TypedEntryTest, EveryRangeRoundsWithinThirtyTwoBits) {
    std::set<int> ids;
    auto check = [&](int id, const TypedRule& rule) {
        EXPECT_TRUE(ids.insert(id).second) << "control " << id << " twice";
        EXPECT_LE(rule.range.high * rule.stepsPerUnit, 2147483647.0) << id;
        EXPECT_GE(rule.range.low * rule.stepsPerUnit, -2147483648.0) << id;
    };
    for (const axis_page::Edit& edit : axis_page::kEdits) {
        check(edit.controlId, edit.rule);
    }
    for (const laser_page::Edit& edit : laser_page::kEdits) {
        check(edit.controlId, edit.rule);
    }
    check(other_page::kPowerOffDelayEdit, other_page::kPowerOffDelayRule);
}

}  // namespace
