// The machine the automatic port keeps to: the serial port on which the program's own connection last
// reached a controller, known by the device's stable name where the system gives it one, so that an
// adapter plugged in again is the same machine whatever number it comes back under, and a device that
// took over its number is not. The program keeps it from one run to the next (PortUsedLastFile.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace motionlink::link {

struct MachineUsedLast {
    enum class Known : std::uint8_t {
        kNone,     // no controller was reached yet: the program's first start
        kPort,     // the port below
        kUnknown,  // the record of it was lost (its file damaged): another machine may have been the one
    };
    Known known = Known::kNone;
    std::uint16_t comPort = 0;  // the COM number it had when it was last reached
    std::string stableName;     // empty when its device has none, or the record was made without it

    bool operator==(const MachineUsedLast&) const = default;

    static MachineUsedLast AtPort(std::uint16_t comPort, std::string stableName = {}) {
        return {Known::kPort, comPort, std::move(stableName)};
    }
    static MachineUsedLast Unknown() { return {Known::kUnknown, 0, {}}; }
};

MachineUsedLast TheMachineUsedLast();
// Takes the machine as kept from an earlier run (or as the operator chose it).
void SetMachineUsedLast(const MachineUsedLast& machine);
// The program's own connection reached a controller on the port now: it is the machine used last, with
// the stable name its device has now.
void RememberPortUsedLast(std::uint16_t comPort);
// Whoever keeps the machine used last beyond the run hears of every change of it here, one change at a
// time and in the order they were made; an empty listener hears nothing. The listener must not change
// the machine itself.
void WhenMachineUsedLastChanges(std::function<void(const MachineUsedLast&)> listener);

// The COM number where the machine stands now: the device its stable name leads to, else the number it
// had; 0 when it is not known, or its stable name leads nowhere (unplugged).
std::uint16_t PortOfMachineUsedLast(const MachineUsedLast& machine);

}  // namespace motionlink::link
