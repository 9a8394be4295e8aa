// How long a job takes on the emulated machine and how far its head goes, timed step by step as the
// machine runs the job (JobExecution.h) and as the program's preview times it, so that the work time the
// controller reports and the one the operator was shown agree. What counts is the head's path over X and
// Y from the job's origin: every cell of the repeat and every feeding run, the moves between them and the
// X and Y axis moves, at the last speed the job set (100 mm/s before the first; a speed not above 0 taken
// as the idle speed), and delays as given, with the laser on. A feed moves the material under a head that
// stands still, and Z and U (a pen lifted, say) move nothing the measure counts.
#pragma once

#include <cstdint>

namespace motionlink::emulator {

// The speed of a job's head before the job sets one, mm/s.
inline constexpr double kStartSpeedMmPerS = 100.0;

struct JobMeasure {
    double durationS = 0;
    double laserOnS = 0;
    double travelXMm = 0;
    double travelYMm = 0;
    // Where the head ends, from the job's origin.
    double endXMm = 0;
    double endYMm = 0;
};

// Adds up the head's steps as the machine makes them.
class JobMeasurer {
  public:
    explicit JobMeasurer(double idleSpeedMmPerS);

    void Speed(std::int32_t micrometresPerSecond);
    void Delay(std::int32_t microseconds);
    // The head's next place on X and Y, mm from the job's origin.
    void HeadTo(double xMm, double yMm, bool laserOn);

    const JobMeasure& Result() const { return measure_; }

  private:
    double idleSpeed_;
    double speed_ = kStartSpeedMmPerS;
    JobMeasure measure_;
};

}  // namespace motionlink::emulator
