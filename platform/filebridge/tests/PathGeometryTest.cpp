#include "PathGeometry.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <numbers>
#include <thread>
#include <vector>

#include "ImportTestSupport.h"

namespace filebridge::testing {
namespace {

// An arc by its ellipse and parameters, or, with `bulge` set, the polyline arc from `start` to `end`.
struct ArcCase {
    SDPoint start, end;
    double bulge;
    SDPoint major, minor;
    double from, to;
};

std::vector<CFileLine> Draw(const ArcCase& arc) {
    std::vector<CFileLine> segments;
    if (arc.bulge != 0.0) {
        AppendBulge(segments, arc.start, arc.end, arc.bulge, 0.0);
    } else {
        AppendEllipticArc(segments, arc.start, arc.major, arc.minor, arc.from, arc.to);
    }
    return segments;
}

std::vector<std::uint64_t> BitsOf(const std::vector<CFileLine>& segments) {
    std::vector<std::uint64_t> bits;
    for (const CFileLine& segment : segments) {
        for (const SDPoint p : {segment.start, segment.ctrl1, segment.ctrl2, segment.end}) {
            bits.push_back(std::bit_cast<std::uint64_t>(p.x));
            bits.push_back(std::bit_cast<std::uint64_t>(p.y));
        }
    }
    return bits;
}

// The trigonometry of recent arcs is taken over by later ones of the same step or bulge: an arc drawn on
// a thread that knows nothing yet, and one drawn after many others, some alike and more than are kept,
// must agree to the last bit.
TEST(PathGeometryTest, ArcsDrawnAfterOthersMatchThoseDrawnAfresh) {
    constexpr double kPi = std::numbers::pi;
    std::vector<ArcCase> cases = {
        {{0, 0}, {}, 0.0, {5, 0}, {0, 5}, 0.0, 2 * kPi},
        {{3, 4}, {}, 0.0, {5, 0}, {0, 5}, 0.0, 2 * kPi},
        {{1, 1}, {}, 0.0, {10, 6}, {-2.4, 4}, 0.3, 4.0},
        {{1, 1}, {}, 0.0, {10, 6}, {-2.4, 4}, 4.0, 0.3},
        {{0, 0}, {}, 0.0, {2, 0}, {0, 2}, -kPi / 4, kPi / 4},
        {{0, 0}, {}, 0.0, {2, 0}, {0, 2}, 1e6, 1e6 + 5.5},
        {{0, 0}, {20, 0}, 0.5, {}, {}, 0, 0},
        {{20, 0}, {40, 0}, -0.5, {}, {}, 0, 0},
        {{40, 0}, {40, 20}, 0.5, {}, {}, 0, 0},
        {{0, 0}, {0, 3}, 2.5, {}, {}, 0, 0},
    };
    // Arcs of many other steps between, so that what was kept is pushed out and worked out again.
    for (int sweep = 1; sweep <= 20; ++sweep) {
        cases.push_back({{0, 0}, {}, 0.0, {1, 0}, {0, 1}, 0.1, 0.1 + sweep * 0.29});
        cases.push_back({{0, 0}, {1, 1}, sweep * 0.07, {}, {}, 0, 0});
    }
    std::vector<std::vector<std::uint64_t>> afresh;
    for (const ArcCase& arc : cases) {
        std::thread([&] { afresh.push_back(BitsOf(Draw(arc))); }).join();
    }
    for (int round = 0; round < 2; ++round) {
        for (std::size_t index = 0; index < cases.size(); ++index) {
            SCOPED_TRACE(index);
            EXPECT_EQ(BitsOf(Draw(cases[index])), afresh[index]);
        }
    }
}

// A polyline's bulged segment, for every size of bulge down to the rounding noise exporters write for a
// straight one: its ends are the vertices exactly and its pieces chain exactly; it is as long as its arc,
// R times the sweep; its middle lies the sagitta, bulge * chord / 2, right of the chord for a positive
// bulge; and an arc that strays from its chord by no more than the given distance is that chord. The
// arc was built from its centre, which for a bulge of 1e-17 lies 1e18 chords away: a bulge of 6e-17
// made a 99.6 mm chord 358 mm long, one of 1e-17 vanished.
TEST(PathGeometryTest, BulgedSegmentIsItsArcForEveryBulge) {
    constexpr double kStraightWithin = 1e-4;
    const double bulges[] = {10.0, 2.5,  1.0,   0.7,   0.414, 0.2,   0.1,   1e-2,      1e-3,  1e-4,  1e-5,
                             1e-6, 1e-8, 1e-10, 1e-12, 1e-14, 1e-15, 3e-16, 6.123e-17, 1e-17, 1e-20, 0.0};
    const double chords[] = {0.1, 1.0, 99.6, 1000.0};
    const double headings[] = {0.0, 0.65, 1.5707963267948966, 3.5};
    const SDPoint origins[] = {{0.0, 0.0}, {123456.7, -98765.4}};
    for (const double magnitude : bulges) {
        for (const double bulge : {magnitude, -magnitude}) {
            for (const double chord : chords) {
                for (const double heading : headings) {
                    for (const SDPoint origin : origins) {
                        SCOPED_TRACE("bulge " + std::to_string(bulge) + " (" +
                                     std::to_string(std::log10(magnitude)) + " decades) chord " +
                                     std::to_string(chord) + " heading " + std::to_string(heading) +
                                     " from " + std::to_string(origin.x));
                        const double dx = chord * std::cos(heading), dy = chord * std::sin(heading);
                        const SDPoint from = origin, to{origin.x + dx, origin.y + dy};
                        std::vector<CFileLine> segments;
                        AppendBulge(segments, from, to, bulge, kStraightWithin);
                        ASSERT_FALSE(segments.empty());
                        EXPECT_TRUE(segments.front().start.x == from.x && segments.front().start.y == from.y);
                        EXPECT_TRUE(segments.back().end.x == to.x && segments.back().end.y == to.y);
                        for (std::size_t i = 1; i < segments.size(); ++i) {
                            EXPECT_TRUE(segments[i].start.x == segments[i - 1].end.x &&
                                        segments[i].start.y == segments[i - 1].end.y);
                        }
                        const double sagitta = std::fabs(bulge) * chord / 2.0;
                        const double realChord = std::hypot(to.x - from.x, to.y - from.y);
                        if (sagitta <= kStraightWithin) {
                            ASSERT_EQ(segments.size(), 1u);
                            EXPECT_FALSE(segments[0].IsBezier());
                            // The chord is shorter than the arc by 8/3 s² / c at most: under 3e-7 mm here.
                            EXPECT_NEAR(CurveLength(segments), BulgeArcLength(realChord, bulge), 3e-7);
                            continue;
                        }
                        // Pieces of up to 45 degrees are longer than their arcs by 2.2e-6 of it at most.
                        EXPECT_NEAR(CurveLength(segments), BulgeArcLength(realChord, bulge),
                                    2.5e-6 * BulgeArcLength(realChord, bulge));
                        // The middle of the arc: a joint of the pieces, or the middle of the middle piece,
                        // where a piece meets its arc exactly.
                        const std::size_t pieces = segments.size();
                        const SDPoint middle =
                            pieces % 2 == 0 ? segments[pieces / 2].start : segments[pieces / 2].GetPoint(0.5);
                        const SDPoint apex{(from.x + to.x) / 2.0 + bulge / 2.0 * dy,
                                           (from.y + to.y) / 2.0 - bulge / 2.0 * dx};
                        EXPECT_NEAR(middle.x, apex.x, 1e-9 * std::max(1.0, sagitta) + 1e-10);
                        EXPECT_NEAR(middle.y, apex.y, 1e-9 * std::max(1.0, sagitta) + 1e-10);
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace filebridge::testing
