// Ending a send and, when its end goes unanswered, asking the machine what it took.
#include "SendOutcome.h"

#include "AsciiText.h"
#include "GbkText.h"
#include "LastJob.h"
#include "SharedLink.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

namespace motionlink {
namespace {

using link::Clock;
using link::Command;
using link::ControllerConnection;
using link::EndOfTransfer;
using link::TransferEnd;

// The machines whose last send's outcome is not known, each as MachineKey gives it. Remembered by a
// worker, asked about on the interface thread.
std::mutex unknownLock;
std::vector<link::ConnectionTarget> machinesInDoubt;

// What tells one machine from another: on a serial line its port (the address is not used there), on
// the network its address.
link::ConnectionTarget MachineKey(const link::ConnectionTarget& target) {
    constexpr std::uint16_t kNetwork = 1;
    if (target.kind == 0) {
        return {0, target.port, std::string()};
    }
    return {kNetwork, 0, target.address};
}

bool SameMachine(const link::ConnectionTarget& a, const link::ConnectionTarget& b) {
    return a.kind == b.kind && a.port == b.port && a.address == b.address;
}

std::optional<link::ConnectionTarget> LastOpenedMachine() {
    link::SharedLink& shared = link::TheSharedLink();
    std::lock_guard guard(shared.lock);
    return shared.lastOpened;
}

// Waits the interval unless `stop` is requested first; true when it was.
bool StoppedWithin(std::stop_token stop, std::chrono::milliseconds interval) {
    std::mutex waitLock;
    std::condition_variable_any wake;
    std::unique_lock guard(waitLock);
    wake.wait_for(guard, stop, interval, [] { return false; });
    return stop.stop_requested();
}

// What one look at the controller tells.
enum class Look {
    kTook,
    kTookAndRan,
    kTookAndStopped,
    kDidNotTake,
    kRunsAnother,
    kChecking,
    kSilent,
    kCannotTell,  // the controller knows no request that tells
};

// The answer's payload when the controller answered the request with 0.
std::optional<std::vector<std::uint8_t>> Ask(ControllerConnection& connection, Command command,
                                             std::span<const std::uint8_t> request) {
    std::optional<link::Answer> answer = connection.Call(command, request);
    if (link::StatusOf(answer) != kLinkOk) {
        return std::nullopt;
    }
    return std::move(answer->payload);
}

// Whether the newest stored document is the job: its name, its length and its digest. A store appends
// a document it takes after all the others. The name alone proves nothing: an older document of that name
// and other bytes may be the newest.
Look LookAtNewestDocument(ControllerConnection& connection, const SentJob& job) {
    const std::optional<std::vector<std::uint8_t>> countAnswer =
        Ask(connection, Command::kGetDocumentCount, {});
    const std::optional<std::uint32_t> count =
        countAnswer ? link::UnpackSingle<std::uint32_t>(*countAnswer) : std::nullopt;
    if (!count) {
        return Look::kSilent;
    }
    if (*count == 0) {
        return Look::kDidNotTake;
    }
    const std::optional<std::vector<std::uint8_t>> nameAnswer =
        Ask(connection, Command::kGetDocumentName, link::Pack(*count));
    const std::optional<std::string> name =
        nameAnswer ? link::UnpackSingle<std::string>(*nameAnswer) : std::nullopt;
    const std::optional<std::string> sentName = platform::Utf8ToGbk(job.documentName);
    if (!name) {
        return Look::kSilent;
    }
    // Names compare as the controller's store does: ASCII letters without regard to case (every byte of a
    // GBK character is 0x80 or above).
    if (!sentName || !platform::EqualIgnoringCase(*name, *sentName)) {
        return Look::kDidNotTake;
    }
    const std::optional<link::Answer> digestAnswer =
        connection.Call(Command::kGetDocumentDigest, link::Pack(*count));
    const std::uint16_t status = link::StatusOf(digestAnswer);
    if (status == kLinkNotKnown) {
        return Look::kCannotTell;
    }
    const auto summary = status == kLinkOk
                             ? link::UnpackValues<std::uint64_t, std::uint64_t>(digestAnswer->payload)
                             : std::nullopt;
    if (!summary) {
        return Look::kSilent;
    }
    return *summary == std::tuple(job.bytes, job.digest) ? Look::kTook : Look::kDidNotTake;
}

// Whether the last job the machine took is the job sent on `sendingSession`, and how it stands. The
// session tells it from the same job taken on an earlier connection, whose run proves nothing of this
// send. A controller that keeps no last job cannot tell: a job it runs may be one started at its panel,
// and one that is idle may have run the job sent to its end already.
Look LookAtLastJob(ControllerConnection& connection, const SentJob& job, std::uint32_t sendingSession,
                   bool machineRuns) {
    const std::optional<link::Answer> answer = connection.Call(Command::kGetLastJob, {});
    const std::uint16_t status = link::StatusOf(answer);
    if (status == kLinkNotKnown) {
        return Look::kCannotTell;
    }
    const std::optional<link::LastJob> last =
        status == kLinkOk ? link::ParseLastJob(answer->payload) : std::nullopt;
    if (!last) {
        return Look::kSilent;
    }
    const bool sent = last->state != link::LastJobState::kNone && last->session == sendingSession &&
                      last->bytes == job.bytes && last->digest == job.digest;
    if (!sent) {
        return machineRuns ? Look::kRunsAnother : Look::kDidNotTake;
    }
    switch (last->state) {
        case link::LastJobState::kRuns:
            return Look::kTook;
        case link::LastJobState::kFinished:
            return Look::kTookAndRan;
        case link::LastJobState::kStopped:
        case link::LastJobState::kNone:
            break;
    }
    return Look::kTookAndStopped;
}

// One look: the machine's state, then for a job to run its last job taken, for a document the store.
Look LookAtMachine(ControllerConnection& connection, const SentJob& job, std::uint32_t sendingSession) {
    constexpr std::size_t kStatusBytes = 5;
    constexpr std::size_t kRunningByte = 0;
    constexpr std::size_t kCheckingByte = 2;
    const std::optional<std::vector<std::uint8_t>> status = Ask(connection, Command::kGetMachineStatus, {});
    if (!status || status->size() != kStatusBytes) {
        return Look::kSilent;
    }
    if ((*status)[kCheckingByte] != 0) {
        return Look::kChecking;
    }
    if (!job.documentName.empty()) {
        return LookAtNewestDocument(connection, job);
    }
    if (sendingSession == 0) {
        return Look::kSilent;  // no connection sent it: no job the machine took can be told for it
    }
    return LookAtLastJob(connection, job, sendingSession, (*status)[kRunningByte] != 0);
}

SendOutcome OutcomeOf(Look look, const SentJob& job) {
    switch (look) {
        case Look::kTook:
            return job.documentName.empty() ? SendOutcome::kRuns : SendOutcome::kStored;
        case Look::kTookAndRan:
            return SendOutcome::kRan;
        case Look::kTookAndStopped:
            return SendOutcome::kStopped;
        case Look::kDidNotTake:
            return SendOutcome::kNotTaken;
        case Look::kRunsAnother:
            return SendOutcome::kAnotherRuns;
        case Look::kChecking:
        case Look::kSilent:
        case Look::kCannotTell:
            break;
    }
    return SendOutcome::kUnknown;
}

// AskWhatTheMachineTook, asking no longer than `checkUntil` while the controller says it checks.
SendOutcome AskWhatTheMachineTookUntil(const SentJob& job, std::stop_token stop, Clock::time_point checkUntil,
                                       const std::function<void()>& checking) {
    link::SharedLink& shared = link::TheSharedLink();
    const std::uint32_t sendingSession = [&shared] {
        std::lock_guard guard(shared.lock);
        return shared.connection.Session();
    }();
    Look look = Look::kSilent;
    bool toldChecking = false;
    for (;;) {
        {
            std::lock_guard guard(shared.lock);
            ControllerConnection& connection = shared.connection;
            // A fresh greeting: the session whose answer went missing may be one the controller no
            // longer answers.
            if (look == Look::kSilent) {
                connection.AbandonTransfer();
                connection.Close();
                if (!shared.lastOpened ||
                    connection.Open(*shared.lastOpened, shared.cardVersion, shared.timing) != kLinkOk) {
                    break;
                }
            }
            look = LookAtMachine(connection, job, sendingSession);
            if (look != Look::kChecking || Clock::now() >= checkUntil) {
                connection.Close();
                break;
            }
        }
        if (checking && !toldChecking) {
            toldChecking = true;
            checking();
        }
        if (StoppedWithin(stop, link::kCheckPollInterval)) {
            std::lock_guard guard(shared.lock);
            shared.connection.Close();
            break;
        }
    }
    const SendOutcome outcome = OutcomeOf(look, job);
    return outcome == SendOutcome::kUnknown ? RememberUnknownOutcome() : outcome;
}

Clock::time_point CheckBoundFromNow() {
    link::SharedLink& shared = link::TheSharedLink();
    std::lock_guard guard(shared.lock);
    return Clock::now() + shared.timing.checkBound;
}

}  // namespace

SendOutcome AskWhatTheMachineTook(const SentJob& job, std::stop_token stop,
                                  const std::function<void()>& checking) {
    return AskWhatTheMachineTookUntil(job, std::move(stop), CheckBoundFromNow(), checking);
}

SendOutcome EndSend(const SentJob& job, std::stop_token stop, const std::function<void()>& checking) {
    link::SharedLink& shared = link::TheSharedLink();
    const auto step = [&shared, &stop] {
        std::lock_guard guard(shared.lock);
        return shared.connection.EndTransfer(stop);
    };
    EndOfTransfer ended = step();
    // Set once the end is taken: the controller checks what it took from then on.
    std::optional<Clock::time_point> checkUntil;
    while (ended.end == TransferEnd::kChecking) {
        if (!checkUntil) {
            checkUntil = CheckBoundFromNow();
            if (checking) {
                checking();
            }
        } else if (StoppedWithin(stop, link::kCheckPollInterval) || Clock::now() >= *checkUntil) {
            break;
        }
        ended = step();
    }
    switch (ended.end) {
        case TransferEnd::kTaken:
            return SendOutcome::kTaken;
        case TransferEnd::kRefused:
            return SendOutcome::kFailed;
        case TransferEnd::kBroken:
            return SendOutcome::kLinkLost;
        case TransferEnd::kChecking:
        case TransferEnd::kUnanswered:
            break;
    }
    // A stop asks at once what the controller has made of the job so far; it does not wait on.
    return AskWhatTheMachineTookUntil(job, stop, checkUntil.value_or(CheckBoundFromNow()), {});
}

SendOutcome RememberUnknownOutcome() {
    if (const std::optional<link::ConnectionTarget> machine = LastOpenedMachine();
        machine && !SendOutcomeUnknown(*machine)) {
        std::lock_guard guard(unknownLock);
        machinesInDoubt.push_back(MachineKey(*machine));
    }
    return SendOutcome::kUnknown;
}

bool SendOutcomeUnknown(const link::ConnectionTarget& target) {
    const link::ConnectionTarget key = MachineKey(target);
    std::lock_guard guard(unknownLock);
    return std::ranges::any_of(
        machinesInDoubt, [&key](const link::ConnectionTarget& machine) { return SameMachine(machine, key); });
}

bool SendOutcomeUnknown() {
    const std::optional<link::ConnectionTarget> machine = LastOpenedMachine();
    return machine && SendOutcomeUnknown(*machine);
}

void ForgetUnknownSendOutcome(const link::ConnectionTarget& target) {
    const link::ConnectionTarget key = MachineKey(target);
    std::lock_guard guard(unknownLock);
    std::erase_if(machinesInDoubt,
                  [&key](const link::ConnectionTarget& machine) { return SameMachine(machine, key); });
}

void ForgetUnknownSendOutcome() {
    std::lock_guard guard(unknownLock);
    machinesInDoubt.clear();
}

bool MaySendAfterUnknownOutcome(const link::ConnectionTarget& target,
                                const std::function<bool()>& sendAllTheSame) {
    if (!SendOutcomeUnknown(target)) {
        return true;
    }
    if (!sendAllTheSame()) {
        return false;
    }
    ForgetUnknownSendOutcome(target);
    return true;
}

}  // namespace motionlink
