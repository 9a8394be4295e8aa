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

// The stable names that lead to devices of the rule in the folder, by the devices' COM numbers; of two
// names for one device, the first in order.
std::map<std::uint16_t, std::string> StableNames(const std::filesystem::path& folder) {
    std::map<std::uint16_t, std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entry(folder / "serial" / "by-id", error);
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

std::string StableName(std::uint16_t comPort) {
    const std::map<std::uint16_t, std::string> names = StableNames(SerialFolder());
    const auto found = names.find(comPort);
    return found != names.end() ? found->second : std::string();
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
    return {comPort, DeviceName(comPort), StableName(comPort)};
}

std::optional<std::uint16_t> ComPortOfStableName(std::string_view stableName) {
    for (const auto& [comPort, name] : StableNames(SerialFolder())) {
        if (name == stableName) {
            return comPort;
        }
    }
    return std::nullopt;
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
            ports.push_back({*port, name, {}});
        }
    }
    std::sort(ports.begin(), ports.end(),
              [](const SerialPort& a, const SerialPort& b) { return a.comPort < b.comPort; });
    const std::map<std::uint16_t, std::string> names = StableNames(folder);
    for (SerialPort& port : ports) {
        if (const auto found = names.find(port.comPort); found != names.end()) {
            port.byId = found->second;
        }
    }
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

std::string SerialPortLongName(std::uint16_t comPort) {
    const SerialPort port = DescribeSerialPort(comPort);
    if (port.device.empty()) {
        return SerialPortName(comPort);
    }
    const std::string byId = port.byId.empty() ? std::string() : ", " + port.byId;
    return "COM" + std::to_string(comPort) + " (" + port.device + byId + ")";
}

}  // namespace motionlink::link
