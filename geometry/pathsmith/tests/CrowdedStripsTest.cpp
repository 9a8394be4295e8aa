// Crowded lines: which lines count as crowded, and offsets where their strips alone cover part of the
// band, so that the offset taken without them must be turned down: a finger whose finely divided round
// tip is narrower than the distance, shrunk, and a slot with such a bottom, grown. Either way the
// result must keep Clipper's rings and lie in the band between its round and mitred offsets.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "ContourTestKit.h"
#include "CrowdedStrips.h"
#include "OffsetReference.h"

namespace pathsmith {
namespace {

using testing::Points;

constexpr int kOutward = 0;
constexpr int kInward = 1;

// The crowded lines where every line runs backwards between its meetings unless `forward` is one.
std::vector<char> Crowded(const std::vector<char>& throughCorner, int forward = -1) {
    std::vector<char> runsBackwards(throughCorner.size(), 1);
    if (forward >= 0) {
        runsBackwards[forward] = 0;
    }
    const ScratchVector<char> crowded = CrowdedLines(throughCorner, runsBackwards);
    return {crowded.begin(), crowded.end()};
}

// `count` corners, linked through from `first` (around the end) for `linked` corners.
std::vector<char> LinkedCorners(int count, int first, int linked) {
    std::vector<char> corners(count, 0);
    for (int step = 0; step < linked; ++step) {
        corners[(first + step) % count] = 1;
    }
    return corners;
}

// Line i runs between corner i - 1 and corner i: linked corners 2..10 leave lines 3..10 linked at both
// ends, a run of eight.
TEST(CrowdedStripsTest, OnlyLongRunsOfLinesLinkedAtBothEndsAndRunningBackwardsAreCrowded) {
    const int shortest = kShortestCrowdedRun;
    std::vector<char> eight(20, 0);
    for (int line = 3; line < 3 + shortest; ++line) {
        eight[line] = 1;
    }
    EXPECT_EQ(Crowded(LinkedCorners(20, 2, shortest + 1)), eight);
    EXPECT_TRUE(Crowded(LinkedCorners(20, 2, shortest)).empty()) << "a run one short";
    EXPECT_TRUE(Crowded(LinkedCorners(20, 2, shortest + 1), 6).empty()) << "a line running forwards within";
    std::vector<char> acrossTheStart(20, 0);
    for (int step = 0; step < shortest; ++step) {
        acrossTheStart[(16 + step) % 20] = 1;
    }
    EXPECT_EQ(Crowded(LinkedCorners(20, 15, shortest + 1)), acrossTheStart) << "a run across the start";
    EXPECT_TRUE(Crowded(LinkedCorners(20, 0, 20)).empty()) << "every line linked";
}

// Half a circle of the radius about `centre`, from `fromAngle` on by `sweep` (half a turn either way),
// in `segments` chords, appended to the polygon with both its ends.
void AppendHalfCircle(Points& polygon, SDPoint centre, double radius, double fromAngle, double sweep,
                      int segments) {
    for (int step = 0; step <= segments; ++step) {
        const double angle = fromAngle + sweep * step / segments;
        polygon.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
}

// A 10 x 6 mm block, counter-clockwise, with a finger 0.6 mm wide standing 4 mm out of its right side,
// the finger's tip a half circle.
Points BlockWithFinger(int tipSegments) {
    Points polygon{{0, 0}, {10, 0}, {10, 2.7}};
    AppendHalfCircle(polygon, {14, 3}, 0.3, -std::numbers::pi / 2, std::numbers::pi, tipSegments);
    polygon.insert(polygon.end(), {{10, 3.3}, {10, 6}, {0, 6}});
    return polygon;
}

// The same block with a slot of that width cut 4 mm into its right side, the slot's bottom a half
// circle.
Points BlockWithSlot(int bottomSegments) {
    Points polygon{{0, 0}, {10, 0}, {10, 2.7}};
    AppendHalfCircle(polygon, {6, 3}, 0.3, -std::numbers::pi / 2, -std::numbers::pi, bottomSegments);
    polygon.insert(polygon.end(), {{10, 3.3}, {10, 6}, {0, 6}});
    return polygon;
}

TEST(CrowdedStripsTest, StripsThatAloneCoverPartOfTheBandStay) {
    struct Case {
        const char* name;
        Points contour;
        double distance;
        int side;
    };
    const Case cases[] = {
        {"a finger's tip, shrunk", BlockWithFinger(120), 0.4, kInward},
        {"a slot's bottom, grown", BlockWithSlot(120), 0.4, kOutward},
    };
    for (const Case& c : cases) {
        const testing::OffsetRun run = testing::RunOffset(c.contour, c.distance, c.side);
        ASSERT_EQ(run.status, 0) << c.name;
        const ClipperLib::Paths round =
            testing::ClipperOffset(c.contour, c.distance, c.side == kInward, true);
        EXPECT_EQ(run.rings.size(), round.size()) << c.name;
        EXPECT_LE(testing::AreaOutsideBand(run.rings, c.contour, c.distance, c.side == kInward),
                  0.01 * testing::Perimeter(c.contour))
            << c.name << ": mm² outside the band";
    }
}

}  // namespace
}  // namespace pathsmith
