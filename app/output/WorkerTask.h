// The worker pattern of the program's progress boxes: a box starts one worker thread, shows its progress
// every 100 ms and ends once the worker has cleared its running mark, told so by the worker's thread as
// it finishes rather than at the next tick. The headless half lives here; how the box waits is a
// ModalRunner (a window in the program, a plain wait in tests).
//
// The program's end asked from outside (ProgramEnd.h) goes through the boxes: a box with a stop button
// is stopped as its button stops it, and no box starts from then on. So a command ends at the step it
// had reached, as after a Stop there, whichever command it is.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

class CCadMgr;
class WorkerTask;

// Runs a task's box: starts the worker, waits until it has cleared `threadHandle`, and gives the box's
// result (platform::kResultOk or kResultCancel). WorkerTask::DoModal joins the worker afterwards in any
// case, so a runner that returns early never leaves a worker running past its box.
class ModalRunner {
  public:
    virtual ~ModalRunner() = default;
    virtual int Run(WorkerTask& task) = 0;
};

// Starts the worker and waits for it on the calling thread: the runner of every box without a window.
class SynchronousModalRunner final : public ModalRunner {
  public:
    int Run(WorkerTask& task) override;
};

// The runner that DoModal uses; null sets the synchronous one back. The program sets its window's.
void SetModalRunner(ModalRunner* runner);
ModalRunner& CurrentModalRunner();

// What a box shows beside its wait text: the ids of its bar and stop button (0 where it has none), its
// caption and the stop button's text; and the wait text it shows from its first paint, until its worker
// says more (empty: none until the worker says one, never what an earlier box said).
struct WorkerBoxLayout {
    int textId = 1170;
    int progressId = 0;
    int stopButtonId = 0;
    std::string caption;
    std::string stopText;
    std::string waitText;
};

class WorkerTask {
  public:
    WorkerTask() = default;
    WorkerTask(const WorkerTask&) = delete;
    WorkerTask& operator=(const WorkerTask&) = delete;
    // Joins a worker still running: it uses the task until its last write, so it never outlives it.
    virtual ~WorkerTask();

    // Refuses (Cancel) when CheckBeforeStart says no, else runs the box through the current runner and
    // joins the worker, gives the drawing back and lets the task tell its outcome before returning its
    // result. The drawing the worker uses is lent to it for the whole run (DrawingLoan.h). Once the
    // program's end has begun it refuses without a look, as a box stopped before its worker started:
    // StopRequested() then reads true.
    // While it runs, the box counts as up (platform::BoxUp), as one the end may drop when EndMayDrop.
    int DoModal();

    // Starts the worker; when no thread can be made the task ends at once as failed. `finished` runs on
    // the worker's thread once its body has returned (or at once, here, when no thread could be made):
    // a box that waits in an event loop is woken by it. A box with a stop button is stopped by the
    // program's end until it is joined.
    void Start(std::function<void()> finished = {});
    // Waits for the worker; nothing when none was started.
    void Join();
    // Asks a running worker to stop; nothing when none runs. The worker looks at the request between its
    // pieces of work, so a stop after the last piece changes nothing.
    void RequestStop();
    bool StopRequested() const { return stop_.stop_requested(); }
    // The worker's stop request as a token, for work that must be woken by it rather than look at it.
    std::stop_token StopToken() const { return stop_.get_token(); }

    // Cancel when the worker reported a failure, else OK.
    virtual int Result() const;
    virtual WorkerBoxLayout Layout() const { return {}; }
    // The tick counter of the box's dots: one per kind of box, kept between runs.
    virtual int& DotCounter() = 0;
    // True for a worker that only changes memory and has no Stop: an end that has waited its time for
    // it ends the process without it (platform::BoxUp::AtEnd::kMayDrop).
    virtual bool EndMayDrop() const { return false; }

    std::atomic<bool> threadHandle{false};  // true while the worker runs; clearing it is its last write
    std::atomic<std::uint32_t> threadId{0};
    std::atomic<std::uint32_t> failed{0};  // 0 done, 1 failed

  protected:
    // False ends the box with Cancel before any worker starts (the task shows its own message).
    virtual bool CheckBeforeStart() { return true; }
    // The drawing the worker reads or changes; null for a worker that leaves the drawing alone.
    virtual CCadMgr* DrawingOfWorker() { return nullptr; }
    // Runs on the box's thread once the worker has ended and the drawing is given back: what the user
    // must be told of the run beyond its result.
    virtual void TellOutcome() {}
    // The worker's body; it must clear threadHandle as its last access to the task (the thread then only
    // calls the finish notice it was started with, which the task does not own).
    virtual void Work() = 0;

  private:
    std::stop_source stop_;
    std::optional<std::stop_callback<std::function<void()>>> stoppedByProgramEnd_;
    std::jthread worker_;
};
