// Job measurement: durations and travel from the commands as the machine reads them.
#include "JobMeasure.h"

#include "JobMemorySink.h"
#include "MotionlinkJob.h"

#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
}  // namespace motionlink::emulator
