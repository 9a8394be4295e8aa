// The program's connections to one serial port share its descriptor and take the line one session at a
// time: a connection that opens while another one's session is under way (a search's greeting or a
// firmware update while a job streams, the state line's look while an update streams) waits for it or is
// told the line is busy, and never drops or reads the answers that belong to the session under way. A
// frame cut short on the line, either way, holds up no frame after it.
#include "ControllerConnection.h"
#include "MotionlinkLink.h"
#include "SerialLine.h"
#include "SharedLink.h"
#include "TempHome.h"
#include "TestControllers.h"
#include "TestJobs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

namespace motionlink::testing {
namespace {

using Outcome = link::MachineStatusLook::Outcome;
using std::chrono::milliseconds;

constexpr milliseconds kNoWait{0};
// Far beyond anything a loaded machine takes for a frame to cross a pseudo-terminal.
constexpr milliseconds kGenerous{20000};
const link::ConnectionTarget kCom1{0, 1, ""};

bool Waiting(int descriptor, milliseconds within) {
    pollfd ready{descriptor, POLLIN, 0};
    return ::poll(&ready, 1, static_cast<int>(within.count())) == 1 && (ready.revents & POLLIN) != 0;
}

// A serial port as COM1 whose other end the test holds, with nothing behind it that answers: what the
// test writes there arrives on the line as a controller's answers would. The test also keeps a
// descriptor of the port itself, opened before the program holds it, to see what waits on the line
// without reading it.
class LineTheTestAnswers {
  public:
    LineTheTestAnswers() {
        controllerSide_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (controllerSide_ < 0 || ::grantpt(controllerSide_) != 0 || ::unlockpt(controllerSide_) != 0) {
            return;
        }
        const char* port = ::ptsname(controllerSide_);
        std::error_code ignored;
        std::filesystem::create_symlink(port, link::SerialDevicePath(1), ignored);
        watcher_ = ::open(port, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    }
    ~LineTheTestAnswers() {
        std::error_code ignored;
        std::filesystem::remove(link::SerialDevicePath(1), ignored);
        ::close(watcher_);
        ::close(controllerSide_);
    }
    LineTheTestAnswers(const LineTheTestAnswers&) = delete;
    LineTheTestAnswers& operator=(const LineTheTestAnswers&) = delete;

    bool Ready() const { return controllerSide_ >= 0 && watcher_ >= 0; }
    bool Answer(const link::Frame& frame) const { return Write(link::EncodeFrame(frame)); }
    // Bytes as they are, as a controller whose write gave up half way sends them.
    bool Write(std::span<const std::uint8_t> bytes) const {
        return ::write(controllerSide_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    // Feeds the reader what the program sent that arrives within the wait; false when nothing did.
    bool ReadSent(link::FrameStreamDecoder& reader, milliseconds within) const {
        if (!Waiting(controllerSide_, within)) {
            return false;
        }
        std::array<std::uint8_t, 4096> bytes;
        const ssize_t got = ::read(controllerSide_, bytes.data(), bytes.size());
        if (got <= 0) {
            return false;
        }
        reader.Feed(std::span(bytes).first(static_cast<std::size_t>(got)), link::Clock::now());
        return true;
    }
    // Whether bytes wait on the program's side, unread, within the wait.
    bool AnswersWaitOnTheLine(milliseconds within) const { return Waiting(watcher_, within); }
    // Whether the program sent anything since the last look.
    bool ProgramSent() const { return Waiting(controllerSide_, kNoWait); }

  private:
    int controllerSide_ = -1;
    int watcher_ = -1;
};

// A second connection of the program that comes while a session is under way on the line, told what it
// met.
struct SecondComer {
    const char* name;
    std::function<bool()> toldTheLineIsBusy;
};

link::LinkTiming ShortGreeting() {
    link::LinkTiming timing;
    timing.deadline = milliseconds(300);
    return timing;
}

TEST(SerialSessionTest, ASecondSessionNeitherDropsNorReadsTheAnswersOfTheSessionUnderWay) {
    const SecondComer kComers[] = {
        {"a session over a line held apart",
         [] {
             link::HeldSerialLine held;
             const link::SerialSession session = held.Session(link::SerialDevicePath(1), kNoWait);
             return session.lineBusy && session.carrier == nullptr;
         }},
        {"a connection that opens there",
         [] {
             link::ControllerConnection connection;
             return connection.Open(kCom1, link::kDefaultCardVersion, ShortGreeting(), kNoWait) ==
                    kLinkLineInUse;
         }},
    };
    for (const SecondComer& comer : kComers) {
        SCOPED_TRACE(comer.name);
        const SerialPortsInTheTestFolder ports;
        const LineTheTestAnswers line;
        ASSERT_TRUE(line.Ready());
        link::HeldSerialLine first;
        const link::SerialSession underWay = first.Session(link::SerialDevicePath(1), kNoWait);
        ASSERT_NE(underWay.carrier, nullptr);

        const link::Frame answer{link::FrameKind::kAnswer, 7, 3, 0x5E55, 0, {1, 2, 3}};
        ASSERT_TRUE(line.Answer(answer));
        ASSERT_TRUE(line.AnswersWaitOnTheLine(kGenerous));
        EXPECT_TRUE(comer.toldTheLineIsBusy());
        EXPECT_FALSE(line.ProgramSent());
        const link::Received received = underWay.carrier->Receive(link::Clock::now() + kGenerous);
        EXPECT_EQ(received.outcome, link::ReceiveOutcome::kFrame);
        EXPECT_EQ(received.frame.session, answer.session);
        EXPECT_EQ(received.frame.payload, answer.payload);
    }
}

// A connection that will wait is let onto the line the moment the session under way ends.
TEST(SerialSessionTest, ASecondSessionThatWaitsBeginsWhenTheFirstEnds) {
    const SerialPortsInTheTestFolder ports;
    const LineTheTestAnswers line;
    ASSERT_TRUE(line.Ready());
    link::HeldSerialLine first;
    link::SerialSession underWay = first.Session(link::SerialDevicePath(1), kNoWait);
    ASSERT_NE(underWay.carrier, nullptr);
    std::atomic<bool> begun = false;
    auto second = std::async(std::launch::async, [&] {
        link::HeldSerialLine held;
        const bool gotTheLine = held.Session(link::SerialDevicePath(1), kGenerous).carrier != nullptr;
        begun = true;
        return gotTheLine;
    });
    std::this_thread::sleep_for(milliseconds(200));  // time for the second to come; it must not begin
    EXPECT_FALSE(begun);
    underWay.carrier.reset();
    EXPECT_TRUE(second.get());
}

// A frame of the size of a transfer's chunk (1,048 bytes), of the kind and command given.
link::Frame ChunkSizedFrame(link::FrameKind kind, link::Command command, std::uint16_t sequence) {
    link::Frame frame{kind, static_cast<std::uint16_t>(command), sequence, 0x5E55, 0, {}};
    frame.payload.assign(link::kChunkBytes + 4, 0x5A);
    return frame;
}

// An answer cut short on the line (the controller's write gave up half way) is given up once its bytes
// stopped coming, and the answer after it is read, however short.
TEST(SerialSessionTest, AnAnswerCutShortIsGivenUpAndTheAnswerAfterItIsRead) {
    const SerialPortsInTheTestFolder ports;
    const LineTheTestAnswers line;
    ASSERT_TRUE(line.Ready());
    link::HeldSerialLine held;
    const link::SerialSession session = held.Session(link::SerialDevicePath(1), kNoWait);
    ASSERT_NE(session.carrier, nullptr);
    const std::vector<std::uint8_t> page =
        link::EncodeFrame(ChunkSizedFrame(link::FrameKind::kAnswer, link::Command::kGetDocumentPage, 3));
    ASSERT_TRUE(line.Write(std::span(page).first(464)));
    // The session listens on past the stall bound, and nothing more comes.
    EXPECT_EQ(session.carrier->Receive(link::Clock::now() + 2 * link::kFrameStall).outcome,
              link::ReceiveOutcome::kTimeout);

    const link::Frame status{
        link::FrameKind::kAnswer, static_cast<std::uint16_t>(link::Command::kGetMachineStatus), 4, 0x5E55, 0,
        {0, 0, 0, 0, 0}};
    ASSERT_TRUE(line.Answer(status));
    const link::Received received = session.carrier->Receive(link::Clock::now() + kGenerous);
    ASSERT_EQ(received.outcome, link::ReceiveOutcome::kFrame);
    EXPECT_EQ(received.frame.sequence, status.sequence);
    EXPECT_EQ(received.frame.payload, status.payload);
}

// Chunks go until the line takes nothing more and a write ends by its timeout, a frame cut short; then
// the controller reads on from where the line stands, and the next request, however short, reaches it
// after the chunks that went whole: nothing of the cut one is taken, and it holds nothing up.
TEST(SerialSessionTest, AFrameCutShortByTheWriteTimeoutHoldsUpNoFrameAfterIt) {
    const SerialPortsInTheTestFolder ports;
    const LineTheTestAnswers line;
    ASSERT_TRUE(line.Ready());
    link::HeldSerialLine held;
    const link::SerialSession session = held.Session(link::SerialDevicePath(1), kNoWait);
    ASSERT_NE(session.carrier, nullptr);
    std::vector<std::uint16_t> wentWhole;
    std::uint16_t sequence = 1;
    while (session.carrier->Send(
        link::EncodeFrame(ChunkSizedFrame(link::FrameKind::kRequest, link::Command::kDataChunk, sequence)))) {
        wentWhole.push_back(sequence++);
    }
    ASSERT_FALSE(wentWhole.empty());

    // The controller's reader, which never gives a frame up by itself here: what reaches it is what the
    // program wrote.
    link::FrameStreamDecoder controller(std::chrono::hours(1));
    std::vector<std::uint16_t> read;
    const auto takeFrames = [&] {
        while (const std::optional<link::Frame> frame = controller.Next()) {
            read.push_back(frame->sequence);
        }
    };
    while (line.ReadSent(controller, kNoWait)) {
        takeFrames();
    }
    const std::uint16_t next = ++sequence;
    ASSERT_TRUE(
        session.carrier->Send(link::EncodeFrame({link::FrameKind::kRequest,
                                                 static_cast<std::uint16_t>(link::Command::kGetMachineStatus),
                                                 next,
                                                 0x5E55,
                                                 0,
                                                 {}})));
    const link::Clock::time_point giveUp = link::Clock::now() + kGenerous;
    while ((read.empty() || read.back() != next) && link::Clock::now() < giveUp) {
        line.ReadSent(controller, kGenerous);
        takeFrames();
    }
    wentWhole.push_back(next);
    EXPECT_EQ(read, wentWhole);
}

// A controller on COM1 that also answers on the network.
emulator::EmulatorOptions SerialOptions() {
    emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.serial = true;
    options.serialLink = link::SerialDevicePath(1);
    return options;
}

// However the first connection's session ends, the second is kept off the line until then, and greets
// at once afterwards.
TEST(SerialSessionTest, TheLineIsFreeForTheNextSessionOnEveryWayTheFirstEnds) {
    struct Ending {
        const char* name;
        std::function<void(std::unique_ptr<link::ControllerConnection>&)> end;
    };
    const Ending kEndings[] = {
        {"closed", [](auto& first) { first->Close(); }},
        {"gone", [](auto& first) { first.reset(); }},
        {"opened on the network",
         [](auto& first) {
             first->Open({1, 0, "127.0.0.1"}, link::kDefaultCardVersion);
         }},
        {"greeted again and refused",
         [](auto& first) { EXPECT_EQ(first->Open(kCom1, link::kDefaultCardVersion + 1), kLinkMismatch); }},
    };
    const SerialPortsInTheTestFolder ports;
    InProcessEmulator controller(SerialOptions());
    for (const Ending& ending : kEndings) {
        SCOPED_TRACE(ending.name);
        auto first = std::make_unique<link::ControllerConnection>();
        ASSERT_EQ(first->Open(kCom1, link::kDefaultCardVersion), kLinkOk);
        link::ControllerConnection second;
        EXPECT_EQ(second.Open(kCom1, link::kDefaultCardVersion, {}, kNoWait), kLinkLineInUse);
        ending.end(first);
        EXPECT_EQ(second.Open(kCom1, link::kDefaultCardVersion, {}, kNoWait), kLinkOk);
    }
}

// A job streamed over a session of its own on COM1, in pieces of 1 KB as the job writer hands them over.
struct Streamer {
    const char* name;
    std::function<std::uint16_t()> begin;
    std::function<std::uint16_t(std::span<const std::uint8_t>)> write;
    std::function<std::uint16_t()> end;  // the transfer's status: 0 once the controller took the job
};

// A job long enough that the second connection comes while it streams, even where the sanitized
// emulator takes it fastest.
constexpr std::size_t kJobBytes = std::size_t{8} << 20;

// While the job streams, every second connection is told the line is busy, and the send ends taken; once
// it is done, a connection opens and a look reads as ever.
TEST(SerialSessionTest, ASecondConnectionWhileAJobStreamsIsToldTheLineIsBusyAndTheSendIsTaken) {
    // The sanitized emulator checks megabytes far slower than a controller does, more so on a loaded
    // machine: its silence meanwhile is no lost link.
    const link::LinkTiming slow{.deadline = std::chrono::seconds(30)};
    const ScopedLinkTiming slowController(slow);
    link::ControllerConnection own;
    struct Case {
        Streamer streamer;
        SecondComer comer;
    };
    const Case kCases[] = {
        {{"the program's connection", [] { return Zint_Open(0, 1, ""); },
          [](std::span<const std::uint8_t> piece) {
              return Zint_WritePort(piece.data(), static_cast<std::uint32_t>(piece.size()));
          },
          [] { return Zint_Close(); }},
         {"a search's greeting",
          [] {
              link::ControllerConnection connection;
              return connection.Open(kCom1, link::kDefaultCardVersion, ShortGreeting(), milliseconds(100)) ==
                     kLinkLineInUse;
          }}},
        {{"a connection of its own, as a firmware update makes",
          [&] { return own.Open(kCom1, link::kDefaultCardVersion, slow); },
          [&own](std::span<const std::uint8_t> piece) { return own.SendDataChunks(piece); },
          [&own] { return own.Close(); }},
         {"the state line's look",
          [] {
              return link::LookAtMachineStatus(kCom1, milliseconds(400)).outcome == Outcome::kConnectionHeld;
          }}},
    };
    const std::vector<std::uint8_t> job = WholeJobOfSize(kJobBytes);
    for (const Case& streaming : kCases) {
        SCOPED_TRACE(std::string(streaming.streamer.name) + ", " + streaming.comer.name);
        const SerialPortsInTheTestFolder ports;
        emulator::EmulatorOptions options = SerialOptions();
        options.controller.keepJobsFolder = cutrix::testing::TempHome() / "kept";
        std::filesystem::remove_all(options.controller.keepJobsFolder);
        InProcessEmulator controller(options);
        ASSERT_EQ(streaming.streamer.begin(), kLinkOk);

        std::atomic<bool> ending = false;
        auto send = std::async(std::launch::async, [&] {
            constexpr std::size_t kPieceBytes = 1024;
            std::uint16_t status = kLinkOk;
            for (std::size_t at = 0; status == kLinkOk && at < job.size(); at += kPieceBytes) {
                status = streaming.streamer.write(
                    std::span(job).subspan(at, std::min(kPieceBytes, job.size() - at)));
            }
            ending = true;
            const std::uint16_t closed = streaming.streamer.end();
            return status != kLinkOk ? status : closed;
        });
        // Second connections come one after another for as long as the job streams, as a state line's
        // looks do. One that was over before the send began to end met the session under way throughout.
        int metTheSession = 0;
        int toldBusy = 0;
        while (send.wait_for(milliseconds(2)) != std::future_status::ready) {
            const bool busy = streaming.comer.toldTheLineIsBusy();
            if (!ending) {
                ++metTheSession;
                toldBusy += busy ? 1 : 0;
            }
        }
        EXPECT_EQ(send.get(), kLinkOk);
        EXPECT_GT(metTheSession, 0);
        EXPECT_EQ(toldBusy, metTheSession);
        EXPECT_TRUE(FileBytes(options.controller.keepJobsFolder / "job-1.zint") == job);

        link::ControllerConnection afterwards;
        EXPECT_EQ(afterwards.Open(kCom1, link::kDefaultCardVersion, {}, kNoWait), kLinkOk);
        afterwards.Close();
        EXPECT_EQ(link::LookAtMachineStatus(kCom1, milliseconds(400)).outcome, Outcome::kRead);
    }
}

}  // namespace
}  // namespace motionlink::testing
