// The boxes behind which the controller document page talks to the controller: each says what it waits
// for from its first paint and has a stop button, and the window goes on painting however slowly the
// controller answers. A stop ends the box's work at its next request; the one request that changes the
// machine (a start, a deletion, a work time to compute) goes only through Commit, and a stop that comes
// after it is refused: the box says that the machine has been told, and the page tells what went.
#pragma once

#include "WorkerTask.h"

#include <atomic>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

class DlgFileMgrBox : public WorkerTask {
  public:
    static constexpr int kStopButtonId = 1187;

    // What the box does on its worker. It looks at StopRequested between its requests and calls Commit
    // right before the request that changes the machine; what it finds it leaves where its caller reads
    // it once the box has ended.
    using Body = std::function<void(DlgFileMgrBox& box)>;

    // A box that shows `waitText` (with its dots) and runs `body`.
    DlgFileMgrBox(std::string waitText, Body body);

    // From the body, right before the request that changes the machine: false when the operator has
    // stopped the box, and the request must not go. Once it has said true, a stop is refused: the box
    // says that the machine has been told already.
    bool Commit();

    // The operator stopped the box before its request that changes the machine went (or a box without
    // one): nothing the machine does has changed because of it. Read after the box has ended.
    bool StoppedBeforeCommit() const { return StopRequested() && !committed_.load(); }
    // The operator pressed stop after that request had gone: the stop was refused.
    bool StopRefused() const { return StopRequested() && committed_.load(); }

    WorkerBoxLayout Layout() const override;
    int& DotCounter() override;

  private:
    void Work() final;

    std::string waitText_;
    Body body_;
    std::atomic<bool> committed_{false};
    // Says, when the operator stops the box after Commit, that the machine has been told already.
    std::optional<std::stop_callback<std::function<void()>>> refusal_;
    static int dotCounter_;
};
