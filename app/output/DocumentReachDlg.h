// The box that learns, before a stored document starts, whether it keeps the head on the machine from
// where the head stands. A document whose bytes are those of a job this program checked (the
// controller's length and digest of it tell) is judged at once; any other is read back page by page
// and checked as it comes, with its progress shown and a stop button, and nothing written to disk. A
// stop at any moment of the box ends its work at the next request and stops the start it was asked for.
#pragma once

#include "JobFileCheck.h"
#include "WorkerTask.h"

#include <atomic>
#include <cstdint>

class CDocumentReachDlg final : public WorkerTask {
  public:
    static constexpr int kProgressId = 1158;
    static constexpr int kStopButtonId = 1187;

    explicit CDocumentReachDlg(std::uint16_t docNumber) : docNumber_(docNumber) {}

    // kWhole when the document, started now, keeps the head on the machine; kNotWhole when it could not
    // be read back whole or is not one whole job; kNoController when the controller or the head's
    // place could not be read; kStopped when the operator stopped the box before it knew.
    JobFileVerdict Verdict() const { return verdict_.load(); }
    // The operator stopped the box, wherever its work had come: the document must not start. Read after
    // the box has ended.
    bool Stopped() const { return StopRequested(); }
    // Where the document's own bytes place it, once they were known: what helps when it would leave the
    // machine. Read after the box has ended; the worker is joined by then.
    const JobPlacement& Placement() const { return placement_; }

    // OK only for kWhole.
    int Result() const override;
    WorkerBoxLayout Layout() const override;
    int& DotCounter() override;

  private:
    void Work() override;
    JobFileVerdict Judge();

    std::uint16_t docNumber_;
    std::atomic<JobFileVerdict> verdict_{JobFileVerdict::kNotWhole};
    JobPlacement placement_;
    static int dotCounter_;
};
