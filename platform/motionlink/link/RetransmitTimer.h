// How long to wait for an answer before a request goes again, beyond the time the line itself takes to
// carry the request, what was queued before it and the answer (LinePace): the smoothed rest of the round
// trip plus four times its mean deviation, measured from answers to requests that went only once, and
// kept between the floor of poll()'s granularity (kRetransmitFloor) and a ceiling.
//
// Each timeout doubles the wait, as a reliable transport backs off: a wait that ran out may have been too
// short, and a resend on a slow line only lengthens the queue that made the answer late. The whole wait
// doubles, the line's time in it too, since it is the line's pace that may have been learnt too fast.
// The backoff holds until an answer to a request sent after the latest timeout shows the round trip as
// it is now; an answer to one sent before still teaches its round trip, which, late, lengthens the wait.
#pragma once

#include <chrono>
#include <optional>

#include "Transport.h"

namespace motionlink::link {

// A duration measured again and again, smoothed with the usual gains (1/8 for the mean, 1/4 for the
// mean deviation).
class SmoothedTime {
  public:
    void Add(Clock::duration sample);
    // The smoothed duration plus four times its deviation; nothing until the first sample.
    std::optional<Clock::duration> WithMargin() const;

  private:
    Clock::duration smoothed_{0};
    Clock::duration deviation_{0};
    bool measured_ = false;
};

class RetransmitTimer {
  public:
    // `initial` serves until the first measurement.
    RetransmitTimer(Clock::duration initial, Clock::duration ceiling)
        : initial_(initial), ceiling_(ceiling) {}

    // A round trip beyond the line's time, from a request that went once; `sentSinceTimeout` when it
    // went after the latest timeout, which ends the backoff.
    void Measured(Clock::duration roundTrip, bool sentSinceTimeout = true);
    void TimedOut();
    // The wait beyond the line's time, backed off, within the floor and the ceiling.
    Clock::duration Timeout() const;
    // The whole wait for an answer that comes after `lineTime` of the line, backed off, but at most
    // `mostBeyond` longer than without the backoff: a controller that has gone must still be asked
    // again before its silence counts as gone.
    Clock::duration Wait(Clock::duration lineTime, Clock::duration mostBeyond) const;
    bool BackingOff() const { return backoffDoublings_ > 0; }

  private:
    // The smoothed rest of the round trip with its margin, within the floor and the ceiling.
    Clock::duration Rest() const;

    Clock::duration initial_;
    Clock::duration ceiling_;
    SmoothedTime roundTrip_;
    int backoffDoublings_ = 0;
};

}  // namespace motionlink::link
