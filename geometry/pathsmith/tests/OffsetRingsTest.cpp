// How the walks along a closed chain's kept pieces end: the offset takes a walk that lost its way on
// across its gaps and then to the second cut, while rings that leave out no more than a junction's
// stub stand as they are, so the two must be told apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JunctionWalk.h"
#include "OffsetRings.h"

namespace pathsmith {
namespace {

using Points = std::vector<SDPoint>;

// The pieces of open paths through the points, all kept.
ScratchVector<Chord> PiecesThrough(const std::vector<Points>& paths) {
    ScratchVector<Chord> pieces;
    for (const Points& path : paths) {
        for (std::size_t index = 1; index < path.size(); ++index) {
            pieces.push_back({path[index - 1], path[index]});
        }
    }
    return pieces;
}

const Points kSquare{{0.0, 0.0}, {5.0, 0.0}, {5.0, 5.0}, {0.0, 5.0}, {0.0, 0.0}};

struct WalkEndCase {
    std::string name;
    std::vector<Points> paths;
    double nearJunction;
    WalkEnd expected;
};

// A stub of a few micrometres beside rings that closed sent the offset to the second cut, which gave
// the same rings at several times the cost of the whole offset: such rings stand.
TEST(OffsetRingsTest, AWalkThatLostItsWayIsToldFromClosedRingsThatLeaveAStub) {
    // The square with 4 µm between the end of its second side and the start of its third.
    const std::vector<Points> squareWithAGap{{{0.0, 0.0}, {5.0, 0.0}, {5.0, 5.0}},
                                             {{5.0, 5.004}, {0.0, 5.0}, {0.0, 0.0}}};
    const WalkEndCase cases[] = {
        {"a closed square", {kSquare}, kNearJunction, WalkEnd::kClosed},
        {"a square and a stray bent piece of 1.5 µm",
         {kSquare, {{10.0, 10.0}, {10.0015, 10.0}}},
         kNearJunction,
         WalkEnd::kClosed},
        {"a square and a stub of 5 µm",
         {kSquare, {{10.0, 10.0}, {10.003, 10.0}, {10.003, 10.002}}},
         kNearJunction,
         WalkEnd::kClosed},
        {"a square and a stray path of 12 µm",
         {kSquare, {{10.0, 10.0}, {10.006, 10.0}, {10.006, 10.006}}},
         kNearJunction,
         WalkEnd::kLostWay},
        {"a square with a gap of 4 µm on its way round", squareWithAGap, kNearJunction, WalkEnd::kLostWay},
        {"the same walked on across gaps of up to the chord error", squareWithAGap, kArcChordError,
         WalkEnd::kClosed},
    };
    for (const WalkEndCase& c : cases) {
        const ScratchVector<Chord> pieces = PiecesThrough(c.paths);
        const ScratchVector<char> kept(pieces.size(), kPieceKept);
        std::vector<ScratchVector<SDPoint>> rings;
        EXPECT_EQ(WalkKeptRings(pieces, kept, true, c.nearJunction, rings), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace pathsmith
