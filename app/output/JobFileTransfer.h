// Sending a checked job file into the open controller connection piece by piece, as the download and
// send workers do: pieces of at most 1024 bytes, the progress as the share of bytes sent.
#pragma once

#include "JobFileCheck.h"
#include "SendOutcome.h"

#include <cstdint>
#include <functional>

class WorkerTask;

inline constexpr std::uint32_t kJobPieceBytes = 1024;

// How the pieces of a job went. Every way but kWhole drops what went: the controller neither stores nor
// runs any of it.
enum class PiecesSent {
    kWhole,     // every piece went; the send's end is still to come
    kRefused,   // nothing sent for a job not found whole or off the machine, or a piece refused or changed
    kStopped,   // the operator stopped before a piece
    kLinkLost,  // the controller fell silent or the link broke before the end went
};

// Sends the checked job's bytes unchanged through WritePortData, as SendCheckedJobFile hands them over
// for a job run `run`: the very bytes the check read, or none of a piece that differs from them.
// `beforeFirstPiece` (may be empty) runs once, after the job was held to the travel but before its first
// piece goes out; its non-zero status fails the transfer. A stop asked of `stoppable` (may be null) is
// honoured before each piece. ProgressRatio becomes the share of the job's bytes handed to the
// connection. `answers`, when given, is the road's record of what the machine told (SendCheckedJobFile).
PiecesSent SendJobFilePieces(jobscan::CheckedJobFile& job, JobRun run,
                             const std::function<std::uint16_t()>& beforeFirstPiece,
                             const WorkerTask* stoppable, MachineAnswers* answers = nullptr);

// What became of a send whose pieces did not all go: a lost link is told as such; a refusal and a stop
// are the road's own failure.
motionlink::SendOutcome OutcomeOfUnsentPieces(PiecesSent pieces);
