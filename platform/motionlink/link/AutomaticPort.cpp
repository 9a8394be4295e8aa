// How the automatic port opens: at the machine used last, and nowhere else without the operator's word.
// With two machines on one computer, a job must never be cut on the one that was not meant: the machine
// used last may be switched off and on, its adapter plugged in again, its port held by another program,
// or the record of it lost, while the other machine answers all along.
#include "ControllerConnection.h"

#include <algorithm>
#include <vector>

namespace motionlink::link {
namespace {

// A look at the other ports must not hold the caller for long on silent lines.
constexpr std::chrono::milliseconds kOtherPortDeadline{300};

}  // namespace

struct ControllerConnection::OtherPorts {
    std::vector<std::uint16_t> answering;  // where a controller answered (or told of a mismatch), in order
    std::uint16_t held = 0;                // the first port another program holds
    PortRefusal heldHow = PortRefusal::kNone;
};

std::uint16_t ControllerConnection::OpenAutomaticPort(std::uint32_t cardVersion, LinkTiming timing,
                                                      std::chrono::milliseconds lineWait,
                                                      std::stop_token stop) {
    const MachineUsedLast usedLast = TheMachineUsedLast();
    meant_ = {usedLast, false};
    const std::uint16_t lastPort = PortOfMachineUsedLast(usedLast);
    std::uint16_t held = 0;
    PortRefusal heldHow = PortRefusal::kNone;
    if (lastPort != 0) {
        // The link's own deadline: a controller that answers slowly is still the machine used last.
        const std::uint16_t status =
            GreetOnLine(SerialDevicePath(lastPort), cardVersion, timing, lineWait, stop);
        if (status != kLinkCommunicationError && status != kLinkPortHeldByAnotherProgram) {
            return NoteBusyPort(lastPort, status);
        }
        if (status == kLinkPortHeldByAnotherProgram) {
            held = lastPort;
            heldHow = refusal_;
        }
    }
    // At the first start one controller that answers is the one meant, unless another program holds a
    // port that may be another machine's: then, as after it, two are looked for, to name the first.
    const bool firstStart = usedLast.known == MachineUsedLast::Known::kNone;
    const OtherPorts others =
        LookAtOtherPorts(lastPort, firstStart ? 2 : 1, cardVersion, timing, lineWait, stop);
    if (held == 0) {
        held = others.held;
        heldHow = others.heldHow;
    }
    refusal_ = heldHow;
    if (firstStart && held == 0 && others.answering.size() == 1) {
        const std::uint16_t port = others.answering.front();
        return NoteBusyPort(port, GreetOnLine(SerialDevicePath(port), cardVersion, timing, lineWait, stop));
    }
    if (!others.answering.empty()) {
        otherMachine_ = others.answering.front();
        busyPort_ = held;
        return kLinkOtherMachineAnswers;
    }
    return held != 0 ? NoteBusyPort(held, kLinkPortHeldByAnotherProgram) : kLinkCommunicationError;
}

std::uint16_t ControllerConnection::NameMachineNotPicked(std::uint16_t comPort, std::uint32_t cardVersion,
                                                         LinkTiming timing,
                                                         std::chrono::milliseconds lineWait,
                                                         std::stop_token stop) {
    const std::uint16_t status = GreetOnLine(SerialDevicePath(comPort), cardVersion, timing, lineWait, stop);
    Close();  // the session, if any, says goodbye, and the line goes
    serialLine_.Release();
    if (status == kLinkOk || status == kLinkMismatch) {
        otherMachine_ = comPort;
        return kLinkOtherMachineAnswers;
    }
    return NoteBusyPort(comPort, status);
}

ControllerConnection::OtherPorts ControllerConnection::LookAtOtherPorts(
    std::uint16_t skipped, std::size_t enough, std::uint32_t cardVersion, LinkTiming timing,
    std::chrono::milliseconds lineWait, std::stop_token stop) {
    LinkTiming brief = timing;
    brief.deadline = std::min(timing.deadline, kOtherPortDeadline);
    OtherPorts others;
    for (const SerialPort& candidate : SerialPortsPresent()) {
        if (stop.stop_requested() || others.answering.size() >= enough) {
            break;
        }
        if (candidate.comPort == skipped) {
            continue;
        }
        const std::uint16_t status =
            GreetOnLine(SerialDevicePath(candidate.comPort), cardVersion, brief, lineWait, stop);
        if (status == kLinkPortHeldByAnotherProgram && others.held == 0) {
            others.held = candidate.comPort;
            others.heldHow = refusal_;
        } else if (status == kLinkOk || status == kLinkMismatch) {
            others.answering.push_back(candidate.comPort);
        }
        // None of them is taken here: the session, if any, says goodbye, and the line goes.
        Close();
    }
    serialLine_.Release();
    return others;
}

}  // namespace motionlink::link
