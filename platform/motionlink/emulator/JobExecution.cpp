// The machine's run of a job: the machine's own reader reads the commands, and the head here carries them
// out.
#include "JobExecution.h"

#include <algorithm>
#include <cmath>

#include "MachineJobReader.h"

namespace motionlink::emulator {
namespace {

constexpr std::size_t kX = 0;
constexpr std::size_t kY = 1;
constexpr std::size_t kZ = 2;
constexpr std::size_t kU = 3;
constexpr double kUmPerMm = 1000.0;
constexpr std::uint8_t kAxisBits = 0x07;
constexpr unsigned kModeShift = 3;
constexpr std::uint32_t kLastMode = 3;
constexpr std::uint32_t kByDistanceBit = 2;
constexpr std::uint32_t kLaserOnBit = 1;
constexpr int kRampSteps = 10;

enum class Reference { kHead, kMachineZero, kAnchor };

// The reference the header asks for: absolute processing and choice 2 count from the machine's zero, 0
// from the head, every other choice from the anchor.
Reference ReferenceOf(const JobSettings& settings) {
    constexpr std::uint16_t kFromHead = 0;
    constexpr std::uint16_t kFromMachineZero = 2;
    if (settings.absoluteProcessing || settings.referenceChoice == kFromMachineZero) {
        return Reference::kMachineZero;
    }
    return settings.referenceChoice == kFromHead ? Reference::kHead : Reference::kAnchor;
}

class Machine final : public JobListener {
  public:
    // A machine that `measures` refuses nothing for its travel and only notes how low X and Y go. The
    // run's measure counts from the job's origin, `originUm`.
    Machine(const std::array<double, kMachineAxes>& travelMm, const AxisPlaces& headUm,
            const std::array<std::int64_t, 2>& originUm, double idleSpeedMmPerS, bool holdsY, bool keepPath,
            bool measures = false)
        : travelMm_(travelMm),
          head_(headUm),
          origin_(originUm),
          measurer_(idleSpeedMmPerS),
          holdsY_(holdsY),
          keepPath_(keepPath),
          measures_(measures) {}

    // Lays the next cell's body at `bodyUm` (X and Y of the job's (0, 0) for this cell): the cell's commands
    // run in its coordinates from its (0, 0), wherever the cell before left the head.
    void LayCell(std::array<std::int64_t, 2> bodyUm) {
        body_ = bodyUm;
        reader_ = {0, 0};
    }

    // Whether X and Y, at the cell's (0, 0) moved by the frame's corner, stand on the machine.
    bool FrameHolds(const JobSettings& settings) {
        if (!settings.frameUm) {
            return true;
        }
        const std::array<std::int32_t, 4>& frame = *settings.frameUm;
        for (const std::int64_t x : {frame[0], frame[1]}) {
            for (const std::int64_t y : {frame[2], frame[3]}) {
                if (!Holds(kX, body_[kX] + x) || !Holds(kY, body_[kY] + y)) {
                    return false;
                }
            }
        }
        return true;
    }

    void Feed(std::int64_t distanceUm) {
        fedMm_ += distanceUm / kUmPerMm;
        Step(HeadStep::Kind::kFeed, false);
    }

    bool Refused() const { return refused_; }
    // The lowest place X and Y reached, or 0.
    const std::array<std::int64_t, 2>& LowestUm() const { return lowestUm_; }
    const AxisPlaces& Head() const { return head_; }
    std::vector<HeadStep>& Path() { return path_; }
    const JobMeasure& Measure() const { return measurer_.Result(); }

    void Stretch(const BodyStretch& stretch) override {
        if (refused_) {
            return;
        }
        if (stretch.ramp) {
            Ramp(stretch);
        } else {
            BodyTo(stretch.toUm[kX], stretch.toUm[kY], stretch.cut);
        }
    }

