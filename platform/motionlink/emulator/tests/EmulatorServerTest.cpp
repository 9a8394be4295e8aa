// The emulator's serving thread on its pseudo-terminal: it reads the serial line as a controller does,
// giving up a frame whose bytes stop coming, so that the request after it is answered.
#include "EmulatorServer.h"
#include "Payload.h"
#include "SerialLine.h"
#include "TempHome.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <optional>
#include <thread>

namespace motionlink::emulator {
namespace {

// Far beyond anything a loaded machine takes for a frame to cross a pseudo-terminal.
constexpr std::chrono::seconds kGenerous{20};

// The first frame that arrives on the descriptor before the deadline.
std::optional<link::Frame> ReadFrame(int line, Clock::time_point deadline) {
    link::FrameStreamDecoder reader(link::kFrameStall);
    while (Clock::now() < deadline) {
        if (std::optional<link::Frame> frame = reader.Next()) {
            return frame;
        }
        pollfd ready{line, POLLIN, 0};
        if (::poll(&ready, 1, link::MillisecondsUntil(deadline)) <= 0) {
            continue;
        }
        std::array<std::uint8_t, 4096> bytes;
        const ssize_t got = ::read(line, bytes.data(), bytes.size());
        if (got > 0) {
            reader.Feed(std::span(bytes).first(static_cast<std::size_t>(got)), Clock::now());
        }
    }
    return std::nullopt;
}

bool WriteAll(int line, std::span<const std::uint8_t> bytes) {
    return ::write(line, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

// A chunk frame cut after 464 of its 1,048 bytes (its sender's write timed out) and then nothing for a
// while: the greeting that comes next is answered, not taken for the rest of the chunk.
TEST(EmulatorServerTest, AFrameCutShortOnThePseudoTerminalIsGivenUpAndTheGreetingAfterItAnswered) {
    EmulatorOptions options;
    options.controller.stateFolder = cutrix::testing::TempHome() / "state";
    options.serial = true;
    std::string error;
    const std::unique_ptr<EmulatorServer> server = EmulatorServer::Start(options, error);
    ASSERT_NE(server, nullptr) << error;
    const int line = ::open(server->SerialDevice().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    ASSERT_GE(line, 0);

    link::Frame chunk{
        link::FrameKind::kRequest, static_cast<std::uint16_t>(link::Command::kDataChunk), 7, 4, 0, {}};
    chunk.payload.assign(link::kChunkBytes + 4, 0x5A);
    const std::vector<std::uint8_t> chunkBytes = link::EncodeFrame(chunk);
    ASSERT_EQ(chunkBytes.size(), 1048u);
    ASSERT_TRUE(WriteAll(line, std::span(chunkBytes).first(464)));
    // The line stays quiet for the stall bound twice over: the serving thread gives the chunk up meanwhile.
    std::this_thread::sleep_for(2 * link::kFrameStall);

    const link::Frame hello{link::FrameKind::kRequest,
                            static_cast<std::uint16_t>(link::Command::kHello),
                            1,
                            0x5E55,
                            0,
                            link::Pack(std::uint32_t{link::kProtocolVersion}, std::uint32_t{320})};
    ASSERT_TRUE(WriteAll(line, link::EncodeFrame(hello)));
    const std::optional<link::Frame> answer = ReadFrame(line, Clock::now() + kGenerous);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->command, hello.command);
    EXPECT_EQ(answer->session, hello.session);
    EXPECT_EQ(answer->status, 0);
    ::close(line);
}

}  // namespace
}  // namespace motionlink::emulator
