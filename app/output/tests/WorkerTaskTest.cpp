// The worker pattern: a box's result comes from its worker, the worker is joined before DoModal
// returns, a refusal starts nothing, a stop reaches only a running worker, and the program's end stops
// the boxes that have a stop and starts none.
#include "CadMgr.h"
#include "DownFileDlg.h"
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
