// Outlines as people draw them are not in general position: they share baselines, sides and corners,
// lie on top of copies of themselves, or sit inside another on its edge. The combine still gives closed
// outlines that cover the union, never two that overlap in part, never a piece of outline twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "CombineChecks.h"
#include "CombineInputs.h"
#include "ContourTestKit.h"

namespace pathsmith {
namespace {

using testing::CombinedCurve;
using testing::CombineFaults;
using testing::CombineOutlines;
using testing::Points;

// Turned by `degrees` about (3, 7), every coordinate then moved by `nudge` (alternately up and down),
// as rounding leaves the corners of shapes drawn to meet.
Points Turned(Points outline, double degrees, double nudge = 0.0) {
    const double turn = degrees * M_PI / 180.0, cosine = std::cos(turn), sine = std::sin(turn);
    int sign = 1;
    for (SDPoint& v : outline) {
        const double x = v.x - 3.0, y = v.y - 7.0;
        v = {3.0 + x * cosine - y * sine + sign * nudge, 7.0 + x * sine + y * cosine - sign * nudge};
        sign = -sign;
    }
    return outline;
}

Points Reversed(Points outline) {
    std::reverse(outline.begin(), outline.end());
    return outline;
}

//   sharing a baseline       a baseline and a top     a whole edge         inside on its edge
//   +----+--+                +----+----+              +----+----+          +---------+
//   |    |  |                |    |    |              |    |    |          |  +--+   |
//   +----+--+----+           +----+----+              +----+----+          +--+--+---+
TEST(CurveCombineSharedEdgesTest, RectanglePairsMergeIntoTheirUnionAtAnyTurn) {
    struct Case {
        const char* name;
        Points second;  // beside the square (0, 0)-(10, 10)
        int curvesLeft;
    };
    const Case cases[] = {
        {"sharing a baseline, the second taller", testing::Rectangle(5, 0, 15, 12), 1},
        {"sharing a baseline, the second lower", testing::Rectangle(5, 0, 15, 8), 1},
        {"sharing a top", testing::Rectangle(5, -2, 15, 10), 1},
        {"sharing a baseline and a top", testing::Rectangle(5, 0, 15, 10), 1},
        {"sharing part of a side", testing::Rectangle(10, 4, 20, 14), 1},
        {"sharing a whole edge", testing::Rectangle(10, 0, 20, 10), 1},
        {"sharing a whole edge, running the other way", Reversed(testing::Rectangle(10, 0, 20, 10)), 1},
        {"the same rectangle twice", testing::Rectangle(0, 0, 10, 10), 1},
        {"the same rectangle running the other way", Reversed(testing::Rectangle(0, 0, 10, 10)), 1},
        {"inside the other on its edge", testing::Rectangle(2, 0, 6, 5), 1},
        {"inside the other in its corner", testing::Rectangle(0, 0, 4, 4), 1},
        {"touching at a corner", testing::Rectangle(10, 10, 20, 20), 2},
    };
    for (const Case& c : cases) {
        for (const double degrees : {0.0, 30.0, 45.0}) {
            for (const double nudge : {0.0, 1e-9}) {
                const std::string name = std::string(c.name) + " turned by " + std::to_string(degrees) +
                                         (nudge > 0 ? " nudged" : "");
                const std::vector<Points> outlines{Turned(testing::Rectangle(0, 0, 10, 10), degrees),
                                                   Turned(c.second, degrees, nudge)};
                const std::vector<CombinedCurve> result = CombineOutlines(outlines);
                const std::string faults = CombineFaults(outlines, result);
                EXPECT_TRUE(faults.empty()) << name << ":\n" << faults;
                ASSERT_EQ(static_cast<int>(result.size()), c.curvesLeft) << name;
                EXPECT_EQ(result[0].colour, 0u) << name;
                EXPECT_EQ(result[0].combined, c.curvesLeft == 1 ? 1 : 0) << name;
            }
        }
    }
}

// A shape wholly inside another that touches it nowhere, or only at points, stays a curve of its own,
// cut where it lies.
TEST(CurveCombineSharedEdgesTest, ShapesInsideAnotherTouchingAtPointsStayApart) {
    struct Case {
        const char* name;
        Points inner;
    };
    const Case cases[] = {
        {"a square apart from every side", testing::Rectangle(2, 2, 8, 8)},
        {"a diamond touching all four sides", {{5, 0}, {10, 5}, {5, 10}, {0, 5}}},
        {"a triangle with a corner on the baseline", {{5, 0}, {8, 6}, {2, 6}}},
    };
    for (const Case& c : cases) {
        for (const double degrees : {0.0, 30.0}) {
            const std::vector<Points> outlines{Turned(testing::Rectangle(0, 0, 10, 10), degrees),
                                               Turned(c.inner, degrees)};
            const std::vector<CombinedCurve> result = CombineOutlines(outlines);
            const std::string faults = CombineFaults(outlines, result);
            EXPECT_TRUE(faults.empty()) << c.name << " turned by " << degrees << ":\n" << faults;
            EXPECT_EQ(result.size(), 2u) << c.name << " " << degrees;
        }
    }
}

// A set of two to five shapes on a 1 mm grid: rectangles, right triangles and copies of a shape before
// them, some running the other way round; a quarter of the sets turned by 30 degrees, and some moved
// off the grid by a rounding.
std::vector<Points> RandomGridSet(std::mt19937& random) {
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<Points> shapes;
    const int count = pick(2, 5);
    for (int index = 0; index < count; ++index) {
        const int kind = pick(0, 9);
        Points shape;
        if (kind < 2 && !shapes.empty()) {
            shape = shapes[pick(0, static_cast<int>(shapes.size()) - 1)];
        } else if (kind < 6) {
            const int x = pick(0, 8), y = pick(0, 8);
            shape = testing::Rectangle(x, y, x + pick(1, 5), y + pick(1, 5));
        } else {
            const int x = pick(1, 8), y = pick(1, 8);
            const int legX = pick(1, 5) * (pick(0, 1) == 0 ? 1 : -1),
                      legY = pick(1, 5) * (pick(0, 1) == 0 ? 1 : -1);
            shape = {{static_cast<double>(x), static_cast<double>(y)},
                     {static_cast<double>(x + legX), static_cast<double>(y)},
                     {static_cast<double>(x), static_cast<double>(y + legY)}};
        }
        if (pick(0, 2) == 0) {
            shape = Reversed(shape);
        }
        shapes.push_back(shape);
    }
    const bool turn = pick(0, 3) == 0;
    const double nudge = pick(0, 5) == 0 ? 1e-9 : 0.0;
    for (Points& shape : shapes) {
        shape = Turned(shape, turn ? 30.0 : 0.0, nudge);
    }
    return shapes;
}

TEST(CurveCombineSharedEdgesTest, RandomSetsOfGridShapesMergeAsClippersUnion) {
    std::mt19937 random(125);
    constexpr int kSets = 3000;
    int failing = 0;
    std::string firstFaults;
    for (int set = 0; set < kSets; ++set) {
        const std::vector<Points> outlines = RandomGridSet(random);
        const std::string faults = CombineFaults(outlines, CombineOutlines(outlines));
        if (!faults.empty()) {
            if (++failing <= 3) {
                firstFaults += "set " + std::to_string(set) + ":\n" + faults;
            }
        }
    }
    EXPECT_EQ(failing, 0) << firstFaults;
}

// Real outlines: letters offset outward until neighbours and their own counters overlap, letters laid
// over moved copies of themselves, and a wall of bricks that share their edges.
TEST(CurveCombineSharedEdgesTest, LetterOffsetsAndBrickWallsMergeAsClippersUnion) {
    std::vector<Points> offsetLetters;
    for (const Points& contour : testing::LetterContours("Sign 48 B&Q")) {
        for (Points& ring : testing::RunOffset(contour, 0.8, 0).rings) {
            ring.pop_back();  // the return to the first vertex, which the curve's closing segment makes
            offsetLetters.push_back(ring);
        }
    }
    const std::vector<Points> letters = testing::LetterContours("Combine");
    struct Case {
        const char* name;
        std::vector<Points> outlines;
    };
    const Case cases[] = {
        {"letters offset by 0.8 mm", offsetLetters},
        {"letters over slightly moved copies", testing::WithMovedCopies(letters, 0.7, 0.4)},
        {"letters over copies moved further", testing::WithMovedCopies(letters, 2.5, 1.5)},
        {"a wall of bricks", testing::BrickWall(60)},
        {"a wall of bricks turned by 30 degrees", testing::BrickWall(60, 30.0)},
    };
    for (const Case& c : cases) {
        ASSERT_GT(c.outlines.size(), 10u) << c.name;
        const std::string faults = CombineFaults(c.outlines, CombineOutlines(c.outlines));
        EXPECT_TRUE(faults.empty()) << c.name << ":\n" << faults;
    }
}

}  // namespace
}  // namespace pathsmith
