// A direct axis move on the emulated machine's clock: the head goes from where it stood to the move's
// end at the speed last set, with the laser on or off as the move asked, and a stop ends it where the
// head has got to, with the laser off.
#pragma once

#include "JobExecution.h"
#include "JobRun.h"

namespace motionlink::emulator {

class DirectMove {
  public:
    // The head goes from `fromUm` to `toUm` in `seconds` of the machine's clock, which runs `timeScale`
    // times as fast as real time, from `now` on.
    DirectMove(const AxisPlaces& fromUm, const AxisPlaces& toUm, double seconds, bool laserOn,
               double timeScale, Clock::time_point now);

    bool EndedBy(Clock::time_point now) const;
    // Where the head is at `now`: on the straight line between the two places, at the end once ended.
    AxisPlaces PlaceAt(Clock::time_point now) const;
    bool LaserOn() const { return laserOn_; }

  private:
    double ShareDoneAt(Clock::time_point now) const;

    AxisPlaces fromUm_;
    AxisPlaces toUm_;
    double seconds_;
    bool laserOn_;
    double timeScale_;
    Clock::time_point startedAt_;
};

}  // namespace motionlink::emulator
