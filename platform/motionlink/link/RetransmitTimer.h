// How long to wait for an answer before a request goes again, beyond the time the line itself takes to
// carry the request, what was queued before it and the answer (LinePace): the smoothed rest of the round
// trip plus four times its mean deviation, measured from answers to requests that went only once,
// doubled after each timeout until the next measurement, and kept between the floor of poll()'s
// granularity (kRetransmitFloor) and a ceiling.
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

    void Measured(Clock::duration roundTrip);
    void TimedOut();
    Clock::duration Timeout() const;

  private:
    Clock::duration initial_;
    Clock::duration ceiling_;
    SmoothedTime roundTrip_;
    int backoffDoublings_ = 0;
};

}  // namespace motionlink::link
