// The worker pattern: a box's result comes from its worker, the worker is joined before DoModal
// returns, a refusal starts nothing, a stop reaches only a running worker, and the program's end stops
// the boxes that have a stop and starts none, and ends without an edit in memory that outlasts its wait.
#include "CadMgr.h"
#include "DownFileDlg.h"
#include "DrawingEditTask.h"
#include "LanguageTexts.h"
#include "MessageSink.h"
#include "ProgramEnd.h"
#include "SettingsGlobals.h"
#include "WorkerTask.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <thread>
#include <vector>

namespace {

class ScriptedTask final : public WorkerTask {
  public:
    std::uint32_t outcome = 0;
    bool refuse = false;
    bool waitForStop = false;
    int stopButtonId = 0;
    CCadMgr* drawing = nullptr;  // the drawing the worker uses, if any
    std::atomic<bool> workDone{false};
    std::atomic<bool> sawStop{false};
    std::atomic<bool> drawingLentWhileWorking{false};

    int& DotCounter() override { return dots_; }
    WorkerBoxLayout Layout() const override {
        WorkerBoxLayout layout;
        layout.stopButtonId = stopButtonId;
        return layout;
    }

  private:
    bool CheckBeforeStart() override { return !refuse; }
    CCadMgr* DrawingOfWorker() override { return drawing; }
    void Work() override {
        drawingLentWhileWorking = drawing != nullptr && drawing->LentToWorker();
        // A stop that never comes is given up after a while, so that the test fails rather than hangs.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (waitForStop && !StopRequested() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        sawStop = StopRequested();
        // Late enough that a runner which did not join would return before this write.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        workDone = true;
        failed = outcome;
        threadHandle = false;
    }
    int dots_ = 0;
};

// A runner that returns as soon as the worker is started, as a box closed too early would.
class ImpatientRunner final : public ModalRunner {
  public:
    int Run(WorkerTask& task) override {
        task.Start();
        return platform::kResultOk;
    }
};

// A runner that presses stop while the worker runs, then waits.
class StoppingRunner final : public ModalRunner {
  public:
    int Run(WorkerTask& task) override {
        task.Start();
        task.RequestStop();
        task.Join();
        return task.Result();
    }
};

// A runner during whose box the program's end begins, on the box's thread as a signal's notice arrives.
class EndingRunner final : public ModalRunner {
  public:
    explicit EndingRunner(platform::ProgramEnd& end) : end_(end) {}
    int Run(WorkerTask& task) override {
        boxUpWhileRunning = platform::AnyBoxUp();
        task.Start();
        end_.Begin();
        task.Join();
        return task.Result();
    }
    bool boxUpWhileRunning = false;

