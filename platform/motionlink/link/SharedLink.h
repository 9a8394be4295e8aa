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
// Notes where the shared connection's open went and what it found, under the link's lock: the port in
// use for the words that name it, the port reached for the automatic port's next open.
void NoteSharedOpen(SharedLink& link, std::uint16_t status);
// The deadline of the shared connection's timing: how long a controller may be silent before it counts
// as gone.
std::chrono::milliseconds LinkDeadline();

// What a look at the machine's state came to.
struct MachineStatusLook {
    enum class Outcome {
        kRead,            // `status` holds the five bytes Zint_GetMachineStauts gives
        kNoAnswer,        // no controller answered at the target within the deadline
        kConnectionHeld,  // a command holds the connection or the serial line: the look was not made
        kPortHeld,        // another program holds the serial port (`busyPort`) or has marked it exclusive
                          // (`refusal` tells which): the look was not made
        kStopped,         // the watcher stopped the look before an answer came
    };
    Outcome outcome = Outcome::kNoAnswer;
    std::array<std::uint8_t, 5> status{};
    std::uint16_t busyPort = 0;  // the COM number of the port another program holds
    PortRefusal refusal = PortRefusal::kNone;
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
