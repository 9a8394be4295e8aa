// The machine's run of a job: the job reader decodes the commands, and the head here carries them out.
#include "JobExecution.h"

#include <cmath>

#include "JobDecoder.h"
#include "JobHeaderScan.h"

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

std::int64_t Micrometres(double mm) {
    return std::llround(mm * kUmPerMm);
}

// Where the job's (0, 0) lies: the reference the header asks for.
std::array<std::int64_t, 2> OriginOf(const jobscan::JobHeader& header, const AxisPlaces& headUm) {
    constexpr std::uint16_t kFromHead = 0;
    const bool fromHead = header.absoluteCoordinate == 0 && header.positionChoice == kFromHead;
    return fromHead ? std::array<std::int64_t, 2>{headUm[kX], headUm[kY]} : std::array<std::int64_t, 2>{0, 0};
}

class Machine final : public jobscan::JobStepSink {
  public:
    Machine(const std::array<double, kMachineAxes>& travelMm, const AxisPlaces& headUm, bool holdsY,
            bool keepPath)
        : travelMm_(travelMm), head_(headUm), holdsY_(holdsY), keepPath_(keepPath) {}

    // Lays the next cell's body at `bodyUm` (X and Y of the job's (0, 0) for this cell): the head goes
    // there first, so that the cell's commands run from its (0, 0) wherever the cell before ended.
    void LayCell(std::array<std::int64_t, 2> bodyUm) {
        body_ = bodyUm;
        BodyTo(0, 0, false, HeadStep::Kind::kCell);
    }

    // Whether X and Y, at the cell's (0, 0) moved by the frame's corner, stand on the machine.
    bool FrameHolds(const jobscan::JobHeader& header) const {
        if (header.frameX.Empty()) {
            return true;
        }
        for (const double x : {header.frameX.low, header.frameX.high}) {
            for (const double y : {header.frameY.low, header.frameY.high}) {
                if (!Holds(kX, body_[kX] + Micrometres(x)) || !Holds(kY, body_[kY] + Micrometres(y))) {
                    return false;
                }
            }
        }
        return true;
    }

    void Feed(double distanceMm) {
        fedMm_ += distanceMm;
        Step(HeadStep::Kind::kFeed, false);
    }

    bool Refused() const { return refused_; }
    const AxisPlaces& Head() const { return head_; }
    std::vector<HeadStep>& Path() { return path_; }

    void Records(std::span<const jobscan::JobRecord> records) override {
        for (const jobscan::JobRecord& record : records) {
            if (refused_) {
                return;
            }
            if (record.kind == JobCommand::Move || record.kind == JobCommand::Cut) {
                BodyTo(Micrometres(record.a), Micrometres(record.b), record.kind == JobCommand::Cut);
            } else if (record.kind == jobscan::JobRecord::kPowerRamp) {
                Ramp(record);
            }
        }
    }

    void AxisMove(std::uint8_t axisByte, double distanceMm) override {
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
        const std::int64_t distanceUm = Micrometres(distanceMm);
        const std::int64_t target = (mode & kByDistanceBit) != 0 ? head_[index] + distanceUm : distanceUm;
        if (index == kX || index == kY) {
            body_[index] += target - head_[index];  // the body's later places follow the head
        }
        head_[index] = target;
        Check(index);
        Step(HeadStep::Kind::kAxis, (mode & kLaserOnBit) != 0);
    }

  private:
    void BodyTo(std::int64_t xUm, std::int64_t yUm, bool laserOn,
                HeadStep::Kind kind = HeadStep::Kind::kBody) {
        head_[kX] = body_[kX] + xUm;
        head_[kY] = body_[kY] + yUm;
        Check(kX);
        Check(kY);
        Step(kind, laserOn);
    }

