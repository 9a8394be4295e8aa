// How the program's roads into the controller end a send and tell what became of it: the box says when
// the controller checks the job and its stop button asks the machine, the lost end's outcome is told in
// one text for every road, and a send after an outcome nobody could tell asks the operator first.
#pragma once

#include "JobFileCheck.h"
#include "SendOutcome.h"
#include "WorkerTask.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace jobscan {
class CheckedJobFile;
}
namespace platform {
class MessageSink;
}

// What a road sends: a job for the machine to run (a stored document started is one), or a document
// for the controller to store. An outcome nobody could tell is told of what was sent.
enum class Sending { kJobToRun, kDocument };

// What the operator is told of an outcome that the machine told after the end went unanswered, or of a
// link lost before the end went; empty for kTaken, kFailed and kNotTaken, which each road tells in its
// own words: a job that the controller refused, or that did not reach an idle machine, is the road's
// failure.
std::string LostEndText(motionlink::SendOutcome outcome, Sending sending = Sending::kJobToRun);

// True when nothing stands in the way of a send to the chosen controller: the last send's outcome there
// was known, or the operator, told that it was not, chose to send all the same.
bool MaySendAfterUnknownOutcome(platform::MessageSink& messages);

// A box whose worker sends a checked job into the controller: its result and what it tells follow what
// became of the send.
class JobSendTask : public WorkerTask {
  public:
    // OK when the job went through: confirmed, or found running, run or stored after its end went
    // unanswered.
    int Result() const override;
    // Whether the box told what the machine said of a send whose end went unanswered, or of a link lost
    // before the end went: nothing more needs saying.
    bool ToldLostEnd() const { return !LostEndText(outcome_.load(), sending_).empty(); }

    // Every box that sends a job waits while the controller checks it, and its stop button ends that wait
    // as it ends the pieces' transfer.
    static constexpr int kStopButtonId = 1056;
    WorkerBoxLayout Layout() const override;

    // The road's record of what the machine told (its travel, where the head stands), which the box's own
    // check and its send use and fill rather than ask again; it must outlive the box. A box not given
    // one keeps its own, so that its check and its send still ask each thing once.
    void UseAnswers(MachineAnswers& answers) { answers_ = &answers; }

  protected:
    JobSendTask(platform::MessageSink& messages, int progressId, Sending sending)
        : messages_(messages), progressId_(progressId), sending_(sending) {}

    // From the worker: opens the controller, sends the checked job (none: nothing goes) in pieces
    // (SendJobFilePieces, `beforeFirstPiece` as it takes it) and ends the send, a job to run when
    // `documentName` is empty, else the document of that name; closes the controller. A stop ends the
    // pieces' transfer, or the wait while the controller checks the job, the box then saying so.
    motionlink::SendOutcome SendAndEnd(jobscan::CheckedJobFile* job, JobRun run,
                                       const std::function<std::uint16_t()>& beforeFirstPiece,
                                       const std::string& documentName) const;
    // The worker's last writes: the outcome, then the running mark cleared.
    void Report(motionlink::SendOutcome outcome);
    void TellOutcome() override;
    MachineAnswers& Answers() const { return *answers_; }

    platform::MessageSink& messages_;

  private:
    int progressId_;
    Sending sending_;
    std::atomic<motionlink::SendOutcome> outcome_{motionlink::SendOutcome::kFailed};
    MachineAnswers ownAnswers_;
    MachineAnswers* answers_ = &ownAnswers_;
};
