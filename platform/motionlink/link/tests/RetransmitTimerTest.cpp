// The wait before a resend follows the measured round trip, doubles after a timeout, and stays between
// the floor and the ceiling; the line's pace is the carrier's rate until the line shows itself faster.
#include "LinePace.h"
#include "RetransmitTimer.h"

#include <gtest/gtest.h>

namespace motionlink::link {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

TEST(RetransmitTimerTest, WaitFollowsTheMeasuredRoundTrip) {
    RetransmitTimer timer(milliseconds(100), milliseconds(250));
    EXPECT_EQ(timer.Timeout(), milliseconds(100));  // nothing measured yet
    for (int answer = 0; answer < 50; ++answer) {
        timer.Measured(milliseconds(10));
    }
    // Steady answers: the deviation has died away and the wait is the round trip.
    EXPECT_GE(timer.Timeout(), milliseconds(10));
    EXPECT_LT(timer.Timeout(), milliseconds(11));
    timer.Measured(milliseconds(30));  // one late answer widens the margin at once
    EXPECT_GT(timer.Timeout(), milliseconds(30));
}

TEST(RetransmitTimerTest, FloorAndCeilingBoundTheWait) {
    RetransmitTimer loopback(milliseconds(100), milliseconds(250));
    loopback.Measured(microseconds(40));
    EXPECT_EQ(loopback.Timeout(), kRetransmitFloor);

    RetransmitTimer slow(milliseconds(100), milliseconds(250));
    slow.Measured(milliseconds(400));
    EXPECT_EQ(slow.Timeout(), milliseconds(250));
}

TEST(RetransmitTimerTest, TimeoutsDoubleTheWaitUntilTheNextMeasurement) {
    RetransmitTimer timer(milliseconds(100), milliseconds(250));
    for (int answer = 0; answer < 50; ++answer) {
        timer.Measured(milliseconds(20));
    }
    const auto settled = timer.Timeout();
    timer.TimedOut();
    EXPECT_EQ(timer.Timeout(), settled * 2);
    timer.TimedOut();
    EXPECT_EQ(timer.Timeout(), settled * 4);
    for (int lost = 0; lost < 10; ++lost) {
        timer.TimedOut();
    }
    EXPECT_EQ(timer.Timeout(), milliseconds(250));
    timer.Measured(milliseconds(20));
    EXPECT_LT(timer.Timeout(), settled * 2);
}

// A carrier that takes no time of its own to carry bytes, as a datagram socket.
class UdpLike final : public Transport {
  public:
    bool Send(std::span<const std::uint8_t> /*frameBytes*/) override { return true; }
    Received Receive(Clock::time_point /*deadline*/) override { return {}; }
};

// A carrier that takes a millisecond for every ten bytes.
class TenBytesAMillisecond final : public Transport {
  public:
    bool Send(std::span<const std::uint8_t> /*frameBytes*/) override { return true; }
    Received Receive(Clock::time_point /*deadline*/) override { return {}; }
    Clock::duration LineTime(std::size_t bytes) const override { return microseconds(100) * bytes; }
};

// Round trips at the line's own rate, or slower because other bytes were queued before the request,
// leave the line time at the rate; round trips far faster than the rate could carry the bytes show a
// line that keeps no rate.
TEST(LinePaceTest, LineTimeIsTheCarriersUntilTheLineShowsItKeepsNoRate) {
    const TenBytesAMillisecond carrier;
    LinePace pace(carrier);
    EXPECT_EQ(pace.LineTime(1000), milliseconds(100));  // nothing measured yet
    for (int answer = 0; answer < 20; ++answer) {
        pace.Measured(1000, milliseconds(100 + answer * 50));  // at the rate, and behind a growing queue
    }
    EXPECT_EQ(pace.LineTime(1000), milliseconds(100));
    for (int answer = 0; answer < 200; ++answer) {
        pace.Measured(1000, milliseconds(60));  // faster than the rate, but not by half
    }
    EXPECT_EQ(pace.LineTime(1000), milliseconds(100));
    for (int answer = 0; answer < 200; ++answer) {
        pace.Measured(1000, milliseconds(2));  // a pseudo-terminal
    }
    EXPECT_EQ(pace.LineTime(16000), Clock::duration::zero());
}

TEST(LinePaceTest, ACarrierWithoutLineTimeTakesNone) {
    const UdpLike carrier;
    LinePace pace(carrier);
    pace.Measured(1000, milliseconds(5));
    EXPECT_EQ(pace.LineTime(100000), Clock::duration::zero());
}

}  // namespace
}  // namespace motionlink::link
