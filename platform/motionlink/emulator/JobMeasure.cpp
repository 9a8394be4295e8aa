// The time and lengths of the head's path.
#include "JobMeasure.h"

#include <cmath>

namespace motionlink::emulator {
namespace {

constexpr double kMmPerUm = 0.001;
constexpr double kSecondsPerMicrosecond = 0.000001;
// The floor below which a speed counts as the start speed: a job cannot stall the clock.
constexpr double kSlowestSpeedMmPerS = 0.01;

double UsableSpeed(double speedMmPerS) {
    return std::isfinite(speedMmPerS) && speedMmPerS >= kSlowestSpeedMmPerS ? speedMmPerS : kStartSpeedMmPerS;
}

}  // namespace

JobMeasurer::JobMeasurer(double idleSpeedMmPerS) : idleSpeed_(UsableSpeed(idleSpeedMmPerS)) {}

void JobMeasurer::Speed(std::int32_t micrometresPerSecond) {
    const double speedMmPerS = micrometresPerSecond * kMmPerUm;
    speed_ = speedMmPerS > 0 ? UsableSpeed(speedMmPerS) : idleSpeed_;
}

void JobMeasurer::Delay(std::int32_t microseconds) {
    const double seconds = microseconds * kSecondsPerMicrosecond;
    if (seconds > 0) {
        measure_.durationS += seconds;
        measure_.laserOnS += seconds;
    }
}

void JobMeasurer::HeadTo(double xMm, double yMm, bool laserOn) {
    const double dx = std::abs(xMm - measure_.endXMm);
    const double dy = std::abs(yMm - measure_.endYMm);
    const double seconds = std::hypot(dx, dy) / speed_;
    measure_.durationS += seconds;
    measure_.laserOnS += laserOn ? seconds : 0;
    measure_.travelXMm += dx;
    measure_.travelYMm += dy;
    measure_.endXMm = xMm;
    measure_.endYMm = yMm;
}

}  // namespace motionlink::emulator
