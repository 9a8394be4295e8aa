// Glyphs of every installed DejaVu face and of the CJK face offset as a kerf would be: each offset worked
// out, closed and inside the band between Clipper's round and mitred offsets. A few hundred offsets
// here; the benchmark PathsmithGlyphSweep sweeps every glyph of every face in a Release build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlyphSweepFamily.h"

namespace pathsmith {
namespace {

using testing::GlyphFace;
using testing::GlyphName;
using testing::Points;
using testing::SweepTally;

constexpr int kOutward = 0;
constexpr int kInward = 1;

std::string CaseName(const std::string& face, char32_t code, double distance, int side) {
    return GlyphName(face, code) + (side == kInward ? " inward" : " outward") + " by " +
           std::to_string(distance) + " mm";
}

void ExpectGoodOffsets(const std::string& face, char32_t code, double distance, int side) {
    const GlyphFace glyphs(face.c_str());
    ASSERT_TRUE(glyphs.Has(code)) << GlyphName(face, code) << ": the font is needed ("
                                  << testing::kSweepFontPackages << ")";
    const SweepTally tally = testing::JudgeGlyphOffset(testing::SweepGlyph(glyphs, code), distance, side);
    const std::string name = CaseName(face, code, distance, side);
    EXPECT_EQ(tally.notWorkedOut, 0) << name;
    EXPECT_EQ(tally.open, 0) << name;
    EXPECT_EQ(tally.outsideBand, 0) << name;
}

// Where an offset closes a hole off between two stems, or an inner offset pinches a counter shut, the
// chain meets itself at one point from two directions; cut once per pair of chords there, the junction
// fell apart into points a rounding apart, and the walk round the hole, back a rounding beside its
// start, was taken for lost: the glyph came back as an offset that could not be worked out.
TEST(GlyphSweepTest, AnOffsetThatClosesAHoleOffAtOnePointGivesItsRings) {
    struct Case {
        const char* font;
        char32_t code;
        double distance;
        int side;
    };
    const std::string dejaVu = std::string(testing::kDejaVuFolder) + "/";
    const Case cases[] = {
        {"DejaVuSerif.ttf", U'n', 0.8, kOutward},
        {"DejaVuSerif.ttf", U'h', 0.8, kOutward},
        {"DejaVuSerif.ttf", U'h', 1.0, kOutward},
        {"DejaVuSerif-Bold.ttf", U'x', 0.5, kOutward},
        {"DejaVuSerifCondensed-Bold.ttf", U'v', 0.8, kOutward},
        {"DejaVuMathTeXGyre.ttf", U'm', 1.0, kOutward},
        {"DejaVuMathTeXGyre.ttf", U'4', 0.5, kInward},
        {"DejaVuMathTeXGyre.ttf", U'H', 0.3, kInward},
        {"DejaVuSans-BoldOblique.ttf", U'Q', 1.5, kInward},
        {"DejaVuSansCondensed-Oblique.ttf", U'Q', 2.0, kInward},
    };
    for (const Case& c : cases) {
        ExpectGoodOffsets(dejaVu + c.font, c.code, c.distance, c.side);
    }
    for (const char32_t ideograph : {U'\u4E8B', U'\u671F', U'\u9472', U'\u9773', U'\u9F19'}) {
        ExpectGoodOffsets(testing::kMicroHei, ideograph, 0.8, kInward);
    }
}

class GlyphSweepOfFace : public ::testing::TestWithParam<int> {};

// One glyph of each face, a different one for each, at every distance on both sides.
TEST_P(GlyphSweepOfFace, OneGlyphAtEveryDistanceGivesGoodOffsets) {
    // Steps through the glyphs so that the faces together try letters, digits and punctuation alike.
    constexpr std::size_t kGlyphStride = 37;
    const std::vector<std::string> faces = testing::SweepFaces();
    ASSERT_LT(static_cast<std::size_t>(GetParam()), faces.size())
        << "every face is needed (" << testing::kSweepFontPackages << ")";
    const std::string& face = faces[GetParam()];
    const std::vector<char32_t> codes = testing::SweepCodes(face);
    std::vector<char32_t> tried{codes[GetParam() * kGlyphStride % codes.size()]};
    if (testing::IsCjkFace(face)) {
        tried.push_back(codes.back());
    }
    for (const char32_t code : tried) {
        for (const double distance : testing::kSweepDistancesMm) {
            for (const int side : {kOutward, kInward}) {
                ExpectGoodOffsets(face, code, distance, side);
            }
        }
    }
}

// The 22 DejaVu faces of fonts-dejavu-core and the CJK face.
INSTANTIATE_TEST_SUITE_P(EveryFace, GlyphSweepOfFace, ::testing::Range(0, 23));

}  // namespace
}  // namespace pathsmith
