// The machine used last, and its listener.
#include "MachineUsedLast.h"

#include "SerialPorts.h"

#include <mutex>
#include <utility>

namespace motionlink::link {
namespace {

// Changes are made and told under one lock, so that the listener never hears an older machine after a
// newer one.
std::mutex& MachineLock() {
    static std::mutex lock;
    return lock;
}

// Never destroyed, as the shared link (SharedLink.cpp): a look that ends after the program's end began
// may still tell of its port.
MachineUsedLast& Machine() {
    static auto* const machine = new MachineUsedLast;
    return *machine;
}

std::function<void(const MachineUsedLast&)>& Listener() {
    static auto* const listener = new std::function<void(const MachineUsedLast&)>;
    return *listener;
}

void Change(const MachineUsedLast& machine) {
    const std::lock_guard guard(MachineLock());
    if (Machine() == machine) {
        return;
    }
    Machine() = machine;
    if (Listener()) {
        Listener()(machine);
    }
}

}  // namespace

MachineUsedLast TheMachineUsedLast() {
    const std::lock_guard guard(MachineLock());
    return Machine();
}

void SetMachineUsedLast(const MachineUsedLast& machine) {
    Change(machine);
}

void RememberPortUsedLast(std::uint16_t comPort) {
    Change(MachineUsedLast::AtPort(comPort, DescribeSerialPort(comPort).byId));
}

void WhenMachineUsedLastChanges(std::function<void(const MachineUsedLast&)> listener) {
    const std::lock_guard guard(MachineLock());
    Listener() = std::move(listener);
}

std::uint16_t PortOfMachineUsedLast(const MachineUsedLast& machine) {
    if (machine.known != MachineUsedLast::Known::kPort) {
        return 0;
    }
    if (machine.stableName.empty()) {
        return machine.comPort;
    }
    return ComPortOfStableName(machine.stableName).value_or(0);
}

}  // namespace motionlink::link
