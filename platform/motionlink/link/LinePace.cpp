// The line's pace: the carrier's rate, or none on a line that has shown it keeps none.
#include "LinePace.h"

#include <optional>

namespace motionlink::link {
namespace {

constexpr double kKilobyte = 1024.0;

// The duration scaled by a factor, in floating point: a long round trip over a few bytes, scaled to a
// kilobyte, must not overflow.
Clock::duration Scaled(Clock::duration duration, double factor) {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double, Clock::period>(static_cast<double>(duration.count()) * factor));
}

}  // namespace

void LinePace::Measured(std::size_t bytes, Clock::duration roundTrip) {
    if (bytes > 0) {
        perKilobyte_.Add(Scaled(roundTrip, kKilobyte / static_cast<double>(bytes)));
    }
}

Clock::duration LinePace::LineTime(std::size_t bytes) const {
    const std::optional<Clock::duration> shown = perKilobyte_.WithMargin();
    if (shown && *shown * 2 < carrier_.LineTime(static_cast<std::size_t>(kKilobyte))) {
        return Clock::duration::zero();
    }
    return carrier_.LineTime(bytes);
}

}  // namespace motionlink::link