    void AxisMove(std::uint8_t axisByte, std::int32_t distanceUm) override {
        if (refused_) {
            return;
        }
        const std::uint32_t axis = axisByte & kAxisBits;
        const std::uint32_t mode = static_cast<std::uint32_t>(axisByte) >> kModeShift;
        if (axis < 1 || axis > kMachineAxes || mode > kLastMode) {
            refused_ = true;
            return;
        }
        const std::size_t index = axis - 1;
        const bool byDistance = (mode & kByDistanceBit) != 0;
        std::int64_t target = distanceUm;
        if (index == kX || index == kY) {
            // By a distance from where the body stands in the cell's coordinates; the body's later places
            // are then counted from where the move left the head.
            const std::int64_t bodyPlace = body_[index] + reader_[index];
            target = byDistance ? bodyPlace + distanceUm : distanceUm;
            body_[index] = target - reader_[index];
        } else if (byDistance) {
            target = head_[index] + distanceUm;
        }
        head_[index] = target;
        Check(index);
        Step(HeadStep::Kind::kAxis, (mode & kLaserOnBit) != 0);
    }

    void Speed(std::int32_t micrometresPerSecond) override {
        if (!refused_) {
            measurer_.Speed(micrometresPerSecond);
        }
    }

    void Delay(std::int32_t microseconds) override {
        if (!refused_) {
            measurer_.Delay(microseconds);
        }
    }

  private:
    void PlaceBody(std::int64_t xUm, std::int64_t yUm) {
        reader_ = {xUm, yUm};
        head_[kX] = body_[kX] + xUm;
        head_[kY] = body_[kY] + yUm;
        Check(kX);
        Check(kY);
    }

    void BodyTo(std::int64_t xUm, std::int64_t yUm, bool laserOn) {
        PlaceBody(xUm, yUm);
        Step(HeadStep::Kind::kBody, laserOn);
    }

    // Ten steps along the line, each ending a tenth further: the ends are whole places, the steps between
    // lie on the line between them, so the ends alone need the travel's check.
    void Ramp(const BodyStretch& ramp) {
        PlaceBody(ramp.toUm[kX], ramp.toUm[kY]);
        if (refused_) {
            Step(HeadStep::Kind::kBody, true);
            return;
        }
        const double deltaX = static_cast<double>(ramp.toUm[0]) - ramp.fromUm[0];
        const double deltaY = static_cast<double>(ramp.toUm[1]) - ramp.fromUm[1];
        for (int step = 1; step <= kRampSteps; ++step) {
            StepTo(HeadStep::Kind::kBody, true,
                   {body_[kX] + deltaX * step * 0.1 + ramp.fromUm[0],
                    body_[kY] + deltaY * step * 0.1 + ramp.fromUm[1]});
        }
    }

    bool Holds(std::size_t index, std::int64_t placeUm) {
        if (measures_) {
            if (index == kX || index == kY) {
                lowestUm_[index] = std::min(lowestUm_[index], placeUm);
            }
            return true;
        }
        if (index == kY && !holdsY_) {
            return true;
        }
        const double travelMm = travelMm_[index];
        if (index == kU && !(std::isfinite(travelMm) && travelMm > 0.0)) {
            return false;
        }
        return placeUm >= 0 && static_cast<double>(placeUm) <= travelMm * kUmPerMm;
    }

    void Check(std::size_t index) {
        if (!Holds(index, head_[index])) {
            refused_ = true;
        }
    }

    // A step to where the head now stands.
    void Step(HeadStep::Kind kind, bool laserOn) {
        StepTo(kind, laserOn, {static_cast<double>(head_[kX]), static_cast<double>(head_[kY])});
    }

    // A step to `placeUm` on X and Y, the other axes where they stand: measured, and kept in the path
    // when that is asked for.
    void StepTo(HeadStep::Kind kind, bool laserOn, const std::array<double, 2>& placeUm) {
        measurer_.HeadTo((placeUm[kX] - origin_[kX]) / kUmPerMm, (placeUm[kY] - origin_[kY]) / kUmPerMm,
                         laserOn);
        if (!keepPath_) {
            return;
        }
        HeadStep& step = path_.emplace_back();
        step.kind = kind;
        for (std::size_t axis = 0; axis < kMachineAxes; ++axis) {
            step.placeMm[axis] = head_[axis] / kUmPerMm;
        }
        step.placeMm[kX] = placeUm[kX] / kUmPerMm;
        step.placeMm[kY] = placeUm[kY] / kUmPerMm;
        step.laserOn = laserOn;
        step.fedMm = fedMm_;
    }

