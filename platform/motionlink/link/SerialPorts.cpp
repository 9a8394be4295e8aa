// COM numbers of the serial devices, after the rule in SerialPorts.h.
#include "SerialPorts.h"

#include "ControllerConnection.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace motionlink::link {
namespace {

struct DeviceFamily {
    std::string_view prefix;
    std::uint16_t firstComPort;
};

constexpr std::uint16_t kPortsPerFamily = 256;
constexpr DeviceFamily kFamilies[] = {{"ttyS", 1}, {"ttyUSB", 257}, {"ttyACM", 513}};
// The search leaves out COM1 and COM2, as it always has; a controller there is still opened by its
// number or found by the automatic port.
constexpr std::uint16_t kFirstSearchedPort = 3;
constexpr std::uint16_t kLastBoardPort = 256;

std::filesystem::path SerialFolder() {
    const std::optional<std::string> folder = LinkEnvironment("CUTRIX_SERIAL_DIR");
    return folder && !folder->empty() ? std::filesystem::path(*folder) : std::filesystem::path("/dev");
}

// The device's file name of COM n; empty outside the rule.
std::string DeviceName(std::uint16_t comPort) {
    for (const DeviceFamily& family : kFamilies) {
        if (comPort >= family.firstComPort && comPort < family.firstComPort + kPortsPerFamily) {
            return std::string(family.prefix) + std::to_string(comPort - family.firstComPort);
        }
    }
    return {};
}

// A device number as the system writes it: decimal digits without a leading zero.
std::optional<std::uint16_t> DeviceNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 3 || (digits.size() > 1 && digits.front() == '0') ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    unsigned number = 0;
    for (const char digit : digits) {
        number = number * 10 + static_cast<unsigned>(digit - '0');
    }
    return number < kPortsPerFamily ? std::optional(static_cast<std::uint16_t>(number)) : std::nullopt;
}

// Whether the two paths lead to one file. The library's own comparison refuses device files.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The names in one of the system's folders of names (serial/by-id, serial/by-path) that lead to devices
// of the rule in the folder, by the devices' COM numbers; of two names for one device, the first in order.
std::map<std::uint16_t, std::string> NamesIn(const std::filesystem::path& folder, const char* kindOfName) {
    std::map<std::uint16_t, std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entry(folder / "serial" / kindOfName, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        std::error_code unreadable;
        const std::filesystem::path target = std::filesystem::read_symlink(entry->path(), unreadable);
        const std::optional<std::uint16_t> port = ComPortOfDevice(target.filename().string());
        if (unreadable || !port || !SameFile(entry->path(), folder / target.filename())) {
            continue;
        }
        const std::string name = entry->path().filename().string();
        const auto [known, added] = names.emplace(*port, name);
        if (!added && name < known->second) {
            known->second = name;
        }
    }
    return names;
}

// The system's device attributes: /sys, or the stand-in beside the devices of $CUTRIX_SERIAL_DIR.
std::filesystem::path AttributesFolder() {
    const std::optional<std::string> folder = LinkEnvironment("CUTRIX_SERIAL_DIR");
    return folder && !folder->empty() ? std::filesystem::path(*folder) / "sys"
                                      : std::filesystem::path("/sys");
}

// The USB device a serial device belongs to, as its attributes show it.
struct UsbAdapter {
    std::filesystem::path folder;  // its attributes' folder: one per adapter, whatever its interfaces
    std::string serial;            // its own serial number; empty when it has none
};

std::string FirstLineOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) {
        line.pop_back();
    }
    return line;
}

