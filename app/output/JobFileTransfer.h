// Sending a checked job file into the open controller connection piece by piece, as the download and
// send workers do: pieces of at most 1024 bytes, the progress as the share of bytes sent.
#pragma once

#include "JobFileCheck.h"

#include <cstdint>
#include <functional>

class WorkerTask;

inline constexpr std::uint32_t kJobPieceBytes = 1024;

// Sends the checked job's bytes unchanged through WritePortData, as SendCheckedJobFile hands them over
// for a job run `run`: the very bytes the check read, or none of a piece that differs from them.
// `beforeFirstPiece` (may be empty) runs once, after the job was held to the travel but before its first
// piece goes out; its non-zero status fails the transfer. A stop asked of `stoppable` (may be null) is
// honoured before each piece. ProgressRatio becomes the share of the job's bytes handed to the
// connection. False, with nothing sent, for a job not found whole or off the machine; false for a
// refused or changed piece or a stop, and then what went is dropped, neither stored nor run.
bool SendJobFilePieces(jobscan::CheckedJobFile& job, JobRun run,
                       const std::function<std::uint16_t()>& beforeFirstPiece, const WorkerTask* stoppable);
