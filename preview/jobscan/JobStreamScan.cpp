// Checking a job in pieces cut anywhere.
#include "JobStreamScan.h"

#include "ByteTransform.h"
#include "JobCommandBytes.h"
#include "JobReach.h"
#include "WholeJob.h"

namespace jobscan {
namespace {

constexpr std::uint8_t kFirstOpcode = 0x80;

bool IsOpcode(std::uint8_t storedByte) {
    return motionlink::OpcodeByteFromStored(storedByte) >= kFirstOpcode;
}

}  // namespace

// Both checks want pieces that end where a command ends; the scan cuts the bytes before an opcode.
class JobStreamScan::Checks {
  public:
    WholeJobStream whole;
    JobReachWalk reach;
};

JobStreamScan::JobStreamScan() : checks_(std::make_unique<Checks>()) {}
JobStreamScan::~JobStreamScan() = default;
JobStreamScan::JobStreamScan(JobStreamScan&&) noexcept = default;
JobStreamScan& JobStreamScan::operator=(JobStreamScan&&) noexcept = default;

void JobStreamScan::Take(std::span<const std::uint8_t> bytes) {
    digest_.Add(bytes);
    bytes_ += bytes.size();
    const std::size_t heldBefore = held_.size();
    held_.insert(held_.end(), bytes.begin(), bytes.end());
    // Everything before the last opcode is whole commands. Without an opcode past the first byte the
    // bytes stay held, unless they are longer than any command: then they are no command's (a file of
    // zeros), and go, so that what is held never grows with the bytes.
    for (std::size_t at = held_.size(); at-- > std::max<std::size_t>(heldBefore, 1);) {
        if (IsOpcode(held_[at])) {
            Hand(at);
            return;
        }
    }
    if (held_.size() > motionlink::JobCommandBytes::kMaxBytes) {
        Hand(held_.size());
    }
}

void JobStreamScan::Hand(std::size_t end) {
    if (end == 0) {
        return;
    }
    const std::span<const std::uint8_t> piece(held_.data(), end);
    stillWhole_ = stillWhole_ && checks_->whole.Take(piece);
    checks_->reach.Take(piece);
    held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(end));
}

JobFileScan JobStreamScan::Finish() {
    Hand(held_.size());
    JobFileScan scan;
    scan.whole = stillWhole_ && checks_->whole.Whole();
    scan.placement = checks_->reach.Placement();
    scan.bytes = bytes_;
    scan.digest = digest_.Value();
    return scan;
}

}  // namespace jobscan
