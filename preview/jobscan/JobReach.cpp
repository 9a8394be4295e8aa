// Whether a placed job keeps the head on the machine; see the header.
#include "JobReach.h"

#include "JobDecoder.h"
#include "JobHeaderScan.h"
#include "MotionlinkLink.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr std::uint32_t kFromOrigin = 0;
constexpr std::uint32_t kFromHead = 2;
constexpr std::uint16_t kChoiceHead = 0;
constexpr std::uint16_t kChoiceMachineZero = 2;

// Whether some anchor on the machine lays the span [low, high] of one axis within [0, range]: the
// lowest anchor that keeps the span's low end on the machine does, if any does.
bool AnchorHolds(double low, double high, double rangeMm) {
    const double anchor = std::max(0.0, -low);
    return anchor <= rangeMm + motionlink::MachineTravel::kEdgeSlackMm &&
           anchor + high <= rangeMm + motionlink::MachineTravel::kEdgeSlackMm;
}

constexpr double kMmPerMicrometre = 0.001;

// Where one axis stands while the job runs, and every place it reaches. X and Y carry the body: a move
// or cut goes to its place counted from where the last axis move left the axis (from the job's origin
// before any), so that the body follows the head an axis move carried off.
class AxisTrack {
  public:
    // A move or cut of the body to the place `mm` the reader decodes, in job coordinates.
    void PathTo(double mm) {
        reader_ = mm;
        Arrive(base_ + (mm - readerAtBase_));
    }
    void By(double mm) { Carry(at_ + mm, onMachine_); }
    void To(double machineMm) { Carry(machineMm, true); }
    // Each further cell starts where the one before left the axis: from a machine place, its relative
    // moves before the cell's first absolute one reach that place plus the span they made from the start;
    // from the start, the cell's end is a drift that each cell adds.
    void RepeatCell(double cells) {
        if (cells <= 1 || fromStart_.Empty()) {
            return;
        }
        if (onMachine_) {
            machine_.Add(at_ + fromStart_.low);
            machine_.Add(at_ + fromStart_.high);
            return;
        }
        fromStart_.Add(at_ * (cells - 1) + (at_ >= 0 ? fromStart_.high : fromStart_.low));
    }
    const AxisSpan& FromStart() const { return fromStart_; }
    const AxisSpan& Machine() const { return machine_; }

  private:
    void Arrive(double place) {
        at_ = place;
        (onMachine_ ? machine_ : fromStart_).Add(at_);
    }
    // An axis move: the axis stands at `place`, and the body's later places are counted from there.
    void Carry(double place, bool onMachine) {
        onMachine_ = onMachine;
        base_ = place;
        readerAtBase_ = reader_;
        Arrive(place);
    }

    double at_ = 0.0;
    double base_ = 0.0;    // where the body's place `readerAtBase_` lies
    double reader_ = 0.0;  // the body's last place as the reader decodes it
    double readerAtBase_ = 0.0;
    bool onMachine_ = false;  // whether at_ and base_ are machine positions rather than from the start
    AxisSpan fromStart_;
    AxisSpan machine_;
};

constexpr std::uint8_t kAxisBits = 0x07;
constexpr unsigned kModeShift = 3;
constexpr std::uint32_t kRelativeModeBit = 2;
constexpr std::uint32_t kLastMode = 3;

JobReachBox BoxOf(const AxisSpan& x, const AxisSpan& y) {
    const AxisSpan none{0.0, 0.0};
    const AxisSpan& xs = x.Empty() ? none : x;
    const AxisSpan& ys = y.Empty() ? none : y;
    return JobReachBox{xs.low, ys.low, xs.high, ys.high};
}

// Whether the places lie within [0, range] of their axis.
bool WithinRange(const AxisSpan& places, double rangeMm) {
    return places.Empty() || (places.low >= -motionlink::MachineTravel::kEdgeSlackMm &&
                              places.high <= rangeMm + motionlink::MachineTravel::kEdgeSlackMm);
}

// Whether the places, counted from where the axis stands (`start`, or some place on it when unknown),
// lie within [0, range].
bool FromStartWithin(const AxisSpan& places, std::optional<double> start, double rangeMm) {
    if (places.Empty()) {
        return true;
    }
    if (!start) {
        return AnchorHolds(places.low, places.high, rangeMm);
    }
    return WithinRange(AxisSpan{*start + places.low, *start + places.high}, rangeMm);
}

}  // namespace

void AxisSpan::Add(double mm) {
    low = std::min(low, mm);
    high = std::max(high, mm);
}

// Every place the body moves, cuts or carries an axis to; the header's frame and repeat beside them.
class JobReachWalk::Walk final : public jobscan::JobStepSink {
  public:
    std::size_t Take(std::span<const std::uint8_t> storedPiece) {
        header_.Scan(storedPiece);
        return jobscan::DecodeJobPiece(storedPiece, jobscan::JobBytes::kStored, state_, *this);
    }

