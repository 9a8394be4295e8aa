// The line's pace: the carrier's rate, or the faster one the line has shown.
#include "LinePace.h"

#include <algorithm>

namespace motionlink::link {
namespace {

constexpr double kKilobyte = 1024.0;

// The duration scaled by a factor, in floating point: a long round trip over a few bytes, scaled to a
// kilobyte and back to a window of them, must not overflow.
Clock::duration Scaled(Clock::duration duration, double factor) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, Clock::period>(
        static_cast<double>(duration.count()) * factor));
}

}  // namespace

void LinePace::Measured(std::size_t bytes, Clock::duration roundTrip) {
    if (bytes > 0) {
        perKilobyte_.Add(Scaled(roundTrip, kKilobyte / static_cast<double>(bytes)));
    }
}

Clock::duration LinePace::LineTime(std::size_t bytes) const {
    const Clock::duration atItsRate = carrier_.LineTime(bytes);
    const std::optional<Clock::duration> shown = perKilobyte_.WithMargin();
    if (!shown) {
        return atItsRate;
    }
    return std::min(atItsRate, Scaled(*shown, static_cast<double>(bytes) / kKilobyte));
}

}  // namespace motionlink::link