// Nothing when the attributes cannot tell: not there, or no USB device above the serial device.
std::optional<UsbAdapter> AdapterOf(const std::filesystem::path& attributes, const std::string& device) {
    constexpr int kLevelsUp = 8;  // the tty's port, its interface, the USB device, a hub or two more
    std::error_code error;
    const std::filesystem::path root = std::filesystem::canonical(attributes, error);
    if (error) {
        return std::nullopt;
    }
    std::filesystem::path at =
        std::filesystem::canonical(attributes / "class" / "tty" / device / "device", error);
    for (int level = 0; !error && level < kLevelsUp && at != root && at.has_relative_path(); ++level) {
        std::error_code missing;
        if (std::filesystem::exists(at / "idVendor", missing)) {
            return UsbAdapter{at, FirstLineOf(at / "serial")};
        }
        at = at.parent_path();
    }
    return std::nullopt;
}

// The serial number as the system writes it into a by-id name: a blank, and every character that such a
// name does not take, as an underscore.
std::string SerialInName(const std::string& serial) {
    std::string written;
    for (const char c : serial) {
        const bool kept = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          std::string_view("#+-.:=@_").find(c) != std::string_view::npos;
        written += kept ? c : '_';
    }
    return written;
}

// Marks the by-id names that carry their adapter's own serial number: one that no other adapter present
// has as well, since a serial number that two adapters share tells neither apart.
void MarkOwnNames(std::vector<SerialPort>& ports, const std::filesystem::path& attributes) {
    std::vector<std::optional<UsbAdapter>> adapters;
    for (const SerialPort& port : ports) {
        adapters.push_back(AdapterOf(attributes, port.device));
    }
    for (std::size_t at = 0; at < ports.size(); ++at) {
        const std::optional<UsbAdapter>& adapter = adapters[at];
        if (ports[at].byId.empty() || !adapter || adapter->serial.empty() ||
            ports[at].byId.find(SerialInName(adapter->serial)) == std::string::npos) {
            continue;
        }
        const bool shared = std::any_of(adapters.begin(), adapters.end(), [&](const auto& other) {
            return other && other->serial == adapter->serial && other->folder != adapter->folder;
        });
        ports[at].ownName = !shared;
    }
}

// The file of one lock, as the system's list of locks names it: "MAJOR:MINOR:INODE", the file system's
// device numbers in hexadecimal and the inode in decimal.
struct LockedFile {
    unsigned deviceMajor = 0;
    unsigned deviceMinor = 0;
    unsigned long long inode = 0;
};

std::optional<LockedFile> ParseLockedFile(std::string_view text) {
    LockedFile file;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    auto part = [&](auto& value, int base, bool colonFollows) {
        const auto [next, error] = std::from_chars(at, end, value, base);
        if (error != std::errc() || (colonFollows && (next == end || *next != ':'))) {
            return false;
        }
        at = colonFollows ? next + 1 : next;
        return true;
    };
    if (!part(file.deviceMajor, 16, true) || !part(file.deviceMinor, 16, true) ||
        !part(file.inode, 10, false) || at != end) {
        return std::nullopt;
    }
    return file;
}

// Whether the system's list of locks holds one on the file; nothing when the list cannot be read. A
// line reads "1: FLOCK  ADVISORY  WRITE 1234 00:19:5 0 EOF"; a waiter for a lock ("1: -> FLOCK ...")
// holds none.
std::optional<bool> LockListed(const struct stat& file) {
    std::ifstream locks("/proc/locks");
    if (!locks) {
        return std::nullopt;
    }
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string word;
        std::vector<std::string> words;
        while (fields >> word) {
            words.push_back(word);
        }
        constexpr std::size_t kFileField = 5;
        if (words.size() <= kFileField || words[1] == "->") {
            continue;
        }
        const std::optional<LockedFile> locked = ParseLockedFile(words[kFileField]);
        if (locked && locked->deviceMajor == major(file.st_dev) &&
            locked->deviceMinor == minor(file.st_dev) && locked->inode == file.st_ino) {
            return true;
        }
    }
    return false;
}

}  // namespace

