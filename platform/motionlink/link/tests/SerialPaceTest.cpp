// A serial line carries bytes at its own pace, 11,520 bytes a second at the rate the program sets, while
// the program hands a whole window of chunks to the device at once: the chunks at the back wait behind
// those before them. A job sent over such a line goes on it once, and the send takes about the line's
// time for its bytes. Each chunk's wait once followed the round trip of small requests, and nearly
// every chunk went on the line twice, taking twice the line's time and more.
#include "ControllerConnection.h"
#include "EmulatorServer.h"
#include "Frame.h"
#include "SerialLine.h"
#include "SerialPorts.h"
#include "TestControllers.h"
#include "TestJobs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace motionlink::testing {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr double kLineBytesPerSecond = static_cast<double>(link::kSerialBytesPerSecond);

// Writes every byte, waiting while the other side is full; false when that side is gone.
bool WriteAll(int descriptor, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        }
        pollfd ready{descriptor, POLLOUT, 0};
        ::poll(&ready, 1, 10);
    }
    return true;
}

// One direction of the line: it takes bytes from `from` no faster than the line's rate allows since it
// last fell idle, and passes them on to `to` as it carries them or, like a USB bridge, in packets of
// `packetBytes` (and whatever it holds once the line falls idle).
class LineDirection {
  public:
    LineDirection(int from, int to, std::size_t packetBytes)
        : from_(from), to_(to), packetBytes_(packetBytes) {}
    virtual ~LineDirection() = default;
    LineDirection(const LineDirection&) = delete;
    LineDirection& operator=(const LineDirection&) = delete;

    // Carries what the line's pace allows by `now`.
    void Step(Clock::time_point now) {
        const auto allowed = std::min<std::size_t>(
            static_cast<std::size_t>(Seconds(now - lineClock_).count() * kLineBytesPerSecond), kMostAtOnce);
        if (allowed == 0) {
            return;
        }
        std::vector<std::uint8_t> bytes(allowed);
        const ssize_t read = ::read(from_, bytes.data(), bytes.size());
        const std::size_t got = read > 0 ? static_cast<std::size_t>(read) : 0;
        held_.insert(held_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(got));
        Carried(std::span(bytes).first(got));
        const bool idle = got < allowed;
        if (idle) {
            busy_ += Seconds(static_cast<double>(got) / kLineBytesPerSecond);
            lineClock_ = now;  // an idle line saves up no time to carry bytes faster later
        } else {
            busy_ += now - lastStep_;
            lineClock_ += std::chrono::duration_cast<Clock::duration>(
                Seconds(static_cast<double>(got) / kLineBytesPerSecond));
        }
        lastStep_ = now;
        if (!held_.empty() && (packetBytes_ == 0 || held_.size() >= packetBytes_ || idle)) {
            WriteAll(to_, held_);
            held_.clear();
        }
    }

    std::size_t CarriedBytes() const { return carried_; }
    // How long the line was busy carrying, by the relay's own clock: on a machine that held the relay
    // back, longer than the bytes alone need.
    Seconds BusyTime() const { return busy_; }

  protected:
    virtual void Carried(std::span<const std::uint8_t> bytes) { carried_ += bytes.size(); }

  private:
    // What one step may carry after the relay was held back: it catches up over the next steps.
    static constexpr std::size_t kMostAtOnce = 64 * 1024;

    int from_;
    int to_;
    std::size_t packetBytes_;
    Clock::time_point lineClock_ = Clock::now();
    Clock::time_point lastStep_ = Clock::now();
    std::vector<std::uint8_t> held_;
    std::size_t carried_ = 0;
    Seconds busy_{0};
};

// The program's direction, which also reads the frames it carries and counts the data chunks that went
// on the line more than once.
class ProgramToController final : public LineDirection {
  public:
    using LineDirection::LineDirection;
    int RepeatedChunks() const { return repeated_; }

  private:
    void Carried(std::span<const std::uint8_t> bytes) override {
        LineDirection::Carried(bytes);
        reader_.Feed(bytes, Clock::now());
        while (std::optional<link::Frame> frame = reader_.Next()) {
            if (frame->command == static_cast<std::uint16_t>(link::Command::kDataChunk) &&
                !sent_.insert({frame->session, frame->sequence}).second) {
                ++repeated_;
            }
        }
    }

