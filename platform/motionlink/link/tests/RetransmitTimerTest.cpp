// The wait before a resend follows the measured round trip, doubles after a timeout, and stays between
// the floor and the ceiling.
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

// A timeout on a slow line may mean that the line's pace was learnt too fast, not that the answer is
// lost: the whole wait doubles, the line's time in it too, never by more than the bound beyond it. A
// late answer to a request sent before the timeout widens the wait but leaves the backoff; only an answer
// to one sent since ends it.
TEST(RetransmitTimerTest, TimeoutsDoubleTheWholeWaitUntilARequestSentSinceIsAnswered) {
    constexpr auto kLineTime = milliseconds(800);
    constexpr auto kMostBeyond = milliseconds(1250);
    RetransmitTimer timer(milliseconds(100), milliseconds(250));
    for (int answer = 0; answer < 50; ++answer) {
        timer.Measured(milliseconds(20));
    }
    const auto settled = timer.Wait(kLineTime, kMostBeyond);
    EXPECT_EQ(settled, kLineTime + timer.Timeout());
    timer.TimedOut();
    EXPECT_EQ(timer.Wait(kLineTime, kMostBeyond), settled * 2);
    timer.TimedOut();
    EXPECT_EQ(timer.Wait(kLineTime, kMostBeyond), settled + kMostBeyond);

    timer.Measured(milliseconds(60), false);  // sent before the timeout, answered late
    EXPECT_TRUE(timer.BackingOff());
    EXPECT_GT(timer.Wait(kLineTime, kMostBeyond), settled + kMostBeyond);
    timer.Measured(milliseconds(20), true);
    EXPECT_FALSE(timer.BackingOff());
    EXPECT_GT(timer.Wait(kLineTime, kMostBeyond), settled);  // the late answer widened the margin
    EXPECT_LT(timer.Wait(kLineTime, kMostBeyond), settled * 2);
}

}  // namespace
}  // namespace motionlink::link
