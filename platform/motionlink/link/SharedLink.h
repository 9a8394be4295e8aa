// The one connection that Zint_Open opens and every controller call uses, with the helpers that the
// call files share. Each helper holds the connection's lock for its whole exchange.
#pragma once

#include "ControllerConnection.h"
#include "LinkStatus.h"
#include "Params.h"
#include "Payload.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

namespace motionlink::link {

// The card version that a program announces before it has called Zint_SetCardVer.
constexpr std::uint32_t kDefaultCardVersion = 320;

struct SharedLink {
    std::mutex lock;
    ControllerConnection connection;
    std::uint32_t cardVersion = kDefaultCardVersion;
    std::optional<ConnectionTarget> lastOpened;  // where a firmware update goes
    std::uint16_t busyPort = 0;                  // BusyPortAtLastOpen
    PortRefusal busyPortRefusal = PortRefusal::kNone;  // BusyPortRefusalAtLastOpen
    std::uint16_t otherMachine = 0;                    // OtherMachineAtLastOpen
    MachineMeant machineMeant;                         // MachineMeantAtLastOpen
    // The timing of every open of the connection (a look at the machine's state keeps its own deadline),
    // whose checkBound also bounds a send's wait for the controller's check (SendOutcome.h).
    LinkTiming timing;
};

SharedLink& TheSharedLink();

// The COM number of the serial port that the last Zint_Open (or a firmware update's own open) found in
// use, by another program or by another session of this one, for the words that name it; 0 when that
// open found none so.
std::uint16_t BusyPortAtLastOpen();
// Why that open left its serial port alone or could not open it (ControllerConnection::Refusal): for the
// port another program holds, a lock or the exclusive mark without one.
PortRefusal BusyPortRefusalAtLastOpen();
// The COM number where the last Zint_Open of the automatic port found a controller that it did not take,
// because it is not the machine used last (kLinkOtherMachineAnswers); 0 when that open found none so.
std::uint16_t OtherMachineAtLastOpen();
// The machine that the last Zint_Open of a serial port kept to (ControllerConnection::Meant): the
// one that OtherMachineAtLastOpen is not.
MachineMeant MachineMeantAtLastOpen();
// Notes where the shared connection's open went and what it found, under the link's lock: the ports in
// use or answering elsewhere for the words that name them, the port reached as the machine used last.
void NoteSharedOpen(SharedLink& link, std::uint16_t status);
// The deadline of the shared connection's timing: how long a controller may be silent before it counts
// as gone.
std::chrono::milliseconds LinkDeadline();

// A controller on the local network or a serial line answers a greeting within milliseconds.
inline constexpr std::chrono::milliseconds kProbeGreetingDeadline{400};

// What a device search's try at one place found.
struct ProbeFinding {
    std::uint16_t status = kLinkCommunicationError;  // the open's: 0 where a controller answered
    PortRefusal refusal = PortRefusal::kNone;        // why a serial port was left alone or not opened
};

// One try of a device search: a greeting at the target (a COM number or an address, never the automatic
// port) with the program's card version, on a connection of its own, closed again at once. The shared
// connection, and the machine used last, stay as they were: a search chooses no machine.
ProbeFinding ProbeController(const ConnectionTarget& target,
                             std::chrono::milliseconds deadline = kProbeGreetingDeadline);

// What a look at the machine's state came to.
struct MachineStatusLook {
    enum class Outcome {
        kRead,            // `status` holds the five bytes Zint_GetMachineStauts gives
        kNoAnswer,        // no controller answered at the target within the deadline
        kConnectionHeld,  // a command holds the connection or the serial line: the look was not made
        kPortHeld,        // another program holds the serial port (`busyPort`) or has marked it exclusive
                          // (`refusal` tells which): the look was not made
        kOtherMachine,    // the automatic port found no controller at the machine used last (whose port
                          // another program may hold: `busyPort`), and one answers at `otherPort`
        kStopped,         // the watcher stopped the look before an answer came
    };
    Outcome outcome = Outcome::kNoAnswer;
    std::array<std::uint8_t, 5> status{};
    std::uint16_t busyPort = 0;  // the COM number of the port another program holds
    PortRefusal refusal = PortRefusal::kNone;
    std::uint16_t otherPort = 0;  // where another controller answers
    MachineMeant meant{};         // the machine the open kept to, which the one at `otherPort` is not
};

// The machine's status for a watcher that must never stand in a command's way. The look goes over the
// one connection, opened at `target` for it alone, with `deadline` for the greeting and the answer, and
// closed again, all under the connection's lock: it never opens a second descriptor on a serial port,
// and a command that opens meanwhile waits for it at most that long. While a command holds the
// connection open, between its Zint_Open and Zint_Close, or another connection of the program has a
// session under way on the serial line (SerialLine.h), the look is not made at all. On a serial line
// the look's session greets and takes leave over the port that the connection holds open
// (SerialLine.h): a state line that looks every second never closes and reopens it. `stop` cuts the look
// short (within a resend's wait), so that a command need not wait for its deadline.
MachineStatusLook LookAtMachineStatus(const ConnectionTarget& target, std::chrono::milliseconds deadline,
                                      std::stop_token stop = {});

// One request on the shared connection; the answer's payload lands in `answer` when given. The status
// as StatusOf gives it.
std::uint16_t CallShared(Command command, std::span<const std::uint8_t> request,
                         std::vector<std::uint8_t>* answer = nullptr);

// A request whose answer is one value: the value lands in `*value` only when the answer is exactly it.
template <typename T>
std::uint16_t CallForValue(Command command, std::span<const std::uint8_t> request, T* value) {
    if (value == nullptr) {
        return kLinkBadArgument;
    }
    std::vector<std::uint8_t> answer;
    const std::uint16_t status = CallShared(command, request, &answer);
    if (status != kLinkOk) {
        return status;
    }
    const std::optional<T> received = UnpackSingle<T>(answer);
    if (!received) {
        return kLinkCommunicationError;
    }
    *value = *received;
    return kLinkOk;
}

// A request whose answer is a fixed number of raw bytes, copied to `out` only when exactly that many came.
std::uint16_t CallForBytes(Command command, std::span<const std::uint8_t> request,
                           std::span<std::uint8_t> out);

// Parameter transfer, one value per call.
template <typename T>
std::uint16_t GetParam(ParamId id, std::uint32_t index, T* value) {
    if (index > 0xFFFF) {
        return kLinkBadArgument;
    }
    return CallForValue(Command::kGetParam,
                        Pack(static_cast<std::uint16_t>(id), static_cast<std::uint16_t>(index)), value);
}

template <typename T>
std::uint16_t SetParam(ParamId id, std::uint32_t index, T value) {
    if (index > 0xFFFF) {
        return kLinkBadArgument;
    }
    return CallShared(Command::kSetParam,
                      Pack(static_cast<std::uint16_t>(id), static_cast<std::uint16_t>(index), value));
}

std::uint16_t GetParamWord(ParamId id, std::uint32_t index, std::uint8_t* word, std::size_t wordBytes);
std::uint16_t SetParamWord(ParamId id, std::uint32_t index, const std::uint8_t* word, std::size_t wordBytes);

}  // namespace motionlink::link