    link::FrameStreamDecoder reader_{link::kFrameStall};
    std::set<std::pair<std::uint32_t, std::uint16_t>> sent_;
    int repeated_ = 0;
};

// COM1 as a pseudo-terminal whose other end a thread relays to the emulated controller's serial line
// and back, each way at the line's rate.
class PacedSerialLine {
  public:
    PacedSerialLine(const std::filesystem::path& controllerDevice, std::size_t packetBytes) {
        programSide_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (programSide_ < 0 || ::grantpt(programSide_) != 0 || ::unlockpt(programSide_) != 0) {
            return;
        }
        std::filesystem::create_symlink(::ptsname(programSide_), link::SerialDevicePath(1));
        controllerSide_ = ::open(controllerDevice.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (controllerSide_ < 0) {
            return;
        }
        out_.emplace(programSide_, controllerSide_, packetBytes);
        back_.emplace(controllerSide_, programSide_, packetBytes);
        relay_ = std::thread([this] { Relay(); });
    }
    ~PacedSerialLine() {
        stop_ = true;
        if (relay_.joinable()) {
            relay_.join();
        }
        std::error_code ignored;
        std::filesystem::remove(link::SerialDevicePath(1), ignored);
        ::close(controllerSide_);
        ::close(programSide_);
    }
    PacedSerialLine(const PacedSerialLine&) = delete;
    PacedSerialLine& operator=(const PacedSerialLine&) = delete;

    bool Ready() const { return relay_.joinable(); }
    // What the program's direction carried so far.
    template <typename Look>
    auto Outgoing(Look look) {
        const std::lock_guard hold(lock_);
        return look(*out_);
    }

  private:
    void Relay() {
        while (!stop_) {
            {
                const std::lock_guard hold(lock_);
                out_->Step(Clock::now());
                back_->Step(Clock::now());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    int programSide_ = -1;
    int controllerSide_ = -1;
    std::mutex lock_;
    std::optional<ProgramToController> out_;
    std::optional<LineDirection> back_;
    std::atomic<bool> stop_ = false;
    std::thread relay_;
};

struct PacedCase {
    const char* name;
    std::size_t jobBytes;
    std::size_t packetBytes;  // 0: bytes pass on as the line carries them
};

class SerialPaceTest : public ::testing::TestWithParam<PacedCase> {};

TEST_P(SerialPaceTest, JobGoesOnTheLineOnceWithinTheLinesTimeForIt) {
    const SerialPortsInTheTestFolder ports;
    emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.serial = true;
    InProcessEmulator controller(options);
    PacedSerialLine line(controller.Server().SerialDevice(), GetParam().packetBytes);
    ASSERT_TRUE(line.Ready());
    const std::vector<std::uint8_t> job = PatternBytes(GetParam().jobBytes);

    const Clock::time_point began = Clock::now();
    ASSERT_EQ(DownloadDocument("PACED", job, 1), 0);
    const Seconds took = Clock::now() - began;

    const emulator::ControllerState state = controller.Server().StateSnapshot();
    ASSERT_EQ(state.documents.size(), 1u);
    EXPECT_TRUE(state.documents[0].bytes == job);
    const auto [carried, busy, repeated] = line.Outgoing([](const ProgramToController& out) {
        return std::tuple(out.CarriedBytes(), out.BusyTime(), out.RepeatedChunks());
    });
    // The fault itself, told by bytes: chunks on the line twice. A few may go again where a crowded
    // machine held the program back from the answers for longer than the line may hold them.
    EXPECT_LE(repeated, 4);
    EXPECT_LT(static_cast<double>(carried), 1.05 * static_cast<double>(job.size()));
    // The time, measured against the line's time for the job's bytes as the relay kept it, so that a
    // relay that a crowded machine held back is not blamed on the program.
    const Seconds lineTimeOfJob = busy * (static_cast<double>(job.size()) / static_cast<double>(carried));
    EXPECT_LT(took.count(), 1.2 * lineTimeOfJob.count())
        << "line busy " << busy.count() << " s for " << carried << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Line, SerialPaceTest,
                         ::testing::Values(PacedCase{"AtItsPace", 256 * 1024, 0},
                                           PacedCase{"InPacketsOf4KiB", 128 * 1024, 4096}),
                         [](const ::testing::TestParamInfo<PacedCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace motionlink::testing
