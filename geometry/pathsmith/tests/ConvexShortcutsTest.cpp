// The convex test answers for each contour as it is, however many contours of the same size came
// before: one vertex moved by a nanometre across the line of its neighbours, or the outer side asked
// on the other hand, changes the answer, and a contour asked again gets the same one.
#include "ConvexShortcuts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace pathsmith {
namespace {

// A 10 mm square, counter-clockwise, with a vertex in the middle of its bottom side moved `bulge`
// downwards, out of the square.
std::vector<Chord> SquareWithBulge(double bulge) {
    const std::vector<SDPoint> points{{0, 0}, {5, -bulge}, {10, 0}, {10, 10}, {0, 10}};
    std::vector<Chord> chords;
    for (std::size_t index = 0; index < points.size(); ++index) {
        chords.push_back({points[index], points[(index + 1) % points.size()]});
    }
    return chords;
}

TEST(ConvexShortcutsTest, EveryContourIsJudgedAsItIsWhateverCameBefore) {
    const struct {
        std::string name;
        std::vector<Chord> contour;
        bool outerToTheLeft;
        bool convex;
    } asked[] = {
        {"bulging out by a nanometre", SquareWithBulge(1e-9), false, true},
        {"the same, asked again", SquareWithBulge(1e-9), false, true},
        {"the same with its outer side on the other hand", SquareWithBulge(1e-9), true, false},
        {"the same once more", SquareWithBulge(1e-9), false, true},
        {"the bulging vertex on its neighbours' line", SquareWithBulge(0.0), false, false},
        {"bulging out by a nanometre again", SquareWithBulge(1e-9), false, true},
        {"bulging in by a nanometre", SquareWithBulge(-1e-9), false, false},
        {"bulging in, the other hand", SquareWithBulge(-1e-9), true, false},
        {"bulging out by a millimetre", SquareWithBulge(1.0), false, true},
    };
    for (const auto& a : asked) {
        EXPECT_EQ(IsConvexContour(a.contour, a.outerToTheLeft), a.convex) << a.name;
    }
}

}  // namespace
}  // namespace pathsmith
