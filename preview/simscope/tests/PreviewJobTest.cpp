// Loading a job written by the controller library: totals, axis moves, feeding, box and mirrors, and
// the label texts the window shows for them.
#include <gtest/gtest.h>

#include <cmath>

#include "LabelTexts.h"
#include "MotionlinkJob.h"
#include "PreviewJob.h"
#include "SimscopeTestJobs.h"
#include "TempHome.h"

namespace simscope {
namespace {

using testing::LoadedJob;
using testing::Rec;
using testing::WriteJob;

struct LabelCase {
    const char* name;
    std::function<void()> body;
    double defaultSpeed;
    const char* size;
    const char* total;
    const char* laserOn;
    const char* travel;
    const char* work;
};

void PrintTo(const LabelCase& label, std::ostream* out) {
    *out << label.name;
}

class JobLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(JobLabels, MatchTheJob) {
    const LabelCase& c = GetParam();
    const PreviewJob job =
        LoadedJob(WriteJob(std::string(c.name) + ".zint", c.body), Corner::BottomLeft, c.defaultSpeed);
    const JobTotals& totals = job.Totals();
    EXPECT_EQ(FormatMmPair(std::fabs(job.Box().Width()), std::fabs(job.Box().Height())), c.size);
    EXPECT_EQ(FormatJobTime(RoundedMilliseconds(totals.totalSeconds)), c.total);
    EXPECT_EQ(FormatJobTime(RoundedMilliseconds(totals.laserOnSeconds)), c.laserOn);
    EXPECT_EQ(FormatMm(totals.travelMm), c.travel);
    EXPECT_EQ(FormatMm(totals.workMm), c.work);
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, JobLabels,
    ::testing::Values(LabelCase{"OneCutAtSpeed20",
                                [] {
                                    Zint_wSetEngVel(20.0);
                                    Zint_wLineTo(nullptr, nullptr, 10.0, 5.0);
                                },
                                100.0, "10.0mm,5.0mm", "0:00:00.559", "0:00:00.559", "0.0mm", "11.2mm"},
                      // 10 mm at the default 50 mm/s, not at the job's speed of 0.
                      LabelCase{"SpeedZeroTakesTheDefault",
                                [] {
                                    Zint_wSetEngVel(0.0);
                                    Zint_wLineTo(nullptr, nullptr, 10.0, 0.0);
                                },
                                50.0, "10.0mm,0.0mm", "0:00:00.200", "0:00:00.200", "0.0mm", "10.0mm"},
                      LabelCase{"DelayCountsAsLaserOnTime",
                                [] {
                                    Zint_wSetEngVel(10.0);
                                    Zint_wMoveTo(nullptr, nullptr, 3.0, 4.0);
                                    Zint_wSetLaserInterval(0.5);
                                },
                                100.0, "3.0mm,4.0mm", "0:00:01.000", "0:00:00.500", "5.0mm", "0.0mm"},
                      // Wholly negative: the box still reaches the origin.
                      LabelCase{"NegativeJobBoxHoldsTheOrigin",
                                [] {
                                    Zint_wSetEngVel(100.0);
                                    Zint_wMoveTo(nullptr, nullptr, -30.0, -40.0);
                                    Zint_wLineTo(nullptr, nullptr, -10.0, -40.0);
                                },
                                100.0, "30.0mm,40.0mm", "0:00:00.700", "0:00:00.200", "50.0mm", "20.0mm"}),
    [](const auto& info) { return std::string(info.param.name); });

// The controller repeats a job's cell and runs the whole job again for each feeding run; the preview's
// figures are those of every copy and of the moves between them. The cell is a 50 x 30 rectangle cut at
// 100 mm/s from (10, 5) of the cell, so each copy cuts 160 mm in 1.6 s; the head first travels
// hypot(10, 5) from the origin, then from each copy's corner to the next one's. A feed moves the
// material, not the head: the next run starts with the travel back to its first copy.
//
//   row 1   [3]--->[4]        pitch px across, py up: [1] -> [2] is px, [2] -> [3] hypot(px, py),
//            ^                                        [4] -> the next run's [1] hypot(px, py)
//   row 0   [1]--->[2]
struct RepeatCase {
    const char* name;
    std::function<void()> header;
    int copies;
    double travelMm;
};

const double kLeadInMm = std::hypot(10.0, 5.0);
constexpr double kCopyWorkMm = 2 * 50.0 + 2 * 30.0;
constexpr double kSpeedMmPerS = 100.0;

void PrintTo(const RepeatCase& repeat, std::ostream* out) {
    *out << repeat.name;
}

class RepeatedJobTotals : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatedJobTotals, CountEveryCopyAndTheMovesBetweenThem) {
    const RepeatCase& c = GetParam();
    const PreviewJob job = LoadedJob(WriteJob(std::string(c.name) + ".zint", [&] {
        c.header();
        Zint_wSetEngVel(kSpeedMmPerS);
        Zint_wMoveTo(nullptr, nullptr, 10.0, 5.0);
        Zint_wLineTo(nullptr, nullptr, 60.0, 5.0);
        Zint_wLineTo(nullptr, nullptr, 60.0, 35.0);
        Zint_wLineTo(nullptr, nullptr, 10.0, 35.0);
        Zint_wLineTo(nullptr, nullptr, 10.0, 5.0);
    }));
    const JobTotals& totals = job.Totals();
    EXPECT_NEAR(totals.workMm, c.copies * kCopyWorkMm, 1e-9);
    EXPECT_NEAR(totals.laserOnSeconds, c.copies * kCopyWorkMm / kSpeedMmPerS, 1e-9);
    EXPECT_NEAR(totals.travelMm, c.travelMm, 1e-9);
    EXPECT_NEAR(totals.totalSeconds, (c.copies * kCopyWorkMm + c.travelMm) / kSpeedMmPerS, 1e-9);
}

const RepeatCase kRepeatCases[] = {
    {"Plain", [] {}, 1, kLeadInMm},
    {"TwoByTwo", [] { Zint_wSetProcessRepeat(2, 2, 60.0, 40.0); }, 4,
     kLeadInMm + 2 * 60.0 + std::hypot(60.0, 40.0)},
    {"OneColumnOfThree", [] { Zint_wSetProcessRepeat(1, 3, 0.0, 35.0); }, 3, kLeadInMm + 2 * 35.0},
    {"ThreeByTwoDownwardWithSpacing",
     [] {
         Zint_wSetProcessRepeat(3, 2, 55.0, 32.0);
         Zint_wArrayDir(0, 0);
     },
     6, kLeadInMm + 2 * (2 * 55.0) + std::hypot(2 * 55.0, 32.0)},
    {"FeedingRunsOfTwoByTwo",
     [] {
         Zint_wSetFeedRepeat(2, 30.0);
         Zint_wSetProcessRepeat(2, 2, 60.0, 40.0);
     },
     8, kLeadInMm + 2 * (2 * 60.0 + std::hypot(60.0, 40.0)) + std::hypot(60.0, 40.0)},
};

INSTANTIATE_TEST_SUITE_P(Shapes, RepeatedJobTotals, ::testing::ValuesIn(kRepeatCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The y of every move and cut, in order, as the preview places them (not mirrored).
std::vector<double> PlacedYs(const PreviewJob& job) {
    std::vector<double> ys;
    for (const JobCommand& command : testing::ToVector(job)) {
        if (command.kind == JobCommand::Move || command.kind == JobCommand::Cut) {
            ys.push_back(command.b);
        }
    }
    return ys;
}

// A pen layer's Z moves were taken for feeds of the material: every later part was drawn 12.5 mm off,
// down for the top corners and up for the bottom ones. A Z move moves nothing the preview draws.
TEST(PreviewJob, ZAxisMovesLeaveEveryPointWhereItIs) {
    const auto path = WriteJob("pen.zint", [] {
        Zint_wMoveTo(nullptr, nullptr, 1.0, 2.0);
        Zint_wAxisMove(3, 12.5, 0, 0, 0);
        Zint_wLineTo(nullptr, nullptr, 4.0, 6.0);
        Zint_wAxisMove(3, -12.5, 0, 0, 2);
        Zint_wAxisMove(4, 30.0, 0, 0, 2);
        Zint_wMoveTo(nullptr, nullptr, 5.0, 7.0);
    });
    for (const Corner corner : {Corner::TopLeft, Corner::BottomLeft}) {
        EXPECT_EQ(PlacedYs(LoadedJob(path, corner)), (std::vector<double>{2.0, 6.0, 7.0}))
            << static_cast<int>(corner);
    }
}

// A Y axis move carries the head, and the body's later moves with it, whatever the corner: the move
// itself is drawn to where it takes the head.
TEST(PreviewJob, YAxisMoveCarriesTheLaterMoves) {
    const auto path = WriteJob("carry.zint", [] {
        Zint_wMoveTo(nullptr, nullptr, 1.0, 2.0);
        Zint_wAxisMove(2, 12.5, 0, 0, 2);
        Zint_wLineTo(nullptr, nullptr, 4.0, 6.0);
    });
    for (const Corner corner : {Corner::TopLeft, Corner::BottomLeft}) {
        EXPECT_EQ(PlacedYs(LoadedJob(path, corner)), (std::vector<double>{2.0, 14.5, 18.5}))
            << static_cast<int>(corner);
    }
}

// Feeding runs the job again on material fed by the distance: each run lies further along the
// material, down for the top corners and up for the bottom ones, and the box holds them all.
TEST(PreviewJob, FeedingRunsLieAlongTheFedMaterial) {
    const auto path = WriteJob("feeding.zint", [] {
        Zint_wSetFeedRepeat(2, 30.0);
        Zint_wMoveTo(nullptr, nullptr, 1.0, 2.0);
        Zint_wLineTo(nullptr, nullptr, 4.0, 6.0);
    });
    struct Case {
        Corner corner;
        std::vector<double> ys;
        double boxHeight;
    };
    // The second run: the feed (the head stays, the material moves), then the run's move and cut.
    // The box holds the origin: from y -28 to 6, and from 0 to 36.
    for (const Case& c : {Case{Corner::TopLeft, {2.0, 6.0, 6.0 - 30.0, 2.0 - 30.0, 6.0 - 30.0}, 34.0},
                          Case{Corner::BottomLeft, {2.0, 6.0, 6.0 + 30.0, 2.0 + 30.0, 6.0 + 30.0}, 36.0}}) {
        const PreviewJob job = LoadedJob(path, c.corner);
        EXPECT_EQ(PlacedYs(job), c.ys) << static_cast<int>(c.corner);
        EXPECT_DOUBLE_EQ(job.Box().Height(), c.boxHeight);
    }
}

TEST(PreviewJob, CornerMirrorsAboutTheBoxMiddle) {
    const auto path = WriteJob("corner.zint", [] { Zint_wLineTo(nullptr, nullptr, 10.0, 4.0); });
    struct Case {
        Corner corner;
        MmPoint end;
        MmPoint start;
    };
    for (const Case c :
         {Case{Corner::TopLeft, {10.0, 0.0}, {0.0, 4.0}}, Case{Corner::TopRight, {0.0, 0.0}, {10.0, 4.0}},
          Case{Corner::BottomRight, {0.0, 4.0}, {10.0, 0.0}},
          Case{Corner::BottomLeft, {10.0, 4.0}, {0.0, 0.0}}}) {
        const PreviewJob job = LoadedJob(path, c.corner);
        const MmPoint end = job.PlacedOf(testing::ToVector(job).back());
        EXPECT_EQ(end.x, c.end.x);
        EXPECT_EQ(end.y, c.end.y);
        EXPECT_EQ(job.Start().x, c.start.x);
        EXPECT_EQ(job.Start().y, c.start.y);
    }
}

TEST(PreviewJob, MirroringTwiceGivesBackEveryCoordinateExactly) {
    PreviewJob job = LoadedJob(WriteJob("mixed.zint", testing::WriteMixedJob));
    std::vector<std::pair<double, double>> before;
    for (const JobCommand& command : testing::ToVector(job)) {
        before.emplace_back(job.PlacedOf(command).x, job.PlacedOf(command).y);
    }
    job.MirrorHorizontally();
    job.MirrorVertically();
    const std::vector<JobCommand> commands = testing::ToVector(job);
    EXPECT_NE(job.PlacedOf(commands[1]).x, before[1].first);
    job.MirrorVertically();
    job.MirrorHorizontally();
    for (std::size_t index = 0; index < before.size(); ++index) {
        EXPECT_EQ(job.PlacedOf(commands[index]).x, before[index].first);
        EXPECT_EQ(job.PlacedOf(commands[index]).y, before[index].second);
    }
}

TEST(PreviewJob, UnreadableOrEmptyFileLeavesTheLoadedJob) {
    PreviewJob job = LoadedJob(WriteJob("one.zint", [] { Zint_wLineTo(nullptr, nullptr, 1.0, 1.0); }));
    const std::size_t loaded = job.CommandCount();
    EXPECT_FALSE(
        job.Load((cutrix::testing::TempHome() / "missing.zint").string(), Corner::BottomLeft, 100.0, 0));
    EXPECT_FALSE(job.Load(WriteJob("empty.zint", [] {}).string(), Corner::BottomLeft, 100.0, 0));
    EXPECT_FALSE(job.Load("", Corner::BottomLeft, 100.0, 0));
    EXPECT_EQ(job.CommandCount(), loaded);
}

TEST(PreviewJob, ListWithoutMotionHasTheDefaultBox) {
    PreviewJob job;
    job.Take({Rec(JobCommand::Speed, 10.0), Rec(JobCommand::Delay, 1.0)}, Corner::BottomLeft, 100.0);
    EXPECT_EQ(job.Box().maxX, 100.0);
    EXPECT_EQ(job.Box().maxY, 100.0);
    EXPECT_EQ(job.Totals().totalSeconds, 1.0);
}

}  // namespace
}  // namespace simscope
