// Checking a job in pieces cut anywhere.
#include "JobStreamScan.h"

#include "ByteTransform.h"
#include "JobCommandBytes.h"
#include "JobReach.h"
#include "WholeJob.h"

#include <algorithm>

namespace jobscan {
namespace {

constexpr std::uint8_t kFirstOpcode = 0x80;
// Held bytes longer than any command are no command's.
constexpr std::size_t kLongestCommand = motionlink::JobCommandBytes::kMaxBytes;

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
    if (!held_.empty()) {
        // The held command goes on up to the next opcode; once that comes, it is whole.
        const auto next = std::find_if(bytes.begin(), bytes.end(), IsOpcode);
        const std::size_t rest = static_cast<std::size_t>(next - bytes.begin());
        held_.insert(held_.end(), bytes.begin(), next);
        bytes = bytes.subspan(rest);
        if (bytes.empty() && held_.size() <= kLongestCommand) {
            return;
        }
        Hand(held_);
        held_.clear();
    }
    // Everything before the last opcode is whole commands and goes as it is, without a copy; from the
    // last opcode on is held.
    const auto last = std::find_if(bytes.rbegin(), bytes.rend(), IsOpcode);
    const std::size_t cut = last == bytes.rend() ? 0 : static_cast<std::size_t>(bytes.rend() - last) - 1;
    Hand(bytes.first(cut));
    bytes = bytes.subspan(cut);
    if (bytes.size() > kLongestCommand) {
        Hand(bytes);  // no command is that long: bytes that are no command's (a file of zeros) go too
        return;
    }
    held_.assign(bytes.begin(), bytes.end());
}

void JobStreamScan::Hand(std::span<const std::uint8_t> piece) {
    if (piece.empty()) {
        return;
    }
    stillWhole_ = stillWhole_ && checks_->whole.Take(piece);
    checks_->reach.Take(piece);
}

JobFileScan JobStreamScan::Finish() {
    Hand(held_);
    held_.clear();
    JobFileScan scan;
    scan.whole = stillWhole_ && checks_->whole.Whole();
    scan.placement = checks_->reach.Placement();
    scan.bytes = bytes_;
    scan.digest = digest_.Value();
    return scan;
}

}  // namespace jobscan
