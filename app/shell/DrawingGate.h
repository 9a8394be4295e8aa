// Where the window's requests on the drawing wait while the drawing is not the interface's to give.
// A request that would replace, save or change the drawing (a command, a document opened from another
// copy, a hand-over, closing with its save question) runs at once when the drawing is free; while a
// worker holds it (CCadMgr::LentToWorker), or an operation still runs over the window (the one that
// lent it tells of its outcome, a dialog holds elements of the drawing, code of the interface thread
// handles events inside a loop of its own: InterfaceOperation.h), it waits, in the order it came, and
// runs once the drawing is free again. Every event loop of the interface thread is one of these or the
// program's own: a request never runs inside another's unfinished work.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>

class CCadMgr;

class DrawingGate {
  public:
    using Request = std::function<void()>;

    // `operationOpen` tells whether an operation still runs over the window; `wake` is called when a
    // request starts to wait, and the caller is to call RunWaiting again once the drawing may be free.
    DrawingGate(const CCadMgr& manager, std::function<bool()> operationOpen, std::function<void()> wake);

    // Runs the request now when the drawing is free and nothing waits before it (or it is asked for by
    // the waited request that runs now); else it waits.
    void Run(Request request);
    // Runs the waiting requests in order while the drawing stays free. Called again from inside a
    // request, it does nothing: the outer call goes on with the next one.
    void RunWaiting();

    bool DrawingFree() const;
    // Whether Run would run a request now rather than keep it waiting.
    bool MayRunNow() const;
    std::size_t Waiting() const { return waiting_.size(); }

  private:
    const CCadMgr& manager_;
    std::function<bool()> operationOpen_;
    std::function<void()> wake_;
    std::deque<Request> waiting_;
    bool running_ = false;
};
