// A finished ring loses its out-and-back spikes and repeated vertices, across the seam too, and keeps
// every other vertex as it was: rings that turn back without a spike, turn by a right angle, or hold
// vertices just beyond the coincidence apart come out unchanged, so that a ring with nothing to take
// out may be passed through whole.
#include "RingFinish.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pathsmith {
namespace {

// The ring closed on its first vertex, as the walk gives it.
ScratchVector<SDPoint> Closed(const std::vector<SDPoint>& vertices) {
    ScratchVector<SDPoint> ring(vertices.begin(), vertices.end());
    ring.push_back(vertices.front());
    return ring;
}

TEST(RingFinishTest, SpikesAndRepeatsAreTakenOutAndNothingElse) {
    const SDPoint a{0, 0}, b{10, 0}, c{10, 10}, d{0, 10};
    const struct {
        std::string name;
        std::vector<SDPoint> ring;
        std::vector<SDPoint> finished;  // without the closing vertex
    } cases[] = {
        {"a square", {a, b, c, d}, {a, b, c, d}},
        {"a spike out of a side", {a, {5, 0}, {5, -3}, {5, 0}, b, c, d}, {a, {5, 0}, b, c, d}},
        {"a spike whose way back strays 0.5 um, then repeats its foot",
         {a, {5, 0}, {5, -3}, {5.0005, 0}, b, c, d},
         {a, {5, 0}, b, c, d}},
        {"a repeated vertex", {a, b, {10, 0.0009}, c, d}, {a, b, c, d}},
        {"a vertex just beyond the coincidence", {a, b, {10, 0.0011}, c, d}, {a, b, {10, 0.0011}, c, d}},
        {"a turn back that is no spike", {a, b, {8, 5}, c, d}, {a, b, {8, 5}, c, d}},
        {"a turn by a right angle exactly",
         {a, {5, 0}, {5, -3}, {6, -3}, {6, 0}, b, c, d},
         {a, {5, 0}, {5, -3}, {6, -3}, {6, 0}, b, c, d}},
        {"a spike across the seam", {{5, 0}, {5, -3}, {5, 0}, b, c, d, a}, {{5, 0}, b, c, d, a}},
        {"a spike at the seam's last vertex", {a, b, c, d, {0, 5}, {-3, 5}, {0, 5}}, {a, b, c, d, {0, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchVector<SDPoint> finished = FinishedClosedRing(Closed(c.ring));
        ASSERT_EQ(finished.size(), c.finished.size() + 1);
        for (std::size_t index = 0; index < c.finished.size(); ++index) {
            EXPECT_TRUE(SamePoint(finished[index], c.finished[index])) << "vertex " << index;
        }
        EXPECT_TRUE(SamePoint(finished.back(), finished.front()));
    }
}

TEST(RingFinishTest, SliversAndOpenStubsGiveNoRing) {
    EXPECT_TRUE(FinishedClosedRing(Closed({{0, 0}, {10, 0}, {10, 0.001}, {0, 0.001}})).empty());
    ScratchVector<SDPoint> stub{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0.5}};
    EXPECT_TRUE(FinishedClosedRing(stub).empty());
    EXPECT_EQ(FinishedClosedRing(Closed({{0, 0}, {10, 0}, {10, 0.1}, {0, 0.1}})).size(), 5u);
}

}  // namespace
}  // namespace pathsmith
