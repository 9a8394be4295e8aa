// Sending a job file into the open controller connection piece by piece, as the download and send
// workers do: pieces of at most 1024 bytes, the progress as the share of bytes sent.
#pragma once

#include "JobFileCheck.h"

#include <cstdint>
#include <functional>
#include <string>

class WorkerTask;

inline constexpr std::uint32_t kJobPieceBytes = 1024;

// Sends the file's bytes unchanged through WritePortData, read and checked in pieces on the open
// connection as SendCheckedJobFile does for a job run `run`. `beforeFirstPiece` (may be empty) runs
// once, after the file was checked but before its first piece goes out; its non-zero status fails the
// transfer. A stop asked of `stoppable` (may be null) is honoured before each piece. ProgressRatio
// becomes the share of the file's bytes handed to the connection. False, with nothing sent, for a file
// that is missing, unreadable, not one whole job or off the machine; false for a refused piece or a
// stop.
bool SendJobFilePieces(const std::string& path, JobRun run,
                       const std::function<std::uint16_t()>& beforeFirstPiece, const WorkerTask* stoppable);
