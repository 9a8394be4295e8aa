// The opens of the serial port, as the system's file watch reports them.
#include "SerialOpenCount.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace motionlink::emulator {

std::unique_ptr<SerialOpenCount> SerialOpenCount::Watch(const std::filesystem::path& device) {
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0) {
        return nullptr;
    }
    // Closes are watched too, only so that an open after a close is never merged with the open before.
    if (::inotify_add_watch(watch, device.c_str(), IN_OPEN | IN_CLOSE) < 0) {
        ::close(watch);
        return nullptr;
    }
    return std::unique_ptr<SerialOpenCount>(new SerialOpenCount(watch));
}

SerialOpenCount::~SerialOpenCount() {
    ::close(watch_);
}

std::uint64_t SerialOpenCount::Opens() {
    std::lock_guard guard(lock_);
    alignas(inotify_event) std::array<char, 4096> events;
    for (;;) {
        const ssize_t got = ::read(watch_, events.data(), events.size());
        if (got <= 0) {
            return opens_;
        }
        for (ssize_t at = 0; at < got;) {
            inotify_event event;
            std::memcpy(&event, events.data() + at, sizeof event);
            opens_ += (event.mask & IN_OPEN) != 0 ? 1 : 0;
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
}

}  // namespace motionlink::emulator
