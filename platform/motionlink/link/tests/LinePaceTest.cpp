// The line's pace is learnt from the bytes its answers deliver over the time they take: a line at the
// rate the program set, one far slower, one with no rate of its own, with one request in flight or a
// window of them queued behind one another. Until the first answer the carrier's rate counts; a request
// alone on the line counts only until answers come in turn; a line that slows is followed at once; an
// answer that waited unread, or to a request that went before the line stalled, teaches nothing; no pace
// counts as slower than 9,600 baud's; a carrier without a line time (UDP) takes none.
#include "LinePace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <ostream>
#include <string>

namespace motionlink::link {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using Seconds = std::chrono::duration<double>;

// A carrier set to ten bytes a millisecond.
class TenBytesAMillisecond final : public Transport {
  public:
    bool Send(std::span<const std::uint8_t> /*frameBytes*/) override { return true; }
    Received Receive(Clock::time_point /*deadline*/) override { return {}; }
    Clock::duration LineTime(std::size_t bytes) const override { return microseconds(100) * bytes; }
};

// A carrier that takes no time of its own to carry bytes, as a datagram socket.
class UdpLike final : public Transport {
  public:
    bool Send(std::span<const std::uint8_t> /*frameBytes*/) override { return true; }
    Received Receive(Clock::time_point /*deadline*/) override { return {}; }
};

// A line that carries requests one after another at its pace, `window` of them in flight: each answer
// comes once the line has carried its request, and the next request goes at once.
class PacedTraffic {
  public:
    PacedTraffic(LinePace& pace, double bytesPerSecond, std::size_t requestBytes, std::size_t window)
        : pace_(pace),
          carry_(ToDuration(static_cast<double>(requestBytes) / bytesPerSecond)),
          bytes_(requestBytes) {
        for (std::size_t request = 0; request < window; ++request) {
            Send();
        }
    }

    void Answers(int count, Clock::duration unheard = {}) {
        for (int answer = 0; answer < count; ++answer) {
            const InFlight answered = inFlight_.front();
            inFlight_.pop_front();
            now_ = answered.answeredAt;
            pace_.Answered(bytes_, now_ + unheard, unheard, answered.mark);
            Send();
        }
    }

  private:
    struct InFlight {
        LinePace::Mark mark;
        Clock::time_point answeredAt;
    };

    static Clock::duration ToDuration(double seconds) {
        return std::chrono::duration_cast<Clock::duration>(Seconds(seconds));
    }

    void Send() {
        const Clock::time_point lineFree = inFlight_.empty() ? now_ : inFlight_.back().answeredAt;
        inFlight_.push_back({pace_.Sending(now_, !inFlight_.empty()), std::max(now_, lineFree) + carry_});
    }

    LinePace& pace_;
    Clock::duration carry_;
    std::size_t bytes_;
    Clock::time_point now_ = Clock::now();
    std::deque<InFlight> inFlight_;
};

struct PaceCase {
    const char* name;
    double bytesPerSecond;
    std::size_t window;
};

void PrintTo(const PaceCase& line, std::ostream* out) {
    *out << line.name;
}

class LearntPaceTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(LearntPaceTest, LineTimeFollowsThePaceTheAnswersShow) {
    const TenBytesAMillisecond carrier;
    LinePace pace(carrier);
    PacedTraffic traffic(pace, GetParam().bytesPerSecond, 1000, GetParam().window);
    traffic.Answers(200);

