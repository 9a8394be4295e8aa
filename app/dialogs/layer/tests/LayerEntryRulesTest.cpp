// The layer dialogs' entry rules: what a typed text stores and what the edit shows afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayerEntryRules.h"

namespace {

using namespace layer_entry;

struct RoundedCase {
    const char* what;
    RoundedRule rule;
    std::string typed;
    double stored;
    std::string shown;
};

TEST(LayerEntryRules, RoundedEntriesHoldRoundAndShowTheirDecimals) {
    const std::vector<RoundedCase> cases = {
        {"power rounds half up", kPowerPercent, "55.55", 55.6, "55.6"},
        {"power above 100", kPowerPercent, "150", 100.0, "100.0"},
        {"negative power", kPowerPercent, "-20", 20.0, "20.0"},
        {"power with unit text", kPowerPercent, "42%", 42.0, "42.0"},
        {"huge power", kPowerPercent, "1e308", 100.0, "100.0"},
        {"huge negative power", kPowerPercent, "-1e308", 100.0, "100.0"},
        {"seal above 5", kSealMm, "7", 5.0, "5.000"},
        {"seal rounds", kSealMm, "1.23456", 1.235, "1.235"},
        {"negative seal", kSealMm, "-2", 2.0, "2.000"},
        {"delay above 30000", kDelayMs, "45000", 30000.0, "30000.000"},
        {"tiny delay", kDelayMs, "0.0004", 0.0, "0.000"},
        {"dot time above 4000", kDotTimeS, "5000", 4000.0, "4000.000"},
        {"negative dot time", kDotTimeS, "-0.25", 0.25, "0.250"},
        {"dot interval rounds to nothing", kDotLengthMm, "0.00049", 0.0, "0.000"},
        {"dot interval of the largest length", kDotLengthMm, "100000", 100000.0, "100000.000"},
        {"pen delay half up", kDelayMs, "0.0005", 0.001, "0.001"},
        {"pen delay negative", kDelayMs, "-12.5", 12.5, "12.500"},
        {"scan interval 0", kScanIntervalMm, "0", 0.001, "0.0010"},
        {"scan interval half up", kScanIntervalMm, "0.12345", 0.1235, "0.1235"},
        {"ramp above 10", kRampLengthMm, "12", 10.0, "10.00"},
        {"negative ramp", kRampLengthMm, "-3", 3.0, "3.00"},
        {"circle above 10000", kCircleDiameterMm, "20000", 10000.0, "10000.000"},
        {"circle diameter half up", kCircleDiameterMm, "2.0005", 2.001, "2.001"},
    };
    for (const RoundedCase& c : cases) {
        const Checked checked = CheckRounded(c.rule, c.typed, 7);
        ASSERT_TRUE(checked.entry) << c.what;
        EXPECT_FALSE(checked.problem) << c.what;
        EXPECT_DOUBLE_EQ(checked.entry->stored, c.stored) << c.what;
        EXPECT_EQ(checked.entry->shown, c.shown) << c.what;
    }
}

// Text without a number was stored as 0 (a dot interval, a power, a scan interval held to 0.001) and a
// dot interval or length took any size: now both are refused with the messages of every bound field.
TEST(LayerEntryRules, RoundedEntriesRefuseTextWithoutANumberAndLengthsBeyondTheDrawing) {
    struct Case {
        RoundedRule rule;
        const char* typed;
        dialogkit::FormProblem problem;
    };
    const dialogkit::FormProblem noNumber{7, dialogkit::kNoNumberMessage, ""};
    const dialogkit::FormProblem dotRange{7, dialogkit::kOutOfRangeMessage, "0.000 - 100000.000 mm"};
    const Case cases[] = {
        {kPowerPercent, "x", noNumber},
        {kPowerPercent, "", noNumber},
        {kPowerPercent, "nan", noNumber},
        {kPowerPercent, "1e999", noNumber},
        {kSealMm, "inf", noNumber},
        {kDelayMs, "abc", noNumber},
        {kDotLengthMm, "123456.7", dotRange},
        {kDotLengthMm, "1e308", dotRange},
        {kDotLengthMm, "-100000.001", dotRange},
        {kDotLengthMm, "4294967296", dotRange},
        {kScanIntervalMm, "1e307", {7, dialogkit::kOutOfRangeMessage, "0.0010 - 100000.0000 mm"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckRounded(c.rule, c.typed, 7), (Checked{std::nullopt, c.problem})) << c.typed;
    }
}

struct SpeedCase {
    const char* what;
    bool inMmPerS;
    std::string typed;
    double stored;
    std::string shown;
};

TEST(LayerEntryRules, LayerSpeedIsStoredInMmPerSAndShownInTheChosenUnit) {
    const std::vector<SpeedCase> cases = {
        {"m/min 6", false, "6", 100.0, "6.00"},
        {"m/min 7.5", false, "7.5", 125.0, "7.50"},
        {"m/min 0", false, "0", 0.01, "0.00"},
        {"mm/s 0", true, "0", 0.01, "0.01"},
        {"truncated, not rounded", true, "100.009", 100.0, "100.00"},
        {"negative", true, "-25", 25.0, "25.00"},
        {"truncating to nothing never stops the head", true, "0.001", 0.01, "0.01"},
        {"the machine's maximum", true, "1000.009", 1000.0, "1000.00"},
        {"the machine's maximum in m/min", false, "60", 1000.0, "60.00"},
    };
    for (const SpeedCase& c : cases) {
        const Checked checked = CheckLayerSpeed(c.typed, c.inMmPerS, 1000.0, 3);
        ASSERT_TRUE(checked.entry) << c.what;
        EXPECT_DOUBLE_EQ(checked.entry->stored, c.stored) << c.what;
        EXPECT_EQ(checked.entry->shown, c.shown) << c.what;
    }
}

// 2,000,000 mm/s was stored and written into the job, and text without a number became a speed: a
// speed above the machine's maximum and text without a number are now refused, in the unit shown.
TEST(LayerEntryRules, LayerSpeedAboveTheMachineOrWithoutANumberIsRefused) {
    struct Case {
        bool inMmPerS;
        const char* typed;
        dialogkit::FormProblem problem;
    };
    const dialogkit::FormProblem mmPerS{3, dialogkit::kOutOfRangeMessage, "0.01 - 1000.00 mm/s"};
    const dialogkit::FormProblem mPerMin{3, dialogkit::kOutOfRangeMessage, "0.00 - 60.00 m/min"};
    const dialogkit::FormProblem noNumber{3, dialogkit::kNoNumberMessage, ""};
    const Case cases[] = {
        {true, "1000.01", mmPerS},   {true, "2000000", mmPerS},    {true, "-99999", mmPerS},
        {true, "1e308", mmPerS},     {true, "4294967296", mmPerS}, {false, "60.01", mPerMin},
        {false, "1.7e308", mPerMin}, {true, "fast", noNumber},     {false, "", noNumber},
        {true, "nan", noNumber},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckLayerSpeed(c.typed, c.inMmPerS, 1000.0, 3), (Checked{std::nullopt, c.problem}))
            << c.typed;
    }
}

TEST(LayerEntryRules, StoredSpeedIsShownRoundedInMetresPerMinute) {
    EXPECT_EQ(ShowLayerSpeed(100.0, false), "6");
    EXPECT_EQ(ShowLayerSpeed(125.0, true), "125");
    EXPECT_EQ(ShowLayerSpeed(-100.0, false), "6");
    EXPECT_EQ(ShowLayerSpeed(12.3456, false), "0.74");
}

TEST(LayerEntryRules, KerfWidthIsHeldToItsRange) {
    EXPECT_EQ(EnterKerfWidth("0.8"), (Entry{0.5, "0.5"}));
    EXPECT_EQ(EnterKerfWidth("0"), (Entry{0.01, "0.01"}));
    EXPECT_EQ(EnterKerfWidth("0.25"), (Entry{0.25, "0.25"}));
    EXPECT_EQ(ClampKerfWidthMm(2.0), 0.5);
}

TEST(LayerEntryRules, OtherParametersConvertAndHoldTheirValues) {
    EXPECT_DOUBLE_EQ(StoredZSpeed(-50.0, true), 50.0);
    EXPECT_DOUBLE_EQ(StoredZSpeed(6.0, false), 100.0);
    EXPECT_EQ(StoredZSpeed(1.7e308, false), 0.0);
    EXPECT_DOUBLE_EQ(ShownZSpeed(100.0, false), 6.0);
    EXPECT_EQ(StoredDotIntervalS(1500.0), 1000.0);
    EXPECT_EQ(StoredDotIntervalS(-1.0), 0.0);
}

}  // namespace
