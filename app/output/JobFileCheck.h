// The one check on every road by which a job file reaches the controller (sent to run, or stored as a
// document): only a file that is exactly one whole job goes, never a file cut short, damaged, of
// another kind or with bytes after its end, and only a job that keeps the head on the machine where it
// will run (JobReach.h). The file is read in pieces through a buffer of fixed size (JobFileScan.h), so a
// job of any length that the writer makes can be sent back, and the interface thread never reads one:
// it waits behind a progress box while a worker reads and checks. The check reads the file once and
// holds it open for the send, which hands over only the bytes it read (jobscan::CheckedJobFile).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <stop_token>
#include <string>

#include "MachineAnswers.h"
#include "MachineReach.h"

namespace jobscan {
class CheckedJobFile;
}

enum class JobFileVerdict {
    kWhole,
    kNotWhole,  // missing, unreadable or not one whole job
    // Placed where it runs, the job would take the head beyond the machine's travel; from some other
    // start point it would not.
    kOffMachine,
    // The job reaches farther than the travel from any start point: it cannot run on this machine.
    kLargerThanMachine,
    kNoController,  // the head's place, needed to know where the job runs, could not be read
    kStopped,       // the operator stopped the check: nothing is known of the job, and nothing went
};

// When a job that reaches the controller runs: at once, from where the head stands now, or stored as a
// document to run later, from wherever the head then stands.
enum class JobRun { kAtOnce, kLater };

// Whether a whole job of that placement, placed where it runs, keeps the head within the machine's
// travel: asked of the open connection (`opened`: the travel, and for a job run at once the head's
// place), or of the travel last known when it could not be opened. On any thread. A `stop` requested
// before the last question was answered gives kStopped: each question waits for its answer, and none
// after it is asked.
JobFileVerdict PlacementVerdict(const JobPlacement& placement, JobRun run, bool opened,
                                std::stop_token stop = {});
// The same, by what the road's record holds: only what it lacks is asked, and the answers are kept in
// it for the road's later steps (the send holds the job to the travel and head place its check read).
JobFileVerdict PlacementVerdict(const JobPlacement& placement, JobRun run, MachineAnswers& answers,
                                bool opened, std::stop_token stop = {});

// Reads the job (Check: once, however often it is asked) and checks that it is one whole job, then
// whether the job, placed where it runs, keeps the head within the machine's travel: the travel as the
// controller tells it (as last known when it cannot be reached) and, for a job run at once, the head's
// place read from it. On a progress box's worker, whose wait text it sets to what it waits for; it opens
// and closes the connection. `stop`, requested, ends the check with kStopped once the step under way has
// ended.
JobFileVerdict CheckJobFileOnMachine(jobscan::CheckedJobFile& job, JobRun run, std::stop_token stop = {});
// The same within a road: the machine is asked only what the road's record lacks (the connection is not
// opened when it lacks nothing), and what it tells is kept there.
JobFileVerdict CheckJobFileOnMachine(jobscan::CheckedJobFile& job, JobRun run, MachineAnswers& answers,
                                     std::stop_token stop = {});
// CheckJobFileOnMachine on a worker behind the progress box; for the interface thread. The box says what
// it waits for (the job read, then the machine's answers) and has a stop button: a check stopped gives
// kStopped, and nothing goes. The job stays open for its send.
JobFileVerdict CheckJobFileBehindBox(jobscan::CheckedJobFile& job, JobRun run);
JobFileVerdict CheckJobFileBehindBox(jobscan::CheckedJobFile& job, JobRun run, MachineAnswers& answers);
// The same for a file that is only judged, not sent.
JobFileVerdict CheckJobFileBehindBox(const std::string& path, JobRun run);

// Over the open connection: holds the checked job to the travel where it runs (by the road's record of
// what the machine told, when one is given; else as the controller tells it now), runs `beforeFirstPiece`
// (may be empty; its non-zero status fails the transfer), then hands the very bytes the check read to
// `sendPiece` in pieces of at most `pieceBytes`. False, with nothing sent, for a job that was not found whole
// or would leave the machine; false when a piece is refused or the file no longer holds the checked bytes,
// the piece that differs and every piece after it unsent, so the job's end never goes. A transfer that fails
// once begun is dropped (Zint_DropTransfer): the controller neither stores nor runs any part of it.
bool SendCheckedJobFile(jobscan::CheckedJobFile& job, JobRun run, std::size_t pieceBytes,
                        const std::function<std::uint16_t()>& beforeFirstPiece,
                        const std::function<bool(std::span<const std::uint8_t>)>& sendPiece,
                        MachineAnswers* answers = nullptr);

// The refusal of such a file: that it is not a whole job and nothing went to the machine, then the file;
// for a job that would leave the machine, that `withheld` did not happen, what would help for the way the
// job's own settings lay it (its placement), and the travel it would leave; for a head that could not
// be read, the communication error.
std::string NotWholeJobText(const std::string& path);
std::string JobFileRefusalText(JobFileVerdict verdict, const std::string& path, const JobPlacement& placement,
                               JobWithheld withheld);
