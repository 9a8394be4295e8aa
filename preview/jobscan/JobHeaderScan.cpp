// The header commands of a job, read where they stand.
#include "JobHeaderScan.h"

#include <algorithm>
#include <cmath>

#include "ByteTransform.h"
#include "JobOpcodes.h"

namespace jobscan {
namespace {

namespace opcode = motionlink::opcode;

constexpr double kMmPerMicrometre = 0.001;
constexpr std::size_t kAbsoluteGroups = 5;
constexpr std::size_t kPowerGroups = 2;

// The operands of one command of a piece: groups of seven bits, most significant first.
class Operands {
  public:
    Operands(std::span<const std::uint8_t> piece, std::size_t first) : piece_(piece), first_(first) {}

    // The group `index` places after the opcode; zero past the piece's end.
    std::uint8_t Group(std::size_t index) const {
        const std::size_t at = first_ + index;
        return at < piece_.size() ? motionlink::OpcodeByteFromStored(piece_[at]) & 0x7F : 0;
    }
    std::uint32_t Groups(std::size_t index, std::size_t count) const {
        std::uint32_t value = 0;
        for (std::size_t group = 0; group < count; ++group) {
            value = (value << 7) | Group(index + group);
        }
        return value;
    }
    std::int32_t Absolute(std::size_t number) const {
        return static_cast<std::int32_t>(Groups(number * kAbsoluteGroups, kAbsoluteGroups));
    }
    double Millimetres(std::size_t number) const { return Absolute(number) * kMmPerMicrometre; }

  private:
    std::span<const std::uint8_t> piece_;
    std::size_t first_;
};

void TakeRepeat(const Operands& operands, JobCellRepeat& repeat) {
    repeat.columns = std::max<std::int64_t>(1, operands.Absolute(0));
    repeat.rows = std::max<std::int64_t>(1, operands.Absolute(1));
    repeat.pitchXMm = std::fabs(operands.Millimetres(2));
    repeat.pitchYMm = std::fabs(operands.Millimetres(3));
}

// A count of 0 (feeding off) is one run, as is a count no job means.
void TakeFeeding(const Operands& operands, JobHeader& header) {
    header.feedRuns = std::max<std::int64_t>(1, operands.Absolute(0));
    header.feedDistanceMm = header.feedRuns > 1 ? std::fabs(operands.Millimetres(1)) : 0.0;
}

}  // namespace

void FrameSpan::Add(double mm) {
    low = std::min(low, mm);
    high = std::max(high, mm);
}

void JobHeaderScan::Scan(std::span<const std::uint8_t> storedPiece) {
    for (std::size_t at = 0; at < storedPiece.size() && !ended_; ++at) {
        const std::uint8_t op = motionlink::OpcodeByteFromStored(storedPiece[at]);
        const Operands operands(storedPiece, at + 1);
        switch (op) {
            case opcode::kEnd:
                ended_ = true;
                break;
            case opcode::kRefPointMode:
                header_.positionChoice = static_cast<std::uint16_t>(operands.Groups(0, kPowerGroups));
                break;
            case opcode::kAbsProcess:
                header_.absoluteCoordinate = 1;
                break;
            case opcode::kRotateRatio:
                header_.rotary = operands.Group(0) != 0;
                break;
            case opcode::kProcessTopLeft:
            case opcode::kProcessBottomRight:
                header_.frameX.Add(operands.Millimetres(0));
                header_.frameY.Add(operands.Millimetres(1));
                break;
            case opcode::kProcessRepeat:
                TakeRepeat(operands, header_.repeat);
                break;
            case opcode::kArrayDirection:
                header_.repeat.growsUpX = operands.Group(0) != 0;
                header_.repeat.growsUpY = operands.Group(1) != 0;
                break;
            case opcode::kFeedRepeat:
                TakeFeeding(operands, header_);
                break;
            default:
                break;
        }
    }
}

JobHeader HeaderOfJob(std::span<const std::uint8_t> storedBytes) {
    JobHeaderScan scan;
    scan.Scan(storedBytes);
    return scan.Header();
}

}  // namespace jobscan
