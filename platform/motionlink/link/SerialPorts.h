// The serial ports of the system, each under a COM number. A port's number follows from its device's
// name alone, never from the order of a listing, so that it stays the same while the device stays
// plugged in, whatever else comes and goes, and a number kept in the settings reaches the same device
// again:
//   COM 1..256    ttyS0..ttyS255      serial ports of the board or a card (the numbers of old settings)
//   COM 257..512  ttyUSB0..ttyUSB255  USB serial adapters
//   COM 513..768  ttyACM0..ttyACM255  controllers that are USB serial devices themselves
// The devices are those of /dev, or of the folder that $CUTRIX_SERIAL_DIR names; a device there may be a
// link to the device itself (a test links a pseudo-terminal so). The names that the system gives USB
// devices lead to one of those devices: serial/by-id, made of the adapter's maker, model and, where it
// has one, its own serial number; and serial/by-path, the USB socket it is plugged into.
//
// What tells two machines apart: a by-id name only where it carries the adapter's own serial number, as
// the system's device attributes show (/sys, or the `sys` folder of $CUTRIX_SERIAL_DIR, which stands for
// it): adapters without one (the usual bridge chips of controller boards) share one by-id name, which
// the system gives to the adapter added last, and where the attributes cannot be read the name is taken
// as one that may be shared. Otherwise the socket is what tells a machine apart.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace motionlink::link {

inline constexpr std::uint16_t kHighestComPort = 768;

// The device file of COM port n (1..kHighestComPort); empty for any other number.
std::filesystem::path SerialDevicePath(std::uint16_t comPort);
// The COM number of a device of the rule by its file name ("ttyUSB0" is 257); nothing for other names.
std::optional<std::uint16_t> ComPortOfDevice(std::string_view deviceName);

struct SerialPort {
    std::uint16_t comPort = 0;
    std::string device;    // the device's file name, "ttyUSB0"
    std::string byId;      // its by-id name, or empty when the system gives it none
    std::string place;     // its by-path name, the socket it is plugged into; empty when it has none
    bool ownName = false;  // byId carries the adapter's own serial number, which no other adapter has

    // The by-id name where it tells the adapter apart; else empty.
    std::string OwnName() const { return ownName ? byId : std::string(); }
};

// The port of COM n as it stands now: its device's name, and the names the system gives it.
SerialPort DescribeSerialPort(std::uint16_t comPort);
// The devices of the rule that the folder holds, in COM order.
std::vector<SerialPort> SerialPortsPresent();
// The ports a device search tries: COM 3 to 256, whether their devices exist or not, then every USB
// device present.
std::vector<std::uint16_t> SearchedComPorts();

// Why the program left a serial port alone, or could not open it.
enum class PortRefusal : std::uint8_t {
    kNone,            // nothing to tell: it opened, or there is no such device
    kHeld,            // another program holds a lock on it (perhaps with the exclusive mark as well)
    kMarkedUnlocked,  // it is marked for exclusive use, but no program holds a lock on it
    kNoPermission,    // the device is there, but the program may not open it
};

// The key, in the "MsgInfo" section that the program's and the designer's language tables share, of the
// words that say why a search could not look at a port.
const char* PortRefusalTextKey(PortRefusal why);

// Why a port that is marked for exclusive use is kept from the program: kHeld while any program holds a
// lock on the device, as the system lists the locks it keeps, and when the list cannot be read;
// kMarkedUnlocked when no program does. The mark alone may outlive the program that set it: a
// pseudo-terminal keeps it until its other side closes.
PortRefusal RefusalOfExclusiveMark(const std::filesystem::path& device);

// "COM257 (ttyUSB0)": how the operator is told of a port.
std::string SerialPortName(std::uint16_t comPort);
// How the operator is told of the machine on a port, in the port list, the questions and the state line
// alike: with what tells it apart where the device has it, its own by-id name or else its socket:
// "COM257 (ttyUSB0, usb-Maker_Board_0001-if00)", "COM257 (ttyUSB0, pci-0000:00:14.0-usb-0:2:1.0-port0)".
std::string SerialPortLongName(std::uint16_t comPort);
// The same for a port with that name (empty: none) beside its device.
std::string SerialPortNameWith(std::uint16_t comPort, const std::string& tellingName);

}  // namespace motionlink::link
