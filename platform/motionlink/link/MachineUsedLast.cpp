// The machine used last, the picked machine, and their listeners.
#include "MachineUsedLast.h"

#include "SerialPorts.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace motionlink::link {
namespace {

using Listener = std::function<void(const MachineUsedLast&)>;

// Changes are made and told under one lock, so that a listener never hears an older machine after a
// newer one.
std::mutex& MachineLock() {
    static std::mutex lock;
    return lock;
}

// Never destroyed, as the shared link (SharedLink.cpp): a look that ends after the program's end began
// may still tell of its port.
struct Kept {
    MachineUsedLast machine;
    Listener listener;
};

Kept& UsedLast() {
    static auto* const kept = new Kept;
    return *kept;
}

Kept& Picked() {
    static auto* const kept = new Kept;
    return *kept;
}

void Change(Kept& kept, const MachineUsedLast& machine) {
    const std::lock_guard guard(MachineLock());
    if (kept.machine == machine) {
        return;
    }
    kept.machine = machine;
    if (kept.listener) {
        kept.listener(machine);
    }
}

MachineUsedLast Read(const Kept& kept) {
    const std::lock_guard guard(MachineLock());
    return kept.machine;
}

void Listen(Kept& kept, Listener listener) {
    const std::lock_guard guard(MachineLock());
    kept.listener = std::move(listener);
}

const SerialPort* Find(const std::vector<SerialPort>& present, auto matches) {
    const auto found = std::find_if(present.begin(), present.end(), matches);
    return found != present.end() ? &*found : nullptr;
}

}  // namespace

MachineUsedLast TheMachineUsedLast() {
    return Read(UsedLast());
}

void SetMachineUsedLast(const MachineUsedLast& machine) {
    Change(UsedLast(), machine);
}

MachineUsedLast MachineAtPort(std::uint16_t comPort) {
    const SerialPort port = DescribeSerialPort(comPort);
    return MachineUsedLast::AtPort(comPort, port.OwnName(), port.place);
}

void RememberPortUsedLast(std::uint16_t comPort) {
    Change(UsedLast(), MachineAtPort(comPort));
}

void WhenMachineUsedLastChanges(Listener listener) {
    Listen(UsedLast(), std::move(listener));
}

MachineUsedLast ThePickedMachine() {
    return Read(Picked());
}

void SetPickedMachine(const MachineUsedLast& machine) {
    Change(Picked(), machine);
}

void PickPort(std::uint16_t comPort) {
    Change(Picked(), MachineAtPort(comPort));
}

void WhenPickedMachineChanges(Listener listener) {
    Listen(Picked(), std::move(listener));
}

std::uint16_t PortOfMachineUsedLast(const MachineUsedLast& machine) {
    if (machine.known != MachineUsedLast::Known::kPort) {
        return 0;
    }
    const std::vector<SerialPort> present = SerialPortsPresent();
    if (!machine.stableName.empty()) {
        if (const SerialPort* own = Find(present, [&](const SerialPort& port) {
                return port.ownName && port.byId == machine.stableName;
            })) {
            return own->comPort;
        }
        // A name that leads nowhere: its adapter is gone. One that leads to a device on which it tells
        // nothing (a name two adapters share) leaves the socket or the number to tell.
        if (Find(present, [&](const SerialPort& port) { return port.byId == machine.stableName; }) ==
            nullptr) {
            return 0;
        }
    }
    // An adapter with an own name of its own, where the record knew none or another, is another machine.
    const auto sameAdapter = [&](const SerialPort& port) {
        return !port.ownName || machine.stableName.empty() || port.byId == machine.stableName;
    };
    if (!machine.place.empty()) {
        const SerialPort* inPlace =
            Find(present, [&](const SerialPort& port) { return port.place == machine.place; });
        return inPlace != nullptr && (!inPlace->ownName || inPlace->byId == machine.stableName)
                   ? inPlace->comPort
                   : 0;
    }
    const SerialPort* atNumber =
        Find(present, [&](const SerialPort& port) { return port.comPort == machine.comPort; });
    return atNumber == nullptr || sameAdapter(*atNumber) ? machine.comPort : 0;
}

std::string MachineUsedLastName(const MachineUsedLast& machine) {
    const std::uint16_t now = PortOfMachineUsedLast(machine);
    return SerialPortNameWith(now != 0 ? now : machine.comPort,
                              machine.stableName.empty() ? machine.place : machine.stableName);
}

}  // namespace motionlink::link
