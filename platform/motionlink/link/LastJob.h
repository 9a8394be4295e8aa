// The machine's memory of the last job it took to run, as the controller keeps it and as the last-job
// request carries it (layout in Protocol.h): what a client whose send went unanswered asks, to learn
// whether the machine took that job, and whether it still runs it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace motionlink::link {

// How the last job taken stands. A paused job runs.
enum class LastJobState : std::uint8_t {
    kNone = 0,      // the machine has taken no job yet
    kRuns = 1,      // it runs now, or is paused
    kFinished = 2,  // it ran to its end
    kStopped = 3,   // it was stopped before its end, or the machine was switched off while it ran
};

struct LastJob {
    // The session whose request brought the job: the client's number for the connection, chosen afresh
    // at each open, so that the same job sent again on a later connection is not taken for this one.
    // 0: none, as for a job started at the machine's panel.
    std::uint32_t session = 0;
    std::uint64_t bytes = 0;
    std::uint64_t digest = 0;  // JobDigest of the job's bytes: FNV-1a over 64 bits
    LastJobState state = LastJobState::kNone;

    bool operator==(const LastJob&) const = default;
};

// The record's length on the wire: the session, the length, the digest and the state.
inline constexpr std::size_t kLastJobBytes = 4 + 8 + 8 + 1;

std::vector<std::uint8_t> PackLastJob(const LastJob& job);
// Nothing when the payload is not exactly one record with a state this link knows.
std::optional<LastJob> ParseLastJob(std::span<const std::uint8_t> payload);

}  // namespace motionlink::link
