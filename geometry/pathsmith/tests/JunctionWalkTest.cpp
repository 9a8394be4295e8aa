// The walk along kept pieces: where it closes a ring and where it must admit that it lost its way.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pathsmith
