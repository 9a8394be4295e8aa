// A serial line carries bytes at its own pace, while the program hands a window of chunks to the device
// at once: the chunks at the back wait behind those before them. The pace is the line's, whatever rate
// the program set the port to: a cable or bridge slower than 115,200 baud, or a controller that takes its
// line's bytes slower than the line carries them. A job sent over such a line goes on it once, whole, in
// about the line's time for it, and the line is free for a look at the machine right after. Each chunk's
// wait once followed the round trip of small requests, and nearly every chunk went on the line twice;
// later it followed 115,200 baud's pace, and below that pace half the chunks went twice, and at 19,200
// baud and slower the window filled the device until a write gave up and the send ended as a lost link.
#include "EmulatorServer.h"
#include "PacedLine.h"
#include "SerialLine.h"
#include "SerialPorts.h"
#include "SharedLink.h"
#include "TestControllers.h"
#include "TestJobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace motionlink::testing {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr double kAt115200Baud = static_cast<double>(link::kSerialBytesPerSecond);
constexpr std::size_t kKiB = 1024;

struct PacedCase {
    const char* name;
    std::size_t jobBytes;
    double lineBytesPerSecond;
    std::size_t packetBytes = 0;          // 0: bytes pass on as the line carries them
    double controllerBytesPerSecond = 0;  // 0: the controller takes its line's bytes as they come
    double mostTimesTheLinesTime = 1.3;   // the send's time, against the line's time for the job
};

void PrintTo(const PacedCase& pace, std::ostream* out) {
    *out << pace.name;
}

// A document downloaded over a paced line into the emulated controller, and what the line carried.
struct PacedDownload {
    bool whole = false;  // the send succeeded and the controller holds the document as sent
    Seconds took{0};
    emulator::PacedLine::Carried carried;
    // The line's time for the job's bytes as the relay kept it, so that a relay that a crowded machine
    // held back is not blamed on the program; or the controller's, where it is the slower.
    Seconds lineTimeOfJob{0};
    bool lookedRightAfter = false;  // a look at the machine right after the send was answered in time
};

PacedDownload DownloadOverPacedLine(const emulator::LineShape& shape, std::size_t jobBytes,
                                    double controllerBytesPerSecond) {
    const SerialPortsInTheTestFolder ports;
    emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.serial = true;
    options.serialIntakeBytesPerSecond = controllerBytesPerSecond;
    InProcessEmulator controller(options);
    emulator::PacedLine line(link::SerialDevicePath(1), controller.Server().SerialDevice(), shape);
    PacedDownload download;
    if (!line.Ready()) {
        ADD_FAILURE() << "no paced line";
        return download;
    }
    const std::vector<std::uint8_t> job = PatternBytes(jobBytes);

    const Clock::time_point began = Clock::now();
    const std::uint16_t status = DownloadDocument("PACED", job, 1);
    download.took = Clock::now() - began;

    const emulator::ControllerState state = controller.Server().StateSnapshot();
    download.whole = status == 0 && state.documents.size() == 1 && state.documents[0].bytes == job;
    download.carried = line.TowardsController();
    // Nothing of the program's own waits on the line before a look at the machine right after.
    download.lookedRightAfter = link::LookAtMachineStatus({0, 1, ""}, std::chrono::milliseconds(400)).outcome ==
                                link::MachineStatusLook::Outcome::kRead;
    const double bytes = static_cast<double>(job.size());
    download.lineTimeOfJob =
        download.carried.busy * (bytes / static_cast<double>(std::max<std::size_t>(download.carried.bytes, 1)));
    if (controllerBytesPerSecond > 0) {
        download.lineTimeOfJob = std::max(download.lineTimeOfJob, Seconds(bytes / controllerBytesPerSecond));
    }
    return download;
}

std::ostream& operator<<(std::ostream& out, const PacedDownload& download) {
    return out << "took " << download.took.count() << " s for " << download.lineTimeOfJob.count()
               << " s of line; " << download.carried.chunks << " chunks, " << download.carried.lostChunks
               << " lost, " << download.carried.repeatedChunks << " sent again for nothing";
}

class SerialPaceTest : public ::testing::TestWithParam<PacedCase> {};

TEST_P(SerialPaceTest, JobGoesOnTheLineOnceWholeWithinTheLinesTimeForIt) {
    const PacedCase& pace = GetParam();
    const PacedDownload download =
        DownloadOverPacedLine({.bytesPerSecond = pace.lineBytesPerSecond, .packetBytes = pace.packetBytes},
                              pace.jobBytes, pace.controllerBytesPerSecond);
    ASSERT_TRUE(download.whole) << download;
    // The fault itself, told by bytes: chunks on the line twice that were not lost. A few may go again
    // where a crowded machine held the program back from the answers for longer than the line may hold
    // them.
    EXPECT_LE(download.carried.repeatedChunks, 4);
    EXPECT_LT(static_cast<double>(download.carried.bytes), 1.05 * static_cast<double>(pace.jobBytes));
    EXPECT_LT(download.took.count(), pace.mostTimesTheLinesTime * download.lineTimeOfJob.count())
        << "line busy " << download.carried.busy.count() << " s for " << download.carried.bytes << " bytes";
    EXPECT_TRUE(download.lookedRightAfter);
}

