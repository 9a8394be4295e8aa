// The box behind which the controller document page starts a stored document: the start and, for a
// start whose answer was lost, the question to the machine run on its worker, so that the window goes
// on painting however long the controller stays silent or keeps checking. Its stop button ends the
// start as long as the start request has not gone; after that it is refused, or it ends the question to
// the machine, whose answer so far is the outcome.
#pragma once

#include "ControllerStepDlg.h"
#include "SendOutcome.h"

#include <atomic>
#include <cstdint>

class DocumentStartTask final : public CControllerStepDlg {
  public:
    explicit DocumentStartTask(std::uint32_t docNumber);

    // kTaken once the controller confirmed the start; else what the machine, asked after a start whose
    // answer was lost, told (AskWhatTheMachineTook), kUnknown when it could not; kFailed when the
    // controller could not be opened, refused the start, or the operator stopped the box before the start
    // request went (StoppedBeforeCommit). A refusal from a controller that no longer knows the session
    // (switched off and on since) is no answer: the machine is asked. Read after the box has ended.
    motionlink::SendOutcome Outcome() const { return outcome_.load(); }

    // OK when the document reached the machine (motionlink::WentThrough).
    int Result() const override;
    int& DotCounter() override;

  private:
    // The document's length and digest are read first: a start whose answer is lost is told by whether
    // the last job the machine took is that document, started on this connection. A controller that
    // cannot tell the digest starts the document all the same, and a start of it whose answer is lost is
    // not known. The start request goes through the box's gate.
    StepOutcome StartTheDocument(platform::CommitGate& gate);

    std::uint32_t docNumber_;
    std::atomic<motionlink::SendOutcome> outcome_{motionlink::SendOutcome::kFailed};
    static int dotCounter_;
};
