// Job measurement: durations and travel of the head's path as the machine runs the job.
#include "JobMeasure.h"

#include "JobExecution.h"
#include "JobMemorySink.h"
#include "MachineTestJobs.h"
#include "MotionlinkJob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace motionlink::emulator {
namespace {

// Timed as the preview times a job, so that the controller's work time and the preview's agree.
TEST(JobMeasureTest, MovesAndCutsAtTheSpeedInForceAndDelaysAsWritten) {
    JobMemorySink sink;
    Zint_StrtWFile(&sink);
    Zint_wMoveTo(nullptr, nullptr, 0, 100);  // 100 mm before any speed, at 100 mm/s: 1 s
    Zint_wSetEngVel(20.0);
    Zint_wLineTo(nullptr, nullptr, 30, 140);  // a 50 mm cut at 20 mm/s: 2.5 s
    Zint_wMoveTo(nullptr, nullptr, 30, 100);  // 40 mm of travel at the same 20 mm/s: 2 s
    Zint_wSetLaserInterval(1.5);
    Zint_wSetFileEnd();

    const JobMeasure measure = MeasureJob(sink.Bytes(), 200.0);
    EXPECT_GE(measure.laserOnS, 2.5);  // the dot adds its time, however the encoder writes it
    EXPECT_GE(measure.durationS - measure.laserOnS, 3.0 - 1e-9);
    EXPECT_LE(measure.durationS - measure.laserOnS, 3.0 + 1e-9);
    EXPECT_NEAR(measure.travelXMm, 30.0, 1e-9);
    EXPECT_NEAR(measure.travelYMm, 180.0, 1e-9);
    EXPECT_NEAR(measure.endXMm, 30.0, 1e-9);
    EXPECT_NEAR(measure.endYMm, 100.0, 1e-9);
}

TEST(JobMeasureTest, IdleSpeedOfZeroStillGivesAFiniteTime) {
    JobMemorySink sink;
    Zint_StrtWFile(&sink);
    Zint_wMoveTo(nullptr, nullptr, 100, 0);
    Zint_wSetFileEnd();
    const JobMeasure measure = MeasureJob(sink.Bytes(), 0.0);
    EXPECT_TRUE(std::isfinite(measure.durationS));
    EXPECT_GT(measure.durationS, 0.0);
}

// The machine runs every cell of the repeat and every feeding run, and an axis move of X or Y carries the
// head: each counts in the work time, the light time and the travel, as the preview counts them.
struct RepeatCase {
    std::string name;
    testing::JobHeaderChoices header;
    std::function<void()> body;
    double cutMm;     // at the job's 10 mm/s
    double travelMm;  // the moves, the same
    double travelXMm;
    double travelYMm;
};

constexpr double kJobSpeedMmPerS = 10.0;

// To the cell's (0, 0), then a 10 mm cut along X.
void CutFromTheCellsOrigin() {
    Zint_wSetEngVel(kJobSpeedMmPerS);
    Zint_wMoveTo(nullptr, nullptr, 0, 0);
    Zint_wLineTo(nullptr, nullptr, 10, 0);
}

const RepeatCase kRepeatCases[] = {
    // Cells at (0, 0), (20, 0), (0, 20), (20, 20): 10 mm to the second and the fourth, and from
    // (30, 0) to (0, 20) between the rows.
    {"a 2 x 2 virtual array",
     {.columns = 2, .rows = 2, .pitchXMm = 20, .pitchYMm = 20},
     CutFromTheCellsOrigin,
     40,
     20 + std::hypot(30.0, 20.0),
     90,
     20},
    // Laid downward, each cell's cut runs back towards the cell before: 30 mm to the second and the
    // fourth, and from (-10, 0) to (0, -20) between the rows.
    {"a 2 x 2 virtual array laid downward",
     {.columns = 2, .rows = 2, .pitchXMm = 20, .pitchYMm = 20, .directionX = 0, .directionY = 0},
     CutFromTheCellsOrigin,
     40,
     60 + std::hypot(10.0, 20.0),
     110,
     20},
    // The material is fed, the head stays: each run after the first goes back 10 mm to the origin.
    {"a job fed and run three times", {.feedCount = 3, .feedMm = 25}, CutFromTheCellsOrigin, 30, 20, 50, 0},
    // X carries the body 30 mm on from where its cut ended; Y then 15 mm with the laser on; the last
    // cut ends 10 mm further on X. A Z move takes the head nowhere on X and Y.
    {"axis moves of X, Y and Z",
     {},
     [] {
         Zint_wSetEngVel(kJobSpeedMmPerS);
         Zint_wLineTo(nullptr, nullptr, 10, 0);
         Zint_wAxisMove(1, 30, 0, 0, 2);
         Zint_wAxisMove(2, 15, 0, 0, 3);
         Zint_wAxisMove(3, 5, 0, 0, 2);
         Zint_wLineTo(nullptr, nullptr, 20, 0);
     },
     35,
     30,
     50,
     15},
};

TEST(JobMeasureTest, EveryCellFeedingRunAndAxisMoveOfXAndYCounts) {
    for (const RepeatCase& c : kRepeatCases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> job = testing::WrittenJob([&] {
            testing::WriteJobHeader(c.header);
            c.body();
        });
        ASSERT_FALSE(job.empty());
        const JobMeasure measure = MeasureJob(job, 200.0);
        EXPECT_NEAR(measure.laserOnS, c.cutMm / kJobSpeedMmPerS, 1e-9);
        EXPECT_NEAR(measure.durationS, (c.cutMm + c.travelMm) / kJobSpeedMmPerS, 1e-9);
        EXPECT_NEAR(measure.travelXMm, c.travelXMm, 1e-9);
        EXPECT_NEAR(measure.travelYMm, c.travelYMm, 1e-9);
        // A run of the job from the head times the same.
        const JobExecution run =
            ExecuteJob(job, testing::kTestTravelMm, {300000, 200000, 10000, 0}, false, 200.0);
        ASSERT_TRUE(run.withinTravel);
        EXPECT_NEAR(run.measure.durationS, measure.durationS, 1e-9);
        EXPECT_NEAR(run.measure.laserOnS, measure.laserOnS, 1e-9);
    }
}

}  // namespace
}  // namespace motionlink::emulator
