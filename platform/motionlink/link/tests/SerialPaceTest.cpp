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

class SerialPaceTest : public ::testing::TestWithParam<PacedCase> {};

TEST_P(SerialPaceTest, JobGoesOnTheLineOnceWholeWithinTheLinesTimeForIt) {
    const PacedCase& pace = GetParam();
    const SerialPortsInTheTestFolder ports;
    emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.serial = true;
    options.serialIntakeBytesPerSecond = pace.controllerBytesPerSecond;
    InProcessEmulator controller(options);
    emulator::PacedLine line(link::SerialDevicePath(1), controller.Server().SerialDevice(),
                             {.bytesPerSecond = pace.lineBytesPerSecond, .packetBytes = pace.packetBytes});
    ASSERT_TRUE(line.Ready());
    const std::vector<std::uint8_t> job = PatternBytes(pace.jobBytes);

    const Clock::time_point began = Clock::now();
    ASSERT_EQ(DownloadDocument("PACED", job, 1), 0);
    const Seconds took = Clock::now() - began;

    const emulator::ControllerState state = controller.Server().StateSnapshot();
    ASSERT_EQ(state.documents.size(), 1u);
    EXPECT_TRUE(state.documents[0].bytes == job);
    const emulator::PacedLine::Carried carried = line.TowardsController();
    // The fault itself, told by bytes: chunks on the line twice that were not lost. A few may go again
    // where a crowded machine held the program back from the answers for longer than the line may hold
    // them.
    EXPECT_LE(carried.repeatedChunks, 4);
    EXPECT_LT(static_cast<double>(carried.bytes), 1.05 * static_cast<double>(job.size()));
    // The time, against the line's time for the job's bytes as the relay kept it, so that a relay that a
    // crowded machine held back is not blamed on the program; or against the controller's, where it is
    // the slower.
    const double jobBytes = static_cast<double>(job.size());
    Seconds lineTimeOfJob = carried.busy * (jobBytes / static_cast<double>(carried.bytes));
    if (pace.controllerBytesPerSecond > 0) {
        lineTimeOfJob = std::max(lineTimeOfJob, Seconds(jobBytes / pace.controllerBytesPerSecond));
    }
    EXPECT_LT(took.count(), pace.mostTimesTheLinesTime * lineTimeOfJob.count())
        << "line busy " << carried.busy.count() << " s for " << carried.bytes << " bytes";
    // Nothing of the program's own waits on the line before a look at the machine right after.
    EXPECT_EQ(link::LookAtMachineStatus({0, 1, ""}, std::chrono::milliseconds(400)).outcome,
              link::MachineStatusLook::Outcome::kRead);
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
