// How long the line takes to carry bytes, as the waits before a resend count it. A carrier's own line
// time is its pace at the rate it is set to (Transport::LineTime), the slowest a healthy line carries
// them. A line may show itself faster (a pseudo-terminal, an adapter that keeps no baud rate): each
// request answered at its first sending took at least its own bytes and its answer's to cross, so its
// round trip over those bytes bounds the time per byte from above, and once those bounds, smoothed with
// their margin, undercut the carrier's pace, they are the pace; a lossy line that is fast then resends
// as quickly as it is fast. On a line at its rate they never undercut it, whatever was queued.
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
    // The time the line takes to carry this many bytes, at its rate or as fast as it has shown itself.
    Clock::duration LineTime(std::size_t bytes) const;

  private:
    const Transport& carrier_;
    SmoothedTime perKilobyte_;  // the round trips' upper bounds, scaled to 1024 bytes
};

}  // namespace motionlink::link
