// The box that reads the controller's machine status before a controller operation, on the worker
// pattern: OK with the five status bytes read, Cancel when the controller could not be read or the
// operator stopped the reading. It says what it waits for and has a stop button, so that a slow or silent
// controller never leaves the operator before a box that can only be waited out.
#pragma once

#include "WorkerTask.h"

#include <array>
#include <atomic>
#include <cstdint>

class CMachineStatusDlg final : public WorkerTask {
  public:
    static constexpr int kStopButtonId = 1187;

    // byte 0 non-zero: processing or paused; byte 1 non-zero: paused. All zero until a read succeeds, so
    // a caller must look at DoModal's result before the bytes.
    std::array<std::uint8_t, 5> status{};
    // The open's status (Zint_Open): what kept a box that could not read the status from it, when the
    // open failed.
    std::uint16_t openStatus = 0;

    // The operator stopped the reading (Cancel, with nothing read and nothing sent): the caller ends its
    // command without the communication error, which did not happen.
    bool Stopped() const { return stopped_.load(); }

    WorkerBoxLayout Layout() const override;
    int& DotCounter() override;

    // Opens the controller, reads the status (a second time when the first read fails), closes; writes
    // the bytes before it clears threadHandle. A stop requested meanwhile ends it as stopped, read or not.
    static std::uint32_t ReadStatusThread(CMachineStatusDlg* dialog);

  private:
    void Work() override { ReadStatusThread(this); }
    std::atomic<bool> stopped_{false};
    static int dotCounter_;
};
