// Fuzz target for the machine's reading of a job: any bytes, taken as a stored job that arrived over the
// link. Besides not crashing, the reading keeps its bounds: at most one step per byte, every stretch
// starting where the one before ended, ramps only on cuts, settings within their ranges, an
// end found only where the end opcode stands, and a run and a measure of a job of few cells: the run
// either keeps the head where it stood or moves it, and both measures are finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "ByteTransform.h"
#include "JobExecution.h"
#include "JobMeasure.h"
#include "MachineJobReader.h"

namespace {

using namespace motionlink::emulator;

constexpr std::uint8_t kEndOpcode = 0xD7;
constexpr double kMostCellsToRun = 64;

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

class Checker final : public JobListener {
  public:
    void Stretch(const BodyStretch& stretch) override {
        Require(stretch.fromUm == at_);
        Require(!stretch.ramp || stretch.cut);
        at_ = stretch.toUm;
        ++steps;
    }
    void AxisMove(std::uint8_t, std::int32_t) override { ++steps; }
    void Speed(std::int32_t) override { ++steps; }
    void Delay(std::int32_t) override { ++steps; }

    std::size_t steps = 0;

  private:
    std::array<std::int32_t, 2> at_{};
};

void CheckSettings(const JobSettings& settings) {
    Require(settings.columns >= 1 && settings.rows >= 1 && settings.feedRuns >= 1);
    Require(settings.pitchXUm >= 0 && settings.pitchYUm >= 0 && settings.feedUm >= 0);
    Require(!settings.frameUm || ((*settings.frameUm)[0] <= (*settings.frameUm)[1] &&
                                  (*settings.frameUm)[2] <= (*settings.frameUm)[3]));
}

void CheckMeasure(const JobMeasure& measure) {
    for (const double value : {measure.durationS, measure.laserOnS, measure.travelXMm, measure.travelYMm}) {
        Require(std::isfinite(value) && value >= 0);
    }
    Require(measure.laserOnS <= measure.durationS);
}

void CheckRun(std::span<const std::uint8_t> stored, const JobSettings& settings) {
    const double cells = static_cast<double>(settings.columns) * settings.rows * settings.feedRuns;
    if (cells > kMostCellsToRun) {
        return;
    }
    constexpr std::array<double, kMachineAxes> kTravelMm = {700.0, 500.0, 100.0, 300.0};
    constexpr AxisPlaces kHeadUm = {100000, 50000, 10000, 0};
    CheckMeasure(MeasureJob(stored, 100.0));
    const JobExecution run = ExecuteJob(stored, kTravelMm, kHeadUm, true);
    Require(run.withinTravel || run.endUm == kHeadUm);
    CheckMeasure(run.measure);
    for (const HeadStep& step : run.path) {
        for (const double place : step.placeMm) {
            Require(std::isfinite(place));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> stored(data, size);
    Checker checker;
    ReadMachineJob(stored, checker);
    Require(checker.steps <= size);
    const JobSettings settings = ReadJobSettings(stored);
    CheckSettings(settings);
    if (const std::optional<std::size_t> end = FindJobEnd(stored)) {
        Require(*end >= 1 && *end <= size &&
                motionlink::OpcodeByteFromStored(stored[*end - 1]) == kEndOpcode);
    }
    CheckRun(stored, settings);
    return 0;
}
