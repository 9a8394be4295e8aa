// Packing and reading the machine's memory of its last job.
#include "LastJob.h"

#include "Payload.h"

namespace motionlink::link {

std::vector<std::uint8_t> PackLastJob(const LastJob& job) {
    return Pack(job.session, job.bytes, job.digest, static_cast<std::uint8_t>(job.state));
}

std::optional<LastJob> ParseLastJob(std::span<const std::uint8_t> payload) {
    if (payload.size() != kLastJobBytes) {
        return std::nullopt;
    }
    platform::Archive archive = platform::Archive::ForLoadingView(payload);
    LastJob job;
    job.session = archive.ReadU32();
    job.bytes = archive.ReadU64();
    job.digest = archive.ReadU64();
    const std::uint8_t state = archive.ReadU8();
    if (state > static_cast<std::uint8_t>(LastJobState::kStopped)) {
        return std::nullopt;
    }
    job.state = static_cast<LastJobState>(state);
    return job;
}

}  // namespace motionlink::link
