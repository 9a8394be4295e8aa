// Zint_Offset and its engine: joins, notches, split rings, refusals and the distance property.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <optional>
#include <random>
#include <thread>

#include "ContourTestKit.h"
#include "OffsetShapes.h"
#include "Pathsmith.h"

namespace pathsmith {
namespace {

using testing::CurveList;
using testing::Points;

using testing::OffsetRun;
using testing::RunOffset;

bool HasVertexNear(const Points& ring, SDPoint p, double tolerance = 1e-9) {
    return std::any_of(ring.begin(), ring.end(),
                       [&](const SDPoint& v) { return std::hypot(v.x - p.x, v.y - p.y) <= tolerance; });
}

double MaxDistanceError(const Points& ring, const Points& contour, double distance) {
    double worst = 0.0;
    for (const SDPoint& vertex : ring) {
        worst = std::max(worst, std::fabs(testing::DistanceToPolygon(vertex, contour) - distance));
    }
    return worst;
}

TEST(OffsetTest, RectangleGrowsWithMitredCorners) {
    const Points rectangle = testing::Rectangle(0, 0, 20, 10);
    for (const bool reversed : {false, true}) {
        Points contour = rectangle;
        if (reversed) {
            std::reverse(contour.begin(), contour.end());
        }
        const OffsetRun run = RunOffset(contour, 1.0, 0);
        ASSERT_EQ(run.status, 0);
        ASSERT_EQ(run.rings.size(), 1u);
        const Points& ring = run.rings[0];
        EXPECT_EQ(ring.size(), 5u) << "four corners and the closing vertex";
        for (const SDPoint corner : Points{{-1, -1}, {21, -1}, {21, 11}, {-1, 11}}) {
            EXPECT_TRUE(HasVertexNear(ring, corner)) << corner.x << "," << corner.y;
        }
    }
}

TEST(OffsetTest, RectangleShrinksInward) {
    const OffsetRun run = RunOffset(testing::Rectangle(0, 0, 20, 10), 2.0, 1);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.rings.size(), 1u);
    for (const SDPoint corner : Points{{2, 2}, {18, 2}, {18, 8}, {2, 8}}) {
        EXPECT_TRUE(HasVertexNear(run.rings[0], corner)) << corner.x << "," << corner.y;
    }
}

TEST(OffsetTest, HexagonGetsRoundCornersWithinTheChordError) {
    const Points hexagon = testing::RegularPolygon({5, 5}, 10, 6);
    const double distance = 2.0;
    const OffsetRun run = RunOffset(hexagon, distance, 0);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.rings.size(), 1u);
    const Points& ring = run.rings[0];
    EXPECT_GT(ring.size(), 6u * 4u) << "each corner is an arc of several chords";
    EXPECT_LT(MaxDistanceError(ring, hexagon, distance), 1e-9);
    for (std::size_t index = 0; index + 1 < ring.size(); ++index) {
        const SDPoint middle{(ring[index].x + ring[index + 1].x) / 2,
                             (ring[index].y + ring[index + 1].y) / 2};
        EXPECT_GE(testing::DistanceToPolygon(middle, hexagon), distance - 0.01 - 1e-9);
    }
}

TEST(OffsetTest, NearlyStraightTurnIsMitred) {
    // The turn at (10, 0) is about 0.57 degrees.
    const Points contour{{0, 0}, {10, 0}, {20, 0.1}, {20, 10}, {0, 10}};
    const OffsetRun run = RunOffset(contour, 1.0, 0);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.rings.size(), 1u);
    const int nearTurn =
        static_cast<int>(std::count_if(run.rings[0].begin(), run.rings[0].end(),
                                       [](SDPoint v) { return std::fabs(v.x - 10) < 0.5 && v.y < 0; }));
    EXPECT_EQ(nearTurn, 1);
}

