// The one check on every road by which a job file reaches the controller (sent to run, or stored as a
// document): only a file that is exactly one whole job goes, never a file cut short, damaged, of
// another kind or with bytes after its end, and only a job that keeps the head on the machine where it
// will run (JobReach.h). A job file is read whole to be checked, so a file larger than any job a
// controller takes is refused before it is read, and the interface thread never reads one: it waits
// behind a progress box while a worker reads and checks.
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
    kOffMachine,    // placed where it runs, the job would take the head beyond the machine's travel
    kNoController,  // the head's place, needed to know where the job runs, could not be read
};

// When a job that reaches the controller runs: at once, from where the head stands now, or stored as a
// document to run later, from wherever the head then stands.
enum class JobRun { kAtOnce, kLater };

// Reads the file (no more than kLargestJobFileBytes) and checks it; on any thread.
JobFileVerdict CheckJobFile(const std::string& path);
// The bytes of the job file at `path` when they are one whole job; nothing for a file that is missing,
// cannot be read, is too large or is not a whole job.
std::optional<std::vector<std::uint8_t>> ReadWholeJobFile(const std::string& path);
// CheckJobFile, then whether the job, placed where it runs, keeps the head within the machine's travel:
// the travel as the controller tells it (as last known when it cannot be reached) and, for a job run at
// once, the head's place read from it. On any thread; it opens and closes the connection.
JobFileVerdict CheckJobFileOnMachine(const std::string& path, JobRun run);
// CheckJobFileOnMachine on a worker behind the progress box; for the interface thread.
JobFileVerdict CheckJobFileBehindBox(const std::string& path, JobRun run);

// The refusal of such a file: that it is not a whole job, or too large, and nothing went to the machine,
// then the file; for a job that would leave the machine, the travel it would leave; for a head that
// could not be read, the communication error.
std::string NotWholeJobText(const std::string& path);
std::string JobFileRefusalText(JobFileVerdict verdict, const std::string& path);
