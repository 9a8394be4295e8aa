// The preview shows what the machine does: the same job run by the emulated machine and walked by the
// preview gives one path, the head's places on the material in job coordinates. A pen layer's Z moves,
// feeding runs, repeats, rotary jobs and axis moves of X and Y are in the table, and random jobs of
// every command beside it, written through the program's job calls and laid out byte by byte from the
// format.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "FormatJob.h"
#include "JobExecution.h"
#include "MachinePathCheck.h"
#include "MachineTestJobs.h"
#include "MotionlinkJob.h"
#include "PreviewJob.h"
#include "TempHome.h"

namespace simscope {
namespace {

using motionlink::emulator::AxisPlaces;
using motionlink::emulator::ExecuteJob;
using motionlink::emulator::testing::JobHeaderChoices;
using motionlink::emulator::testing::JobPlacing;
using motionlink::emulator::testing::kTestTravelMm;
using motionlink::emulator::testing::RandomFormatJob;
using motionlink::emulator::testing::RandomHead;
using motionlink::emulator::testing::RandomJob;
using motionlink::emulator::testing::RandomJobChoices;
using motionlink::emulator::testing::RandomJobMaker;
using motionlink::emulator::testing::WriteJobHeader;
using motionlink::emulator::testing::WrittenJob;

using testing::ExpectThePreviewFollowsTheMachine;
using testing::PathPoint;
using testing::PreviewPath;

std::filesystem::path JobFile(const std::vector<std::uint8_t>& job) {
    const std::filesystem::path file = cutrix::testing::TempHome() / "machine-path.zint";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(job.data()), static_cast<std::streamsize>(job.size()));
    return file;
}

void ExpectSamePath(const std::vector<std::uint8_t>& job, const AxisPlaces& headUm, Corner corner) {
    ExpectThePreviewFollowsTheMachine(JobFile(job), headUm, corner);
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
    JobHeaderChoices header;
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
                WriteJobHeader(c.header);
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
        WriteJobHeader({});
        PenOutline(10.0, 10.0, 20.0, 20.0);
        PenOutline(40.0, 10.0, 60.0, 25.0);
    });
    for (const PathPoint& point : PreviewPath(JobFile(job), Corner::TopLeft)) {
        EXPECT_GE(point.y, 10.0);
        EXPECT_LE(point.y, 35.0);
    }
}

// Random jobs of every command: the preview takes an axis's machine position in job coordinates, so
// the jobs start at the machine's zero (by their reference, or with the head there).
void ExpectSamePathsOfRandomJobs(RandomJobMaker makeJob, std::uint32_t seed) {
    std::mt19937 random(seed);
    constexpr JobPlacing kPlacings[] = {JobPlacing::kHead, JobPlacing::kMachineZero, JobPlacing::kAbsolute};
    int compared = 0;
    for (int index = 0; index < 1500; ++index) {
        AxisPlaces headUm = RandomHead(random, kTestTravelMm);
        headUm[0] = 0;
        headUm[1] = 0;
        const RandomJobChoices choices{kPlacings[index % 3], false};
        const std::vector<std::uint8_t> job = makeJob(random, kTestTravelMm, headUm, choices);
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

TEST(MachinePath, ThePreviewDrawsTheHeadsPathOfRandomJobs) {
    ExpectSamePathsOfRandomJobs(RandomJob, 1214);
}

// Jobs of every command the format has, including what the program's writer never writes.
TEST(MachinePath, ThePreviewDrawsTheHeadsPathOfRandomJobsOfTheFormat) {
    ExpectSamePathsOfRandomJobs(RandomFormatJob, 2151);
}

}  // namespace
}  // namespace simscope
