// The one check on every road by which a job file reaches the controller (sent to run, or stored as a
// document): only a file that is exactly one whole job goes, never a file cut short, damaged, of
// another kind or with bytes after its end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The bytes of the job file at `path` when they are one whole job; nothing for a file that is missing,
// cannot be read, or is not a whole job.
std::optional<std::vector<std::uint8_t>> ReadWholeJobFile(const std::string& path);

// The refusal of such a file: that it is not a whole job and nothing went to the machine, then the file.
std::string NotWholeJobText(const std::string& path);
