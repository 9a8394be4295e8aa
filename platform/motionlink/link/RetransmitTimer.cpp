// The round-trip estimate with the usual gains: 1/8 for the mean, 1/4 for the deviation.
#include "RetransmitTimer.h"

#include <algorithm>

namespace motionlink::link {
namespace {

constexpr int kMostDoublings = 16;

Clock::duration Distance(Clock::duration a, Clock::duration b) {
    return a > b ? a - b : b - a;
}

}  // namespace

void SmoothedTime::Add(Clock::duration sample) {
    if (!measured_) {
        smoothed_ = sample;
        deviation_ = sample / 2;
        measured_ = true;
    } else {
        deviation_ = (deviation_ * 3 + Distance(smoothed_, sample)) / 4;
        smoothed_ = (smoothed_ * 7 + sample) / 8;
    }
}

std::optional<Clock::duration> SmoothedTime::WithMargin() const {
    return measured_ ? std::optional<Clock::duration>(smoothed_ + deviation_ * 4) : std::nullopt;
}

void RetransmitTimer::Measured(Clock::duration roundTrip, bool sentSinceTimeout) {
    roundTrip_.Add(roundTrip);
    if (sentSinceTimeout) {
        backoffDoublings_ = 0;
    }
}

void RetransmitTimer::TimedOut() {
    backoffDoublings_ = std::min(backoffDoublings_ + 1, kMostDoublings);
}

Clock::duration RetransmitTimer::Rest() const {
    return std::clamp(roundTrip_.WithMargin().value_or(initial_), Clock::duration(kRetransmitFloor), ceiling_);
}

Clock::duration RetransmitTimer::Timeout() const {
    Clock::duration wait = Rest();
    for (int doubling = 0; doubling < backoffDoublings_ && wait < ceiling_; ++doubling) {
        wait *= 2;
    }
    return std::min(wait, ceiling_);
}

Clock::duration RetransmitTimer::Wait(Clock::duration lineTime, Clock::duration mostBeyond) const {
    const Clock::duration unbacked = lineTime + Rest();
    const Clock::duration most = unbacked + mostBeyond;
    Clock::duration wait = unbacked;
    for (int doubling = 0; doubling < backoffDoublings_ && wait < most; ++doubling) {
        wait *= 2;
    }
    return std::min(wait, most);
}

}  // namespace motionlink::link
