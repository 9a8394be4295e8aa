// The shared connection and the request helpers of the controller calls.
#include "SharedLink.h"

#include <algorithm>
#include <cstdlib>

namespace motionlink::link {

namespace {

// At the program's end the connection says goodbye and lets go of its serial port, so that no exclusive
// mark outlives the program; unless a call still holds the link on another thread, as when a library
// ends the program with exit() from under a running window (the display's does when the X server goes):
// that call keeps the link, and the port is closed with the process.
void EndAtExit() {
    SharedLink& link = TheSharedLink();
    const std::unique_lock guard(link.lock, std::try_to_lock);
    if (guard.owns_lock()) {
        link.connection.End();
    }
}

}  // namespace

// Never destroyed: a call that a worker thread has under way when the program ends through exit() finds
// the link whole until the process is gone.
SharedLink& TheSharedLink() {
    static SharedLink* const link = [] {
        auto* const made = new SharedLink;
        std::atexit(EndAtExit);
        return made;
    }();
    return *link;
}

std::uint16_t BusyPortAtLastOpen() {
    SharedLink& link = TheSharedLink();
    std::lock_guard guard(link.lock);
    return link.busyPort;
}

PortRefusal BusyPortRefusalAtLastOpen() {
    SharedLink& link = TheSharedLink();
    std::lock_guard guard(link.lock);
    return link.busyPortRefusal;
}

std::uint16_t OtherMachineAtLastOpen() {
    SharedLink& link = TheSharedLink();
    std::lock_guard guard(link.lock);
    return link.otherMachine;
}

MachineMeant MachineMeantAtLastOpen() {
    SharedLink& link = TheSharedLink();
    std::lock_guard guard(link.lock);
    return link.machineMeant;
}

void NoteSharedOpen(SharedLink& link, std::uint16_t status) {
    link.busyPort = link.connection.BusyPort();
    link.busyPortRefusal = link.connection.Refusal();
    link.otherMachine = link.connection.OtherMachine();
    link.machineMeant = link.connection.Meant();
    if (status == kLinkOk && link.connection.SerialPortHeld() != 0) {
        RememberPortUsedLast(link.connection.SerialPortHeld());
    }
}

std::chrono::milliseconds LinkDeadline() {
    SharedLink& link = TheSharedLink();
    std::lock_guard guard(link.lock);
    return link.timing.deadline;
}

ProbeFinding ProbeController(const ConnectionTarget& target, std::chrono::milliseconds deadline) {
    SharedLink& link = TheSharedLink();
    std::uint32_t cardVersion = kDefaultCardVersion;
    {
        std::lock_guard guard(link.lock);
        cardVersion = link.cardVersion;
    }
    LinkTiming timing;
    timing.deadline = deadline;
    ControllerConnection connection;
    ProbeFinding found;
    ConnectionTarget anyMachine = target;
    anyMachine.anyMachine = true;
    found.status = connection.Open(anyMachine, cardVersion, timing);
    found.refusal = connection.Refusal();
    return found;
}

MachineStatusLook LookAtMachineStatus(const ConnectionTarget& target, std::chrono::milliseconds deadline,
                                      std::stop_token stop) {
    using Outcome = MachineStatusLook::Outcome;
    SharedLink& link = TheSharedLink();
    std::lock_guard guard(link.lock);
    if (stop.stop_requested()) {
        return {Outcome::kStopped};
    }
    if (link.connection.IsOpen()) {
        return {Outcome::kConnectionHeld};
    }
    LinkTiming timing = link.timing;
    timing.deadline = deadline;
    // Another connection's session on the serial line (a firmware update, a search) is not waited for.
    const std::uint16_t opened =
        link.connection.Open(target, link.cardVersion, timing, std::chrono::milliseconds::zero(), stop);
    if (opened == kLinkLineInUse) {
        return {Outcome::kConnectionHeld};
    }
    if (opened == kLinkOk && link.connection.SerialPortHeld() != 0) {
        RememberPortUsedLast(link.connection.SerialPortHeld());
    }
    if (opened == kLinkPortHeldByAnotherProgram) {
        return {Outcome::kPortHeld, {}, link.connection.BusyPort(), link.connection.Refusal()};
    }
    if (opened == kLinkOtherMachineAnswers) {
        return {Outcome::kOtherMachine,         {},
                link.connection.BusyPort(),     link.connection.Refusal(),
                link.connection.OtherMachine(), link.connection.Meant()};
    }
    if (opened != kLinkOk) {
        return {stop.stop_requested() ? Outcome::kStopped : Outcome::kNoAnswer};
    }
    const std::optional<Answer> answer = link.connection.Call(Command::kGetMachineStatus, {}, stop);
    link.connection.Close();
    MachineStatusLook look;
    if (stop.stop_requested()) {
        look.outcome = Outcome::kStopped;
        return look;
    }
    if (StatusOf(answer) != kLinkOk || answer->payload.size() != look.status.size()) {
        return look;
    }
    std::copy(answer->payload.begin(), answer->payload.end(), look.status.begin());
    look.outcome = Outcome::kRead;
    return look;
}

std::uint16_t CallShared(Command command, std::span<const std::uint8_t> request,
                         std::vector<std::uint8_t>* answer) {
    SharedLink& link = TheSharedLink();
    std::lock_guard guard(link.lock);
    std::optional<Answer> received = link.connection.Call(command, request);
    const std::uint16_t status = StatusOf(received);
    if (received && answer != nullptr) {
        *answer = std::move(received->payload);
    }
    return status;
}

std::uint16_t CallForBytes(Command command, std::span<const std::uint8_t> request,
                           std::span<std::uint8_t> out) {
    if (out.data() == nullptr) {
        return kLinkBadArgument;
    }
    std::vector<std::uint8_t> answer;
    const std::uint16_t status = CallShared(command, request, &answer);
    if (status != kLinkOk) {
        return status;
    }
    if (answer.size() != out.size()) {
        return kLinkCommunicationError;
    }
    std::copy(answer.begin(), answer.end(), out.begin());
    return kLinkOk;
}

std::uint16_t GetParamWord(ParamId id, std::uint32_t index, std::uint8_t* word, std::size_t wordBytes) {
    if (index > 0xFFFF || word == nullptr) {
        return kLinkBadArgument;
    }
    return CallForBytes(Command::kGetParam,
                        Pack(static_cast<std::uint16_t>(id), static_cast<std::uint16_t>(index)),
                        std::span(word, wordBytes));
}

std::uint16_t SetParamWord(ParamId id, std::uint32_t index, const std::uint8_t* word, std::size_t wordBytes) {
    if (index > 0xFFFF || word == nullptr) {
        return kLinkBadArgument;
    }
    std::vector<std::uint8_t> request =
        Pack(static_cast<std::uint16_t>(id), static_cast<std::uint16_t>(index));
    request.insert(request.end(), word, word + wordBytes);
    return CallShared(Command::kSetParam, request);
}

}  // namespace motionlink::link
