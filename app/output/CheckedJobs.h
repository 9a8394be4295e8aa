// The whole jobs this program has read and checked, by their length and digest (JobDigest), with where
// each runs. A document in the controller whose length and digest are those of one of them holds its
// very bytes, so that its placement is known without reading it back. The latest few of the program's
// run are kept; on any thread.
#pragma once

#include "JobReach.h"

#include <cstdint>
#include <optional>

// Keeps a job found whole by its check.
void RememberCheckedJob(std::uint64_t bytes, std::uint64_t digest, const JobPlacement& placement);
// The placement of the checked job of that length and digest; nothing when none was checked.
std::optional<JobPlacement> CheckedJobPlacement(std::uint64_t bytes, std::uint64_t digest);
