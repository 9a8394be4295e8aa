// The pace at which bytes are taken from a line: a serial line's own, or a controller's that takes the
// bytes of its line no faster than it can handle them. A taker that falls idle saves up no time to take
// bytes faster later; one that was held back (a crowded machine) catches up over its next steps.
#pragma once

#include <chrono>
#include <cstddef>

namespace motionlink::emulator {

class BytePace {
  public:
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<double>;

    BytePace(double bytesPerSecond, Clock::time_point now)
        : bytesPerSecond_(bytesPerSecond), clock_(now), lastStep_(now) {}

    // How many bytes may be taken by `now`, at most `most`.
    std::size_t Allowed(Clock::time_point now, std::size_t most) const;
    // `taken` bytes of the `allowed` were taken at `now`; fewer means that nothing more waited, and the
    // line fell idle.
    void Took(std::size_t taken, std::size_t allowed, Clock::time_point now);
    // When the next byte may be taken.
    Clock::time_point NextByteAt() const;
    // How long the pace was busy taking bytes, by its own clock: on a machine that held the taker back,
    // longer than the bytes alone need.
    Seconds BusyTime() const { return busy_; }

  private:
    Seconds TimeOf(std::size_t bytes) const { return Seconds(static_cast<double>(bytes) / bytesPerSecond_); }

    double bytesPerSecond_;
    Clock::time_point clock_;  // up to where the bytes taken used the time
    Clock::time_point lastStep_;
    Seconds busy_{0};
};

}  // namespace motionlink::emulator