    std::array<double, kMachineAxes> travelMm_;
    AxisPlaces head_;
    std::array<std::int64_t, 2> origin_;
    JobMeasurer measurer_;
    std::array<std::int64_t, 2> body_{};    // where the cell's (0, 0) lies, moved by its X and Y axis moves
    std::array<std::int64_t, 2> reader_{};  // the body's last place in the cell's coordinates
    bool holdsY_;
    bool keepPath_;
    bool measures_;
    bool refused_ = false;
    std::array<std::int64_t, 2> lowestUm_{};
    double fedMm_ = 0.0;
    std::vector<HeadStep> path_;
};

// The offset of the cell `index` cells along one axis.
std::int64_t CellOffsetUm(std::int64_t index, std::int64_t pitchUm, bool upward) {
    return index * pitchUm * (upward ? 1 : -1);
}

// Runs every cell of every feeding run from the origin, up to the most cells the machine runs; false when
// the machine refused a step.
bool RunCells(std::span<const std::uint8_t> storedBytes, const JobSettings& settings,
              const std::array<std::int64_t, 2>& originUm, Machine& machine) {
    std::int64_t cellsLeft = kMostCellRuns;
    for (std::int64_t run = 0; run < settings.feedRuns && !machine.Refused(); ++run) {
        if (run > 0) {
            machine.Feed(settings.feedUm);
        }
        for (std::int64_t row = 0; row < settings.rows && !machine.Refused(); ++row) {
            for (std::int64_t column = 0; column < settings.columns && !machine.Refused(); ++column) {
                if (cellsLeft-- == 0) {
                    return true;
                }
                machine.LayCell({originUm[0] + CellOffsetUm(column, settings.pitchXUm, settings.upwardX),
                                 originUm[1] + CellOffsetUm(row, settings.pitchYUm, settings.upwardY)});
                if (!machine.FrameHolds(settings)) {
                    return false;
                }
                ReadMachineJob(storedBytes, machine);
            }
        }
    }
    return !machine.Refused();
}

// Where the job's (0, 0) lies. The anchor is set on the machine's panel, where the program cannot read
// it: the operator sets it, before an anchored job starts, at the place nearest the machine's zero
// from which the job keeps off the machine's near ends.
std::array<std::int64_t, 2> OriginOf(std::span<const std::uint8_t> storedBytes, const JobSettings& settings,
                                     const std::array<double, kMachineAxes>& travelMm,
                                     const AxisPlaces& headUm) {
    switch (ReferenceOf(settings)) {
        case Reference::kHead:
            return {headUm[kX], headUm[kY]};
        case Reference::kMachineZero:
            return {0, 0};
        case Reference::kAnchor:
            break;
    }
    Machine measuring(travelMm, headUm, {0, 0}, kStartSpeedMmPerS, true, false, true);
    RunCells(storedBytes, settings, {0, 0}, measuring);
    return {-measuring.LowestUm()[kX], -measuring.LowestUm()[kY]};
}

}  // namespace

JobExecution ExecuteJob(std::span<const std::uint8_t> storedBytes,
                        const std::array<double, kMachineAxes>& travelMm, const AxisPlaces& headUm,
                        bool keepPath, double idleSpeedMmPerS) {
    const JobSettings settings = ReadJobSettings(storedBytes);
    JobExecution execution;
    execution.endUm = headUm;
    // Counted in doubles: three counts of up to 2^31 multiply past 64 bits.
    const double cellRuns = static_cast<double>(settings.columns) * settings.rows * settings.feedRuns;
    if (cellRuns > static_cast<double>(kMostCellRuns)) {
        return execution;
    }
    execution.originUm = OriginOf(storedBytes, settings, travelMm, headUm);
    Machine machine(travelMm, headUm, execution.originUm, idleSpeedMmPerS, !settings.rotary, keepPath);
    const bool ran = RunCells(storedBytes, settings, execution.originUm, machine);
    execution.measure = machine.Measure();
    if (keepPath) {
        execution.path = std::move(machine.Path());
    }
    if (!ran) {
        return execution;
    }
    execution.withinTravel = true;
    execution.endUm = machine.Head();
    return execution;
}

JobMeasure MeasureJob(std::span<const std::uint8_t> storedBytes, double idleSpeedMmPerS) {
    Machine machine({}, {}, {0, 0}, idleSpeedMmPerS, true, false, true);
    RunCells(storedBytes, ReadJobSettings(storedBytes), {0, 0}, machine);
    return machine.Measure();
}

}  // namespace motionlink::emulator
