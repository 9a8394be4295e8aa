// Sending a firmware update file to the controller: the check of the chosen file, the update worker,
// and the bar that moves while it runs. The update takes seconds; it runs on a worker thread of its own
// while the page's timer moves the bar, and the page stays open until it has ended.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

// The update target of the program's controller: the mainboard.
inline constexpr std::uint32_t kFirmwareTarget = 1;

// The bar moves by this much every step while the update runs, as an indeterminate indicator.
inline constexpr std::chrono::milliseconds kUpdateBarStep{100};
inline constexpr int kUpdateBarAdvance = 150;
inline constexpr int kUpdateBarFull = 10000;
// How long the page waits after a successful update before it says so.
inline constexpr std::chrono::milliseconds kUpdateSettlePause{1000};

// The position after `position` on the indeterminate bar: 150 further, back to 0 past the end.
int NextUpdateBarPosition(int position);

// Nothing when the file can be sent; else the message of its refusal: "Wrong update file!" for a file
// that is not an update of the controller's firmware (cut short, changed, for another target), "Open
// file failure!" for one that cannot be read. A refusal stays one when its text is empty (no language
// texts loaded).
std::optional<std::string> FirmwareFileProblem(const std::string& path);

// Runs one update at a time on a std::jthread. The result is complete once IsRunning() is false.
class CFirmwareUpdate {
  public:
    CFirmwareUpdate() = default;
    CFirmwareUpdate(const CFirmwareUpdate&) = delete;
    CFirmwareUpdate& operator=(const CFirmwareUpdate&) = delete;
    // The worker never outlives what it reports into.
    ~CFirmwareUpdate() { Join(); }

    // Starts sending the file; false, with nothing started, while an update still runs.
    bool Start(const std::string& path);
    bool IsRunning() const { return running_.load(std::memory_order_acquire); }
    // The status of the last update (0 when the controller took it), once it has ended.
    std::uint16_t Result() const { return result_.load(std::memory_order_acquire); }
    void Join();

  private:
    std::atomic<bool> running_{false};
    std::atomic<std::uint16_t> result_{0};
    std::jthread thread_;
};

// The messages of the update, in the current interface language. A failed update (its Result) is told as
// a failed transfer, unless its open found the controller's port in use: then the words that name it.
std::string UpdateFailureText(std::uint16_t result);
std::string UpdateSuccessText();
std::string SelectUpdateFileTitle();