    // Ten steps along the line, each ending a tenth further: the ends are whole places, the steps between
    // lie on the line between them, so the ends alone need the travel's check.
    void Ramp(const jobscan::JobRecord& ramp) {
        BodyTo(ramp.toUm[0], ramp.toUm[1], true);
        if (!keepPath_ || refused_) {
            return;
        }
        path_.pop_back();
        const double deltaX = static_cast<double>(ramp.toUm[0]) - ramp.fromUm[0];
        const double deltaY = static_cast<double>(ramp.toUm[1]) - ramp.fromUm[1];
        for (int step = 1; step <= kRampSteps; ++step) {
            HeadStep& at = Step(HeadStep::Kind::kBody, true);
            at.placeMm[kX] = (body_[kX] + deltaX * step * 0.1 + ramp.fromUm[0]) / kUmPerMm;
            at.placeMm[kY] = (body_[kY] + deltaY * step * 0.1 + ramp.fromUm[1]) / kUmPerMm;
        }
    }

    bool Holds(std::size_t index, std::int64_t placeUm) const {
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

    HeadStep& Step(HeadStep::Kind kind, bool laserOn) {
        if (!keepPath_) {
            return scratch_;
        }
        HeadStep& step = path_.emplace_back();
        step.kind = kind;
        for (std::size_t axis = 0; axis < kMachineAxes; ++axis) {
            step.placeMm[axis] = head_[axis] / kUmPerMm;
        }
        step.laserOn = laserOn;
        step.fedMm = fedMm_;
        return step;
    }

    std::array<double, kMachineAxes> travelMm_;
    AxisPlaces head_;
    std::array<std::int64_t, 2> body_{};
    bool holdsY_;
    bool keepPath_;
    bool refused_ = false;
    double fedMm_ = 0.0;
    std::vector<HeadStep> path_;
    HeadStep scratch_;
};

// The offset of the cell `index` cells along one axis.
std::int64_t CellOffsetUm(std::int64_t index, double pitchMm, bool growsUp) {
    return index * Micrometres(pitchMm) * (growsUp ? 1 : -1);
}

}  // namespace

JobExecution ExecuteJob(std::span<const std::uint8_t> storedBytes,
                        const std::array<double, kMachineAxes>& travelMm, const AxisPlaces& headUm,
                        bool keepPath) {
    const jobscan::JobHeader header = jobscan::HeaderOfJob(storedBytes);
    const jobscan::JobCellRepeat& repeat = header.repeat;
    JobExecution execution;
    execution.endUm = headUm;
    execution.originUm = OriginOf(header, headUm);
    // Counted in doubles: three counts of up to 2^31 multiply past 64 bits.
    const double cellRuns = static_cast<double>(repeat.columns) * repeat.rows * header.feedRuns;
    if (cellRuns > static_cast<double>(kMostCellRuns)) {
        return execution;
    }
    Machine machine(travelMm, headUm, !header.rotary, keepPath);
    for (std::int64_t run = 0; run < header.feedRuns && !machine.Refused(); ++run) {
        if (run > 0) {
            machine.Feed(header.feedDistanceMm);
        }
        for (std::int64_t row = 0; row < repeat.rows && !machine.Refused(); ++row) {
            for (std::int64_t column = 0; column < repeat.columns && !machine.Refused(); ++column) {
                machine.LayCell(
                    {execution.originUm[0] + CellOffsetUm(column, repeat.pitchXMm, repeat.growsUpX),
                     execution.originUm[1] + CellOffsetUm(row, repeat.pitchYMm, repeat.growsUpY)});
                if (machine.Refused() || !machine.FrameHolds(header)) {
                    return execution;
                }
                jobscan::JobWalkState cellStart;
                jobscan::DecodeJobPiece(storedBytes, jobscan::JobBytes::kStored, cellStart, machine);
            }
        }
    }
    if (keepPath) {
        execution.path = std::move(machine.Path());
    }
    if (machine.Refused()) {
        return execution;
    }
    execution.withinTravel = true;
    execution.endUm = machine.Head();
    return execution;
}

}  // namespace motionlink::emulator