TEST(OffsetTest, NarrowNotchIsBridged) {
    // A 20 x 20 square with a notch 1 wide and 8 deep in the top edge.
    //   ____   ____
    //  |    | |    |
    //  |    |_|    |
    //  |___________|
    const Points contour{{0, 0}, {20, 0}, {20, 20}, {10.5, 20}, {10.5, 12}, {9.5, 12}, {9.5, 20}, {0, 20}};
    const OffsetRun run = RunOffset(contour, 1.0, 0);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.rings.size(), 1u);
    for (const SDPoint& vertex : run.rings[0]) {
        EXPECT_FALSE(vertex.y < 20.5 && vertex.x > 8 && vertex.x < 12) << vertex.x << "," << vertex.y;
    }
}

TEST(OffsetTest, DumbbellShrinksIntoTwoRings) {
    // Two 10 x 10 squares joined by a neck 2 high.
    const Points dumbbell{{0, 0},   {10, 0},  {10, 4}, {20, 4}, {20, 0},  {30, 0},
                          {30, 10}, {20, 10}, {20, 6}, {10, 6}, {10, 10}, {0, 10}};
    const OffsetRun run = RunOffset(dumbbell, 1.5, 1);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.rings.size(), 2u);
    for (const Points& ring : run.rings) {
        EXPECT_NEAR(testing::SignedArea(ring), 7.0 * 7.0, 1e-6);
    }
}

TEST(OffsetTest, SmallDistanceStillDropsLoopsInsideTheBand) {
    // A kerf-sized inward offset of a square with a chamfer shorter than the distance: the chamfer's
    // offset line turns back on itself and leaves a small loop beyond the corner, closer to the contour
    // than the distance. A band that began only a fixed slack below the distance would be empty for
    // such small distances and keep the loop.
    const Points contour{{0, 0}, {10, 0}, {10, 9.95}, {9.95, 10}, {0, 10}};
    const OffsetRun run = RunOffset(contour, 0.1, 1);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.rings.size(), 1u);
    EXPECT_LT(MaxDistanceError(run.rings[0], contour, 0.1), 1e-6);
    EXPECT_TRUE(HasVertexNear(run.rings[0], {9.9, 9.9}, 1e-9));
}

TEST(OffsetTest, InwardBeyondTheInscribedRadiusLeavesNothing) {
    CDbList<CLineEx> segments;
    testing::FillSegments(segments, testing::Rectangle(0, 0, 4, 4));
    CurveList curves;
    EXPECT_EQ(Zint_Offset(&segments, &curves.list, 2.5, 1, 0), 1);
    EXPECT_EQ(curves.Count(), 0);
}

TEST(OffsetTest, OpenPolylineIsOffsetAlongItsLength) {
    const Points polyline{{0, 0}, {10, 0}, {10, 10}};
    const OffsetRun run = RunOffset(polyline, 1.0, 0, false);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.rings.size(), 1u);
    const Points& ring = run.rings[0];
    // The polyline closed by a line back to its start turns counter-clockwise, so outward is to the right.
    EXPECT_TRUE(HasVertexNear(ring, {0, -1}));
    EXPECT_TRUE(HasVertexNear(ring, {11, 10}));
    EXPECT_TRUE(HasVertexNear(ring, {11, -1}));
    EXPECT_EQ(ring.size(), 3u) << "no join between the last and the first segment";
}

TEST(OffsetTest, ShortSegmentsLeaveTheCallersList) {
    CDbList<CLineEx> segments;
    testing::FillSegments(segments, {{0, 0}, {10, 0}, {10, 0.0004}, {10, 10}, {0, 10}});
    segments.AddTail(CLineEx(SDPoint{0, 0}, SDPoint{0, 0}));
    CurveList curves;
    ASSERT_EQ(Zint_Offset(&segments, &curves.list, 1.0, 0, 0), 0);
    EXPECT_EQ(segments.GetCount(), 4);
}

// A circle of radius 10 mm in 1,000 pieces, four stretches of it traced in 59 pieces of 0.5 µm each, as a
// fine trace or a finely flattened curve gives. Each piece is a point to the offset, but a stretch of
// them spans 30 µm: deleted one by one, they opened gaps that left no contour at 0.1 mm either way.
Points CircleWithStretchesOfPointPieces() {
    Points circle;
    for (int index = 0; index < 1000; ++index) {
        const double angle = 2.0 * M_PI * index / 1000;
        circle.push_back({10.0 * std::cos(angle), 10.0 * std::sin(angle)});
        if (index % 250 == 7) {
            for (int piece = 1; piece < 60; ++piece) {
                const double along = angle + piece * 0.0005 / 10.0;
                circle.push_back({10.0 * std::cos(along), 10.0 * std::sin(along)});
            }
        }
    }
    return circle;
}

