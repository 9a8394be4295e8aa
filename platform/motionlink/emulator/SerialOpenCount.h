// How often the emulator's serial port was opened from the other side. A real controller behind a
// USB-serial bridge is reset each time its port is closed and opened again (the bridge drops DTR), so a
// test counts the opens to show that the program opens the port once for its connection.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>

namespace motionlink::emulator {

class SerialOpenCount {
  public:
    // Counts the opens of the device file from now on; nothing when the system cannot watch it.
    static std::unique_ptr<SerialOpenCount> Watch(const std::filesystem::path& device);
    ~SerialOpenCount();
    SerialOpenCount(const SerialOpenCount&) = delete;
    SerialOpenCount& operator=(const SerialOpenCount&) = delete;

    // The opens since the watch began. The system merges an open with the one before it when no close
    // came between and neither was counted yet: a second descriptor opened beside one still open may go
    // uncounted, but every open after a close counts.
    std::uint64_t Opens();

  private:
    explicit SerialOpenCount(int watch) : watch_(watch) {}

    int watch_;
    std::mutex lock_;
    std::uint64_t opens_ = 0;
};

}  // namespace motionlink::emulator
