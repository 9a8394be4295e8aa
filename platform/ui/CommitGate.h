// The one moment of a stoppable worker after which its stop can no longer hold back what it does: the
// request that changes the machine (a start, a stop, a pause, a deletion). Every box with such a request,
// the program's and the light-guide-plate designer's, passes it through a gate, so that a stop pressed
// too late is never taken for one that held the request back.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <stop_token>

namespace platform {

class CommitGate {
  public:
    // `stop` is the worker's stop request; `tooLate` (may be empty) runs once when the operator stops after
    // the gate opened: on the thread that asked to stop, or on the worker's when the stop came as the gate
    // opened. A box lets it say that the machine has been told already.
    explicit CommitGate(std::stop_token stop, std::function<void()> tooLate = {})
        : stop_(std::move(stop)), tooLate_(std::move(tooLate)) {}
    CommitGate(const CommitGate&) = delete;
    CommitGate& operator=(const CommitGate&) = delete;

    // From the worker, right before the request that changes the machine: false when the operator has
    // stopped, and the request must not go. True opens the gate: a stop from then on is refused.
    bool Commit();

    std::stop_token Token() const { return stop_; }
    bool StopRequested() const { return stop_.stop_requested(); }

    // Read once the worker has ended. The operator stopped before the gate opened (or at any moment of a
    // worker that never opened it): nothing the machine does has changed because of the worker.
    bool StoppedBeforeCommit() const { return stop_.stop_requested() && !committed_.load(); }
    // The operator stopped after the gate had opened: the request went all the same.
    bool StopCameTooLate() const { return stop_.stop_requested() && committed_.load(); }

  private:
    std::stop_token stop_;
    std::function<void()> tooLate_;
    std::atomic<bool> committed_{false};
    std::optional<std::stop_callback<std::function<void()>>> refusal_;
};

}  // namespace platform
