// Bytes taken at a set pace, by a clock that an idle taker resets.
#include "BytePace.h"

#include <algorithm>

namespace motionlink::emulator {

std::size_t BytePace::Allowed(Clock::time_point now, std::size_t most) const {
    const double due = Seconds(now - clock_).count() * bytesPerSecond_;
    return due <= 0 ? 0 : std::min(most, static_cast<std::size_t>(due));
}

void BytePace::Took(std::size_t taken, std::size_t allowed, Clock::time_point now) {
    if (taken < allowed) {
        busy_ += TimeOf(taken);
        clock_ = now;
    } else {
        busy_ += now - lastStep_;
        clock_ += std::chrono::duration_cast<Clock::duration>(TimeOf(taken));
    }
    lastStep_ = now;
}

BytePace::Clock::time_point BytePace::NextByteAt() const {
    return clock_ + std::chrono::duration_cast<Clock::duration>(TimeOf(1));
}

}  // namespace motionlink::emulator