// Each case its own test, so that the long ones run side by side. The lines at the rate the program sets
// keep the bound they met before the pace was learnt.
const PacedCase kPacedLines[] = {
    {"At115200Baud", 256 * kKiB, kAt115200Baud, 0, 0, 1.2},
    {"At115200BaudInPacketsOf4KiB", 128 * kKiB, kAt115200Baud, 4096, 0, 1.2},
    {"At57600Baud", 256 * kKiB, 5760},
    {"At38400Baud", 256 * kKiB, 3840},
    {"At19200Baud", 64 * kKiB, 1920},
    {"At9600Baud", 64 * kKiB, 960},
    {"ControllerSlowerThanItsLineAt115200Baud", 128 * kKiB, kAt115200Baud, 0, 3840},
};

INSTANTIATE_TEST_SUITE_P(Line, SerialPaceTest, ::testing::ValuesIn(kPacedLines),
                         [](const ::testing::TestParamInfo<PacedCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace motionlink::testing

namespace motionlink::testing {
namespace {

// A USB bridge hands the bytes it carried over at each tick of its latency timer, up to 60 ms apart, so
// answers come in bursts, long after the line carried them; a noisy line loses a chunk now and then. A
// job sent over such a line still goes whole, each chunk once but for those lost, in about the line's
// time. Once, the wait before a resend, learnt short, was never pulled back: each resend lengthened the
// line's queue, the answers came later still, and a job at 3,840 bytes a second in 30 ms bursts went
// with most of its chunks three to five times, at 1,920 in 60 ms bursts it ended as a lost link.
struct BurstyCase {
    double lineBytesPerSecond;
    int burstMs;
    int lostPercent;
    int run;  // each shape is sent several times, each run losing other chunks
};

std::string NameOf(const BurstyCase& line) {
    return "At" + std::to_string(static_cast<int>(line.lineBytesPerSecond)) + "BytesPerSecondIn" +
           std::to_string(line.burstMs) + "msBurstsLosing" + std::to_string(line.lostPercent) + "PercentRun" +
           std::to_string(line.run);
}

void PrintTo(const BurstyCase& line, std::ostream* out) {
    *out << NameOf(line);
}

// About twenty seconds of the slower lines, fewer of the fastest: long enough that the resends of a few
// lost chunks are a small part of the job, short enough that the cases run in a few minutes side by side.
std::size_t BurstyJobBytes(double lineBytesPerSecond) {
    const auto kibibytes = static_cast<std::size_t>(lineBytesPerSecond * 20.0) / kKiB;
    return std::clamp(kibibytes, std::size_t{16}, std::size_t{128}) * kKiB;
}

class BurstyLineTest : public ::testing::TestWithParam<BurstyCase> {};

TEST_P(BurstyLineTest, JobGoesWholeWithFewChunksTwiceWithinTheLinesTime) {
    const BurstyCase& line = GetParam();
    const std::size_t jobBytes = BurstyJobBytes(line.lineBytesPerSecond);
    const PacedDownload download =
        DownloadOverPacedLine({.bytesPerSecond = line.lineBytesPerSecond,
                               .burstEvery = std::chrono::milliseconds(line.burstMs),
                               .lostChunkShare = line.lostPercent / 100.0,
                               .seed = static_cast<std::uint32_t>(1000 * line.run + 10 * line.burstMs +
                                                                  line.lostPercent)},
                              jobBytes, 0);
    ASSERT_TRUE(download.whole) << download;
    const double mostTwice = std::floor(0.05 * static_cast<double>(download.carried.chunks));
    EXPECT_LE(download.carried.repeatedChunks, mostTwice) << download;
    EXPECT_LT(download.took.count(), 1.3 * download.lineTimeOfJob.count()) << download;
}

std::vector<BurstyCase> BurstyCases() {
    std::vector<BurstyCase> cases;
    for (const double bytesPerSecond : {960.0, 1920.0, 3840.0, 11520.0}) {
        for (const int burstMs : {10, 30, 60}) {
            for (const int lostPercent : {0, 1, 5}) {
                for (int run = 1; run <= 3; ++run) {
                    cases.push_back({bytesPerSecond, burstMs, lostPercent, run});
                }
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Line, BurstyLineTest, ::testing::ValuesIn(BurstyCases()),
                         [](const ::testing::TestParamInfo<BurstyCase>& info) { return NameOf(info.param); });

}  // namespace
}  // namespace motionlink::testing
