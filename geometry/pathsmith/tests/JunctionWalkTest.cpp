// The walk along kept pieces: where it closes a ring and where it must admit that it lost its way.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "JunctionWalk.h"

namespace pathsmith {
namespace {

using Points = std::vector<SDPoint>;

// The pieces of an open path through the points, all kept.
std::vector<Chord> PathThrough(const Points& points) {
    std::vector<Chord> pieces;
    for (std::size_t index = 1; index < points.size(); ++index) {
        pieces.push_back({points[index - 1], points[index]});
    }
    return pieces;
}

WalkedRing OnlyWalk(const std::vector<Chord>& pieces) {
    const std::vector<char> kept(pieces.size(), kPieceKept);
    std::vector<WalkedRing> walks = WalkRings(pieces, kept, true);
    EXPECT_EQ(walks.size(), 1u);
    return walks.empty() ? WalkedRing{} : std::move(walks.front());
}

// A walk that began on a short stub before a junction it comes round to again closes there, the stub
// left out.
TEST(JunctionWalkTest, AWalkFromAShortStubClosesOnTheJunctionItComesRoundTo) {
    const Points path{{0.0, -0.002}, {0.0, 0.0}, {5.0, 0.0}, {5.0, 5.0}, {0.0, 5.0}, {0.0005, 0.0003}};
    const WalkedRing walked = OnlyWalk(PathThrough(path));
    EXPECT_TRUE(walked.closed);
    ASSERT_FALSE(walked.vertices.empty());
    EXPECT_EQ(walked.vertices.front().x, 0.0);
    EXPECT_EQ(walked.vertices.front().y, 0.0);
    EXPECT_EQ(walked.vertices.size(), 5u);
}

// Where a swallowtail's pieces left the walk without a way on, it had come most of the way round and
// run into a loop of a few micrometres: closed on that loop, the whole walk was taken for a ring of
// nothing and the offset came out empty, blamed on the drawing. A walk that lost its way stays open.
TEST(JunctionWalkTest, AWalkThatLostItsWayIsNotClosedOnTheSmallLoopAtItsEnd) {
    const Points path{{0.0, 0.0}, {5.0, 0.0}, {5.0, 5.0}, {5.0015, 5.0}, {5.0015, 5.0015}, {5.0003, 5.0003}};
    const WalkedRing walked = OnlyWalk(PathThrough(path));
    EXPECT_FALSE(walked.closed);
    EXPECT_EQ(walked.vertices.size(), path.size());
}

// Where an offset closes a hole off between two stems, the chain meets itself at one point from two
// directions and that junction was cut once per pair of chords, at points a rounding apart: the walk
// round the hole came back a rounding beside the start of its first piece, was taken for lost, and the
// letter got no offset at all. Back within a near junction of its origin, a walk is closed there;
// farther away, it is not.
TEST(JunctionWalkTest, AWalkBackBesideItsOriginIsClosedOnIt) {
    struct Case {
        const char* name;
        SDPoint arrival;  // where the last piece ends; the first starts at (0, 0)
        bool closed;
    };
    const Case cases[] = {
        {"a rounding beside", {0.0, std::nextafter(0.0, 1.0)}, true},
        {"within a near junction", {0.0, 0.5 * kNearJunction}, true},
        {"beyond a near junction", {0.0, 2.0 * kNearJunction}, false},
    };
    for (const Case& c : cases) {
        const WalkedRing walked =
            OnlyWalk(PathThrough({{0.0, 0.0}, {5.0, 0.0}, {5.0, 5.0}, {0.0, 5.0}, c.arrival}));
        EXPECT_EQ(walked.closed, c.closed) << c.name;
        ASSERT_FALSE(walked.vertices.empty()) << c.name;
        EXPECT_EQ(SamePoint(walked.vertices.back(), walked.vertices.front()), c.closed) << c.name;
    }
}

}  // namespace
}  // namespace pathsmith
