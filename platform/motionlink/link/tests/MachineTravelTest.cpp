// The machine's travel: which series of direct moves keep the head on the machine, and the ranges the
// controller reports.
#include "MachineTravel.h"
#include "MotionlinkLink.h"
#include "TestControllers.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace motionlink::testing {
namespace {

TEST(MachineTravelTest, MovesAreHeldToEachAxisFromZeroToItsRange) {
    const MachineTravel travel({600.0, 400.0, 50.0});
    const HeadPlace head{100.0, 50.0, 0.0};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<AxisStep> steps;
        bool holds;
    };
    const Case cases[] = {
        {"to the far X end", {{1, 500.0, 2}}, true},
        {"past the far X end", {{1, 500.001, 2}}, false},
        {"to X zero", {{1, -100.0, 3}}, true},
        {"past X zero", {{1, -100.001, 3}}, false},
        {"from the origin to the far Y end", {{2, 400.0, 0}}, true},
        {"from the origin below Y zero", {{2, -0.001, 1}}, false},
        {"out and back again", {{1, 600.0, 2}, {1, -600.0, 2}}, false},
        {"round a frame on the machine",
         {{1, -50, 2}, {2, 300, 3}, {1, 450, 3}, {2, -300, 3}, {1, -400, 2}},
         true},
        {"a rounding error past an edge", {{1, 500.0004, 2}}, true},
        {"home", {{5, 0.0, 0}}, true},
        {"Z to its far end", {{3, 50.0, 2}}, true},
        {"Z past its far end", {{3, 50.001, 2}}, false},
        {"Z below its zero", {{3, -0.001, 2}}, false},
        {"Z from the origin to its far end", {{3, 50.0, 0}}, true},
        {"no number", {{1, nan, 2}}, false},
        {"the farthest double", {{1, 1e308, 2}}, false},
        {"an axis the program does not move", {{4, 1.0, 2}}, false},
        {"a mode the controller does not know", {{1, 1.0, 4}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(travel.Holds(head, c.steps), c.holds) << c.name;
    }
    EXPECT_EQ(travel.LongestMm(), 600.0);
}

// Z was held per move only, to the axis's length: three Z moves of 50 mm on a 50 mm axis were each
// taken, and the head ran 150 mm down an axis of 50. Z is held to where the moves take it, as X and Y are.
TEST(MachineTravelTest, ZMovesThatEachFitButAddUpPastTheEndAreRefused) {
    const MachineTravel travel({600.0, 400.0, 50.0});
    EXPECT_TRUE(travel.Holds({0, 0, 0.0}, std::vector<AxisStep>{{3, 50.0, 2}}));
    EXPECT_FALSE(travel.Holds({0, 0, 50.0}, std::vector<AxisStep>{{3, 50.0, 2}}));
    EXPECT_FALSE(travel.Holds({0, 0, 0.0}, std::vector<AxisStep>{{3, 50.0, 2}, {3, 50.0, 2}}));
    EXPECT_TRUE(travel.Holds({0, 0, 50.0}, std::vector<AxisStep>{{3, -50.0, 3}}));
}

// A head that a job left off the Y travel may still move along X, and back onto Y.
TEST(MachineTravelTest, OnlyTheAxesAStepMovesAreLookedAt) {
    const MachineTravel travel({600.0, 400.0, 50.0});
    const HeadPlace offY{100.0, -20.0, 0.0};
    EXPECT_TRUE(travel.Holds(offY, std::vector<AxisStep>{{1, 10.0, 2}}));
    EXPECT_TRUE(travel.Holds(offY, std::vector<AxisStep>{{2, 20.0, 2}}));
    EXPECT_FALSE(travel.Holds(offY, std::vector<AxisStep>{{2, 10.0, 2}}));
}

TEST(MachineTravelTest, RangesComeFromTheControllerAndUnreadableOnesFromTheFallback) {
    InProcessEmulator controller;
    ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
    ASSERT_EQ(Zint_SetAxisRange(1, 640.0), 0);
    ASSERT_EQ(Zint_SetAxisRange(2, 0.0), 0);  // no length: the fallback's stays
    const MachineTravel travel = MachineTravel::Read(MachineTravel({1.0, 2.0, 3.0}));
    EXPECT_EQ(travel.RangeMm(1), 640.0);
    EXPECT_EQ(travel.RangeMm(2), 2.0);
    EXPECT_EQ(travel.RangeMm(3), 1000.0);
    ASSERT_EQ(Zint_AxisMove(1, 12.5, 0, 0, 2), 0);
    const std::optional<HeadPlace> head = ReadHeadPlace();
    ASSERT_TRUE(head);
    EXPECT_DOUBLE_EQ(head->xMm, 12.5);
    Zint_Close();
    EXPECT_FALSE(ReadHeadPlace());
}

}  // namespace
}  // namespace motionlink::testing