TEST(OffsetTest, StretchesOfPointPiecesLeaveNoGap) {
    const Points circle = CircleWithStretchesOfPointPieces();
    for (const double distance : {0.1, 2.0}) {
        for (const int side : {0, 1}) {
            const OffsetRun run = RunOffset(circle, distance, side);
            ASSERT_EQ(run.status, 0) << distance << " side " << side;
            ASSERT_EQ(run.rings.size(), 1u) << distance << " side " << side;
            EXPECT_LT(MaxDistanceError(run.rings[0], circle, distance), 1e-4) << distance << " side " << side;
        }
    }
    CDbList<CLineEx> segments;
    testing::FillSegments(segments, circle);
    std::vector<CLineEx> kept;
    for (const CLineEx& segment : segments) {
        if (segment.IsPoint(0.001) == 0) {
            kept.push_back(segment);
        }
    }
    CurveList curves;
    ASSERT_EQ(Zint_DoubleOffset(&segments, &curves.list, 0.1), 0);
    EXPECT_EQ(curves.Count(), 2);
    // The caller's list loses the point segments and nothing else: the joining is the offset's own.
    ASSERT_EQ(segments.GetCount(), static_cast<int>(kept.size()));
    auto expected = kept.begin();
    for (const CLineEx& segment : segments) {
        EXPECT_TRUE(segment.p0.x == expected->p0.x && segment.p0.y == expected->p0.y &&
                    segment.p1.x == expected->p1.x && segment.p1.y == expected->p1.y);
        ++expected;
    }
}

// The wavy outline traced so finely that its crests, which bend more tightly than 0.1 mm, are drawn in
// pieces of one or two micrometres:
// - in 300,000 segments a touching cut bends such a piece back on its other piece; kept alone by the
//   windings, it sent the offset to the slower second cut, which found no contour;
// - in 204,000 segments the offset steps across a crest in pieces of under a micrometre, and a step
//   came within the cut's coincidence of the one two before it at both ends; taken for its repeat and
//   dropped, it broke the ring, and the offset gave no contour after half a minute.
TEST(OffsetTest, OutlineTracedInMicrometrePiecesShrinksToItsRing) {
    for (const int segments : {204000, 300000}) {
        SCOPED_TRACE(segments);
        const Points wavy = testing::WavyOutline(segments);
        const OffsetRun run = RunOffset(wavy, 0.1, 1);
        ASSERT_EQ(run.status, 0);
        ASSERT_EQ(run.rings.size(), 1u);
        // Every vertex measured against so many segments would take minutes under the sanitizers.
        Points sample;
        for (std::size_t index = 0; index < run.rings[0].size(); index += 997) {
            sample.push_back(run.rings[0][index]);
        }
        EXPECT_LT(MaxDistanceError(sample, wavy, 0.1), 1e-4);
    }
}

