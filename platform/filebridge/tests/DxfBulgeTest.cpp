#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "DxfTestWriter.h"
#include "ImportTestSupport.h"
#include "MissingTool.h"

namespace filebridge::testing {
namespace {

// Exporters write a straight segment's bulge as what their trigonometry left. The square's arcs were
// built from centres 1e16 to 1e17 mm away: it came in as an open U of 150 mm, and the lone segment of
// bulge 1e-17 as nothing, reported as a success that left nothing out.
TEST_F(DxfReaderTest, BulgesOfRoundingNoiseKeepASquareClosedAndASegmentDrawn) {
    if (!HasPythonLibrary()) {
        CUTRIX_SKIP_WITHOUT_TOOL() << "python3-ezdxf not installed";
    }
    for (const std::string version : {"R12", "R2000", "R2018"}) {
        SCOPED_TRACE(version);
        const std::string add = version == "R12" ? "msp.add_polyline2d(" : "msp.add_lwpolyline(";
        Reference reference;
        const std::string path =
            Make("noise",
                 add +
                     "[(0, 0, 1e-17), (50, 0, 6.12e-17), (50, 50, 3e-16), (0, 50, 1e-12)], format='xyb', "
                     "close=True)\n" +
                     add + "[(3, 4, 1e-17), (102.6, 4, 0)], format='xyb')",
                 reference, version);
        const ImportOutcome outcome = ImportPath(path, TestOptions());
        ASSERT_TRUE(outcome.Succeeded()) << outcome.failure;
        EXPECT_EQ(outcome.leftOutCount, 0u);
        ASSERT_EQ(outcome.records.size(), 2u);
        const std::vector<CFileLine> square = OnlyCurveSegments(outcome, 0);
        const std::vector<SDPoint> corners = {{0, 0}, {50, 0}, {50, 50}, {0, 50}, {0, 0}};
        ASSERT_EQ(square.size(), 4u);
        for (std::size_t side = 0; side < square.size(); ++side) {
            EXPECT_FALSE(square[side].IsBezier());
            EXPECT_TRUE(square[side].start.x == corners[side].x && square[side].start.y == corners[side].y);
            EXPECT_TRUE(square[side].end.x == corners[side + 1].x &&
                        square[side].end.y == corners[side + 1].y);
        }
        EXPECT_DOUBLE_EQ(CurveLength(square), 200.0);
        const std::vector<CFileLine> line = OnlyCurveSegments(outcome, 1);
        ASSERT_EQ(line.size(), 1u);
        EXPECT_FALSE(line[0].IsBezier());
        EXPECT_TRUE(line[0].start.x == 3.0 && line[0].start.y == 4.0 && line[0].end.x == 102.6 &&
                    line[0].end.y == 4.0);
    }
}

struct BulgeCase {
    double bulge;
    SDPoint from, to;
};

// Every size of bulge, both signs, on chords of 0.1 to 1000 mm, read from one file of one polyline each:
// the ends are the vertices exactly; the length is the arc's, R times the sweep, or the chord's for an
// arc that strays from it by no more than a ten-thousandth of a millimetre.
TEST_F(DxfReaderTest, PolylineBulgesOfEverySizeImportAsTheirArcs) {
    if (!HasPythonLibrary()) {
        CUTRIX_SKIP_WITHOUT_TOOL() << "python3-ezdxf not installed";
    }
    const double magnitudes[] = {1.0,   0.5,   0.2,   1e-2,  1e-3,  1e-4,      1e-5,  1e-6,  1e-8,
                                 1e-10, 1e-12, 1e-14, 1e-15, 3e-16, 6.123e-17, 1e-17, 1e-20, 0.0};
    const std::pair<SDPoint, SDPoint> chords[] = {{{0.25, -3.5}, {0.35, -3.5}},
                                                  {{10, 10}, {10, 11}},
                                                  {{-40, 7}, {59.6, 7}},
                                                  {{150, 0}, {250, 99.5}},
                                                  {{-500, -300}, {300, 300}}};
    std::vector<BulgeCase> cases;
    std::ostringstream body;
    body.precision(17);
    for (const double magnitude : magnitudes) {
        for (const double bulge : {magnitude, -magnitude}) {
            for (const auto& [from, to] : chords) {
                cases.push_back({bulge, from, to});
                body << "msp.add_lwpolyline([(" << from.x << ", " << from.y << ", " << bulge << "), (" << to.x
                     << ", " << to.y << ", 0)], format='xyb')\n";
            }
        }
    }
    Reference reference;
    const ImportOutcome outcome = ImportPath(Make("bulges", body.str(), reference), TestOptions());
    ASSERT_TRUE(outcome.Succeeded()) << outcome.failure;
    ASSERT_EQ(outcome.records.size(), cases.size());
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const BulgeCase& c = cases[index];
        SCOPED_TRACE("bulge " + std::to_string(c.bulge) + " from " + std::to_string(c.from.x) + ", " +
                     std::to_string(c.from.y));
        const std::vector<CFileLine> segments = OnlyCurveSegments(outcome, index);
        ASSERT_FALSE(segments.empty());
        EXPECT_TRUE(segments.front().start.x == c.from.x && segments.front().start.y == c.from.y);
        EXPECT_TRUE(segments.back().end.x == c.to.x && segments.back().end.y == c.to.y);
        const double chord = std::hypot(c.to.x - c.from.x, c.to.y - c.from.y);
        const double arc = BulgeArcLength(chord, c.bulge);
        const bool straight = std::fabs(c.bulge) * chord / 2.0 <= 1e-4;
        EXPECT_EQ(segments.size() == 1 && !segments[0].IsBezier(), straight);
        EXPECT_NEAR(CurveLength(segments), arc, straight ? 3e-7 : 2.5e-6 * arc);
    }
}

}  // namespace
}  // namespace filebridge::testing
