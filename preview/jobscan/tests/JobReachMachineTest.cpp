// The program's reach rule against the emulated machine running the same job, each with its own reading
// of the bytes: for tables of jobs and a few thousand random ones (every command, every mode of the
// header and of axis moves, places near and past every end of the travel), written through the program's
// job calls and laid out byte by byte from the format, the rule refuses exactly the jobs the machine
// refuses.
#include "JobReach.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "FormatJob.h"
#include "JobExecution.h"
#include "MachineTestJobs.h"
#include "MotionlinkJob.h"

namespace {

using motionlink::HeadPlace;
using motionlink::MachineTravel;
using motionlink::emulator::AxisPlaces;
using motionlink::emulator::ExecuteJob;
using motionlink::emulator::testing::FormatJob;
using motionlink::emulator::testing::JobPlacing;
using motionlink::emulator::testing::kTestTravelMm;
using motionlink::emulator::testing::RandomFormatJob;
using motionlink::emulator::testing::RandomHead;
using motionlink::emulator::testing::RandomJob;
using motionlink::emulator::testing::RandomJobChoices;
using motionlink::emulator::testing::RandomJobMaker;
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

namespace format = motionlink::emulator::testing::format;

// A job placed from the head, with a speed and a power, laid out byte by byte: `body` follows the header
// and `afterEnd` the end command.
struct FormatCase {
    std::string name;
    std::uint16_t reference;
    std::function<void(FormatJob&)> body;
    std::function<void(FormatJob&)> afterEnd;
    bool runs;  // from the head at X 100, Y 50, Z 10, U 0
};

const std::function<void(FormatJob&)> kNothing = [](FormatJob&) {};

const FormatCase kFormatCases[] = {
    {"a one-axis relative cut to the far end", 0,
     [](FormatJob& job) {
         job.Opcode(format::kMoveTo).Absolute(595000).Absolute(0);
         job.Opcode(format::kCutByX).Relative(5000);
     },
     kNothing, true},
    {"a one-axis relative cut past the far end", 0,
     [](FormatJob& job) {
         job.Opcode(format::kMoveTo).Absolute(595000).Absolute(0);
         job.Opcode(format::kCutByX).Relative(5001);
     },
     kNothing, false},
    {"a relative cut back past the near end of Y", 0,
     [](FormatJob& job) {
         job.Opcode(format::kMoveTo).Absolute(0).Absolute(-45000);
         job.Opcode(format::kCutByY).Relative(-5001);
     },
     kNothing, false},
    {"a ramp of an absolute cut past the far end", 0,
     [](FormatJob& job) {
         job.Opcode(format::kLinePowers).Power(100).Opcode(format::kLineEndPower).Power(16000);
         job.Opcode(format::kCutTo).Absolute(600001).Absolute(0);
     },
     kNothing, false},
    {"a reference choice no program writes is the anchor's: the job fits from some anchor", 7,
     [](FormatJob& job) { job.Opcode(format::kCutTo).Absolute(-650000).Absolute(0); }, kNothing, true},
    {"a reference choice no program writes is the anchor's: the job is longer than the travel", 7,
     [](FormatJob& job) {
         job.Opcode(format::kMoveTo).Absolute(-650000).Absolute(0);
         job.Opcode(format::kCutTo).Absolute(50001).Absolute(0);
     },
     kNothing, false},
    {"any direction byte but 0 lays the cells upward", 0,
     [](FormatJob& job) {
         job.Opcode(format::kRepeat).Absolute(3).Absolute(1).Absolute(250000).Absolute(0);
         job.Opcode(format::kArrayDirection).Byte(7).Byte(1);
         job.Opcode(format::kCutTo).Absolute(10000).Absolute(10000);
     },
     kNothing, true},
    {"a repeat after the end command is no part of the job", 0,
     [](FormatJob& job) { job.Opcode(format::kCutTo).Absolute(500000).Absolute(0); },
     [](FormatJob& job) {
         job.Opcode(format::kRepeat).Absolute(40).Absolute(1).Absolute(500000).Absolute(0);
     },
     true},
};

std::vector<std::uint8_t> FormatJobOf(const FormatCase& c) {
    FormatJob job;
    job.Opcode(format::kReference).Power(c.reference).Opcode(format::kStart);
    job.Opcode(format::kSpeedPrefix).Byte(format::kSpeed).Absolute(50000);
    job.Opcode(format::kLinePowers).Power(6553);
    c.body(job);
    job.Opcode(format::kBlockEnd).Opcode(format::kEnd);
    c.afterEnd(job);
    return job.Stored();
}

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
    for (const FormatCase& c : kFormatCases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> job = FormatJobOf(c);
        EXPECT_EQ(MachineRunsFrom(job, kHeadUm), c.runs);
        EXPECT_EQ(RuleRunsFrom(job, kHeadUm), c.runs);
    }
}

// From the head and from the machine's zero the rule knows where the job lies and must say what the
// machine does; from the anchor, which it cannot read, it asks that some anchor keeps the job on the
// machine, as the machine's operator sets it. For a job stored to run later it cannot know where the job
// will start: it must let through every job the machine runs from where it does.
void ExpectAgreementOnRandomJobs(RandomJobMaker makeJob, std::uint32_t seed) {
    std::mt19937 random(seed);
    constexpr int kJobs = 4000;
    int ran = 0;
    for (int index = 0; index < kJobs; ++index) {
        const JobPlacing placing = static_cast<JobPlacing>(index % 4);
        const AxisPlaces headUm = RandomHead(random, kTestTravelMm);
        const std::vector<std::uint8_t> job =
            makeJob(random, kTestTravelMm, headUm, RandomJobChoices{placing});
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

TEST(JobReachMachineTest, TheRuleAgreesWithTheMachineOnRandomJobs) {
    ExpectAgreementOnRandomJobs(RandomJob, 20261214);
}

// Jobs of every command the format has, including what the program's writer never writes.
TEST(JobReachMachineTest, TheRuleAgreesWithTheMachineOnRandomJobsOfTheFormat) {
    ExpectAgreementOnRandomJobs(RandomFormatJob, 1512);
}

}  // namespace
