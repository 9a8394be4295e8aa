#include "CheckedJobs.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace {

// Jobs checked in one sitting: the files sent or stored, the documents read back.
constexpr std::size_t kJobsKept = 64;

struct CheckedJob {
    std::uint64_t bytes = 0;
    std::uint64_t digest = 0;
    JobPlacement placement;
};

std::mutex checkedLock;
std::deque<CheckedJob> checked;  // the latest at the back

}  // namespace

void RememberCheckedJob(std::uint64_t bytes, std::uint64_t digest, const JobPlacement& placement) {
    const std::lock_guard guard(checkedLock);
    std::erase_if(checked, [&](const CheckedJob& job) { return job.bytes == bytes && job.digest == digest; });
    checked.push_back({bytes, digest, placement});
    if (checked.size() > kJobsKept) {
        checked.pop_front();
    }
}

std::optional<JobPlacement> CheckedJobPlacement(std::uint64_t bytes, std::uint64_t digest) {
    const std::lock_guard guard(checkedLock);
    const auto found = std::find_if(checked.begin(), checked.end(), [&](const CheckedJob& job) {
        return job.bytes == bytes && job.digest == digest;
    });
    if (found == checked.end()) {
        return std::nullopt;
    }
    return found->placement;
}
