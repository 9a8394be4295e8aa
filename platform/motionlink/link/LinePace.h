// How long the line takes to carry bytes, as the waits before a resend count it. A serial line either
// keeps the rate the program sets (a UART, at whose pace no answer can come sooner) or keeps none (a
// pseudo-terminal, a USB device that only poses as a serial port), and carries bytes in no time worth
// counting. Each request answered at its first sending took at least its own bytes and its answer's to
// cross, so its round trip over those bytes bounds the time the line takes per byte from above; once
// those bounds, smoothed with their margin, come under half of what the rate needs, the line keeps no
// rate, and its waits are the round trip alone, as over the network: a lossy line that is fast resends
// as quickly as it is fast. Until then, and on a line at its rate always, the carrier's line time counts.
#pragma once

#include "RetransmitTimer.h"
#include "Transport.h"

#include <cstddef>

namespace motionlink::link {

class LinePace {
  public:
    explicit LinePace(const Transport& carrier) : carrier_(carrier) {}

    // A request of `bytes` bytes together with its answer's came back `roundTrip` after it went once.
    void Measured(std::size_t bytes, Clock::duration roundTrip);
    // The time the line takes to carry this many bytes: the carrier's at its rate, or none on a line
    // that has shown it keeps no rate.
    Clock::duration LineTime(std::size_t bytes) const;

  private:
    const Transport& carrier_;
    SmoothedTime perKilobyte_;  // the round trips' upper bounds, scaled to 1024 bytes
};

}  // namespace motionlink::link