// One crest of the wavy outline traced finely: the vertices within 60 of its top, closed 1 mm below.
// Shrunk by 0.1 mm, the crest's swallowtail leaves steps of a micrometre on the offset. Each crest is
// the same shape turned, and each must shrink to one ring, the same wherever the crest lies.
// - In 92,000 segments a vertex sits on the top. Two steps came within the cut's coincidence of each
//   other at both ends; taken for repeats, one was dropped, and the walk lost its way there.
// - In 102,000 segments the top falls midway along a segment, and the offset lines across the crest
//   are cut back to a micrometre or so. Ends of other lines came within the cut's coincidence of their
//   insides, and the cuts there bent their pieces sideways and back, so that the walk lost its way.
//   The ring's tip then lies within the coincidence of the vertex before it, and which of the two the
//   ring's finish keeps depends on where the walk starts: the rings may differ by that sliver.
// Either way the offset gave no contour, for the whole outline too, after seconds in the second cut.
// Where the swallowtail's branches cross, the cut may snap the crossing to an end within its
// coincidence of a micrometre.
TEST(OffsetTest, CrestTracedInMicrometreStepsShrinksToTheSameRingWhereverItLies) {
    struct Case {
        int segments;
        double areaTolerance;  // relative
    };
    constexpr double kHalfWidth = 60.0;
    constexpr double kSnap = 1e-3;
    for (const Case& c : {Case{92000, 1e-9}, Case{102000, 1e-5}}) {
        SCOPED_TRACE(c.segments);
        const Points wavy = testing::WavyOutline(c.segments);
        auto crest = [&](int turn) {
            // The outline has 200 crests, the first a quarter of the way along its wave.
            const double top = c.segments / 800.0 * (1 + 4 * turn);
            const auto first = static_cast<std::ptrdiff_t>(std::ceil(top - kHalfWidth));
            const auto last = static_cast<std::ptrdiff_t>(std::floor(top + kHalfWidth));
            Points contour(wavy.begin() + first, wavy.begin() + last + 1);
            for (const SDPoint end : {contour.back(), contour.front()}) {
                const double radius = std::hypot(end.x, end.y);
                contour.push_back({end.x * (radius - 1.0) / radius, end.y * (radius - 1.0) / radius});
            }
            return contour;
        };
        std::optional<double> firstArea;
        for (const int turn : {3, 4, 5}) {
            SCOPED_TRACE(turn);
            const Points contour = crest(turn);
            const OffsetRun run = RunOffset(contour, 0.1, 1);
            ASSERT_EQ(run.status, 0);
            ASSERT_EQ(run.rings.size(), 1u);
            EXPECT_LT(MaxDistanceError(run.rings[0], contour, 0.1), kSnap);
            const double area = testing::SignedArea(run.rings[0]);
            firstArea = firstArea.value_or(area);
            EXPECT_NEAR(area, *firstArea, c.areaTolerance * std::fabs(*firstArea));
        }
    }
}

TEST(OffsetTest, ContourOfRepeatedPointsIsRefusedAndEmptied) {
    CDbList<CLineEx> segments;
    segments.AddTail(CLineEx(SDPoint{3, 3}, SDPoint{3, 3}));
    segments.AddTail(CLineEx(SDPoint{3, 3}, SDPoint{3, 3}));
    CurveList curves;
    EXPECT_EQ(Zint_Offset(&segments, &curves.list, 1.0, 0, 0), 1);
    EXPECT_TRUE(segments.IsEmpty());
    EXPECT_EQ(curves.Count(), 0);
}

TEST(OffsetTest, RefusedInputIsLeftAsItWas) {
    struct Case {
        const char* name;
        Points contour;
        double distance;
        int side;
    };
    const Case cases[] = {
        {"figure eight", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, 1.0, 0},
        {"negative distance", testing::Rectangle(0, 0, 10, 10), -1.0, 0},
        {"distance not a number", testing::Rectangle(0, 0, 10, 10), NAN, 0},
        {"unknown side", testing::Rectangle(0, 0, 10, 10), 1.0, 2},
    };
    for (const Case& c : cases) {
        CDbList<CLineEx> segments;
        testing::FillSegments(segments, c.contour);
        CurveList curves;
        EXPECT_EQ(Zint_Offset(&segments, &curves.list, c.distance, c.side, 0), 1) << c.name;
        EXPECT_EQ(segments.GetCount(), static_cast<int>(c.contour.size())) << c.name;
        EXPECT_EQ(curves.Count(), 0) << c.name;
    }
    CurveList curves;
    EXPECT_EQ(Zint_Offset(nullptr, &curves.list, 1.0, 0, 0), 1);
    CDbList<CLineEx> empty;
    EXPECT_EQ(Zint_Offset(&empty, &curves.list, 1.0, 0, 0), 1);
}

