// The fonts the build ships, as a fresh program folder receives them: Latin text in a Hershey font
// draws as open single strokes, Chinese text in "FS.SHX" as the closed outlines of its characters, each
// glyph in its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "HersheyFont.h"
#include "OutlineFont.h"
#include "ShapeFontBuild.h"
#include "ShxFontList.h"
#include "TextCurves.h"

namespace letterforge {
namespace {

using testing::CreateText;
using testing::Curves;

constexpr double kHeight = 10.0;  // mm
// What a text's default Width of 50 percent hands the engine.
constexpr double kUsualWidthRatio = 0.5;
// How far a drawn vertex may lie from its source: half the diagonal of a single-byte shape's unit.
constexpr double kLatinTolerance = fontgen::kHalfDiagonal * kHeight / fontgen::kSingleByteUnitsPerHeight;

struct Box {
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();
};

Box BoundsOf(const std::vector<CFileLine>& curve) {
    Box box;
    for (const SDPoint& point : testing::Polyline(curve)) {
        box.minX = std::min(box.minX, point.x);
        box.minY = std::min(box.minY, point.y);
        box.maxX = std::max(box.maxX, point.x);
        box.maxY = std::max(box.maxY, point.y);
    }
    return box;
}

Box BoundsOf(const Curves& curves) {
    Box box;
    for (const auto& curve : curves) {
        const Box one = BoundsOf(curve);
        box = {std::min(box.minX, one.minX), std::min(box.minY, one.minY), std::max(box.maxX, one.maxX),
               std::max(box.maxY, one.maxY)};
    }
    return box;
}

bool IsClosed(const std::vector<CFileLine>& curve) {
    return std::hypot(curve.front().start.x - curve.back().end.x,
                      curve.front().start.y - curve.back().end.y) < 1e-9;
}

TEST(ShippedFontsTest, SimplexTextDrawsItsGlyphsAsOpenStrokesOnTheBaseline) {
    const std::vector<std::string> fonts = ListShxFonts();
    ASSERT_NE(std::find(fonts.begin(), fonts.end(), "HERSHEY_SIMPLEX.SHX"), fonts.end());
    const Curves curves = CreateText("ABC 123", 1, "HERSHEY_SIMPLEX.SHX", kHeight);
    std::size_t glyphCurves = 0;
    for (const char character : std::string("ABC123")) {
        const std::size_t count =
            CreateText(std::string(1, character), 1, "HERSHEY_SIMPLEX.SHX", kHeight).size();
        EXPECT_GT(count, 0u) << character;
        glyphCurves += count;
    }
    ASSERT_EQ(curves.size(), glyphCurves);
    for (const auto& curve : curves) {
        EXPECT_FALSE(IsClosed(curve));
    }

    // A capital and these digits stand one text height tall on the baseline; the line is as long as
    // the advances before the last glyph plus that glyph, the space one text height wide.
    const std::optional<fontgen::HersheyFont> source =
        fontgen::ReadHersheyFont(std::string(CUTRIX_HERSHEY_FONTS) + "/rowmans.jhf");
    ASSERT_TRUE(source);
    double advance = kHeight;  // the space
    for (const char character : std::string("ABC12")) {
        advance += fontgen::HersheyAdvance(*source, character) * kHeight / fontgen::kSingleByteUnitsPerHeight;
    }
    const Box box = BoundsOf(curves);
    EXPECT_NEAR(box.minY, 0.0, kLatinTolerance);
    EXPECT_NEAR(box.maxY, kHeight, kLatinTolerance);
    EXPECT_NEAR(box.minX, 0.0, kLatinTolerance);
    EXPECT_GT(box.maxX, advance);
    EXPECT_LT(box.maxX,
              advance + fontgen::HersheyAdvance(*source, '3') * kHeight / fontgen::kSingleByteUnitsPerHeight);
}

// At the text's usual width (Width 50, a single-byte character half a height wide) each character
// fills its square of one text height, from the baseline one height below the insertion point up to
// it, with one closed curve per contour of its outline.
TEST(ShippedFontsTest, ChineseTextInFsDrawsEachCharacterAsItsClosedContours) {
    const std::u32string characters = U"激光切割";
    const Curves curves = CreateText("激光切割", 1, "FS.SHX", kHeight, 0.0, 0.0, kUsualWidthRatio);
    const std::unique_ptr<fontgen::OutlineFont> outlines =
        fontgen::OutlineFont::Open(CUTRIX_CJK_OUTLINE_FONT);
    ASSERT_TRUE(outlines);
    std::vector<std::size_t> curvesInSquare(characters.size(), 0);
    for (const auto& curve : curves) {
        EXPECT_TRUE(IsClosed(curve));
        const Box box = BoundsOf(curve);
        const auto square = static_cast<std::size_t>(std::floor((box.minX + box.maxX) / 2 / kHeight));
        ASSERT_LT(square, characters.size());
        EXPECT_GE(box.minX, square * kHeight - 0.05);
        EXPECT_LE(box.maxX, (square + 1) * kHeight + 0.05);
        EXPECT_GE(box.minY, -kHeight - 0.05);
        EXPECT_LE(box.maxY, 0.05);
        ++curvesInSquare[square];
    }
    for (std::size_t k = 0; k < characters.size(); ++k) {
        const auto contours = fontgen::OutlineSourceStrokes(*outlines, characters[k]);
        ASSERT_TRUE(contours);
        EXPECT_EQ(curvesInSquare[k], contours->size()) << "character " << k;
    }
}

// The Width field did nothing to a single-line font, and squashed Chinese in FS.SHX to half its square
// at the usual Width 50. Width scales every font kind alike: the text at Width 100 is twice as wide as
// at Width 50, and at Width 50 the characters of FS.SHX are square.
TEST(ShippedFontsTest, WidthWasIgnoredBySingleLineFontsAndSquashedChineseAtTheUsualWidth) {
    struct Case {
        const char* font;
        const char* text;
        double usualWidth;  // mm at Width 50, 0 where only the ratio is checked
    };
    const Case cases[] = {
        {"HERSHEY_SIMPLEX.SHX", "ABC 123", 0.0},
        {"FS.SHX", "激光切割", 38.8},  // four squares, the last one's right edge inside it
        {"FS.SHX", "AB12", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font + std::string(" ") + c.text);
        const Box usual = BoundsOf(CreateText(c.text, 1, c.font, kHeight, 0.0, 0.0, kUsualWidthRatio));
        const Box wide = BoundsOf(CreateText(c.text, 1, c.font, kHeight, 0.0, 0.0, 2 * kUsualWidthRatio));
        EXPECT_NEAR(wide.maxX - wide.minX, 2 * (usual.maxX - usual.minX), 1e-6);
        EXPECT_NEAR(wide.maxY - wide.minY, usual.maxY - usual.minY, 1e-9) << "the height stays";
        if (c.usualWidth > 0.0) {
            EXPECT_NEAR(usual.maxX - usual.minX, c.usualWidth, 0.05);
        }
    }
}

}  // namespace
}  // namespace letterforge
