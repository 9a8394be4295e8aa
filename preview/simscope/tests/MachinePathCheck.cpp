// The preview's path against the machine's.
#include "MachinePathCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "MachineTestJobs.h"
#include "PreviewJob.h"

namespace simscope::testing {
namespace {

using motionlink::emulator::HeadStep;

constexpr double kSameMm = 1e-6;

void AddPoint(std::vector<PathPoint>& path, PathPoint point) {
    const PathPoint last = path.empty() ? PathPoint{} : path.back();
    if (std::fabs(point.x - last.x) <= kSameMm && std::fabs(point.y - last.y) <= kSameMm) {
        return;
    }
    path.push_back(point);
}

}  // namespace

std::vector<PathPoint> PreviewPath(const std::filesystem::path& jobFile, Corner corner) {
    PreviewJob preview;
    EXPECT_TRUE(preview.Load(jobFile.string(), corner, 100.0, 0));
    return PreviewPath(preview);
}

std::vector<PathPoint> PreviewPath(const PreviewJob& preview) {
    std::vector<PathPoint> path;
    preview.ForEachCommand([&](const JobCommand& command) {
        if (command.kind == JobCommand::Move || command.kind == JobCommand::Cut) {
            AddPoint(path, {command.kind == JobCommand::Cut, command.a, command.b});
        }
    });
    return path;
}

std::vector<PathPoint> MachinePath(const motionlink::emulator::JobExecution& run, Corner corner) {
    std::vector<PathPoint> path;
    for (const HeadStep& step : run.path) {
        AddPoint(path, {step.laserOn && step.kind != HeadStep::Kind::kFeed,
                        step.placeMm[0] - run.originUm[0] / 1000.0,
                        step.placeMm[1] - run.originUm[1] / 1000.0 + step.fedMm * FeedShiftSign(corner)});
    }
    return path;
}

HeadLengths MachineHeadLengths(const motionlink::emulator::JobExecution& run) {
    HeadLengths lengths;
    double x = run.originUm[0] / 1000.0;
    double y = run.originUm[1] / 1000.0;
    for (const HeadStep& step : run.path) {
        const double length = std::hypot(step.placeMm[0] - x, step.placeMm[1] - y);
        (step.laserOn ? lengths.workMm : lengths.travelMm) += length;
        x = step.placeMm[0];
        y = step.placeMm[1];
    }
    return lengths;
}

void ExpectThePreviewFollowsTheMachine(const std::filesystem::path& jobFile,
                                       const motionlink::emulator::AxisPlaces& headUm, Corner corner) {
    std::ifstream file(jobFile, std::ios::binary);
    const std::vector<std::uint8_t> job((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
    const motionlink::emulator::JobExecution run =
        motionlink::emulator::ExecuteJob(job, motionlink::emulator::testing::kTestTravelMm, headUm, true);
    ASSERT_TRUE(run.withinTravel);
    PreviewJob loaded;
    ASSERT_TRUE(loaded.Load(jobFile.string(), corner, 100.0, 0));
    const std::vector<PathPoint> machine = MachinePath(run, corner);
    const std::vector<PathPoint> preview = PreviewPath(loaded);
    ASSERT_EQ(preview.size(), machine.size());
    for (std::size_t at = 0; at < machine.size(); ++at) {
        SCOPED_TRACE("point " + std::to_string(at));
        EXPECT_EQ(preview[at].cut, machine[at].cut);
        EXPECT_NEAR(preview[at].x, machine[at].x, kSameMm);
        EXPECT_NEAR(preview[at].y, machine[at].y, kSameMm);
    }
    const HeadLengths head = MachineHeadLengths(run);
    // Each step's length may differ by the rounding of its two ends.
    const double tolerance = 2.0 * kSameMm * static_cast<double>(run.path.size() + 1);
    EXPECT_NEAR(loaded.Totals().workMm, head.workMm, tolerance);
    EXPECT_NEAR(loaded.Totals().travelMm, head.travelMm, tolerance);
    // The machine times its run as the preview times the path it draws, at the speeds of the tests' jobs.
    EXPECT_NEAR(loaded.Totals().totalSeconds, run.measure.durationS, tolerance);
    EXPECT_NEAR(loaded.Totals().laserOnSeconds, run.measure.laserOnS, tolerance);
}

}  // namespace simscope::testing