TEST(OffsetTest, TinyDistanceJoinsWithMiterInsteadOfDividingByZero) {
    const Points hexagon = testing::RegularPolygon({0, 0}, 10, 6);
    for (const double distance : {0.005, 0.003, 0.0}) {
        const OffsetRun run = RunOffset(hexagon, distance, 0);
        ASSERT_EQ(run.status, 0) << distance;
        ASSERT_EQ(run.rings.size(), 1u) << distance;
        EXPECT_EQ(run.rings[0].size(), 7u) << distance << ": six mitred corners and the closing vertex";
        for (const SDPoint& vertex : run.rings[0]) {
            EXPECT_TRUE(std::isfinite(vertex.x) && std::isfinite(vertex.y));
        }
    }
}

TEST(OffsetTest, CloseVerticesCollapse) {
    // A step of 0.0008 in the bottom edge gives offset vertices closer than 0.001.
    const Points contour{{0, 0}, {10, 0}, {10.0008, 0.0008}, {20, 0.0008}, {20, 10}, {0, 10}};
    const OffsetRun run = RunOffset(contour, 1.0, 1);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.rings.size(), 1u);
    const Points& ring = run.rings[0];
    for (std::size_t index = 0; index + 1 < ring.size(); ++index) {
        EXPECT_FALSE(std::fabs(ring[index].x - ring[index + 1].x) <= 0.001 &&
                     std::fabs(ring[index].y - ring[index + 1].y) <= 0.001);
    }
}

// Corners within a degree of a right angle, and turns below a degree, are mitred, which puts their
// vertex farther out than the distance; the random polygons keep clear of both.
bool HasMitredCorner(const Points& polygon) {
    const double margin = 1.5 * M_PI / 180.0;
    for (std::size_t index = 0; index < polygon.size(); ++index) {
        const SDPoint a = polygon[index], b = polygon[(index + 1) % polygon.size()];
        const SDPoint c = polygon[(index + 2) % polygon.size()];
        const double turn = std::fabs(
            std::remainder(std::atan2(c.y - b.y, c.x - b.x) - std::atan2(b.y - a.y, b.x - a.x), 2.0 * M_PI));
        if (turn < margin || std::fabs(turn - M_PI / 2) < margin) {
            return true;
        }
    }
    return false;
}