  private:
    platform::ProgramEnd& end_;
};

class RunnerScope {
  public:
    explicit RunnerScope(ModalRunner& runner) { SetModalRunner(&runner); }
    ~RunnerScope() { SetModalRunner(nullptr); }
};

TEST(WorkerTaskTest, ResultFollowsTheWorkersOutcome) {
    struct Case {
        std::uint32_t outcome;
        int result;
    };
    for (const Case c : {Case{0, platform::kResultOk}, Case{1, platform::kResultCancel}}) {
        ScriptedTask task;
        task.outcome = c.outcome;
        EXPECT_EQ(task.DoModal(), c.result);
        EXPECT_TRUE(task.workDone);
        EXPECT_FALSE(task.threadHandle);
        EXPECT_NE(task.threadId, 0u);
    }
}

TEST(WorkerTaskTest, RefusedBoxEndsWithCancelAndStartsNoWorker) {
    ScriptedTask task;
    task.refuse = true;
    EXPECT_EQ(task.DoModal(), platform::kResultCancel);
    EXPECT_FALSE(task.workDone);
    EXPECT_EQ(task.threadId, 0u);
}

TEST(WorkerTaskTest, WorkerIsJoinedEvenWhenTheRunnerReturnsEarly) {
    ImpatientRunner impatient;
    RunnerScope scope(impatient);
    ScriptedTask task;
    task.DoModal();
    EXPECT_TRUE(task.workDone);
}

TEST(WorkerTaskTest, StopReachesARunningWorkerOnly) {
    ScriptedTask idle;
    idle.RequestStop();
    EXPECT_FALSE(idle.StopRequested());

    StoppingRunner stopping;
    RunnerScope scope(stopping);
    ScriptedTask running;
    running.waitForStop = true;
    running.outcome = 1;
    EXPECT_EQ(running.DoModal(), platform::kResultCancel);
    EXPECT_TRUE(running.sawStop);
}

// A worker that uses the drawing holds it for its whole run, however the box ends; a refused box lends
// nothing.
TEST(WorkerTaskTest, DrawingIsTheWorkersForTheWholeRunOnly) {
    ImpatientRunner impatient;
    for (const bool early : {false, true}) {
        std::optional<RunnerScope> scope;
        if (early) scope.emplace(impatient);
        auto manager = std::make_unique<CCadMgr>();
        ScriptedTask task;
        task.drawing = manager.get();
        task.DoModal();
        EXPECT_TRUE(task.drawingLentWhileWorking) << early;
        EXPECT_FALSE(manager->LentToWorker()) << early;

        ScriptedTask refused;
        refused.drawing = manager.get();
        refused.refuse = true;
        refused.DoModal();
        EXPECT_FALSE(manager->LentToWorker()) << early;
    }
}

// A signal at a logout used to end every event loop: a box returned without its worker being told to
// stop, and the command went on to its next boxes, whose workers ran to their ends: Start wrote and sent
// the whole job after the program was told to end. The end now stops a box that has a stop as its
// button does, lets one without run to its end, and starts no box after it.
TEST(WorkerTaskTest, TheProgramsEndStopsTheBoxesThatHaveAStopAndStartsNoneAfter) {
    struct Case {
        const char* name;
        int stopButtonId;
        bool waitForStop;
        bool stopped;
    };
    const Case cases[] = {
        {"a box with a stop", 1187, true, true},
        {"a box without one", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ProgramEnd end;
        EndingRunner ending(end);
        RunnerScope scope(ending);
        ScriptedTask running;
        running.stopButtonId = c.stopButtonId;
        running.waitForStop = c.waitForStop;
        running.DoModal();
        EXPECT_TRUE(ending.boxUpWhileRunning);
        EXPECT_FALSE(platform::AnyBoxUp());
        EXPECT_TRUE(running.workDone);
        EXPECT_EQ(running.sawStop, c.stopped);

        ScriptedTask next;
        next.stopButtonId = c.stopButtonId;
        EXPECT_EQ(next.DoModal(), platform::kResultCancel);
        EXPECT_FALSE(next.workDone);
        EXPECT_EQ(next.threadId, 0u);
        EXPECT_TRUE(next.StopRequested());
    }
}

// A runner during whose box the program's end begins, and which asks the end what it does next at
// moments after it began, the worker still running, before it lets the worker end.
class EndLookingRunner final : public ModalRunner {
  public:
    EndLookingRunner(platform::ProgramEnd& end, std::atomic<bool>& release) : end_(end), release_(release) {}
    int Run(WorkerTask& task) override {
        task.Start();
        end_.Begin();
        for (const auto waited : kLooks) {
            steps.push_back(platform::NextEndStep(waited));
        }
        release_ = true;
        task.Join();
        return task.Result();
    }
    static constexpr std::chrono::milliseconds kLooks[] = {
        std::chrono::milliseconds(0), platform::kDroppableBoxWait - std::chrono::milliseconds(100),
        platform::kDroppableBoxWait + std::chrono::milliseconds(100), std::chrono::minutes(10)};
    std::vector<platform::EndStep> steps;

  private:
    platform::ProgramEnd& end_;
    std::atomic<bool>& release_;
};

// Holds its worker until the flag is set (or a long while has passed, so that the test fails rather
// than hangs).
void WaitFor(const std::atomic<bool>& flag) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!flag && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// A box that is not a drawing edit, whose worker goes on, stop or not, until the flag is set.
class HeldTask final : public WorkerTask {
  public:
    HeldTask(const std::atomic<bool>& release, int stopButtonId)
        : release_(release), stopButtonId_(stopButtonId) {}
    int& DotCounter() override { return dots_; }
    WorkerBoxLayout Layout() const override {
        WorkerBoxLayout layout;
        layout.stopButtonId = stopButtonId_;
        return layout;
    }

  private:
    void Work() override {
        WaitFor(release_);
        threadHandle = false;
    }
    const std::atomic<bool>& release_;
    int stopButtonId_;
    int dots_ = 0;
};

// A signal during an edit of a large drawing (an offset, a smoothing, an overlap removal) waited for the
// edit without limit: it has no Stop, and the program could still run minutes after a logout. The end
// now ends the process without such an edit once it has waited its time for it; a box it must not leave
// half way (a controller's request under way, a file's write) it still waits for.
TEST(WorkerTaskTest, TheEndDropsAnEditInMemoryPastItsWaitButWaitsForAnyOtherBox) {
    using platform::EndStep;
    const std::vector<EndStep> dropped = {EndStep::kWaitForBoxes, EndStep::kWaitForBoxes,
                                          EndStep::kEndWithoutDroppedBoxes, EndStep::kEndWithoutDroppedBoxes};
    const std::vector<EndStep> waited(4, EndStep::kWaitForBoxes);

    CCadMgr manager;
    {
        SCOPED_TRACE("a drawing edit");
        platform::ProgramEnd end;
        std::atomic<bool> release{false};
        EndLookingRunner looking(end, release);
        RunnerScope scope(looking);
        bool edited = false;
        DrawingEditTask(manager, [&](CCadMgr&) {
            WaitFor(release);
            edited = true;
        }).Run();
        EXPECT_EQ(looking.steps, dropped);
        EXPECT_TRUE(edited);
        EXPECT_EQ(platform::NextEndStep(std::chrono::minutes(10)), EndStep::kCloseWindows);
    }
    for (const int stopButtonId : {1187, 0}) {
        SCOPED_TRACE(stopButtonId != 0 ? "a box whose stopped request is under way" : "a box without a stop");
        platform::ProgramEnd end;
        std::atomic<bool> release{false};
        EndLookingRunner looking(end, release);
        RunnerScope scope(looking);
        HeldTask task(release, stopButtonId);
        task.DoModal();
        EXPECT_EQ(looking.steps, waited);
    }
    {
        SCOPED_TRACE("a drawing edit within a box the end waits for");
        platform::ProgramEnd end;
        std::atomic<bool> release{false};
        EndLookingRunner looking(end, release);
        const platform::BoxUp outer;
        RunnerScope scope(looking);
        DrawingEditTask(manager, [&](CCadMgr&) { WaitFor(release); }).Run();
        EXPECT_EQ(looking.steps, waited);
    }
}

TEST(WorkerTaskTest, WaitTextComesFromTheLanguageFile) {
    const std::uint16_t language = LanguageIndex;
    for (const auto& [index, text] : {std::pair{kLanguageEnglish, "Downloading file,Please wait..."},
                                      std::pair{kLanguageSimplifiedChinese, "正在下载文件,请稍候"}}) {
        LanguageIndex = index;
        WriteDefaultTexts();
        EXPECT_EQ(DownloadWaitText(), text);
    }
    SetLangText("WaitText", "Download", "Herunterladen...");
    EXPECT_EQ(DownloadWaitText(), "Herunterladen...");
    LanguageIndex = language;
    WriteDefaultTexts();
}

}  // namespace
