// USB serial adapters as the system shows them, modelled in the test's serial folder
// (SerialPortsInTheTestFolder): the device's by-id name, its by-path name (the socket), and the device
// attributes under the folder's `sys`, which say whether the adapter carries a serial number of its own.
// The device itself is made by whoever stands behind it (an emulator's pseudo-terminal, or a plain file).
#pragma once

#include "MachineUsedLast.h"

#include <filesystem>
#include <string>

namespace motionlink::testing {

struct Adapter {
    std::string device;      // "ttyUSB0"
    std::string byId;        // its by-id name; empty for none
    std::string socket;      // its by-path name; empty for none
    std::string serial;      // the serial number its attributes show; empty for an adapter without one
    bool attributes = true;  // false: the system shows no attributes of it, so nothing can be told
};

// The by-path name of USB socket n of the computer, as the system names it.
std::string SocketName(int socket);
// The by-id name that every adapter of one make without a serial number gets.
inline constexpr char kSharedById[] = "usb-1a86_USB_Serial-if00-port0";

// Plugs the adapter's names and attributes in; an earlier adapter on the same device is unplugged first.
// A by-id name that another device held is moved to this one, as the system moves a name that two
// adapters share to the one added last.
void PlugAdapter(const Adapter& adapter);
// Removes every name and attribute of the device; the names of other devices stay.
void UnplugAdapter(const std::string& device);
// Removes every adapter's names and attributes.
void UnplugEveryAdapter();

// The serial folder of the test.
std::filesystem::path SerialFolder();

// The machine used last and the picked one, given back as they were when the object was made: a test
// that reaches machines leaves neither behind for the next, whose automatic port would keep to it.
class MachinesGivenBack {
  public:
    MachinesGivenBack() : usedLast_(link::TheMachineUsedLast()), picked_(link::ThePickedMachine()) {}
    ~MachinesGivenBack() {
        link::SetMachineUsedLast(usedLast_);
        link::SetPickedMachine(picked_);
    }
    MachinesGivenBack(const MachinesGivenBack&) = delete;
    MachinesGivenBack& operator=(const MachinesGivenBack&) = delete;

  private:
    link::MachineUsedLast usedLast_;
    link::MachineUsedLast picked_;
};

}  // namespace motionlink::testing
