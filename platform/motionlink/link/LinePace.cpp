// The line's pace, learnt from the bytes its answers delivered over the time they took.
#include "LinePace.h"

#include <algorithm>
#include <limits>

namespace motionlink::link {
namespace {

constexpr std::size_t kKilobyte = 1024;
// The slowest pace the waits allow for, that of a line at 9,600 baud. Answers that show a slower one tell
// of a controller that held them or a caller that read them late, not of the line, and waits that grew
// with them would only keep a controller that has gone from being told gone.
constexpr double kSlowestBytesPerSecond = 960;
// A sample counts only when the answers at its two ends may have waited unread for no more than this
// share of the time it spans: its error is then within that share.
constexpr double kMostUnheardShare = 0.25;

// The duration scaled by a factor, in floating point: a long round trip over a few bytes, scaled to a
// kilobyte, must not overflow.
Clock::duration Scaled(Clock::duration duration, double factor) {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double, Clock::period>(static_cast<double>(duration.count()) * factor));
}

}  // namespace

LinePace::Mark LinePace::Sending(Clock::time_point now, bool lineBusy) {
    if (!lineBusy) {
        latestAnswerAt_ = now;
        latestAnswerUnheard_ = Clock::duration::zero();
    }
    return {delivered_, latestAnswerAt_, latestAnswerUnheard_, stalls_};
}

void LinePace::Stalled(Clock::time_point now) {
    ++stalls_;
    latestAnswerAt_ = now;
    latestAnswerUnheard_ = Clock::duration::zero();
}

void LinePace::Answered(std::size_t bytes, Clock::time_point now, Clock::duration unheard,
                        const std::optional<Mark>& sentWith) {
    delivered_ += bytes;
    latestAnswerAt_ = now;
    latestAnswerUnheard_ = unheard;
    if (!sentWith || sentWith->stalls != stalls_ || Timeless()) {
        return;
    }
    const Clock::duration span = now - sentWith->at;
    const std::uint64_t spanBytes = delivered_ - sentWith->delivered;
    if (span <= Clock::duration::zero() || spanBytes == 0 ||
        Scaled(span, kMostUnheardShare) < sentWith->unheard + unheard) {
        return;
    }
    SmoothedTime& samples = spanBytes > bytes ? inTurn_ : alone_;
    samples.Add(Scaled(span, static_cast<double>(kKilobyte) / static_cast<double>(spanBytes)));
}

Clock::duration LinePace::LineTime(std::size_t bytes) const {
    if (Timeless()) {
        return Clock::duration::zero();
    }
    std::optional<Clock::duration> perKilobyte = inTurn_.WithMargin();
    if (!perKilobyte) {
        perKilobyte = alone_.WithMargin();
    }
    if (!perKilobyte) {
        return carrier_.LineTime(bytes);
    }
    const auto slowest = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(kKilobyte) / kSlowestBytesPerSecond));
    return Scaled(std::min(*perKilobyte, slowest),
                  static_cast<double>(bytes) / static_cast<double>(kKilobyte));
}

std::size_t LinePace::BytesWithin(Clock::duration time) const {
    const Clock::duration perKilobyte = LineTime(kKilobyte);
    if (perKilobyte <= Clock::duration::zero()) {
        return std::numeric_limits<std::size_t>::max();
    }
    return static_cast<std::size_t>(static_cast<double>(time.count()) /
                                    static_cast<double>(perKilobyte.count()) *
                                    static_cast<double>(kKilobyte));
}

bool LinePace::Timeless() const {
    return carrier_.LineTime(kKilobyte) == Clock::duration::zero();
}

}  // namespace motionlink::link
