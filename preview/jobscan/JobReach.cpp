// Whether a placed job keeps the head on the machine; see the header.
#include "JobReach.h"

#include "ByteTransform.h"
#include "JobDecoder.h"
#include "JobOpcodes.h"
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

namespace opcode = motionlink::opcode;

constexpr double kMmPerMicrometre = 0.001;
constexpr std::uint8_t kFirstOpcode = 0x80;  // every opcode byte has bit 7 set, no operand byte has
constexpr std::size_t kAbsoluteGroups = 5;
constexpr std::size_t kPowerGroups = 2;

// The smallest box holding every point added; empty until the first.
class PointBox {
  public:
    void Add(double x, double y) {
        if (!box_) {
            box_ = JobReachBox{x, y, x, y};
            return;
        }
        box_->x1 = std::min(box_->x1, x);
        box_->y1 = std::min(box_->y1, y);
        box_->x2 = std::max(box_->x2, x);
        box_->y2 = std::max(box_->y2, y);
    }
    JobReachBox Box() const { return box_.value_or(JobReachBox{}); }

  private:
    std::optional<JobReachBox> box_;
};

// The header commands of a job, read where they stand: an opcode byte is found without decoding what
// comes before it, and operands are groups of seven bits, most significant first.
class JobHeaderScan {
  public:
    explicit JobHeaderScan(std::span<const std::uint8_t> storedBytes) : bytes_(storedBytes) {}

    void Run(JobPlacement& placement, PointBox& frame) {
        for (std::size_t at = 0; at < bytes_.size(); ++at) {
            switch (Group(at)) {
                case opcode::kRefPointMode:
                    positionChoice_ = static_cast<std::uint16_t>(Groups(at + 1, kPowerGroups));
                    break;
                case opcode::kAbsProcess:
                    absolute_ = 1;
                    break;
                case opcode::kRotateRatio:
                    placement.holdY = Group(at + 1) == 0;
                    break;
                case opcode::kProcessTopLeft:
                case opcode::kProcessBottomRight:
                    frame.Add(Millimetres(at + 1), Millimetres(at + 1 + kAbsoluteGroups));
                    break;
                case opcode::kProcessRepeat:
                    TakeRepeat(at + 1);
                    break;
                case opcode::kArrayDirection:
                    repeat_.growsUpX = Group(at + 1) != 0;
                    repeat_.growsUpY = Group(at + 2) != 0;
                    break;
                default:
                    break;
            }
        }
        placement.reference = ReferenceOfJob(absolute_, positionChoice_);
    }

    // The repeat the header asks for; an array direction of 1 grows an axis upward, 0 downward.
    const CellRepeat& Repeat() const { return repeat_; }

  private:
    // The operand group at `at`, or the first opcode value (no operand) past the end.
    std::uint8_t Group(std::size_t at) const {
        return at < bytes_.size() ? motionlink::OpcodeByteFromStored(bytes_[at]) : kFirstOpcode;
    }
    std::uint32_t Groups(std::size_t at, std::size_t count) const {
        std::uint32_t value = 0;
        for (std::size_t group = 0; group < count; ++group) {
            value = (value << 7) | (Group(at + group) & 0x7Fu);
        }
        return value;
    }
    std::int32_t Absolute(std::size_t at) const {
        return static_cast<std::int32_t>(Groups(at, kAbsoluteGroups));
    }
    double Millimetres(std::size_t at) const { return Absolute(at) * kMmPerMicrometre; }

    // The largest of several repeats, should a job carry more than one.
    void TakeRepeat(std::size_t at) {
        repeat_.columns = std::max<double>(repeat_.columns, Absolute(at));
        repeat_.rows = std::max<double>(repeat_.rows, Absolute(at + kAbsoluteGroups));
        repeat_.pitchXMm = std::max(repeat_.pitchXMm, std::fabs(Millimetres(at + 2 * kAbsoluteGroups)));
        repeat_.pitchYMm = std::max(repeat_.pitchYMm, std::fabs(Millimetres(at + 3 * kAbsoluteGroups)));
    }

    std::span<const std::uint8_t> bytes_;
    std::uint32_t absolute_ = 0;
    std::uint16_t positionChoice_ = kChoiceHead;
    CellRepeat repeat_;
};

// Every place the body moves or cuts to, in job coordinates.
void AddBodyPlaces(std::span<const std::uint8_t> storedBytes, PointBox& places) {
    jobscan::DecodeJob(
        storedBytes, jobscan::JobBytes::kStored, [&places](std::span<const jobscan::JobRecord> records) {
            for (const jobscan::JobRecord& record : records) {
                if (record.kind == JobCommand::Move || record.kind == JobCommand::Cut) {
                    places.Add(record.a, record.b);
                } else if (record.kind == jobscan::JobRecord::kPowerRamp) {
                    places.Add(record.toUm[0] * kMmPerMicrometre, record.toUm[1] * kMmPerMicrometre);
                }
            }
        });
}

}  // namespace

JobPlacement PlacementOfJob(std::span<const std::uint8_t> storedBytes) {
    JobPlacement placement;
    PointBox cell;
    JobHeaderScan header(storedBytes);
    header.Run(placement, cell);
    AddBodyPlaces(storedBytes, cell);
    placement.jobBox = RepeatedJobBox(cell.Box(), header.Repeat());
    return placement;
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
