// The strict check that bytes are one whole job: every job the encoder can write passes; a job cut
// short anywhere, with a byte more, with an opcode or operand byte changed, random bytes, files of other
// kinds and two jobs in one file do not.
#include "WholeJob.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ByteTransform.h"
#include "JobMemorySink.h"
#include "MotionlinkJob.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A job that uses every command the encoder has, so that a command missing from the check's table
// shows here.
Bytes EveryCommandJob() {
    motionlink::JobMemorySink sink;
    std::int32_t cellX = 0;
    std::int32_t cellY = 0;
    const std::uint16_t statuses[] = {
        Zint_StrtWFile(&sink),
        Zint_wSetRefPointMode(2),
        Zint_wSetAbsProcess(),
        Zint_wStrtProcess(),
        Zint_wSetFeedRepeat(3, 12.5),
        Zint_SetRotateRatio(1, 0.0123),
        Zint_wSetProcessTopLeft(-10.01, -5.0),
        Zint_wSetProcessBottomRight(110.0, 95.5),
        Zint_wSetProcessRepeat(2, 3, 120.0, 100.5),
        Zint_wArrayDir(1, 0),
        Zint_wPListVel(127, 150.0),
        Zint_wPListMinP(0, 1, 0.1),
        Zint_wPListMinP(0, 2, 0.2),
        Zint_wPListMaxP(0, 1, 0.8),
        Zint_wPListMaxP(0, 2, 1.0),
        Zint_wPListColor(0, 0xFFFFFFFF),
        Zint_wPListMaxLayer(127),
        Zint_wSetWorkMode(1),
        Zint_wSetLayerNum(200),
        Zint_wSetLayerDevice(1),
        Zint_wSetLayerBlower(1),
        Zint_wSetEngVel(300.0),
        Zint_wSetForceEngVel(50.0),
        Zint_wSetAxisVel(20.0),
        Zint_wLaserOn(-1.5),
        Zint_wLaserOff(2.0),
        Zint_wLaserOn2(0.5),
        Zint_wLaserOff2(0.25),
        Zint_wEnLaserTube(1, 0),
        Zint_wEnExIO(0xFFFFFFFF, 1, 2, 3),
        Zint_ExwSetMinPower(10, 20, 1),
        Zint_ExwSetMaxPower(80, 70, 1),
        Zint_ExwSetImdPower(30, 30, 0),
        Zint_ExwSetEndPower(60, 60, 0),
        Zint_wMoveTo(&cellX, &cellY, -2000.0, 1500.0),
        Zint_wLineTo(&cellX, &cellY, -1999.0, 1500.0),
        Zint_wLineTo(&cellX, &cellY, -1999.0, 1501.0),
        Zint_wLineTo(&cellX, &cellY, -1998.0, 1502.0),
        Zint_wMoveTo(&cellX, &cellY, 0.0, 0.0),
        Zint_wSetLaserInterval(0.002),
        Zint_wAxisMove(3, -12.5, 0, 0, 1),
        Zint_wAxisMove(1, 4.0, 0, 0, 0),
        Zint_wSetBlockEnd(),
        Zint_wSetFileEnd(),
    };
    for (const std::uint16_t status : statuses) {
        EXPECT_EQ(status, 0);
    }
    return sink.Bytes();
}

Bytes StoredOpcodes(std::initializer_list<std::uint8_t> opcodes) {
    Bytes stored;
    for (const std::uint8_t byte : opcodes) {
        stored.push_back(motionlink::StoredByteFromOpcode(byte));
    }
    return stored;
}

TEST(WholeJobTest, EveryJobTheEncoderWritesIsWhole) {
    EXPECT_TRUE(jobscan::IsWholeJob(EveryCommandJob()));
}

// A job written through the encoder by the calls given, between the sink's start and the file's end.
Bytes Written(const std::vector<std::uint16_t (*)()>& calls) {
    motionlink::JobMemorySink sink;
    EXPECT_EQ(Zint_StrtWFile(&sink), 0);
    for (const auto call : calls) {
        EXPECT_EQ(call(), 0);
    }
    EXPECT_EQ(Zint_wSetFileEnd(), 0);
    return sink.Bytes();
}

std::uint16_t Reference() { return Zint_wSetRefPointMode(0); }
std::uint16_t MachineZero() { return Zint_wSetRefPointMode(2); }
std::uint16_t Absolute() { return Zint_wSetAbsProcess(); }
std::uint16_t Start() { return Zint_wStrtProcess(); }
std::uint16_t Speed() { return Zint_wSetEngVel(100.0); }
std::uint16_t ForceSpeed() { return Zint_wSetForceEngVel(100.0); }
std::uint16_t Power() { return Zint_ExwSetMaxPower(50, 50, 1); }
std::uint16_t MinPowerOnly() { return Zint_ExwSetMinPower(50, 50, 1); }
std::uint16_t ListSpeed() { return Zint_wPListVel(0, 100.0); }
std::uint16_t Move() { return Zint_wMoveTo(nullptr, nullptr, 10.0, 10.0); }
std::uint16_t Cut() { return Zint_wLineTo(nullptr, nullptr, 20.0, 10.0); }
// The largest coordinates a job holds.
std::uint16_t FarthestCut() { return Zint_wLineTo(nullptr, nullptr, 2147483.0, 2147483.0); }
std::uint16_t LaserOnAxisMove() { return Zint_wAxisMove(3, 2.0, 0, 0, 1); }
std::uint16_t BlockEnd() { return Zint_wSetBlockEnd(); }