const char* PortRefusalTextKey(PortRefusal why) {
    switch (why) {
        case PortRefusal::kMarkedUnlocked:
            return "PortWhyMarked";
        case PortRefusal::kNoPermission:
            return "PortWhyNoPermission";
        case PortRefusal::kNone:
        case PortRefusal::kHeld:
            break;
    }
    return "PortWhyHeld";
}

PortRefusal RefusalOfExclusiveMark(const std::filesystem::path& device) {
    struct stat file {};
    if (::stat(device.c_str(), &file) != 0) {
        return PortRefusal::kHeld;
    }
    const std::optional<bool> locked = LockListed(file);
    return locked.value_or(true) ? PortRefusal::kHeld : PortRefusal::kMarkedUnlocked;
}

std::filesystem::path SerialDevicePath(std::uint16_t comPort) {
    const std::string name = DeviceName(comPort);
    return name.empty() ? std::filesystem::path() : SerialFolder() / name;
}

std::optional<std::uint16_t> ComPortOfDevice(std::string_view deviceName) {
    for (const DeviceFamily& family : kFamilies) {
        if (deviceName.starts_with(family.prefix)) {
            if (const std::optional<std::uint16_t> number =
                    DeviceNumber(deviceName.substr(family.prefix.size()))) {
                return static_cast<std::uint16_t>(family.firstComPort + *number);
            }
        }
    }
    return std::nullopt;
}

SerialPort DescribeSerialPort(std::uint16_t comPort) {
    for (SerialPort& present : SerialPortsPresent()) {
        if (present.comPort == comPort) {
            return present;
        }
    }
    return {comPort, DeviceName(comPort), {}, {}, false};
}

std::vector<SerialPort> SerialPortsPresent() {
    const std::filesystem::path folder = SerialFolder();
    std::vector<SerialPort> ports;
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const std::optional<std::uint16_t> port = ComPortOfDevice(name);
        std::error_code gone;
        if (port && std::filesystem::exists(entry->path(), gone)) {  // a link that leads nowhere is no device
            ports.push_back({*port, name, {}, {}, false});
        }
    }
    std::sort(ports.begin(), ports.end(),
              [](const SerialPort& a, const SerialPort& b) { return a.comPort < b.comPort; });
    const std::map<std::uint16_t, std::string> byId = NamesIn(folder, "by-id");
    const std::map<std::uint16_t, std::string> byPath = NamesIn(folder, "by-path");
    for (SerialPort& port : ports) {
        if (const auto found = byId.find(port.comPort); found != byId.end()) {
            port.byId = found->second;
        }
        if (const auto found = byPath.find(port.comPort); found != byPath.end()) {
            port.place = found->second;
        }
    }
    MarkOwnNames(ports, AttributesFolder());
    return ports;
}

std::vector<std::uint16_t> SearchedComPorts() {
    std::vector<std::uint16_t> ports;
    for (std::uint16_t port = kFirstSearchedPort; port <= kLastBoardPort; ++port) {
        ports.push_back(port);
    }
    for (const SerialPort& present : SerialPortsPresent()) {
        if (present.comPort > kLastBoardPort) {
            ports.push_back(present.comPort);
        }
    }
    return ports;
}

std::string SerialPortName(std::uint16_t comPort) {
    const std::string device = DeviceName(comPort);
    const std::string number = "COM" + std::to_string(comPort);
    return device.empty() ? number : number + " (" + device + ")";
}

std::string SerialPortNameWith(std::uint16_t comPort, const std::string& tellingName) {
    const std::string device = DeviceName(comPort);
    if (device.empty() || tellingName.empty()) {
        return SerialPortName(comPort);
    }
    return "COM" + std::to_string(comPort) + " (" + device + ", " + tellingName + ")";
}

std::string SerialPortLongName(std::uint16_t comPort) {
    const SerialPort port = DescribeSerialPort(comPort);
    return SerialPortNameWith(comPort, port.ownName ? port.byId : port.place);
}

}  // namespace motionlink::link
