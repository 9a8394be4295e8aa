#include "HatchRules.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace dialogs::edit;

TEST(HatchRulesTest, ResolutionIsBroughtIntoRangeAndCutToWholeDots) {
    struct Case {
        double typed;
        std::uint32_t dpi;
    };
    for (const Case c : {Case{50, 100}, Case{20000, 10000}, Case{254.9, 254}, Case{300, 300}}) {
        EXPECT_EQ(HatchResolution(c.typed), c.dpi) << c.typed;
    }
}

TEST(HatchRulesTest, BitmapCoversTheCurvesToTheNearestPixel) {
    struct Case {
        double widthMm, heightMm;
        std::uint32_t dpi;
        std::uint32_t width, height;
    };
    const Case cases[] = {
        {0.1, 0.1, 300, 1, 1},        // a tenth of a millimetre at 300 dpi is one pixel
        {25.4, 50.8, 300, 300, 600},  // 11811 pixels per metre
        {0.0, 10, 300, 1, 118},       // at least one pixel
        {5000, 5000, 10000, 1968500, 1968500},  // 393700 pixels per metre
    };
    for (const Case& c : cases) {
        const std::optional<HatchBitmapSize> size = HatchBitmapSizeOf(c.widthMm, c.heightMm, c.dpi);
        ASSERT_TRUE(size) << c.widthMm;
        EXPECT_EQ(size->widthPixels, c.width) << c.widthMm;
        EXPECT_EQ(size->heightPixels, c.height) << c.heightMm;
    }
    EXPECT_EQ(HatchBitmapSizeOf(1, 1, 300)->pixelsPerMetre, 11811u);
}

// A side of more pixels than a 32-bit count holds was cast down unchecked and wrapped to a small bitmap.
TEST(HatchRulesTest, SideTooWideForABitmapIsNoSizeAtAll) {
    struct Case {
        double widthMm, heightMm;
    };
    const Case cases[] = {
        {1.0e9, 10},  // 3.9e11 pixels across at 10000 dpi
        {10, 1.0e9},
        {5454620, 10},  // just past 2^31 pixels
        {1.0e308, 10},
        {std::numeric_limits<double>::infinity(), 10},
        {std::numeric_limits<double>::quiet_NaN(), 10},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(HatchBitmapSizeOf(c.widthMm, c.heightMm, 10000)) << c.widthMm << " x " << c.heightMm;
    }
    EXPECT_TRUE(HatchBitmapSizeOf(5454619, 10, 10000));  // 2147483500 pixels: still a side
}

// The typed resolution goes through the field's range: 0 or less, and more than 32 bits hold, are no
// resolution and are refused with the range message; 50 is brought up to 100 as before.
TEST(HatchRulesTest, ZeroOrNegativeResolutionIsRefused) {
    struct Case {
        double typed;
        bool taken;
    };
    for (const Case c : {Case{0, false}, Case{-300, false}, Case{0.5, false}, Case{4294967296.0, false},
                         Case{1, true}, Case{50, true}, Case{20000, true}}) {
        HatchRecord record{c.typed};
        std::optional<dialogkit::FormProblem> problem;
        VisitFields(record, [&](const FieldInfo& field, double& dpi) {
            problem = dialogkit::CheckFieldNumber(field, dpi);
        });
        EXPECT_EQ(!problem, c.taken) << c.typed;
        if (problem) {
            EXPECT_EQ(problem->message, dialogkit::kOutOfRangeMessage);
            EXPECT_EQ(problem->controlId, kHatchResolutionEdit);
        }
    }
    EXPECT_EQ(HatchResolution(std::numeric_limits<double>::quiet_NaN()), kMinHatchDpi);
}

}  // namespace