    JobPlacement Placement() const {
        const jobscan::JobHeader& header = header_.Header();
        JobPlacement placement;
        placement.reference = ReferenceOfJob(header.absoluteCoordinate, header.positionChoice);
        placement.absoluteCoordinate = header.absoluteCoordinate != 0;
        placement.holdY = !header.rotary;
        placement.unknownAxisMove = unknownAxisMove_;
        AxisSpan x = axes_[0].FromStart();
        AxisSpan y = axes_[1].FromStart();
        if (!header.frameX.Empty()) {
            x.Add(header.frameX.low);
            x.Add(header.frameX.high);
            y.Add(header.frameY.low);
            y.Add(header.frameY.high);
        }
        // An axis whose every place is a machine position (after an absolute axis move) is not laid
        // out by the repeat: its cells all reach those positions.
        const CellRepeat repeat = RepeatOf(header.repeat);
        CellRepeat boxRepeat = repeat;
        if (x.Empty()) {
            boxRepeat.columns = 1;
        }
        if (y.Empty()) {
            boxRepeat.rows = 1;
        }
        placement.jobBox = RepeatedJobBox(BoxOf(x, y), boxRepeat);
        // X and Y are laid again for each cell and each run after a feed; Z and U carry on from where
        // the cell before left them.
        const double cells = repeat.columns * repeat.rows * static_cast<double>(header.feedRuns);
        std::array<AxisTrack, kJobAxes> repeated = axes_;
        repeated[kJobAxisZ - 1].RepeatCell(cells);
        repeated[kJobAxisU - 1].RepeatCell(cells);
        for (std::size_t axis = 0; axis < kJobAxes; ++axis) {
            placement.machinePlaces[axis] = repeated[axis].Machine();
        }
        placement.zFromStart = repeated[kJobAxisZ - 1].FromStart();
        placement.uFromStart = repeated[kJobAxisU - 1].FromStart();
        return placement;
    }

  private:
    static CellRepeat RepeatOf(const jobscan::JobCellRepeat& repeat) {
        return CellRepeat{static_cast<double>(repeat.columns),
                          static_cast<double>(repeat.rows),
                          repeat.pitchXMm,
                          repeat.pitchYMm,
                          repeat.growsUpX,
                          repeat.growsUpY};
    }

    void Records(std::span<const jobscan::JobRecord> records) override {
        for (const jobscan::JobRecord& record : records) {
            if (record.kind == JobCommand::Move || record.kind == JobCommand::Cut) {
                axes_[0].PathTo(record.a);
                axes_[1].PathTo(record.b);
            } else if (record.kind == jobscan::JobRecord::kPowerRamp) {
                axes_[0].PathTo(record.toUm[0] * kMmPerMicrometre);
                axes_[1].PathTo(record.toUm[1] * kMmPerMicrometre);
            }
        }
    }

    void AxisMove(std::uint8_t axisByte, double distanceMm) override {
        const std::uint32_t axis = axisByte & kAxisBits;
        const std::uint32_t mode = static_cast<std::uint32_t>(axisByte) >> kModeShift;
        if (axis < kJobAxisX || axis > kJobAxisU || mode > kLastMode) {
            unknownAxisMove_ = true;
            return;
        }
        AxisTrack& track = axes_[axis - 1];
        if ((mode & kRelativeModeBit) != 0) {
            track.By(distanceMm);
        } else {
            track.To(distanceMm);
        }
    }

    jobscan::JobHeaderScan header_;
    jobscan::JobWalkState state_;
    std::array<AxisTrack, kJobAxes> axes_;
    bool unknownAxisMove_ = false;
};

JobReachWalk::JobReachWalk() : walk_(std::make_unique<Walk>()) {}
JobReachWalk::~JobReachWalk() = default;

std::size_t JobReachWalk::Take(std::span<const std::uint8_t> storedPiece) {
    return walk_->Take(storedPiece);
}

JobPlacement JobReachWalk::Placement() const {
    return walk_->Placement();
}

JobPlacement PlacementOfJob(std::span<const std::uint8_t> storedBytes) {
    JobReachWalk walk;
    walk.Take(storedBytes);
    return walk.Placement();
}

bool JobFitsSomewhere(const JobPlacement& placement, const motionlink::MachineTravel& travel,
                      std::optional<double> uRangeMm) {
    // The box laid from its lowest corner: only its extent counts, wherever a start point would put it.
    // Z and U already count from some place on their axis, and machine positions stay where they are.
    JobPlacement anywhere = placement;
    anywhere.reference = JobReference::kAnchor;
    anywhere.jobBox = {0.0, 0.0, placement.jobBox.x2 - placement.jobBox.x1,
                       placement.jobBox.y2 - placement.jobBox.y1};
    return JobStaysOnMachine(anywhere, std::nullopt, travel, uRangeMm);
}

