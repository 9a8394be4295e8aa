// The "Processing data,Please wait..." box over an edit of the drawing: a long edit of a large selection
// (combine, close, overlap removal, offset) runs on the worker pattern, so that the window keeps painting
// while it works. The edit cannot be stopped half way: it runs to its end (or the program's end drops
// it whole), and the caller tells the drawing's window of the change once, afterwards, which makes it
// one undo step.
#pragma once

#include <functional>

#include "WorkerTask.h"

class CCadMgr;

class DrawingEditTask final : public WorkerTask {
  public:
    static constexpr int kProgressId = 1095;

    DrawingEditTask(CCadMgr& manager, std::function<void(CCadMgr&)> edit);

    WorkerBoxLayout Layout() const override;
    int& DotCounter() override;
    // The edit touches only the drawing in memory: an end that cannot wait for it drops it, and the next
    // start offers the drawing as it was before it (its newest undo snapshot).
    bool EndMayDrop() const override { return true; }

    // Runs the edit behind the box with the drawing lent to the worker; on the interface thread.
    // Returns when the edit has ended and the drawing is back.
    void Run();

  private:
    CCadMgr* DrawingOfWorker() override { return &manager_; }
    void Work() override;

    CCadMgr& manager_;
    std::function<void(CCadMgr&)> edit_;
    static int dotCounter_;
};
