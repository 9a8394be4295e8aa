// The preview shows what the machine does: the same job run by the emulated machine and walked by the
// preview gives one path, the head's places on the material in job coordinates. A pen layer's Z moves,
// feeding runs, repeats, rotary jobs and axis moves of X and Y are in the table, and random jobs of
// every command beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "JobExecution.h"
#include "MachineTestJobs.h"
#include "MotionlinkJob.h"
#include "PreviewJob.h"
#include "TempHome.h"

namespace simscope {
namespace {

using motionlink::emulator::AxisPlaces;
using motionlink::emulator::ExecuteJob;
using motionlink::emulator::HeadStep;
using motionlink::emulator::JobExecution;
using motionlink::emulator::testing::JobPlacing;
using motionlink::emulator::testing::kTestTravelMm;
using motionlink::emulator::testing::RandomHead;
using motionlink::emulator::testing::RandomJob;
using motionlink::emulator::testing::RandomJobChoices;
using motionlink::emulator::testing::WrittenJob;

constexpr double kSameMm = 1e-6;

struct PathPoint {
    bool cut = false;
    double x = 0.0;
    double y = 0.0;
};

// Points in order, a step that stays where the one before ended left out: the preview draws in two
// axes, so a Z or U move, or a move to where the head stands, shows nothing.
void AddPoint(std::vector<PathPoint>& path, PathPoint point) {
    const PathPoint last = path.empty() ? PathPoint{} : path.back();
    if (std::fabs(point.x - last.x) <= kSameMm && std::fabs(point.y - last.y) <= kSameMm) {
        return;
    }
    path.push_back(point);
}

std::vector<PathPoint> PreviewPath(const std::vector<std::uint8_t>& job, Corner corner) {
    const std::filesystem::path file = cutrix::testing::TempHome() / "machine-path.zint";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(job.data()), static_cast<std::streamsize>(job.size()));
    PreviewJob preview;
    EXPECT_TRUE(preview.Load(file.string(), corner, 100.0, 0));
    std::vector<PathPoint> path;
    preview.ForEachCommand([&](const JobCommand& command) {
        if (command.kind == JobCommand::Move || command.kind == JobCommand::Cut) {
            AddPoint(path, {command.kind == JobCommand::Cut, command.a, command.b});
        }
    });
    return path;
}

// The head's path on the material: its places less the job's origin, moved along Y by the material fed
// so far, to the side the preview's corner gives the fed material.
std::vector<PathPoint> MachinePath(const JobExecution& run, Corner corner) {
    std::vector<PathPoint> path;
    for (const HeadStep& step : run.path) {
        AddPoint(path, {step.laserOn && step.kind != HeadStep::Kind::kFeed,
                        step.placeMm[0] - run.originUm[0] / 1000.0,
                        step.placeMm[1] - run.originUm[1] / 1000.0 + step.fedMm * FeedShiftSign(corner)});
    }
    return path;
}

void ExpectSamePath(const std::vector<std::uint8_t>& job, const AxisPlaces& headUm, Corner corner) {
    const JobExecution run = ExecuteJob(job, kTestTravelMm, headUm, true);
    ASSERT_TRUE(run.withinTravel);
    const std::vector<PathPoint> machine = MachinePath(run, corner);
    const std::vector<PathPoint> preview = PreviewPath(job, corner);
    ASSERT_EQ(preview.size(), machine.size());
    for (std::size_t at = 0; at < machine.size(); ++at) {
        SCOPED_TRACE("point " + std::to_string(at));
        EXPECT_EQ(preview[at].cut, machine[at].cut);
        EXPECT_NEAR(preview[at].x, machine[at].x, kSameMm);
        EXPECT_NEAR(preview[at].y, machine[at].y, kSameMm);
    }
}

struct Header {
    std::uint8_t reference = 0;
    std::uint32_t feedCount = 0;
    double feedMm = 0.0;
    bool rotary = false;
    std::uint32_t columns = 1;
    std::uint32_t rows = 1;
    double pitchXMm = 0.0;
    double pitchYMm = 0.0;
    std::uint32_t directionX = 1;
    std::uint32_t directionY = 1;
};

void WriteHeader(const Header& header) {
    Zint_wSetRefPointMode(header.reference);
    Zint_wStrtProcess();
    Zint_wSetFeedRepeat(header.feedCount, header.feedMm);
    Zint_SetRotateRatio(header.rotary ? 1 : 0, 1.0);
    Zint_wSetProcessRepeat(header.columns, header.rows, header.pitchXMm, header.pitchYMm);
    Zint_wArrayDir(header.directionX, header.directionY);
    Zint_wSetEngVel(50.0);
    Zint_ExwSetMaxPower(40.0, 40.0, 0);
}

// A closed outline drawn with the pen: down to Z 40 at its first corner, up to Z 0 after it, as a pen
// layer writes its Z moves (to a machine position).
void PenOutline(double x, double y, double width, double height) {
    Zint_wMoveTo(nullptr, nullptr, x, y);
    Zint_wAxisMove(3, 40.0, 0, 0, 0);
    Zint_wLineTo(nullptr, nullptr, x + width, y);
    Zint_wLineTo(nullptr, nullptr, x + width, y + height);
    Zint_wLineTo(nullptr, nullptr, x, y + height);
    Zint_wLineTo(nullptr, nullptr, x, y);
    Zint_wAxisMove(3, 0.0, 0, 0, 0);
}

struct PathCase {
    std::string name;
    Header header;
    std::function<void()> body;
};

const PathCase kCases[] = {
    {"two squares side by side with the pen at Z 40",
     {},
     [] {
         PenOutline(10.0, 10.0, 20.0, 20.0);
         PenOutline(40.0, 10.0, 20.0, 20.0);
     }},
    {"a rectangle with the pen at Z 40", {}, [] { PenOutline(10.0, 10.0, 60.0, 25.0); }},
    {"feeding: three runs with the pen",
     {.feedCount = 3, .feedMm = 45.0},
     [] { PenOutline(5.0, 5.0, 30.0, 30.0); }},
    {"repeats upward",
     {.columns = 3, .rows = 2, .pitchXMm = 40.0, .pitchYMm = 35.0},
     [] { PenOutline(5.0, 5.0, 30.0, 30.0); }},
    {"repeats downward",
     {.columns = 2, .rows = 3, .pitchXMm = 50.0, .pitchYMm = 20.0, .directionX = 0, .directionY = 0},
     [] { PenOutline(200.0, 300.0, 20.0, 20.0); }},
    {"repeats from the machine's zero",
     {.reference = 2, .columns = 2, .pitchXMm = 50.0},
     [] { PenOutline(200.0, 300.0, 20.0, 20.0); }},
    {"rotary: Y turns the work",
     {.rotary = true},
     [] {
         Zint_wMoveTo(nullptr, nullptr, 10.0, 0.0);
         Zint_wLineTo(nullptr, nullptr, 10.0, 900.0);
         Zint_wAxisMove(2, 250.0, 0, 0, 3);
         Zint_wLineTo(nullptr, nullptr, 20.0, 950.0);
     }},
    {"X and Y axis moves carry the body, laser on and off",
     {.reference = 2},
     [] {
         Zint_wMoveTo(nullptr, nullptr, 10.0, 10.0);
         Zint_wAxisMove(1, 30.0, 0, 0, 2);
         Zint_wLineTo(nullptr, nullptr, 20.0, 10.0);
         Zint_wAxisMove(2, 50.0, 0, 0, 3);
         Zint_wLineTo(nullptr, nullptr, 20.0, 30.0);
         Zint_wAxisMove(1, 300.0, 0, 0, 1);
         Zint_wLineTo(nullptr, nullptr, 10.0, 30.0);
         Zint_wAxisMove(2, 100.0, 0, 0, 0);
         Zint_wMoveTo(nullptr, nullptr, 0.0, 0.0);
     }},
    {"ramps and dots",
     {},
     [] {
         Zint_wMoveTo(nullptr, nullptr, 10.0, 10.0);
         Zint_ExwSetImdPower(10.0, 10.0, 0);
         Zint_ExwSetEndPower(90.0, 90.0, 0);
         Zint_wLineTo(nullptr, nullptr, 60.0, 35.0);
         Zint_wSetLaserInterval(0.2);
         Zint_wLineTo(nullptr, nullptr, 61.0, 35.0);
     }},
};

// The head at X 100, Y 50 with Z at 10 and U at its zero.
constexpr AxisPlaces kHeadUm = {100000, 50000, 10000, 0};

TEST(MachinePath, ThePreviewDrawsTheHeadsPathOnTheMaterial) {
    for (const PathCase& c : kCases) {
        for (const Corner corner : {Corner::BottomLeft, Corner::TopLeft}) {
            SCOPED_TRACE(c.name + ", corner " + std::to_string(static_cast<int>(corner)));
            const std::vector<std::uint8_t> job = WrittenJob([&] {
                WriteHeader(c.header);
                c.body();
            });
            ASSERT_FALSE(job.empty());
            ExpectSamePath(job, kHeadUm, corner);
        }
    }
}

// The pen's Z moves move nothing the preview draws: the two squares lie 10 mm apart on one line, as
// they were drawn, and the rectangle closes where it began.
TEST(MachinePath, APenLayersZMovesShiftNoPart) {
    const std::vector<std::uint8_t> job = WrittenJob([] {
        WriteHeader({});
        PenOutline(10.0, 10.0, 20.0, 20.0);
        PenOutline(40.0, 10.0, 60.0, 25.0);
    });
    for (const PathPoint& point : PreviewPath(job, Corner::TopLeft)) {
        EXPECT_GE(point.y, 10.0);
        EXPECT_LE(point.y, 35.0);
    }
}

// Random jobs of every command: the preview takes an axis's machine position in job coordinates, so
// the jobs start at the machine's zero (by their reference, or with the head there).
TEST(MachinePath, ThePreviewDrawsTheHeadsPathOfRandomJobs) {
    std::mt19937 random(1214);
    constexpr JobPlacing kPlacings[] = {JobPlacing::kHead, JobPlacing::kMachineZero, JobPlacing::kAbsolute};
    int compared = 0;
    for (int index = 0; index < 1500; ++index) {
        AxisPlaces headUm = RandomHead(random, kTestTravelMm);
        headUm[0] = 0;
        headUm[1] = 0;
        const RandomJobChoices choices{kPlacings[index % 3], false};
        const std::vector<std::uint8_t> job = RandomJob(random, kTestTravelMm, headUm, choices);
        if (!ExecuteJob(job, kTestTravelMm, headUm, false).withinTravel) {
            continue;
        }
        ++compared;
        SCOPED_TRACE("job " + std::to_string(index));
        ExpectSamePath(job, headUm, index % 2 == 0 ? Corner::BottomLeft : Corner::TopRight);
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
    EXPECT_GT(compared, 100);
}

}  // namespace
}  // namespace simscope