TEST(OffsetTest, OffsetsOnSeveralThreadsAgree) {
    const Points gear = testing::NotchedCircle(30, 2, 24, 2000);
    const OffsetRun reference = RunOffset(gear, 0.7, 1);
    ASSERT_EQ(reference.status, 0);
    std::vector<std::thread> threads;
    std::atomic<int> mismatches{0};
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([&] {
            for (int round = 0; round < 5; ++round) {
                const OffsetRun run = RunOffset(gear, 0.7, 1);
                if (run.rings.size() != reference.rings.size() ||
                    run.rings[0].size() != reference.rings[0].size()) {
                    ++mismatches;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(mismatches.load(), 0);
}

TEST(OffsetTest, VerticesOfRandomPolygonsLieAtTheDistance) {
    std::mt19937 random(20240611);
    int rings = 0;
    for (int trial = 0; trial < 300; ++trial) {
        Points polygon;
        do {
            polygon = testing::RandomStarPolygon(random, 5 + trial % 40, 10.0, 40.0);
        } while (HasMitredCorner(polygon));
        const double distance = 0.3 + (trial % 7) * 0.4;
        for (const int side : {0, 1}) {
            const OffsetRun run = RunOffset(polygon, distance, side);
            for (const Points& ring : run.rings) {
                ++rings;
                EXPECT_LT(MaxDistanceError(ring, polygon, distance), 0.01)
                    << "trial " << trial << " side " << side << " distance " << distance;
            }
        }
    }
    EXPECT_GT(rings, 500);
}

// A circle of the given radius about the origin in the given number of pieces: a flattened curve.
Points RoundPolygon(int pieces, double radius) {
    Points polygon;
    for (int index = 0; index < pieces; ++index) {
        const double angle = 2.0 * M_PI * index / pieces;
        polygon.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return polygon;
}

Points Moved(Points polygon, double by) {
    for (SDPoint& vertex : polygon) {
        vertex = {vertex.x + by, vertex.y + by};
    }
    return polygon;
}

// The contour with every y scaled by `factor`.
Points Squashed(Points contour, double factor) {
    for (SDPoint& vertex : contour) {
        vertex.y *= factor;
    }
    return contour;
}

struct ShrinkCase {
    const char* name;
    Points contour;
    double distance;
    bool leavesARing;
};

// Shrunk farther than the widest disc it holds, a contour leaves nothing, and says so at once: the
// raw lines of a finely divided circle turned inside out and linked through their corners all cross
// each other, and 20,000 pieces shrunk by 100 mm never came back. Shrunk by no more than its own
// radius, just past the disc, 2,000 pieces ran for over half an hour, every line passing within a
// micrometre of the centre. Just inside the widest disc the ring stays, down to a ring of 0.01 mm
// whose raw lines start within a micrometre of each other: 800 pieces took a minute to give it.
TEST(OffsetTest, FinelyDividedCircleShrunkPastItsRadiusGivesNoContourAtOnce) {
    const ShrinkCase cases[] = {
        {"20,000 pieces of radius 10 by 100 mm", RoundPolygon(20000, 10.0), 100.0, false},
        {"20,000 pieces of radius 10 by 10.5 mm", RoundPolygon(20000, 10.0), 10.5, false},
        {"2,000 pieces of radius 10 by 10 mm", RoundPolygon(2000, 10.0), 10.0, false},
        {"400 pieces of radius 10 by 9.9999 mm, past their inner radius", RoundPolygon(400, 10.0), 9.9999,
         false},
        {"an ellipse of 2,000 pieces, 10 by 5 mm, by 5 mm", Squashed(RoundPolygon(2000, 10.0), 0.5), 5.0,
         false},
        {"a bar 3 mm wide by 1.52 mm", {{0, 0}, {200, 0}, {200, 3}, {0, 3}}, 1.52, false},
        {"1,000 pieces of radius 10 by 9 mm", RoundPolygon(1000, 10.0), 9.0, true},
        {"2,000 pieces of radius 10 by 9.9 mm", RoundPolygon(2000, 10.0), 9.9, true},
        {"2,000 pieces of radius 10 by 9.99 mm", RoundPolygon(2000, 10.0), 9.99, true},
        {"a bar 3 mm wide by 1.48 mm", {{0, 0}, {200, 0}, {200, 3}, {0, 3}}, 1.48, true},
        {"a bar 3 mm wide 900 km out by 1.48 mm",
         {{9e5, 9e5}, {9e5 + 200, 9e5}, {9e5 + 200, 9e5 + 3}, {9e5, 9e5 + 3}},
         1.48,
         true},
        {"2,000 pieces of radius 10 mm 900 km out by 9 mm", Moved(RoundPolygon(2000, 10.0), 9e5), 9.0, true},
    };
    for (const ShrinkCase& c : cases) {
        const OffsetRun run = RunOffset(c.contour, c.distance, 1);
        if (c.leavesARing) {
            EXPECT_EQ(run.status, 0) << c.name;
            EXPECT_EQ(run.rings.size(), 1u) << c.name;
        } else {
            EXPECT_EQ(run.status, 1) << c.name;
            EXPECT_TRUE(run.rings.empty()) << c.name;
        }
    }
}

// The raw lines of a curve divided into pieces of a few micrometres are so short that the product of
// their lengths hid the angle between them: no corner met, each was linked through its vertex 100 mm
// and back, and after seconds of dropping those links again the offset came back empty. Grown by
// 100 mm, such a circle gives one ring with a mitred corner beside every piece, at the distance
// throughout.
TEST(OffsetTest, FinelyDividedCircleGrownFarKeepsOneRingAtTheDistance) {
    const Points circle = RoundPolygon(4000, 1.0);
    const OffsetRun run = RunOffset(circle, 100.0, 0);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.rings.size(), 1u);
    const Points& ring = run.rings.front();
    EXPECT_EQ(ring.size(), circle.size() + 1);
    EXPECT_LT(MaxDistanceError(ring, circle, 100.0), 1e-4);
}

}  // namespace
}  // namespace pathsmith
