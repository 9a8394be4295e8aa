// What became of a job sent into the controller, to run at once or to be stored as a document: the one
// decision behind every road that sends one (the program's Start, Send job file and Downloads, the
// designer's send and store). A send whose end the controller confirmed went through, and one that broke
// before its end went, or that the controller refused, took nothing. But when the answer to the end is
// lost (the link died after the controller took the job's last chunk or a download's end, the controller
// was switched off and on since, or the operator stopped the wait while the controller checked what it
// took), the controller may well run the job, have run it already, or hold the document: it is then
// asked, on a connection opened afresh, and only what it says is told. A controller of earlier firmware
// answers what its requests can tell, and nothing is guessed beyond that. An outcome that not even that
// tells is remembered for that machine, so that the next send to it asks the operator first: a job sent
// again once the machine is idle would run twice.
#pragma once

#include "ControllerConnection.h"

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>

namespace motionlink {

// What was sent, so that the machine can be asked about it.
struct SentJob {
    std::string documentName;  // empty for a job sent to run at once; else the name it is stored under
    // The job's length and digest (FNV-1a over 64 bits, as the job file check takes it), by which a
    // stored document is known to hold it, and the machine's last job taken to be it.
    std::uint64_t bytes = 0;
    std::uint64_t digest = 0;
};

enum class SendOutcome {
    kTaken,     // the controller confirmed the end: the job runs, the document is stored
    kFailed,    // nothing taken: the controller refused the job (a chunk, its end, or what its check found)
    kLinkLost,  // nothing taken: the link broke before the send's end went
    kRuns,      // the end went unanswered; asked, the machine runs the job
    kRan,       // the end went unanswered; asked, the machine took the job and ran it to its end already
    // The end went unanswered; asked, the machine took the job, which was stopped before its end (at the
    // machine's panel, or by a power cut): part of it may have run, and sent again it runs from its start.
    kStopped,
    kStored,       // the end went unanswered; asked, the controller holds the document whole
    kNotTaken,     // the end went unanswered; asked, the machine neither runs the job nor holds it
    kAnotherRuns,  // the end went unanswered; asked, the machine did not take the job and runs another
    // The end went unanswered, and the controller could not tell: it did not answer the question, kept
    // checking what it took beyond the wait's bound, or knows no request that tells.
    kUnknown,
};

// Whether the job reached the machine: it runs, ran or was stopped, or it is stored.
constexpr bool WentThrough(SendOutcome outcome) {
    return outcome == SendOutcome::kTaken || outcome == SendOutcome::kRuns || outcome == SendOutcome::kRan ||
           outcome == SendOutcome::kStopped || outcome == SendOutcome::kStored;
}

// Ends the send under way on the open connection and tells what became of it. While the controller checks
// what it took, `checking` (may be empty) is told once, and the wait lasts as long as the controller keeps
// answering that it checks, `stop` is not requested and the shared link's LinkTiming::checkBound has not
// passed since the end was taken: a controller that falls silent is found within the link's deadline,
// whatever the job's length. A stop during that wait, like a lost answer or an answer that is no verdict
// (ControllerConnection::EndTransfer), asks the machine (AskWhatTheMachineTook); the bound, passed, gives
// the machine one look, and kUnknown when it still checks. Nothing is under way afterwards; the
// connection may have been opened afresh or closed.
SendOutcome EndSend(const SentJob& job, std::stop_token stop, const std::function<void()>& checking);

// Asks the controller where the open connection goes, opened afresh, what became of a job whose end went
// unanswered on that connection. For a job to run (a stored document started is one too): whether the
// last job the machine took is it, brought by that connection's session with its length and digest, and
// whether it still runs (kRuns), ran to its end (kRan) or was stopped before (kStopped); another job, or
// none, is kNotTaken, or kAnotherRuns when the machine runs a job. For a document: whether the newest
// stored document is it, by its name, length and digest. A controller that knows no request for its last
// job, or for a document's digest, cannot tell: kUnknown. While the controller says it still checks what it
// took, it is asked again, unless `stop` is requested or the shared link's LinkTiming::checkBound has
// passed; `checking` (may be empty) is told once when it first says so. Each request has the link's usual
// resends and deadline; a controller silent for that long gives kUnknown, as does a job to run asked of no
// open connection. Never kTaken, kFailed or kLinkLost. The connection is closed afterwards.
SendOutcome AskWhatTheMachineTook(const SentJob& job, std::stop_token stop = {},
                                  const std::function<void()>& checking = {});

// For a send or start whose answer was lost where no question can tell what the machine made of it:
// kUnknown, remembered as AskWhatTheMachineTook remembers its own: for the machine that the shared link
// last opened (the connection target, link::SharedLink::lastOpened), where the job went. Another machine's
// sends are not in doubt because of it.
SendOutcome RememberUnknownOutcome();
// Whether a send's outcome on the machine at `target` was not known (kUnknown) since the operator last
// chose to send to it all the same. A machine is its kind and, on a serial line, its COM port (0, the
// automatic one, is a port of its own here), on the network its address.
bool SendOutcomeUnknown(const link::ConnectionTarget& target);
// The same for the machine that the shared link last opened; false when it opened none.
bool SendOutcomeUnknown();
// The operator chose to send to the machine at `target` again, having been told to look at it first.
void ForgetUnknownSendOutcome(const link::ConnectionTarget& target);
// Every machine's unknown outcome is forgotten, as at a fresh start.
void ForgetUnknownSendOutcome();
// Whether a send to the machine at `target` may go: at once when the last send's outcome there was
// known, else only when the operator, asked by `sendAllTheSame` (told to look at the machine first), says
// so, which ends the question for that machine.
bool MaySendAfterUnknownOutcome(const link::ConnectionTarget& target,
                                const std::function<bool()>& sendAllTheSame);

}  // namespace motionlink