    const double expected = 1000.0 / GetParam().bytesPerSecond;
    const double learnt = Seconds(pace.LineTime(1000)).count();
    EXPECT_GE(learnt, 0.95 * expected);
    EXPECT_LE(learnt, 1.1 * expected);
    const double within = static_cast<double>(pace.BytesWithin(std::chrono::seconds(1)));
    EXPECT_GE(within, 0.9 * GetParam().bytesPerSecond);
    EXPECT_LE(within, 1.05 * GetParam().bytesPerSecond);
}

// The carrier is set to 10,000 bytes a second. A window's chunks are answered a window's line time after
// they went, yet the line carries each in its own line time.
INSTANTIATE_TEST_SUITE_P(Lines, LearntPaceTest,
                         ::testing::Values(PaceCase{"AtTheRateSetOneAtATime", 10000, 1},
                                           PaceCase{"AtTheRateSetSixteenInFlight", 10000, 16},
                                           PaceCase{"AtATenthOfTheRateSet", 1000, 2},
                                           PaceCase{"AtAnEighthOfTheRateSet", 1250, 16},
                                           PaceCase{"WithoutRateOfItsOwn", 10e6, 16}),
                         [](const ::testing::TestParamInfo<PaceCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(LinePaceTest, UntilTheFirstAnswerTheCarriersRateCounts) {
    const TenBytesAMillisecond carrier;
    const LinePace pace(carrier);
    EXPECT_EQ(pace.LineTime(1000), milliseconds(100));
    EXPECT_EQ(pace.BytesWithin(std::chrono::seconds(1)), 10000u);
}

// The first answer of a window comes alone, the next behind it.
TEST(LinePaceTest, ALineThatSlowsIsFollowedAtItsFirstAnswersInTurn) {
    const TenBytesAMillisecond carrier;
    LinePace pace(carrier);
    PacedTraffic(pace, 10000, 1000, 4).Answers(100);
    PacedTraffic(pace, 2500, 1000, 4).Answers(2);
    EXPECT_GE(pace.LineTime(1000), milliseconds(400));
}

// The greeting of a session on a line at 9,600 baud, 93 bytes there and back, sizes its first window.
TEST(LinePaceTest, AGreetingAloneOnTheLineShowsASlowLineBeforeAnyChunkGoes) {
    const TenBytesAMillisecond carrier;
    LinePace pace(carrier);
    const Clock::time_point sent = Clock::now();
    pace.Answered(93, sent + milliseconds(98), {}, pace.Sending(sent, false));
    EXPECT_GE(pace.LineTime(1000), milliseconds(1000));
    EXPECT_LE(pace.BytesWithin(std::chrono::seconds(1)), 1000u);
}

// A request alone on a pseudo-terminal, whose answer a crowded machine held 20 ms, once made the line
// look hundreds of times slower than its chunks showed it, and a lossy line's resends waited seconds.
TEST(LinePaceTest, ARequestAloneOnTheLineDoesNotSlowALineWhoseAnswersCameInTurn) {
    const TenBytesAMillisecond carrier;
    LinePace pace(carrier);
    PacedTraffic(pace, 10e6, 1000, 16).Answers(100);
    const Clock::duration settled = pace.LineTime(1000);
    const Clock::time_point sent = Clock::now() + std::chrono::seconds(1);
    pace.Answered(93, sent + milliseconds(20), {}, pace.Sending(sent, false));
    EXPECT_EQ(pace.LineTime(1000), settled);
}

// A caller busy elsewhere for five seconds reads the answers that came meanwhile late.
TEST(LinePaceTest, AnswersThatWaitedUnreadTeachNothing) {
    const TenBytesAMillisecond carrier;
    LinePace pace(carrier);
    PacedTraffic traffic(pace, 10000, 1000, 4);
    traffic.Answers(100);
    const Clock::duration settled = pace.LineTime(1000);
    traffic.Answers(8, std::chrono::seconds(5));
    EXPECT_EQ(pace.LineTime(1000), settled);
}

// A controller that held its answers a second, or a caller that read them late, showed a line of a few
// bytes a second, and a controller that went silent then would be waited for for minutes.
// On a lossy line every answer in flight may be lost: the line then stands idle until the client's wait
// runs out and it sends again. The answers that come after, to requests that went before, span that
// idle time too, and once made a fast line look slow, so that its next losses waited long.
TEST(LinePaceTest, AnswersToRequestsThatWentBeforeTheLineStalledTeachNothing) {
    const TenBytesAMillisecond carrier;
    LinePace pace(carrier);
    PacedTraffic(pace, 10000, 1000, 4).Answers(100);
    const Clock::duration settled = pace.LineTime(1000);
    const Clock::time_point sent = Clock::now() + std::chrono::seconds(100);
    const LinePace::Mark first = pace.Sending(sent, false);
    const LinePace::Mark second = pace.Sending(sent, true);
    pace.Stalled(sent + milliseconds(500));
    pace.Answered(1000, sent + milliseconds(510), {}, first);
    pace.Answered(1000, sent + milliseconds(520), {}, second);
    EXPECT_EQ(pace.LineTime(1000), settled);
}

TEST(LinePaceTest, NoPaceCountsAsSlowerThanALineOf9600Baud) {
    const TenBytesAMillisecond carrier;
    LinePace pace(carrier);
    PacedTraffic(pace, 10, 100, 1).Answers(20);
    EXPECT_LE(pace.LineTime(960), std::chrono::seconds(1));
}

TEST(LinePaceTest, ACarrierWithoutLineTimeTakesNone) {
    const UdpLike carrier;
    LinePace pace(carrier);
    PacedTraffic(pace, 1000, 1000, 2).Answers(20);
    EXPECT_EQ(pace.LineTime(100000), Clock::duration::zero());
    EXPECT_EQ(pace.BytesWithin(milliseconds(1)), std::numeric_limits<std::size_t>::max());
}

}  // namespace
}  // namespace motionlink::link
