// Job measurement over the machine's own reading of the job.
#include "JobMeasure.h"

#include "MachineJobReader.h"

#include <cmath>

namespace motionlink::emulator {
namespace {

constexpr double kMmPerUm = 0.001;
constexpr double kSecondsPerMicrosecond = 0.000001;
constexpr int kRampSteps = 10;
// The speed before a job sets one, and the floor below which a speed counts as this.
constexpr double kFallbackSpeedMmPerS = 100.0;
constexpr double kSlowestSpeedMmPerS = 0.01;

double UsableSpeed(double speedMmPerS) {
    return std::isfinite(speedMmPerS) && speedMmPerS >= kSlowestSpeedMmPerS ? speedMmPerS
                                                                            : kFallbackSpeedMmPerS;
}

class Measurer final : public JobListener {
  public:
    explicit Measurer(double idleSpeedMmPerS) : idleSpeed_(UsableSpeed(idleSpeedMmPerS)) {}

    void Speed(std::int32_t micrometresPerSecond) override {
        const double speedMmPerS = micrometresPerSecond * kMmPerUm;
        speed_ = speedMmPerS > 0 ? UsableSpeed(speedMmPerS) : idleSpeed_;
    }

    void Delay(std::int32_t microseconds) override {
        const double seconds = microseconds * kSecondsPerMicrosecond;
        if (seconds > 0) {
            measure_.durationS += seconds;
            measure_.laserOnS += seconds;
        }
    }

    // A ramp goes in its ten steps, each ending where the preview ends it.
    void Stretch(const BodyStretch& stretch) override {
        if (!stretch.ramp) {
            MoveTo(stretch.toUm[0] * kMmPerUm, stretch.toUm[1] * kMmPerUm, stretch.cut);
            return;
        }
        const std::int32_t fromX = stretch.fromUm[0];
        const std::int32_t fromY = stretch.fromUm[1];
        const double deltaX = static_cast<double>(stretch.toUm[0]) - fromX;
        const double deltaY = static_cast<double>(stretch.toUm[1]) - fromY;
        for (int step = 1; step <= kRampSteps; ++step) {
            MoveTo((deltaX * step * 0.1 + fromX) * kMmPerUm, (deltaY * step * 0.1 + fromY) * kMmPerUm, true);
        }
    }

    const JobMeasure& Result() const { return measure_; }

  private:
    void MoveTo(double xMm, double yMm, bool laserOn) {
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

    double idleSpeed_;
    double speed_ = kFallbackSpeedMmPerS;
    JobMeasure measure_;
};

}  // namespace

JobMeasure MeasureJob(std::span<const std::uint8_t> storedBytes, double idleSpeedMmPerS) {
    Measurer measurer(idleSpeedMmPerS);
    ReadMachineJob(storedBytes, measurer);
    return measurer.Result();
}

}  // namespace motionlink::emulator
