// The one check on every road by which a job file reaches the controller (sent to run, or stored as a
// document): only a file that is exactly one whole job goes, never a file cut short, damaged, of
// another kind or with bytes after its end. A job file is read whole to be checked, so a file larger
// than any job a controller takes is refused before it is read, and the interface thread never reads
// one: it waits behind a progress box while a worker reads and checks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The largest job file any road takes: it is read whole to be checked and sent, which must stay within
// what the program may hold in memory beside the drawing.
inline constexpr std::uintmax_t kLargestJobFileBytes = 64u * 1024u * 1024u;

enum class JobFileVerdict {
    kWhole,
    kNotWhole,  // missing, unreadable or not one whole job
    kTooLarge,
};

// Reads the file (no more than kLargestJobFileBytes) and checks it; on any thread.
JobFileVerdict CheckJobFile(const std::string& path);
// The bytes of the job file at `path` when they are one whole job; nothing for a file that is missing,
// cannot be read, is too large or is not a whole job.
std::optional<std::vector<std::uint8_t>> ReadWholeJobFile(const std::string& path);
// CheckJobFile on a worker behind the progress box; for the interface thread.
JobFileVerdict CheckJobFileBehindBox(const std::string& path);

// The refusal of such a file: that it is not a whole job, or too large, and nothing went to the machine,
// then the file.
std::string NotWholeJobText(const std::string& path);
std::string JobFileRefusalText(JobFileVerdict verdict, const std::string& path);
