// The drawing belongs to one thread at a time. A worker that reads or changes it (a long edit, the job
// writer) holds it through a loan, taken on the interface thread before the worker starts and given
// back there once it has ended. While the loan lasts the drawing is the worker's (CCadMgr::LentToWorker):
// its window hears nothing from the worker, and the interface thread neither reads, writes nor replaces
// it. Giving it back is told to the drawing's window with kDrawingReturnedMessage, so that requests that
// waited for the drawing can run once the operation that lent it has finished.
#pragma once

#include <cstdint>

#include "CadMgr.h"

constexpr std::uint32_t kDrawingReturnedMessage = platform::kUserMessage + 1005;

class DrawingLoan {
  public:
    // Lends the drawing unless it is lent already: a loan taken inside another gives nothing back.
    explicit DrawingLoan(CCadMgr& manager);
    ~DrawingLoan();
    DrawingLoan(const DrawingLoan&) = delete;
    DrawingLoan& operator=(const DrawingLoan&) = delete;

  private:
    CCadMgr& manager_;
    bool lent_ = false;
};