// A single end command, or one cut to the farthest point with no speed or power set, passed: a machine
// handed it would have cut at whatever it last held, from wherever its head stood.
TEST(WholeJobTest, AJobMustOpenAsTheWriterOpensAndSetSpeedAndPowerBeforeItsFirstCut) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool whole;
    };
    const Case cases[] = {
        {"the writer's opening, from the current position", Written({Reference, Start, Speed, Power, Move, Cut}), true},
        {"the writer's opening in machine coordinates",
         Written({MachineZero, Absolute, Start, Power, ForceSpeed, Cut, BlockEnd}), true},
        {"an opening and nothing to cut", Written({Reference, Start, BlockEnd}), true},
        {"travel before the speed and power", Written({Reference, Start, Move, Speed, Power, Cut}), true},
        {"an end command alone", StoredOpcodes({0xD7}), false},
        {"one cut to the farthest point, nothing set", Written({FarthestCut}), false},
        {"the same cut after the opening", Written({Reference, Start, FarthestCut}), false},
        {"no opening", Written({Speed, Power, Cut}), false},
        {"no start of processing", Written({Reference, Speed, Power, Cut}), false},
        {"start before the reference point", Written({Start, Reference, Speed, Power, Cut}), false},
        {"absolute processing after the start", Written({Reference, Start, Absolute, Speed, Power, Cut}), false},
        {"a second opening", Written({Reference, Start, Speed, Power, Cut, Reference, Start, Cut}), false},
        {"a cut before any power", Written({Reference, Start, Speed, Cut, Power}), false},
        {"a cut before any speed", Written({Reference, Start, Power, Cut, Speed}), false},
        {"only the lists' speed", Written({Reference, Start, ListSpeed, Power, Cut}), false},
        {"only a minimum power", Written({Reference, Start, Speed, MinPowerOnly, Cut}), false},
        {"a laser-on axis move before the power", Written({Reference, Start, Speed, LaserOnAxisMove}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jobscan::IsWholeJob(c.bytes), c.whole) << c.name;
    }
}

TEST(WholeJobTest, AJobCutShortAtAnyLengthIsNotWhole) {
    const Bytes job = EveryCommandJob();
    for (std::size_t length = 0; length < job.size(); ++length) {
        EXPECT_FALSE(jobscan::IsWholeJob(std::span(job.data(), length))) << "cut to " << length;
    }
}

// An opcode turned into an operand byte, or an operand into an opcode, leaves a command with the wrong
// number of operands wherever it happens.
TEST(WholeJobTest, AnyByteWithItsTopBitFlippedIsNotWhole) {
    const Bytes job = EveryCommandJob();
    for (std::size_t at = 0; at < job.size(); ++at) {
        Bytes changed = job;
        changed[at] = motionlink::StoredByteFromOpcode(motionlink::OpcodeByteFromStored(job[at]) ^ 0x80);
        EXPECT_FALSE(jobscan::IsWholeJob(changed)) << "byte " << at;
    }
}

TEST(WholeJobTest, DamagedOrForeignBytesAreNotWhole) {
    const Bytes job = EveryCommandJob();
    std::mt19937 random(52);
    Bytes randomBytes(5000);
    for (std::uint8_t& byte : randomBytes) {
        byte = static_cast<std::uint8_t>(random());
    }
    const std::string dxf =
        "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n11\n19.8\n21\n0.0\n0\nENDSEC\n0\nEOF\n";
    struct Case {
        const char* name;
        Bytes bytes;
    };
    Bytes withByteMore = job;
    withByteMore.push_back(motionlink::StoredByteFromOpcode(0x00));
    Bytes twoJobs = job;
    twoJobs.insert(twoJobs.end(), job.begin(), job.end());
    const Case cases[] = {
        {"empty", {}},
        {"random bytes", randomBytes},
        {"a drawing renamed", Bytes(dxf.begin(), dxf.end())},
        {"a picture renamed",
         {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0x0D, 'I', 'H', 'D', 'R'}},
        {"one byte after the end", withByteMore},
        {"two jobs in one file", twoJobs},
        {"an unknown opcode", StoredOpcodes({0xFA, 0xD7})},
        {"a prefix with an unknown selector", StoredOpcodes({0xC6, 0x05, 0xD7})},
        {"an operand where a command starts", StoredOpcodes({0x05, 0xD7})},
        {"an absolute number wider than 32 bits", StoredOpcodes({0xED, 0x10, 0, 0, 0, 0, 0xD7})},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(jobscan::IsWholeJob(c.bytes)) << c.name;
    }
}

}  // namespace
