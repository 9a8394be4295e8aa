// The converter end to end: glyphs made from Debian's Hershey sets and from the CJK font's outlines,
// written as font files, drawn by the text engine at 10 mm, lie on their source's strokes. How close
// they can lie is set by the readers' units: a single-byte shape has six units to the height (1.67 mm
// at 10 mm), a double-byte shape of "FS.SHX" a hundred (0.1 mm); a drawn glyph keeps within half a unit
// of its source along its strokes and within half the diagonal of one unit at corners that fall
// between grid points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GbCharacters.h"
#include "Letterforge.h"
#include "ShapeFontBuild.h"
#include "ShxFontWriter.h"
#include "StrokeDistance.h"

namespace letterforge::fontgen {
namespace {

using testing::Polyline;
using testing::StrokeDistance;

constexpr double kHeight = 10.0;      // mm
constexpr double kSampleStep = 0.01;  // mm

std::vector<Polyline> Draw(const std::string& text, const std::string& fontName, double widthRatio = 1.0) {
    CDbList<CFileCurve*> list;
    _text_create(nullptr, text, 1, fontName, kHeight, 0.0, 0.0, widthRatio, &list);
    std::vector<Polyline> drawn;
    for (auto* node = list.head->next; node != list.head; node = node->next) {
        Polyline polyline;
        for (auto* segment = node->value->segments.head->next; segment != node->value->segments.head;
             segment = segment->next) {
            if (polyline.empty()) {
                polyline.push_back(segment->value.start);
            }
            polyline.push_back(segment->value.end);
        }
        drawn.push_back(polyline);
        delete node->value;
    }
    return drawn;
}

// Grid units to mm: x scaled, y scaled and moved by the renderer's baseline.
std::vector<Polyline> InMillimetres(const std::vector<SourceStroke>& strokes, double unitsPerHeight,
                                    double baseY) {
    std::vector<Polyline> polylines;
    for (const SourceStroke& stroke : strokes) {
        Polyline polyline;
        for (const SDPoint& point : stroke) {
            polyline.push_back(
                {point.x * kHeight / unitsPerHeight, baseY + point.y * kHeight / unitsPerHeight});
        }
        polylines.push_back(polyline);
    }
    return polylines;
}

// The share of the points along `from` (every kSampleStep) that lie farther than the distance from `to`.
double ShareFartherThan(const std::vector<Polyline>& from, const std::vector<Polyline>& to, double distance) {
    int samples = 0;
    int farther = 0;
    for (const Polyline& polyline : from) {
        for (std::size_t k = 1; k < polyline.size(); ++k) {
            const SDPoint a = polyline[k - 1];
            const SDPoint b = polyline[k];
            const int pieces = std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / kSampleStep));
            for (int piece = 0; piece < pieces; ++piece) {
                const double t = static_cast<double>(piece) / pieces;
                ++samples;
                farther +=
                    testing::DistanceToAll({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}, to) > distance;
            }
        }
    }
    return samples == 0 ? 0.0 : static_cast<double>(farther) / samples;
}

double HalfDiagonal(double unitsPerHeight) {
    return kHalfDiagonal * kHeight / unitsPerHeight;
}

class HersheyGlyphTest : public ::testing::TestWithParam<char> {
  protected:
    static void SetUpTestSuite() {
        font = ReadHersheyFont(std::string(CUTRIX_HERSHEY_FONTS) + "/rowmans.jhf");
    }
    static inline std::optional<HersheyFont> font;
};