bool MovesU(const JobPlacement& placement) {
    return !placement.uFromStart.Empty() || !placement.machinePlaces[kJobAxisU - 1].Empty();
}

std::optional<double> ReadUTravel() {
    double rangeMm = 0.0;
    if (Zint_GetAxisRange(kJobAxisU, &rangeMm) != 0 || !std::isfinite(rangeMm) || rangeMm <= 0.0) {
        return std::nullopt;
    }
    return rangeMm;
}

bool JobStaysOnMachine(const JobPlacement& placement, const std::optional<motionlink::HeadPlace>& head,
                       const motionlink::MachineTravel& travel, std::optional<double> uRangeMm,
                       std::optional<double> uStartMm) {
    if (placement.unknownAxisMove || (MovesU(placement) && !uRangeMm)) {
        return false;
    }
    const double ranges[kJobAxes] = {travel.RangeMm(kJobAxisX), travel.RangeMm(kJobAxisY),
                                     travel.RangeMm(kJobAxisZ), uRangeMm.value_or(0.0)};
    for (std::size_t axis = 0; axis < kJobAxes; ++axis) {
        const bool held = axis != kJobAxisY - 1 || placement.holdY;
        if (held && !WithinRange(placement.machinePlaces[axis], ranges[axis])) {
            return false;
        }
    }
    const std::optional<double> headZ = head ? std::optional<double>(head->zMm) : std::nullopt;
    return FromStartWithin(placement.zFromStart, headZ, ranges[kJobAxisZ - 1]) &&
           FromStartWithin(placement.uFromStart, uStartMm, ranges[kJobAxisU - 1]) &&
           JobStaysOnMachine(placement.jobBox, placement.reference, head, travel, placement.holdY);
}

JobReachBox RepeatedJobBox(JobReachBox cell, const CellRepeat& repeat) {
    const double spanX = (repeat.columns - 1) * repeat.pitchXMm * (repeat.growsUpX ? 1.0 : -1.0);
    const double spanY = (repeat.rows - 1) * repeat.pitchYMm * (repeat.growsUpY ? 1.0 : -1.0);
    cell.x1 += std::min(0.0, spanX);
    cell.x2 += std::max(0.0, spanX);
    cell.y1 += std::min(0.0, spanY);
    cell.y2 += std::max(0.0, spanY);
    return cell;
}

JobReference ReferenceOfJob(std::uint32_t absoluteCoordinate, std::uint16_t positionChoice) {
    if (absoluteCoordinate != 0 || positionChoice == kChoiceMachineZero) {
        return JobReference::kMachineZero;
    }
    return positionChoice == kChoiceHead ? JobReference::kHead : JobReference::kAnchor;
}

JobReachBox JobBoxInJobCoordinates(const JobFrame& frame) {
    const double xA = (frame.box[0] - frame.originX) * frame.xSign;
    const double xB = (frame.box[2] - frame.originX) * frame.xSign;
    const double yA = (frame.box[1] - frame.originY) * frame.ySign;
    const double yB = (frame.box[3] - frame.originY) * frame.ySign;
    return JobReachBox{std::min(xA, xB), std::min(yA, yB), std::max(xA, xB), std::max(yA, yB)};
}

// The box's edges as moves the travel's own rule checks: from the head they are relative to it, from
// the machine's zero they are positions.
bool JobStaysOnMachine(const JobReachBox& jobBox, JobReference reference,
                       const std::optional<motionlink::HeadPlace>& head,
                       const motionlink::MachineTravel& travel, bool holdY) {
    const bool finite = std::isfinite(jobBox.x1) && std::isfinite(jobBox.y1) && std::isfinite(jobBox.x2) &&
                        std::isfinite(jobBox.y2);
    if (!finite) {
        return false;
    }
    if (reference == JobReference::kAnchor || (reference == JobReference::kHead && !head)) {
        return AnchorHolds(jobBox.x1, jobBox.x2, travel.RangeMm(kAxisX)) &&
               (!holdY || AnchorHolds(jobBox.y1, jobBox.y2, travel.RangeMm(kAxisY)));
    }
    std::vector<motionlink::AxisStep> edges;
    if (reference == JobReference::kHead) {
        edges = {{kAxisX, jobBox.x1, kFromHead}, {kAxisX, jobBox.x2 - jobBox.x1, kFromHead}};
        if (holdY) {
            edges.insert(edges.end(),
                         {{kAxisY, jobBox.y1, kFromHead}, {kAxisY, jobBox.y2 - jobBox.y1, kFromHead}});
        }
    } else {
        edges = {{kAxisX, jobBox.x1, kFromOrigin}, {kAxisX, jobBox.x2, kFromOrigin}};
        if (holdY) {
            edges.insert(edges.end(), {{kAxisY, jobBox.y1, kFromOrigin}, {kAxisY, jobBox.y2, kFromOrigin}});
        }
    }
    return travel.Holds(head.value_or(motionlink::HeadPlace{}), edges);
}
