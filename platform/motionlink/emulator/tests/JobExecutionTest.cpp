// The emulated machine runs a job command by command and holds every axis to its travel: the body from
// where its cell is laid, axis moves of X, Y, Z and U by a distance or to a position carrying the body
// with X and Y, the frame, the repeats, the feeding runs and the rotary axis.
#include "JobExecution.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "MachineTestJobs.h"
#include "MotionlinkJob.h"

namespace motionlink::emulator {
namespace {

using testing::JobHeaderChoices;
using testing::kTestTravelMm;
using testing::WriteJobHeader;
using testing::WrittenJob;

constexpr std::uint32_t kTo = 0;
constexpr std::uint32_t kToLaserOn = 1;
constexpr std::uint32_t kBy = 2;
constexpr std::uint32_t kByLaserOn = 3;

// The head of the cases: X 100, Y 50, Z 10, U 0 on a machine of X 700, Y 500, Z 100, U 300 mm.
constexpr AxisPlaces kHeadUm = {100000, 50000, 10000, 0};

void Square() {
    Zint_wMoveTo(nullptr, nullptr, 10.0, 10.0);
    Zint_wLineTo(nullptr, nullptr, 20.0, 10.0);
    Zint_wLineTo(nullptr, nullptr, 20.0, 20.0);
    Zint_wLineTo(nullptr, nullptr, 10.0, 20.0);
    Zint_wLineTo(nullptr, nullptr, 10.0, 10.0);
}

struct MachineCase {
    std::string name;
    JobHeaderChoices header;
    std::function<void()> body;
    // Where the head ends, mm (X, Y, Z, U); nothing when the machine refuses the job.
    std::optional<std::array<double, kMachineAxes>> end;
};

const MachineCase kCases[] = {
    {"a square from the head", {}, Square, {{110.0, 60.0, 10.0, 0.0}}},
    // An X axis move in the body carries the cuts after it: the cut to x 20 ends 500 mm further.
    {"a cut after an X axis move counts from where it left the head",
     {},
     [] {
         Zint_wMoveTo(nullptr, nullptr, 10.0, 10.0);
         Zint_wAxisMove(1, 570.0, 0, 0, kBy);
         Zint_wLineTo(nullptr, nullptr, 30.0, 10.0);
     },
     {{700.0, 60.0, 10.0, 0.0}}},
    {"a cut after an X axis move past the far end",
     {},
     [] {
         Zint_wMoveTo(nullptr, nullptr, 10.0, 10.0);
         Zint_wAxisMove(1, 570.0, 0, 0, kByLaserOn);
         Zint_wLineTo(nullptr, nullptr, 30.001, 10.0);
     },
     std::nullopt},
    {"a move after a Y axis move counts from where it left the head",
     {},
     [] {
         Zint_wAxisMove(2, 440.0, 0, 0, kBy);
         Zint_wMoveTo(nullptr, nullptr, 0.0, 10.0);
     },
     {{100.0, 500.0, 10.0, 0.0}}},
    {"a move after a Y axis move past the far end",
     {},
     [] {
         Zint_wAxisMove(2, 440.0, 0, 0, kBy);
         Zint_wMoveTo(nullptr, nullptr, 0.0, 10.001);
     },
     std::nullopt},
    {"an X axis move to a position carries the body there",
     {},
     [] {
         Zint_wMoveTo(nullptr, nullptr, 5.0, 0.0);
         Zint_wAxisMove(1, 650.0, 0, 0, kTo);
         Zint_wLineTo(nullptr, nullptr, 55.0, 0.0);
     },
     {{700.0, 50.0, 10.0, 0.0}}},
    {"an X axis move to a position, then past the far end",
     {},
     [] {
         Zint_wMoveTo(nullptr, nullptr, 5.0, 0.0);
         Zint_wAxisMove(1, 650.0, 0, 0, kToLaserOn);
         Zint_wLineTo(nullptr, nullptr, 55.001, 0.0);
     },
     std::nullopt},
    {"an X axis move back past the near end",
     {},
     [] { Zint_wAxisMove(1, -100.001, 0, 0, kBy); },
     std::nullopt},
    {"Z by to its far end", {}, [] { Zint_wAxisMove(3, 90.0, 0, 0, kBy); }, {{100.0, 50.0, 100.0, 0.0}}},
    {"Z by past its far end", {}, [] { Zint_wAxisMove(3, 90.001, 0, 0, kBy); }, std::nullopt},
    {"Z to below its zero", {}, [] { Zint_wAxisMove(3, -0.001, 0, 0, kTo); }, std::nullopt},
    {"Z to 40 and back to 0, a pen",
     {},
     [] {
         Zint_wAxisMove(3, 40.0, 0, 0, kTo);
         Square();
         Zint_wAxisMove(3, 0.0, 0, 0, kTo);
     },
     {{110.0, 60.0, 0.0, 0.0}}},
    {"U by its whole length", {}, [] { Zint_wAxisMove(4, 300.0, 0, 0, kBy); }, {{100.0, 50.0, 10.0, 300.0}}},
    {"U by past its far end", {}, [] { Zint_wAxisMove(4, 300.001, 0, 0, kBy); }, std::nullopt},
    {"an axis this machine does not have", {}, [] { Zint_wAxisMove(6, 1.0, 0, 0, kBy); }, std::nullopt},
    {"a mode this machine does not know", {}, [] { Zint_wAxisMove(3, 1.0, 0, 0, 4); }, std::nullopt},
    {"a frame corner at the near end",
     {.frame = {{-100.0, -50.0, 600.0, 450.0}}},
     Square,
     {{110.0, 60.0, 10.0, 0.0}}},
    {"a frame corner past the near end", {.frame = {{-100.001, 0.0, 10.0, 10.0}}}, Square, std::nullopt},
    // Cells at x 10, 260 and 510 from the head, the last square ending at 610.
    {"three columns upward", {.columns = 3, .pitchXMm = 250.0}, Square, {{610.0, 60.0, 10.0, 0.0}}},
    {"three columns upward past the far end", {.columns = 3, .pitchXMm = 290.001}, Square, std::nullopt},
    {"two rows downward to the near end",
     {.rows = 2, .pitchYMm = 60.0, .directionY = 0},
     Square,
     {{110.0, 0.0, 10.0, 0.0}}},
    {"two rows downward past the near end",
     {.rows = 2, .pitchYMm = 60.001, .directionY = 0},
     Square,
     std::nullopt},
    // Z is not laid out again: three cells of Z by 30 from 10 reach 100.
    {"Z goes on from cell to cell",
     {.columns = 3, .pitchXMm = 30.0},
     [] { Zint_wAxisMove(3, 30.0, 0, 0, kBy); },
     {{100.0, 50.0, 100.0, 0.0}}},
    // A cell's X axis move counts from the cell's (0, 0), wherever the cell before left the head: the
    // second cell, laid 200 mm on, goes to x 100 + 200 + 390.
    {"an X axis move at a cell's start counts from the cell's origin",
     {.columns = 2, .pitchXMm = 200.0},
     [] {
         Zint_wAxisMove(1, 390.0, 0, 0, kBy);
         Zint_wLineTo(nullptr, nullptr, 10.0, 0.0);
     },
     {{700.0, 50.0, 10.0, 0.0}}},
    {"Z goes on past its end from cell to cell",
     {.columns = 3, .pitchXMm = 30.0},
     [] { Zint_wAxisMove(3, 30.001, 0, 0, kBy); },
     std::nullopt},
    // Feeding runs the job three times; X and Y start from the origin each time, Z goes on.
    {"three feeding runs",
     {.feedCount = 3, .feedMm = 200.0},
     [] {
         Square();
         Zint_wAxisMove(3, 30.0, 0, 0, kBy);
     },
     {{110.0, 60.0, 100.0, 0.0}}},
    {"three feeding runs carry Z past its end",
     {.feedCount = 3, .feedMm = 200.0},
     [] {
         Square();
         Zint_wAxisMove(3, 30.001, 0, 0, kBy);
     },
     std::nullopt},
    {"rotary engraving: Y has no ends",
     {.rotary = true},
     [] { Zint_wLineTo(nullptr, nullptr, 0.0, 5000.0); },
     {{100.0, 5050.0, 10.0, 0.0}}},
    {"from the machine's zero to the far corner",
     {.reference = 2},
     [] { Zint_wLineTo(nullptr, nullptr, 700.0, 500.0); },
     {{700.0, 500.0, 10.0, 0.0}}},
    {"from the machine's zero past the far corner",
     {.reference = 2},
     [] { Zint_wLineTo(nullptr, nullptr, 700.0, 500.001); },
     std::nullopt},
    {"a ramp to the far end",
     {},
     [] {
         Zint_ExwSetImdPower(10.0, 10.0, 0);
         Zint_ExwSetEndPower(90.0, 90.0, 0);
         Zint_wLineTo(nullptr, nullptr, 600.0, 450.0);
     },
     {{700.0, 500.0, 10.0, 0.0}}},
};

TEST(JobExecution, EveryCommandMovesTheHeadAndTheTravelHoldsIt) {
    for (const MachineCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> job = WrittenJob([&] {
            WriteJobHeader(c.header);
            c.body();
        });
        ASSERT_FALSE(job.empty());
        const JobExecution run = ExecuteJob(job, kTestTravelMm, kHeadUm, false);
        EXPECT_EQ(run.withinTravel, c.end.has_value());
        if (!c.end) {
            EXPECT_EQ(run.endUm, kHeadUm);  // refused: nothing moved
            continue;
        }
        for (std::size_t axis = 0; axis < kMachineAxes; ++axis) {
            EXPECT_EQ(run.endUm[axis], std::llround((*c.end)[axis] * 1000.0)) << "axis " << axis;
        }
    }
}

TEST(JobExecution, AMachineWithoutUTravelRefusesAJobThatMovesU) {
    std::array<double, kMachineAxes> noU = kTestTravelMm;
    noU[3] = 0.0;
    const std::vector<std::uint8_t> job = WrittenJob([] {
        WriteJobHeader({});
        Zint_wAxisMove(4, 1.0, 0, 0, kBy);
    });
    EXPECT_FALSE(ExecuteJob(job, noU, kHeadUm, false).withinTravel);
    EXPECT_TRUE(ExecuteJob(job, kTestTravelMm, kHeadUm, false).withinTravel);
}

// The path a test reads: each step where the head stands after it, the laser, and the material fed.
TEST(JobExecution, ThePathHoldsEveryStepRampsInTenthsAndFeeds) {
    const std::vector<std::uint8_t> job = WrittenJob([] {
        WriteJobHeader({.feedCount = 2, .feedMm = 25.0});
        Zint_wMoveTo(nullptr, nullptr, 10.0, 0.0);
        Zint_ExwSetImdPower(10.0, 10.0, 0);
        Zint_ExwSetEndPower(90.0, 90.0, 0);
        Zint_wLineTo(nullptr, nullptr, 20.0, 0.0);
        Zint_wAxisMove(3, 5.0, 0, 0, kByLaserOn);
    });
    const JobExecution run = ExecuteJob(job, kTestTravelMm, kHeadUm, true);
    ASSERT_TRUE(run.withinTravel);
    // Per run: the move, ten steps of the ramp, the Z move; a feed between the runs.
    ASSERT_EQ(run.path.size(), 2u * 12u + 1u);
    EXPECT_EQ(run.path[0].kind, HeadStep::Kind::kBody);
    EXPECT_FALSE(run.path[0].laserOn);
    EXPECT_DOUBLE_EQ(run.path[0].placeMm[0], 110.0);
    for (int step = 1; step <= 10; ++step) {
        EXPECT_TRUE(run.path[step].laserOn);
        EXPECT_NEAR(run.path[step].placeMm[0], 110.0 + step, 1e-9);
    }
    EXPECT_EQ(run.path[11].kind, HeadStep::Kind::kAxis);
    EXPECT_TRUE(run.path[11].laserOn);
    EXPECT_DOUBLE_EQ(run.path[11].placeMm[2], 15.0);
    EXPECT_EQ(run.path[12].kind, HeadStep::Kind::kFeed);
    EXPECT_DOUBLE_EQ(run.path[12].fedMm, 25.0);
    EXPECT_DOUBLE_EQ(run.path[12].placeMm[0], 120.0);  // the head stays while the material is fed
    EXPECT_DOUBLE_EQ(run.path[13].placeMm[0], 110.0);
    EXPECT_DOUBLE_EQ(run.path.back().placeMm[2], 20.0);
}

TEST(JobExecution, MoreCellsThanTheMachineCountsAreRefused) {
    const std::vector<std::uint8_t> job = WrittenJob([] {
        WriteJobHeader({.feedCount = 2, .columns = 1024, .rows = 1024});
        Zint_wLineTo(nullptr, nullptr, 1.0, 0.0);
    });
    EXPECT_FALSE(ExecuteJob(job, kTestTravelMm, kHeadUm, false).withinTravel);
}

}  // namespace
}  // namespace motionlink::emulator
