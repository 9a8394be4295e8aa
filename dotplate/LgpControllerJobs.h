// The work that the designer's watching windows hand to their workers: reading the machine state,
// writing the dot job to a job file or the controller, storing a job file as a controller document,
// and sending a job file for processing. Each returns kLgpDone on success, kLgpFailed on failure and,
// where a job goes to the controller, kLgpOffMachine for a job that would take the head beyond the
// machine's travel from where it starts, kLgpLargerThanMachine for one that would from any start; and
// leaves no controller connection open on any path.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <stop_token>
#include <string>

#include "LgpJobWriter.h"
#include "ScratchFile.h"

namespace jobscan {
class CheckedJobFile;
}

namespace dotplate {

class CLgpLink;
class LgpWorkerStatus;

inline constexpr int kLgpDone = 0;
inline constexpr int kLgpFailed = 1;
// Placed where it runs, the job would take the head beyond the machine's travel; nothing was sent.
inline constexpr int kLgpOffMachine = 2;
// The job reaches farther than the travel from any start point: it cannot run on this machine.
inline constexpr int kLgpLargerThanMachine = 3;
// The end of a send went unanswered, and the controller, asked afterwards, said (motionlink::SendOutcome)
// that the machine runs the job, has run it already, stopped it before its end or holds the document,
// that it runs another job and took none of this one, or it said nothing at all. A machine that took
// nothing and runs nothing is a failure, whenever the link died.
inline constexpr int kLgpRunsAsAsked = 4;
inline constexpr int kLgpStoredAsAsked = 5;
inline constexpr int kLgpOutcomeUnknown = 6;
inline constexpr int kLgpRanAsAsked = 7;
inline constexpr int kLgpStoppedAsAsked = 8;
inline constexpr int kLgpAnotherRunsAsAsked = 9;
// The link broke before the send's end went: the machine neither runs nor stores any of the job.
inline constexpr int kLgpLinkLost = 10;
// The plate has no dots: a job of it would be a header and nothing to do. Nothing was written or sent.
inline constexpr int kLgpNoDots = 11;
// The operator stopped a box that only asked the machine: nothing was sent to it.
inline constexpr int kLgpStopped = 12;

// Opens the controller and reads its five state bytes, trying the read twice; the wait text says that the
// machine is asked whether it is idle. A stop requested meanwhile gives kLgpStopped, read or not.
int ReadMachineState(CLgpLink& link, std::uint16_t languageIndex, std::array<std::uint8_t, 5>& state,
                     LgpWorkerStatus& status, std::stop_token stop = {});

// Writes the dot job to the job file, or with no file, streams it into the controller; a plate without
// dots gives kLgpNoDots before any file is made or the controller opened. A job that
// fails part-way is never delivered: the file is not written, the controller gets no job end and is
// told to drop what it took. A job streamed into the controller runs at once from where the head
// stands, so its frame and repeats must keep the head within the travel from there, or nothing is sent.
// Its end goes as a job file's send does: while the controller checks the job the wait text says so, and
// a stop then, like an end that goes unanswered, asks the machine what it took (kLgpRunsAsAsked,
// kLgpRanAsAsked, kLgpStoppedAsAsked, kLgpAnotherRunsAsAsked, kLgpOutcomeUnknown; nothing taken is a
// failure). A stop while the job streams sends
// nothing more of it and drops the transfer: the job fails and the machine runs none of it.
int ProcessDotJob(CLgpLink& link, const LgpDotJob& job, const std::filesystem::path* jobFile,
                  std::uint16_t languageIndex, std::stop_token stop, LgpWorkerStatus& status);

// Stores the job file in the controller under the document name. The job is checked first unless it
// was (CheckedJobFile::Check: exactly one whole job, not cut short, damaged, of another kind or followed
// by anything), and a file that is not one whole job is refused before the controller is opened; a job
// that would leave the travel from any place on the machine (it runs later, from wherever the head then
// stands) is refused before any of it is sent; then the bytes the check read go, and none of a piece
// that differs from them now. Progress is bytes sent over the job's length; a stop request ends it with
// failure. A transfer that fails once begun is dropped: no part of the document is stored. While the
// controller checks the document the wait text says so, and a stop then, like an end that goes
// unanswered, asks the controller what it holds (one of the codes of the outcome as asked).
int DownloadJobFile(CLgpLink& link, jobscan::CheckedJobFile& job, const std::string& documentName,
                    std::uint16_t languageIndex, std::stop_token stop, LgpWorkerStatus& status);

// Sends the job file to the controller as a job to run, checked and held as DownloadJobFile does; a job
// that would leave the travel from where the head stands is refused before any of it is sent; a stop
// request (the Cancel button) ends it with failure, and what went is dropped, never run. Its end is
// waited for and, when unanswered, asked after as DownloadJobFile's is.
int SendJobFileToController(CLgpLink& link, jobscan::CheckedJobFile& job, std::uint16_t languageIndex,
                            std::stop_token stop, LgpWorkerStatus& status);

// 1 when the file name ends in ".zint" in any letter case.
bool IsJobFilePath(const std::filesystem::path& file);

// Whether a new document name is free in the controller.
enum class LgpDocumentNameCheck {
    kFree,
    kCommunicationError,  // the controller could not be opened or did not count its documents
    kReadNameFailure,
    kDuplicate,  // a stored document has the name in any letter case
    kStopped,    // the operator stopped the reading of the names
};
// Reads the stored documents' names, looking at `stop` between them.
LgpDocumentNameCheck CheckNewDocumentName(CLgpLink& link, const std::string& name, std::stop_token stop = {});

// A job file of its own in the program folder's temp/, for a job that is written only to be sent:
// the name is unique, so that no other file, and least of all a settings file, is ever replaced, and
// the file is removed when the object goes. A link of the user's in the place of temp/ gets none.
class LgpTemporaryJob {
  public:
    LgpTemporaryJob();

    // Empty when no file could be made.
    const std::filesystem::path& Path() const { return file_.Path(); }

  private:
    platform::ScratchFile file_;
};

}  // namespace dotplate
