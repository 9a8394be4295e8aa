// USB serial adapters modelled in the test's serial folder.
#include "ModelledAdapters.h"

#include "SerialPorts.h"

#include <fstream>
#include <system_error>

namespace motionlink::testing {
namespace {

std::filesystem::path Attributes() {
    return SerialFolder() / "sys";
}

// The USB device's folder of attributes: one per device name, as one adapter per device.
std::filesystem::path UsbDeviceFolder(const std::string& device) {
    return Attributes() / "devices" / "usb1" / ("adapter-" + device);
}

// Removes the links in a folder of names that lead to the device.
void RemoveLinksTo(const std::filesystem::path& names, const std::string& device) {
    std::error_code error;
    std::filesystem::directory_iterator entry(names, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        std::error_code unreadable;
        if (std::filesystem::read_symlink(entry->path(), unreadable).filename() == device && !unreadable) {
            std::filesystem::remove(entry->path());
        }
    }
}

void LinkName(const char* kindOfName, const std::string& name, const std::string& device) {
    const std::filesystem::path names = SerialFolder() / "serial" / kindOfName;
    std::filesystem::create_directories(names);
    std::filesystem::remove(names / name);
    std::filesystem::create_symlink("../../" + device, names / name);
}

}  // namespace

std::filesystem::path SerialFolder() {
    return link::SerialDevicePath(1).parent_path();
}

std::string SocketName(int socket) {
    return "pci-0000:00:14.0-usb-0:" + std::to_string(socket) + ":1.0-port0";
}

void PlugAdapter(const Adapter& adapter) {
    UnplugAdapter(adapter.device);
    if (!adapter.byId.empty()) {
        LinkName("by-id", adapter.byId, adapter.device);
    }
    if (!adapter.socket.empty()) {
        LinkName("by-path", adapter.socket, adapter.device);
    }
    if (!adapter.attributes) {
        return;
    }
    // class/tty/DEVICE/device leads to the device's port under the adapter's interface, under the USB
    // device that holds the attributes.
    const std::filesystem::path usb = UsbDeviceFolder(adapter.device);
    const std::filesystem::path port = usb / "interface-1.0" / adapter.device;
    std::filesystem::create_directories(port);
    std::ofstream(usb / "idVendor") << "1a86\n";
    if (!adapter.serial.empty()) {
        std::ofstream(usb / "serial") << adapter.serial << "\n";
    }
    const std::filesystem::path tty = Attributes() / "class" / "tty" / adapter.device;
    std::filesystem::create_directories(tty);
    std::filesystem::create_symlink(port, tty / "device");
}

void UnplugAdapter(const std::string& device) {
    RemoveLinksTo(SerialFolder() / "serial" / "by-id", device);
    RemoveLinksTo(SerialFolder() / "serial" / "by-path", device);
    std::filesystem::remove_all(Attributes() / "class" / "tty" / device);
    std::filesystem::remove_all(UsbDeviceFolder(device));
}

void UnplugEveryAdapter() {
    std::filesystem::remove_all(SerialFolder() / "serial");
    std::filesystem::remove_all(Attributes());
}

}  // namespace motionlink::testing
