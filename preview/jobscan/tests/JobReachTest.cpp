// The reach of a job counts every command that moves an axis: the body's moves and cuts, and axis moves
// of X, Y, Z and U, relative and absolute, laser on or off, from the head or stored to run later.
#include "JobReach.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TestJobs.h"

namespace {

using motionlink::HeadPlace;
using motionlink::MachineTravel;
using motionlink::testing::AxisMoveJobBytes;
using motionlink::testing::AxisMoveStep;

constexpr std::uint32_t kToPosition = 0;
constexpr std::uint32_t kToPositionLaserOn = 1;
constexpr std::uint32_t kBy = 2;
constexpr std::uint32_t kByLaserOn = 3;

// The machine the issue was found on: travel X 700, Y 500, Z 1000 mm, the head at X 100, Y 50, Z 0.
const MachineTravel kTravel({700.0, 500.0, 1000.0});
const HeadPlace kHead{100.0, 50.0, 0.0};
constexpr double kUTravelMm = 300.0;

struct ReachCase {
    std::string name;
    AxisMoveStep step;
    bool runsFromHead;  // sent to run at once from kHead
    bool stored;        // stored, to run from wherever the head then stands
};

// The job's square lies at X 10..20, Y 10..20 from the head, and the axis move starts from its corner
// (10, 10).
const ReachCase kCases[] = {
    {"X +5000 by", {1, 5000.0, kBy}, false, false},
    {"X +5000 by, laser on", {1, 5000.0, kByLaserOn}, false, false},
    {"X to 5000", {1, 5000.0, kToPosition}, false, false},
    {"X to 5000, laser on", {1, 5000.0, kToPositionLaserOn}, false, false},
    {"X -200 by", {1, -200.0, kBy}, false, true},
    {"Y -1000 by", {2, -1000.0, kBy}, false, false},
    {"Y to -1", {2, -1.0, kToPosition}, false, false},
    {"Z +5000 by", {3, 5000.0, kBy}, false, false},
    {"Z to 5000, laser on", {3, 5000.0, kToPositionLaserOn}, false, false},
    {"Z -1 by, below its zero", {3, -1.0, kBy}, false, true},
    {"X +500 by, within", {1, 500.0, kBy}, true, true},
    {"X to 650, within", {1, 650.0, kToPosition}, true, true},
    {"Y -55 by, within", {2, -55.0, kByLaserOn}, true, true},
    {"Y -65 by, past the near end", {2, -65.0, kBy}, false, true},
    {"Z +500 by, within", {3, 500.0, kBy}, true, true},
    {"Z to 900, within", {3, 900.0, kToPosition}, true, true},
    {"U +200 by, within", {4, 200.0, kBy}, true, true},
    {"U to 400", {4, 400.0, kToPosition}, false, false},
    {"an axis no machine here has", {6, 1.0, kBy}, false, false},
};

TEST(JobReachTest, EveryAxisMoveCountsAgainstTheTravel) {
    for (const ReachCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> job = AxisMoveJobBytes(c.step);
        ASSERT_FALSE(job.empty());
        const JobPlacement placement = PlacementOfJob(job);
        EXPECT_EQ(JobStaysOnMachine(placement, kHead, kTravel, kUTravelMm), c.runsFromHead);
        EXPECT_EQ(JobStaysOnMachine(placement, std::nullopt, kTravel, kUTravelMm), c.stored);
    }
}

TEST(JobReachTest, AJobThatMovesUIsOffAMachineWithoutU) {
    const JobPlacement placement = PlacementOfJob(AxisMoveJobBytes({4, 10.0, kBy}));
    EXPECT_TRUE(MovesU(placement));
    EXPECT_FALSE(JobStaysOnMachine(placement, kHead, kTravel, std::nullopt));
    EXPECT_FALSE(MovesU(PlacementOfJob(AxisMoveJobBytes({3, 10.0, kBy}))));
}

// The Z the head stands at when the job starts counts for a relative Z move; a machine position does
// not depend on it.
TEST(JobReachTest, RelativeZCountsFromTheHeadsZ) {
    const JobPlacement by = PlacementOfJob(AxisMoveJobBytes({3, 300.0, kBy}));
    const JobPlacement to = PlacementOfJob(AxisMoveJobBytes({3, 300.0, kToPosition}));
    EXPECT_TRUE(JobStaysOnMachine(by, HeadPlace{100.0, 50.0, 700.0}, kTravel, std::nullopt));
    EXPECT_FALSE(JobStaysOnMachine(by, HeadPlace{100.0, 50.0, 700.1}, kTravel, std::nullopt));
    EXPECT_TRUE(JobStaysOnMachine(to, HeadPlace{100.0, 50.0, 999.0}, kTravel, std::nullopt));
}

TEST(JobReachTest, AxisMovesLandInThePlacement) {
    const JobPlacement x = PlacementOfJob(AxisMoveJobBytes({1, 500.0, kBy}));
    EXPECT_DOUBLE_EQ(x.jobBox.x2, 510.0);
    EXPECT_DOUBLE_EQ(x.jobBox.x1, 10.0);
    const JobPlacement z = PlacementOfJob(AxisMoveJobBytes({3, 42.0, kToPosition}));
    EXPECT_DOUBLE_EQ(z.machinePlaces[kJobAxisZ - 1].high, 42.0);
    EXPECT_TRUE(z.zFromStart.Empty());
    EXPECT_DOUBLE_EQ(z.jobBox.x2, 20.0);
}

}  // namespace
