// The program's reach rule against the emulated machine running the same job: for a table of jobs and
// a few thousand random ones (every command, every mode of the header and of axis moves, places near
// and past every end of the travel), the rule refuses exactly the jobs the machine refuses.
#include "JobReach.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "JobExecution.h"
#include "MachineTestJobs.h"
#include "MotionlinkJob.h"

namespace {

using motionlink::HeadPlace;
using motionlink::MachineTravel;
using motionlink::emulator::AxisPlaces;
using motionlink::emulator::ExecuteJob;
using motionlink::emulator::testing::JobPlacing;
using motionlink::emulator::testing::kTestTravelMm;
using motionlink::emulator::testing::RandomHead;
using motionlink::emulator::testing::RandomJob;
using motionlink::emulator::testing::RandomJobChoices;
using motionlink::emulator::testing::WrittenJob;

const MachineTravel kTravel({kTestTravelMm[0], kTestTravelMm[1], kTestTravelMm[2]});

HeadPlace HeadOf(const AxisPlaces& headUm) {
    return {headUm[0] / 1000.0, headUm[1] / 1000.0, headUm[2] / 1000.0};
}

// The rule's verdict on the job run at once from the head, U counted from where it stands.
bool RuleRunsFrom(const std::vector<std::uint8_t>& job, const AxisPlaces& headUm) {
    return JobStaysOnMachine(PlacementOfJob(job), HeadOf(headUm), kTravel, kTestTravelMm[3],
                             headUm[3] / 1000.0);
}

bool MachineRunsFrom(const std::vector<std::uint8_t>& job, const AxisPlaces& headUm) {
    return ExecuteJob(job, kTestTravelMm, headUm, false).withinTravel;
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (const std::uint8_t byte : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        text += pair;
    }
    return text;
}

struct AgreementCase {
    std::string name;
    std::function<void()> body;  // after the header of a job placed from the head
    bool runs;                   // from the head at X 100, Y 50, Z 10, U 0
};

constexpr AxisPlaces kHeadUm = {100000, 50000, 10000, 0};

void HeadHeader() {
    Zint_wSetRefPointMode(0);
    Zint_wStrtProcess();
    Zint_wSetEngVel(50.0);
    Zint_ExwSetMaxPower(40.0, 40.0, 0);
}

// Travel X 700, Y 500, Z 100, U 300 mm; the head at X 100, Y 50, Z 10.
const AgreementCase kCases[] = {
    // The body after an X axis move is counted from where the move left the head: x 10 + 580 + 20.
    {"a cut after an X axis move reaches past the far end",
     [] {
         Zint_wMoveTo(nullptr, nullptr, 10.0, 10.0);
         Zint_wAxisMove(1, 580.0, 0, 0, 2);
         Zint_wLineTo(nullptr, nullptr, 30.0, 10.0);
     },
     false},
    {"a cut after an X axis move reaches the far end",
     [] {
         Zint_wMoveTo(nullptr, nullptr, 10.0, 10.0);
         Zint_wAxisMove(1, 570.0, 0, 0, 2);
         Zint_wLineTo(nullptr, nullptr, 30.0, 10.0);
     },
     true},
    {"a move after a Y axis move back reaches past the near end",
     [] {
         Zint_wAxisMove(2, -45.0, 0, 0, 3);
         Zint_wMoveTo(nullptr, nullptr, 0.0, -5.001);
     },
     false},
    {"an X axis move to a position, then a cut by 50 past it",
     [] {
         Zint_wAxisMove(1, 660.0, 0, 0, 0);
         Zint_wLineTo(nullptr, nullptr, 50.0, 0.0);
     },
     false},
    {"an X axis move to a position, then a cut back within",
     [] {
         Zint_wAxisMove(1, 660.0, 0, 0, 0);
         Zint_wLineTo(nullptr, nullptr, -50.0, 0.0);
     },
     true},
    {"three feeding runs carry Z past its end",
     [] {
         Zint_wSetFeedRepeat(3, 100.0);
         Zint_wAxisMove(3, 30.001, 0, 0, 2);
     },
     false},
    {"a second repeat command replaces the first",
     [] {
         Zint_wSetProcessRepeat(9, 1, 100.0, 0.0);
         Zint_wSetProcessRepeat(2, 1, 100.0, 0.0);
         Zint_wLineTo(nullptr, nullptr, 10.0, 0.0);
     },
     true},
};

TEST(JobReachMachineTest, TheRuleRefusesWhatTheMachineRefuses) {
    for (const AgreementCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> job = WrittenJob([&] {
            HeadHeader();
            c.body();
        });
        ASSERT_FALSE(job.empty());
        EXPECT_EQ(MachineRunsFrom(job, kHeadUm), c.runs);
        EXPECT_EQ(RuleRunsFrom(job, kHeadUm), c.runs);
    }
}

// From the head and from the machine's zero the rule knows where the job lies and must say what the
// machine does; from the anchor, which it cannot read, it asks that some anchor keeps the job on the
// machine, as the machine's operator sets it. For a job stored to run later it cannot know where the job
// will start: it must let through every job the machine runs from where it does.
TEST(JobReachMachineTest, TheRuleAgreesWithTheMachineOnRandomJobs) {
    std::mt19937 random(20261214);
    constexpr int kJobs = 4000;
    int ran = 0;
    for (int index = 0; index < kJobs; ++index) {
        const JobPlacing placing = static_cast<JobPlacing>(index % 4);
        const AxisPlaces headUm = RandomHead(random, kTestTravelMm);
        const std::vector<std::uint8_t> job =
            RandomJob(random, kTestTravelMm, headUm, RandomJobChoices{placing});
        ASSERT_FALSE(job.empty());
        const bool machine = MachineRunsFrom(job, headUm);
        const JobPlacement placement = PlacementOfJob(job);
        SCOPED_TRACE("job " + std::to_string(index) + " " + Hex(job));
        ran += machine ? 1 : 0;
        EXPECT_EQ(RuleRunsFrom(job, headUm), machine);
        EXPECT_TRUE(!machine || JobStaysOnMachine(placement, std::nullopt, kTravel, kTestTravelMm[3]));
        EXPECT_TRUE(!machine || JobFitsSomewhere(placement, kTravel, kTestTravelMm[3]));
    }
    // The jobs lie near the ends: a fair share of each verdict.
    EXPECT_GT(ran, kJobs / 10);
    EXPECT_LT(ran, kJobs * 9 / 10);
}

}  // namespace
