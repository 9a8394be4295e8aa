// The request journal: what a client asked, in order, with the values it sent; and the request that
// the refusal fault names, refused without being carried out.
#include "ControllerState.h"
#include "MotionlinkLink.h"
#include "Protocol.h"
#include "TestControllers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace motionlink::emulator {
namespace {

using link::Command;
using link::ParamId;
using testing::InProcessEmulator;

std::vector<ParamRequest> ParamRequests(const std::vector<JournalEntry>& journal) {
    std::vector<ParamRequest> requests;
    for (const JournalEntry& entry : journal) {
        if (std::optional<ParamRequest> request = entry.Param()) {
            requests.push_back(*request);
        }
    }
    return requests;
}

double ValueAsDouble(const std::vector<std::uint8_t>& bytes) {
    double value = 0;
    EXPECT_EQ(bytes.size(), sizeof value);
    std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
    return value;
}

TEST(RequestJournalTest, KeepsEachRequestInOrderWithWhatASetSent) {
    InProcessEmulator controller;
    ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
    double speed = 0;
    ASSERT_EQ(Zint_GetAxisMaxVel(2, &speed), 0);
    ASSERT_EQ(Zint_SetLaserMaxPower(1, 87.5), 0);
    Zint_Close();

    const std::vector<JournalEntry> journal = controller.Server().Journal();
    ASSERT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal.front().command, static_cast<std::uint16_t>(Command::kHello));
    EXPECT_EQ(journal.back().command, static_cast<std::uint16_t>(Command::kBye));
    const std::vector<ParamRequest> requests = ParamRequests(journal);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_FALSE(requests[0].isSet);
    EXPECT_EQ(requests[0].id, ParamId::kAxisMaxVel);
    EXPECT_EQ(requests[0].index, 2);
    EXPECT_TRUE(requests[1].isSet);
    EXPECT_EQ(requests[1].id, ParamId::kLaserMaxPower);
    EXPECT_EQ(requests[1].index, 1);
    EXPECT_EQ(ValueAsDouble(requests[1].value), 87.5);
}

// The count starts afresh with every connection, and a refused set leaves the value as it was.
TEST(RequestJournalTest, RefusedRequestIsTheNamedOneOfEachConnectionAndChangesNothing) {
    struct Case {
        std::uint32_t refuseAt;
        int firstFailingCall;  // 1-based among the three sets; 0 none
    };
    for (const Case& c : {Case{1, 1}, Case{3, 3}, Case{4, 0}}) {
        SCOPED_TRACE(c.refuseAt);
        emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
        options.faults.refuseAt = c.refuseAt;
        InProcessEmulator controller(options);
        for (int connection = 0; connection < 2; ++connection) {
            ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
            for (int call = 1; call <= 3; ++call) {
                const std::uint16_t expected = call == c.firstFailingCall ? kLinkRefused : kLinkOk;
                EXPECT_EQ(Zint_SetG0Vel(100.0 + call), expected) << "call " << call;
            }
            Zint_Close();
        }
        const double held = ParamDouble(controller.Server().StateSnapshot(), ParamId::kG0Vel);
        EXPECT_EQ(held, c.firstFailingCall == 3 ? 102.0 : 103.0);
    }
}

}  // namespace
}  // namespace motionlink::emulator
