// For the tests of windows that wait on slow work: how long the interface thread left its events
// waiting while a command ran, and whether every box it showed meanwhile offered a button to stop it.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct WindowWatch {
    // The longest a timer ticking every 20 ms on the interface thread waited for its tick.
    std::chrono::milliseconds largestGap{0};
    int boxesShown = 0;  // modal windows that came up, each counted once
    // Of those, the class names of the ones with no enabled, visible push button.
    std::vector<std::string> boxesWithoutStop;
};

// Runs `command` on the interface thread while watching it.
WindowWatch WatchWindow(const std::function<void()>& command);

}  // namespace platform
