// The scripted controller answers as a controller does: a request sent again is answered again, not
// carried out again, so that tests that count requests hold on a machine slow enough to make the link
// resend.
#include "TestControllers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "Transport.h"

namespace motionlink::testing {
namespace {

using link::Frame;

Frame Request(std::uint32_t session, std::uint16_t sequence) {
    Frame request;
    request.command = static_cast<std::uint16_t>(link::Command::kAxisMove);
    request.session = session;
    request.sequence = sequence;
    return request;
}

// Sends the request and waits for its answer, bounded generously: the serving thread may be slow to run.
std::optional<Frame> Exchange(link::Transport& transport, const Frame& request) {
    const std::vector<std::uint8_t> bytes = link::EncodeFrame(request);
    EXPECT_TRUE(transport.Send(bytes));
    const link::Received received = transport.Receive(link::Clock::now() + std::chrono::seconds(30));
    if (received.outcome != link::ReceiveOutcome::kFrame) {
        return std::nullopt;
    }
    return received.frame;
}

// Each call of the script moves the head once more; its answer says how many moves it has made.
struct CountingScript {
    std::atomic<int> calls = 0;
    ScriptedController::Script Script() {
        return [this](const Frame& request) {
            return std::optional(ScriptedController::AnswerTo(request, 0, {static_cast<std::uint8_t>(++calls)}));
        };
    }
};

TEST(ScriptedControllerTest, RequestSentTwiceReachesTheScriptOnceAndGetsTheSameAnswerTwice) {
    CountingScript script;
    ScriptedController controller(script.Script());
    const auto transport = link::OpenUdpTransport("127.0.0.1", controller.Port());
    ASSERT_TRUE(transport);

    const std::optional<Frame> first = Exchange(*transport, Request(5, 40));
    const std::optional<Frame> again = Exchange(*transport, Request(5, 40));
    ASSERT_TRUE(first && again);
    EXPECT_EQ(link::EncodeFrame(*first), link::EncodeFrame(*again));
    EXPECT_EQ(script.calls, 1);
    EXPECT_EQ(controller.RequestsSeen(), 2);
}

TEST(ScriptedControllerTest, NextSequenceOrAnotherSessionIsANewRequest) {
    CountingScript script;
    ScriptedController controller(script.Script());
    const auto transport = link::OpenUdpTransport("127.0.0.1", controller.Port());
    ASSERT_TRUE(transport);

    const std::vector<std::pair<std::uint32_t, std::uint16_t>> requests = {{5, 40}, {5, 41}, {6, 41}, {5, 40}};
    for (std::size_t index = 0; index < requests.size(); ++index) {
        const std::optional<Frame> answer = Exchange(*transport, Request(requests[index].first, requests[index].second));
        ASSERT_TRUE(answer) << index;
        EXPECT_EQ(answer->payload, std::vector<std::uint8_t>{static_cast<std::uint8_t>(index + 1)}) << index;
    }
}

TEST(ScriptedControllerTest, ScriptThatStaysSilentIsAskedAgainWhenTheRequestComesAgain) {
    std::atomic<int> calls = 0;
    ScriptedController controller([&](const Frame& request) -> std::optional<Frame> {
        if (++calls == 1) {
            return std::nullopt;  // the first copy is lost
        }
        return ScriptedController::AnswerTo(request, 0);
    });
    const auto transport = link::OpenUdpTransport("127.0.0.1", controller.Port());
    ASSERT_TRUE(transport);
    ASSERT_TRUE(transport->Send(link::EncodeFrame(Request(5, 40))));
    EXPECT_TRUE(Exchange(*transport, Request(5, 40)));
    EXPECT_EQ(calls, 2);
}

TEST(ScriptedControllerTest, RepeatsGoToTheScriptWhenTheTestAsksForIt) {
    CountingScript script;
    ScriptedController controller(script.Script(), ScriptedController::Repeats::kToScript);
    const auto transport = link::OpenUdpTransport("127.0.0.1", controller.Port());
    ASSERT_TRUE(transport);
    const std::optional<Frame> first = Exchange(*transport, Request(5, 40));
    const std::optional<Frame> again = Exchange(*transport, Request(5, 40));
    ASSERT_TRUE(first && again);
    EXPECT_EQ(again->payload, std::vector<std::uint8_t>{2});
}

}  // namespace
}  // namespace motionlink::testing
