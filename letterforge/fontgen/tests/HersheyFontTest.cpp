// Reading Hershey records: edges, strokes split at pen-ups, records that run onto the next line, and
// damaged files that give nothing rather than a glyph made of what happened to follow.
#include "HersheyFont.h"

#include <gtest/gtest.h>

namespace letterforge::fontgen {
namespace {

// The space, then "!" as two strokes: (0,-12) to (0,2), and a dot (0,7) to (1,8).
const std::string kTwoGlyphs =
    "12345  1JZ\n"
    "  714  6MWRFRT RRYSZ\n";

TEST(HersheyFont, GlyphsHaveTheirEdgesAndStrokesFromR) {
    const std::optional<HersheyFont> font = ParseHersheyFont(kTwoGlyphs);
    ASSERT_TRUE(font);
    ASSERT_EQ(font->size(), 2u);
    EXPECT_EQ(font->at(' ').left, -8);
    EXPECT_EQ(font->at(' ').right, 8);
    EXPECT_TRUE(font->at(' ').strokes.empty());
    const HersheyGlyph& bang = font->at('!');
    EXPECT_EQ(bang.left, -5);
    EXPECT_EQ(bang.right, 5);
    ASSERT_EQ(bang.strokes.size(), 2u);
    EXPECT_EQ(bang.strokes[0].size(), 2u);
    EXPECT_EQ(bang.strokes[0][0].y, -12.0);
    EXPECT_EQ(bang.strokes[0][1].y, 2.0);
    EXPECT_EQ(bang.strokes[1][1].x, 1.0);
    EXPECT_EQ(bang.strokes[1][1].y, 8.0);
}

TEST(HersheyFont, RecordRunsOnAcrossALineBreak) {
    const std::optional<HersheyFont> font = ParseHersheyFont("12345  6MWRFRT R\nRYSZ\n");
    ASSERT_TRUE(font);
    ASSERT_EQ(font->at(' ').strokes.size(), 2u);
    EXPECT_EQ(font->at(' ').strokes[1][1].x, 1.0);
}

TEST(HersheyFont, RecordCutShortOrWithoutACountGivesNothing) {
    for (const std::string& text :
         {kTwoGlyphs.substr(0, kTwoGlyphs.size() - 2), std::string("  714  xMWRFRT")}) {
        EXPECT_FALSE(ParseHersheyFont(text)) << text;
    }
}

TEST(HersheyFont, DebianSimplexSetHoldsEveryPrintableCharacter) {
    const std::optional<HersheyFont> font =
        ReadHersheyFont(std::string(CUTRIX_HERSHEY_FONTS) + "/rowmans.jhf");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->size(), 95u);
    EXPECT_FALSE(font->at('~').strokes.empty());
}

}  // namespace
}  // namespace letterforge::fontgen
