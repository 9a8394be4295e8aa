// The nine anchor points of a rectangle.
#include <gtest/gtest.h>

#include <utility>

#include "ReferencePoint.h"

namespace {

TEST(ReferencePointTest, ReferencePointsFollowTheNineCodes) {
    const CCadRect rect(0.0, 0.0, 10.0, 20.0, 1);
    const std::pair<int, SDPoint> cases[] = {
        {1, {0, 20}},  {2, {5, 20}}, {3, {10, 20}}, {4, {0, 10}}, {5, {5, 10}},
        {6, {10, 10}}, {7, {0, 0}},  {8, {5, 0}},   {9, {10, 0}}, {0, {5, 10}}, {10, {5, 10}},
    };
    for (const auto& [code, point] : cases) {
        EXPECT_EQ(ReferencePoint(rect, code).x, point.x) << code;
        EXPECT_EQ(ReferencePoint(rect, code).y, point.y) << code;
    }
}

}  // namespace
