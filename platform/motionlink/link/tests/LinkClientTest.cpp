// The request/response client: resends until answered, ignores answers that are not its own, and gives
// up within its deadline.
#include "LinkClient.h"
#include "LinkStatus.h"
#include "Payload.h"
#include "TestControllers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace motionlink::testing {
namespace {

using link::Command;
using link::Frame;

constexpr link::LinkTiming kQuickTiming{std::chrono::milliseconds(20), std::chrono::milliseconds(40),
                                        std::chrono::milliseconds(400)};
constexpr std::uint32_t kSession = 77;

link::LinkClient ClientFor(std::uint16_t port) {
    return link::LinkClient(link::OpenUdpTransport("127.0.0.1", port), kSession, kQuickTiming);
}

TEST(LinkClientTest, LostRequestsAreSentAgainUntilAnswered) {
    std::atomic<int> copies = 0;
    ScriptedController controller([&](const Frame& request) -> std::optional<Frame> {
        if (++copies < 3) {
            return std::nullopt;  // the first two copies are lost
        }
        return ScriptedController::AnswerTo(request, 0, {42});
    });
    link::LinkClient client = ClientFor(controller.Port());
    const std::optional<link::Answer> answer = client.Call(Command::kGetMachineStatus, {});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->payload, std::vector<std::uint8_t>{42});
    EXPECT_EQ(controller.RequestsSeen(), 3);
}

TEST(LinkClientTest, AnswersForAnotherSessionSequenceOrCommandAreIgnored) {
    std::atomic<int> copies = 0;
    ScriptedController controller(
        [&](const Frame& request) -> std::optional<Frame> {
            Frame answer = ScriptedController::AnswerTo(request, 0, {1});
            switch (copies++) {
                case 0:
                    answer.session += 1;
                    break;
                case 1:
                    answer.sequence += 1;
                    break;
                case 2:
                    answer.command += 1;
                    break;
                case 3:
                    answer.kind = link::FrameKind::kRequest;
                    break;
                default:
                    answer.payload = {2};
            }
            return answer;
        },
        ScriptedController::Repeats::kToScript);
    link::LinkClient client = ClientFor(controller.Port());
    const std::optional<link::Answer> answer = client.Call(Command::kGetMachineStatus, {});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->payload, std::vector<std::uint8_t>{2});
}

TEST(LinkClientTest, SilentControllerFailsAfterResendingWithinTheDeadline) {
    ScriptedController silent([](const Frame&) { return std::optional<Frame>(); });
    link::LinkClient client = ClientFor(silent.Port());
    EXPECT_FALSE(client.Call(Command::kGetMachineStatus, {}));
    EXPECT_GE(silent.RequestsSeen(), 3);
}

// A controller checks what it was sent whole before it answers the last chunk, or the request that ends
// a document's download. A 4 MB transfer whose check outlasted the deadline was taken for a controller
// gone silent: the send was reported failed while the machine ran the job. The last answer is waited for
// as long as such a check takes; a controller that never gives it still fails the transfer.
TEST(LinkClientTest, TheEndOfALongTransferIsAnsweredAfterTheControllersCheck) {
    constexpr std::uint8_t kLastChunkByte = 0xEE;
    constexpr std::uint32_t kChunks = 4 * 1024;  // 4 MB
    const auto checked = [](const Frame& request) {
        return request.command == static_cast<std::uint16_t>(Command::kEndDownload) ||
               request.payload.back() == kLastChunkByte;
    };
    for (const bool answers : {true, false}) {
        SCOPED_TRACE(answers ? "answered after the check" : "never answered");
        ScriptedController controller([&](const Frame& request) -> std::optional<Frame> {
            if (checked(request)) {
                if (!answers) {
                    return std::nullopt;
                }
                std::this_thread::sleep_for(kQuickTiming.deadline + std::chrono::milliseconds(150));
            }
            return ScriptedController::AnswerTo(request, kLinkOk);
        });
        link::LinkClient client = ClientFor(controller.Port());
        for (std::uint32_t chunk = 0; chunk < kChunks; ++chunk) {
            std::vector<std::uint8_t> payload = link::Pack(chunk);
            payload.resize(payload.size() + link::kChunkBytes, chunk + 1 == kChunks ? kLastChunkByte : 0);
            ASSERT_EQ(client.PostChunk(Command::kDataChunk, chunk, payload), kLinkOk);
        }
        EXPECT_EQ(client.DrainChunks() == kLinkOk, answers);
        const std::optional<link::Answer> end =
            client.Call(Command::kEndDownload, link::Pack(kChunks),
                        client.DeadlineWhileChecking(kChunks * link::kChunkBytes));
        EXPECT_EQ(end.has_value(), answers);
    }
}

TEST(LinkClientTest, PortWithoutControllerFailsWithoutWaitingOut) {
    const NoController nobody;
    link::LinkClient client(link::OpenUdpTransport(NoController::kAddress, nobody.Port()), kSession,
                            link::LinkTiming{std::chrono::milliseconds(20), std::chrono::milliseconds(40),
                                             std::chrono::hours(1)});
    EXPECT_FALSE(client.Call(Command::kGetMachineStatus, {}));  // an hour's deadline would hang the test
}

TEST(LinkClientTest, AddressesThatAreNotDottedIpv4OpenNoCarrier) {
    for (const char* address : {"", "localhost", "192.168.1", "1.2.3.256", "::1"}) {
        EXPECT_EQ(link::OpenUdpTransport(address, 47811), nullptr) << address;
    }
}

}  // namespace
}  // namespace motionlink::testing
