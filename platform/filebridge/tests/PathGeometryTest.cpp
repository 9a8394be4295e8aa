#include "PathGeometry.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <numbers>
#include <thread>
#include <vector>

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
        AppendBulge(segments, arc.start, arc.end, arc.bulge);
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

}  // namespace
}  // namespace filebridge::testing