// The index layout draws a line from y 0 upwards; the five double-byte fonts' single-byte part from
// the insertion point one height above the baseline, so that the baseline lies at -10 mm.
TEST_P(HersheyGlyphTest, GlyphDrawnByBothSingleByteReadersLiesOnItsHersheyStrokes) {
    ASSERT_TRUE(font);
    const char character = GetParam();
    BuildReport report;
    letterforge::testing::InstallFont("SIMPLEX.SHX", IndexLayoutFont(IndexLayoutShapes(*font, report)));
    letterforge::testing::InstallFont("FS.SHX", SequentialLayoutFont(SequentialShapes(*font, report)));
    const std::vector<SourceStroke> source = HersheySourceStrokes(*font, character);
    const double tolerance = HalfDiagonal(kSingleByteUnitsPerHeight);

    const std::vector<Polyline> indexLayout = Draw(std::string(1, character), "SIMPLEX.SHX");
    ASSERT_FALSE(indexLayout.empty());
    EXPECT_LE(StrokeDistance(indexLayout, InMillimetres(source, kSingleByteUnitsPerHeight, 0.0), kSampleStep),
              tolerance);

    const std::vector<Polyline> fiveFonts = Draw(std::string(1, character), "FS.SHX");
    ASSERT_FALSE(fiveFonts.empty());
    EXPECT_LE(
        StrokeDistance(fiveFonts, InMillimetres(source, kSingleByteUnitsPerHeight, -kHeight), kSampleStep),
        tolerance);
}

INSTANTIATE_TEST_SUITE_P(LettersWithCurvesAndDigits, HersheyGlyphTest,
                         ::testing::Values('O', 'S', 'g', 'a', 'R', '3', '8', '0', '&'),
                         [](const ::testing::TestParamInfo<char>& info) {
                             return std::string(1, std::isalnum(info.param) ? info.param : 'x') +
                                    std::to_string(info.index);
                         });

struct IdeographCase {
    const char* name;
    const char* utf8;
    char32_t unicode;
};

class IdeographGlyphTest : public ::testing::TestWithParam<IdeographCase> {
  protected:
    static void SetUpTestSuite() { outlines = OutlineFont::Open(CUTRIX_CJK_OUTLINE_FONT); }
    static inline std::unique_ptr<OutlineFont> outlines;
};

// The outline's contours, drawn as closed strokes in "FS.SHX" one height below the insertion point,
// keep within half a diagonal of the big font's unit: 0.071 mm at 10 mm.
TEST_P(IdeographGlyphTest, CharacterDrawnThroughFsLiesOnItsOutline) {
    ASSERT_TRUE(outlines);
    std::vector<GbCharacter> wanted;
    for (const GbCharacter& character : Gb2312Characters()) {
        if (character.unicode == GetParam().unicode) {
            wanted.push_back(character);
        }
    }
    ASSERT_EQ(wanted.size(), 1u);
    BuildReport report;
    letterforge::testing::InstallFont("BIG.SHX", BigFont(FsBigFontShapes(*outlines, wanted, report)));
    letterforge::testing::InstallFont("FS.SHX", SequentialLayoutFont({}));
    EXPECT_EQ(report.glyphs, 1);

    const std::optional<std::vector<SourceStroke>> source =
        OutlineSourceStrokes(*outlines, GetParam().unicode);
    ASSERT_TRUE(source);
    // A double-byte character is two single-byte cells wide: at the usual width of half the height it
    // is drawn square, as its outline is.
    const std::vector<Polyline> drawn = Draw(GetParam().utf8, "FS.SHX", 0.5);
    ASSERT_EQ(drawn.size(), source->size());
    for (const Polyline& stroke : drawn) {
        EXPECT_NEAR(stroke.front().x, stroke.back().x, 1e-9);
        EXPECT_NEAR(stroke.front().y, stroke.back().y, 1e-9);
    }
    const std::vector<Polyline> outline = InMillimetres(*source, kFsBigFontUnitsPerHeight, -kHeight);
    EXPECT_LE(StrokeDistance(drawn, outline, kSampleStep), HalfDiagonal(kFsBigFontUnitsPerHeight));
    // Half a unit is 0.05 mm: the outline keeps that close but for the corners that fall between grid
    // points, a few hundredths of its length.
    EXPECT_LT(ShareFartherThan(outline, drawn, 0.5 * kHeight / kFsBigFontUnitsPerHeight), 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    Ideographs, IdeographGlyphTest,
    ::testing::Values(IdeographCase{"Ji", "激", U'激'}, IdeographCase{"Guang", "光", U'光'},
                      IdeographCase{"Yong", "永", U'永'}, IdeographCase{"Guo", "国", U'国'},
                      IdeographCase{"Ying", "赢", U'赢'}),
    [](const ::testing::TestParamInfo<IdeographCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace letterforge::fontgen
