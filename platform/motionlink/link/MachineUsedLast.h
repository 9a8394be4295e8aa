// The machine the automatic port keeps to: the serial port on which the program's own connection last
// reached a controller, known by what tells its adapter apart (SerialPorts.h): its own by-id name, which
// follows it into any socket and under any number, else its socket, which it is followed in. A device
// that took over its number, or its socket, is not it. The program keeps it from one run to the next
// (PortUsedLastFile.h).
// A port the operator picked by hand is known in the same way: the machine on it when it was picked.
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
    std::string stableName;     // its adapter's own by-id name; empty when it has none, or the record was
                                // made without it (a record of an earlier version may hold a shared one)
    std::string place;          // its socket (by-path name); empty when it has none, or the record was
                                // made without it

    bool operator==(const MachineUsedLast&) const = default;

    static MachineUsedLast AtPort(std::uint16_t comPort, std::string stableName = {},
                                  std::string place = {}) {
        return {Known::kPort, comPort, std::move(stableName), std::move(place)};
    }
    static MachineUsedLast Unknown() { return {Known::kUnknown, 0, {}, {}}; }
};

// The machine an open of a serial port keeps to, and why: the machine used last (the automatic port),
// or the machine picked by hand on the COM number opened.
struct MachineMeant {
    MachineUsedLast machine;
    bool picked = false;
};

MachineUsedLast TheMachineUsedLast();
// Takes the machine as kept from an earlier run (or as the operator chose it).
void SetMachineUsedLast(const MachineUsedLast& machine);
// The machine on the port now, known by what tells it apart there.
MachineUsedLast MachineAtPort(std::uint16_t comPort);
// The program's own connection reached a controller on the port now: it is the machine used last, known
// by what tells it apart now.
void RememberPortUsedLast(std::uint16_t comPort);
// Whoever keeps the machine used last beyond the run hears of every change of it here, one change at a
// time and in the order they were made; an empty listener hears nothing. The listener must not change
// the machine itself.
void WhenMachineUsedLastChanges(std::function<void(const MachineUsedLast&)> listener);

// The machine on the port the operator picked by hand, as it was when picked; Known::kNone when none was
// recorded. An open of that COM number reaches it only while the number leads to it.
MachineUsedLast ThePickedMachine();
void SetPickedMachine(const MachineUsedLast& machine);
// The operator picked COM n by hand (or said yes to the machine on it): the machine on it now is the one
// meant there.
void PickPort(std::uint16_t comPort);
// As WhenMachineUsedLastChanges, for the picked machine, under the same lock: the two listeners never
// hear of changes out of the order they were made in.
void WhenPickedMachineChanges(std::function<void(const MachineUsedLast&)> listener);

// The COM number where the machine stands now: the device its own by-id name leads to; else the device
// in its socket, unless that one is an adapter with an own name of its own; else, for a record that knew
// neither, the number it had. 0 when it is not known or not there (unplugged, or another machine took
// its socket or its number).
std::uint16_t PortOfMachineUsedLast(const MachineUsedLast& machine);
// How the operator is told of it, as of a port (SerialPortLongName), where it stands now or else where it
// stood.
std::string MachineUsedLastName(const MachineUsedLast& machine);

}  // namespace motionlink::link
