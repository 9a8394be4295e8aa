// Starting a stored document from the controller document page, against a controller on loopback: the
// document starts, read back first only when this program has not checked its bytes, the reading back
// shows its progress and can be stopped, and a start whose answer is lost is told by the machine. The
// emulator stands for the controller; a scripted one where the machine's answers must be chosen.
#include "CheckedJobs.h"
#include "DlgFileMgrFixture.h"
#include "DocumentReachDlg.h"
#include "DocumentStartTask.h"
#include "JobDigest.h"
#include "JobFileScan.h"
#include "LastJob.h"
#include "Motionlink.h"
#include "Payload.h"
#include "ProgramFolder.h"
#include "Progress.h"
#include "ScriptedStore.h"
#include "SendEnd.h"
#include "TestJobs.h"
#include "TransferFiles.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>

namespace joboutput::testing {
namespace {

using motionlink::testing::InProcessEmulator;
using motionlink::testing::ScriptedController;
namespace emulator = motionlink::emulator;
namespace link = motionlink::link;
using Box = RecordingDlgFileMgrUi::Box;
using Shown = RecordingDlgFileMgrUi::Shown;

TEST_F(DlgFileMgrTest, ProcessStartsTheSelectedDocument) {
    emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.controller.keepJobsFolder = platform::ProgramFile("kept");
    InProcessEmulator controller(options);
    Store("SHORT", ShortJob());
    Store("LONG", LongJob());
    page_.ReadList();
    page_.selectedRow = 1;
    page_.ProcessDoc();
    EXPECT_TRUE(ui_.shown.empty());
    EXPECT_TRUE(FileBytes(options.controller.keepJobsFolder / "job-1.zint") == LongJob());
    EXPECT_EQ(page_.rows.size(), 2u);
}

void StopTheMachine() {
    ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
    ASSERT_EQ(Zint_StopProcess(), 0);
    Zint_Close();
}

// Process read every stored document back before it started it, one page request per 2,112 bytes: a
// document this program stored and checked, or read back and checked before, is known by the length
// and digest the controller tells, and starts without being read back; a document whose bytes are
// not those of a checked job is read back, and known from then on.
TEST_F(DlgFileMgrTest, DocumentThisProgramCheckedStartsWithoutBeingReadBack) {
    enum class Stored { kByThePage, kByAnotherProgram, kChangedSince };
    struct Case {
        const char* name;
        Stored stored;
        std::vector<bool> readBack;  // per Process in turn
    };
    const Case cases[] = {
        {"stored by the page's Download", Stored::kByThePage, {false}},
        {"stored by another program", Stored::kByAnotherProgram, {true, false}},
        {"replaced since the page stored it", Stored::kChangedSince, {true, false}},
    };
    int machines = 0;
    for (const Case& c : cases) {
        emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
        const std::string machine = "checked-" + std::to_string(++machines);
        options.controller.stateFolder /= machine;
        options.controller.keepJobsFolder = platform::ProgramFile(machine);
        InProcessEmulator controller(options);
        // Each machine's job of its own, so that no case finds a job an earlier case checked.
        const std::vector<std::uint8_t> job =
            WholeJobOfSize(30000 + 1000 * static_cast<std::size_t>(machines));
        const std::vector<std::uint8_t> other =
            WholeJobOfSize(20000 + 1000 * static_cast<std::size_t>(machines));
        if (c.stored == Stored::kByAnotherProgram) {
            Store("JOB", job);
        } else {
            ui_.fileToDownload = WriteTestFile("job" + std::to_string(machines) + ".zint",
                                               c.stored == Stored::kByThePage ? job : other)
                                     .string();
            page_.DownloadFile();
        }
        if (c.stored == Stored::kChangedSince) {
            ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
            ASSERT_EQ(Zint_DeleteDocument(0), 0);
            Zint_Close();
            Store("JOB", job);
        }
        int started = 0;
        for (const bool readBack : c.readBack) {
            page_.ReadList();
            ui_.shown.clear();
            const std::size_t before = controller.Server().Journal().size();
            page_.ProcessDoc();
            EXPECT_TRUE(ui_.shown.empty()) << c.name;
            EXPECT_EQ(RequestsSince(controller, before, link::Command::kGetDocumentPage) > 0, readBack)
                << c.name;
            const std::filesystem::path kept =
                options.controller.keepJobsFolder / ("job-" + std::to_string(++started) + ".zint");
            EXPECT_TRUE(FileBytes(kept) == job) << c.name;
            StopTheMachine();
        }
    }
}

// Stops the reading back of a document once its progress shows it under way; every other box runs as
// it would.
class StopTheReadingBackRunner final : public ModalRunner {
  public:
    int Run(WorkerTask& task) override {
        task.Start();
        if (dynamic_cast<CDocumentReachDlg*>(&task) != nullptr) {
            while (task.threadHandle && !(ProgressRatio > 0.0 && ProgressRatio < 1.0)) {
                std::this_thread::yield();
            }
            progressSeen = ProgressRatio;
            task.RequestStop();
        }
        task.Join();
        return task.Result();
    }
    double progressSeen = 0.0;
};

// A large document that must be read back shows how far the reading is, and a stop ends it: nothing
// starts, and the page says that the document was not started.
TEST_F(DlgFileMgrTest, ReadingBackALargeDocumentShowsItsProgressAndCanBeStopped) {
    emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.controller.keepJobsFolder = platform::ProgramFile("kept");
    InProcessEmulator controller(options);
    Store("LARGE", WholeJobOfSize(std::size_t{8} << 20));
    page_.ReadList();
    ProgressRatio = 0.0;
    StopTheReadingBackRunner stopper;
    SetModalRunner(&stopper);
    const std::size_t before = controller.Server().Journal().size();
    page_.ProcessDoc();
    SetModalRunner(nullptr);
    EXPECT_GT(stopper.progressSeen, 0.0);
    EXPECT_LT(stopper.progressSeen, 1.0);
    const std::vector<Shown> notStarted{{Box::kPage, GetLangText("OutputMsg", "DocNotStarted")}};
    EXPECT_EQ(ui_.shown, notStarted);
    ui_.shown.clear();
    EXPECT_EQ(RequestsSince(controller, before, link::Command::kStartDocument), 0);
    EXPECT_FALSE(std::filesystem::exists(options.controller.keepJobsFolder / "job-1.zint"));
    // Read back whole, it starts.
    page_.ProcessDoc();
    EXPECT_TRUE(ui_.shown.empty());
    EXPECT_TRUE(std::filesystem::exists(options.controller.keepJobsFolder / "job-1.zint"));
}

// A controller slow to answer a start (a long document) started the job after the link had given up
// on its answer, and the page said "Start Target File Failure!" while the machine ran the document.
// A start whose answer is lost is told by the machine: running, the document started.
// The machine was asked only whether it ran a job at all: a short document that had already run to its
// end was told as not started, and started again it ran twice, while a job the machine ran from its
// panel was taken for the document. The last job it took tells now, by the session that started it, its
// length and its digest, and whether it runs, ran or was stopped before its end; another job it runs is
// named. A controller that knows no such question cannot tell, whether it runs a job or not: taking a
// job it runs for the document, or an idle machine for one that took nothing, was no more than a guess;
// nor can one that keeps checking what it took beyond the bound on that wait.
TEST_F(DlgFileMgrTest, StartWhoseAnswerWasLostIsToldByTheMachine) {
    const std::vector<std::uint8_t> job = CheckedJob(ShortJob());
    const motionlink::testing::ScopedLinkTiming bound({.checkBound = std::chrono::milliseconds(300)});
    struct Case {
        const char* name;
        Start start;
        Machine machine;
        std::vector<std::string> shown;
    };
    const std::string failure = "Start Target File Failure!";
    const std::string unknown = LostEndText(motionlink::SendOutcome::kUnknown);
    const std::string stopped = LostEndText(motionlink::SendOutcome::kStopped);
    const std::string another = LostEndText(motionlink::SendOutcome::kAnotherRuns);
    const Case cases[] = {
        {"answered", Start::kAnswered, Machine::kRunsIt, {}},
        {"refused", Start::kRefused, Machine::kIdle, {failure}},
        {"answer lost, the machine runs it", Start::kUnanswered, Machine::kRunsIt, {}},
        {"answer lost, the machine ran it already", Start::kUnanswered, Machine::kRanIt, {}},
        {"answer lost, the machine stopped it", Start::kUnanswered, Machine::kStoppedIt, {stopped}},
        {"answer lost, the machine idle", Start::kUnanswered, Machine::kIdle, {failure}},
        {"answer lost, the machine runs another job", Start::kUnanswered, Machine::kRunsAnother, {another}},
        {"answer lost, the machine ran it before", Start::kUnanswered, Machine::kRanItBefore, {failure}},
        {"answer lost, an older controller runs a job",
         Start::kUnanswered,
         Machine::kRunsItUnasked,
         {unknown}},
        {"answer lost, an older controller idle", Start::kUnanswered, Machine::kIdleUnasked, {unknown}},
        {"answer lost, the last job's answer cut short",
         Start::kUnanswered,
         Machine::kAnswersCutShort,
         {unknown}},
        {"answer lost, the controller checks for ever",
         Start::kUnanswered,
         Machine::kChecksForEver,
         {unknown}},
        // The machine may run the document: the operator must look, not start it again.
        {"answer lost, the controller silent since",
         Start::kUnansweredAndSilent,
         Machine::kRunsIt,
         {unknown}},
    };
    for (const Case& c : cases) {
        const ScriptedStore controller(job, c.start, c.machine);
        page_.ReadList();
        ui_.shown.clear();
        page_.ProcessDoc();
        std::vector<Shown> expected;
        for (const std::string& text : c.shown) {
            expected.push_back({Box::kPage, text});
        }
        EXPECT_EQ(ui_.shown, expected) << c.name;
        motionlink::ForgetUnknownSendOutcome();
    }
}

// Runs each box as the program does, and keeps what the document's start box made of the start.
class StartOutcomeWatch final : public ModalRunner {
  public:
    StartOutcomeWatch() { SetModalRunner(this); }
    ~StartOutcomeWatch() override { SetModalRunner(nullptr); }
    StartOutcomeWatch(const StartOutcomeWatch&) = delete;
    StartOutcomeWatch& operator=(const StartOutcomeWatch&) = delete;

    int Run(WorkerTask& task) override {
        const int result = SynchronousModalRunner().Run(task);
        if (const auto* start = dynamic_cast<const DocumentStartTask*>(&task)) {
            outcome = start->Outcome();
        }
        return result;
    }

    std::optional<motionlink::SendOutcome> outcome;
};

// A controller switched off and on right after it carried out a document's start refuses the session that
// asked, the start's answer with it: the page said "Start Target File Failure!" at once, while the
// machine's memory of its last job named the document, started and stopped by the power cut, and an
// operator told so started it again on a part already partly cut. A refusal from a controller that no
// longer knows the session is no answer: the machine is asked, as it is when the answer is lost with the
// controller on. A controller that keeps no last job cannot tell, and says so.
TEST_F(DlgFileMgrTest, StartAnsweredByAControllerSwitchedOffAndOnIsToldByTheMachine) {
    using motionlink::SendOutcome;
    struct Case {
        const char* name;
        bool restarts;  // else the link dies with the start's answer, the controller on
        std::uint32_t linkVersion;
        SendOutcome outcome;
        std::vector<std::string> shown;
    };
    const std::string stopped = LostEndText(SendOutcome::kStopped);
    const std::string unknown = LostEndText(SendOutcome::kUnknown);
    const Case cases[] = {
        {"switched off and on", true, emulator::kCurrentLinkVersion, SendOutcome::kStopped, {stopped}},
        {"answer lost", false, emulator::kCurrentLinkVersion, SendOutcome::kRuns, {}},
        {"switched off and on, no last job kept", true, 2, SendOutcome::kUnknown, {unknown}},
        {"switched off and on, no digest either", true, 1, SendOutcome::kUnknown, {unknown}},
    };
    int machines = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
        const std::string machine = "restarted-" + std::to_string(++machines);
        options.controller.stateFolder /= machine;
        options.controller.keepJobsFolder = platform::ProgramFile(machine);
        options.controller.linkVersion = c.linkVersion;
        emulator::FaultOptions::LinkCut cut{emulator::FaultOptions::LinkCut::After::kDocumentStart};
        cut.restartsController = c.restarts;
        options.faults.cutAfter = cut;
        InProcessEmulator controller(options);
        Store("LONG", LongJob());
        page_.ReadList();
        ui_.shown.clear();
        StartOutcomeWatch boxes;
        page_.ProcessDoc();
        EXPECT_EQ(boxes.outcome, c.outcome);
        std::vector<Shown> expected;
        for (const std::string& text : c.shown) {
            expected.push_back({Box::kPage, text});
        }
        EXPECT_EQ(ui_.shown, expected);
        EXPECT_TRUE(FileBytes(options.controller.keepJobsFolder / "job-1.zint") == LongJob());
        motionlink::ForgetUnknownSendOutcome();
    }
}

// Watches each box as it runs on the calling thread's behalf: the calling thread stays free meanwhile, as
// a window's would, and looks at what the box and the controller do; when `stopsWhenChecking`, it presses
// the box's stop button once the box says that the controller checks.
class StartBoxWatch final : public ModalRunner {
  public:
    StartBoxWatch(const ScriptedStore& controller, bool stopsWhenChecking)
        : controller_(controller), stopsWhenChecking_(stopsWhenChecking) {
        SetModalRunner(this);
    }
    ~StartBoxWatch() override { SetModalRunner(nullptr); }
    StartBoxWatch(const StartBoxWatch&) = delete;
    StartBoxWatch& operator=(const StartBoxWatch&) = delete;

    int Run(WorkerTask& task) override {
        const std::string checking = GetLangText("WaitText", "Checking");
        WaitText.Set({});
        task.Start();
        while (task.threadHandle) {
            if (controller_.Started()) {
                startedBehindBoxWithStop = startedBehindBoxWithStop || task.Layout().stopButtonId != 0;
            }
            if (stopsWhenChecking_ && WaitText.Get() == checking && !task.StopRequested()) {
                task.RequestStop();
                ++stopped;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        task.Join();
        return task.Result();
    }

    // The controller took the start while a box with a stop button ran, its caller free.
    bool startedBehindBoxWithStop = false;
    int stopped = 0;

  private:
    const ScriptedStore& controller_;
    bool stopsWhenChecking_;
};

// The page started a document on the window's own thread and, when the start's answer was lost, asked the
// machine there too: the window froze for seconds with a silent controller, and up to the bound on the
// wait for one that kept checking, with no way to stop it. The start runs behind a box with a stop button
// now, its caller free meanwhile.
TEST_F(DlgFileMgrTest, ADocumentStartsBehindABoxWhileItsCallerIsFree) {
    const ScriptedStore controller(CheckedJob(ShortJob()), Start::kUnansweredAndSilent, Machine::kRunsIt);
    page_.ReadList();
    ui_.shown.clear();
    StartBoxWatch boxes(controller, false);
    page_.ProcessDoc();
    EXPECT_TRUE(boxes.startedBehindBoxWithStop);
    const std::vector<Shown> notKnown{{Box::kPage, LostEndText(motionlink::SendOutcome::kUnknown)}};
    EXPECT_EQ(ui_.shown, notKnown);
    motionlink::ForgetUnknownSendOutcome();
}

// Stop, pressed while the start's box says that the controller checks, ends the question to the machine at
// once, and what the machine said is told: it still checks, so whether it runs the document is not known.
TEST_F(DlgFileMgrTest, StopWhileTheControllerChecksEndsTheStartsBoxWithTheMachinesAnswer) {
    // A box that ends only at its bound fails the test in a minute, not in the program's ten.
    const motionlink::testing::ScopedLinkTiming bound({.checkBound = std::chrono::seconds(60)});
    const ScriptedStore controller(CheckedJob(ShortJob()), Start::kUnanswered, Machine::kChecksForEver);
    page_.ReadList();
    ui_.shown.clear();
    StartBoxWatch boxes(controller, true);
    page_.ProcessDoc();
    EXPECT_EQ(boxes.stopped, 1);
    const std::vector<Shown> notKnown{{Box::kPage, LostEndText(motionlink::SendOutcome::kUnknown)}};
    EXPECT_EQ(ui_.shown, notKnown);
    motionlink::ForgetUnknownSendOutcome();
}

// The page could not start a stored document on a controller without the digest request: it asked for
// the digest first and said "Start Target File Failure!" while the controller would have started it. Such
// a document is read back to be known (as one this program did not check), and starts, on every
// firmware. A start whose answer is lost is told by a machine that keeps its last job, and is not known on
// one that keeps none.
TEST_F(DlgFileMgrTest, AStoredDocumentStartsOnEveryFirmware) {
    using motionlink::SendOutcome;
    for (const std::uint32_t version : {1u, 2u, 3u, 4u}) {
        for (const bool answerLost : {false, true}) {
            const std::string name = "start" + std::to_string(version) + (answerLost ? "-lost" : "");
            SCOPED_TRACE(name);
            emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
            options.controller.stateFolder /= name;
            options.controller.keepJobsFolder = platform::ProgramFile(name);
            options.controller.linkVersion = version;
            if (answerLost) {
                options.faults.cutAfter =
                    emulator::FaultOptions::LinkCut{emulator::FaultOptions::LinkCut::After::kDocumentStart};
            }
            InProcessEmulator controller(options);
            // Each machine's job of its own, so that no case finds a job an earlier one checked.
            const std::vector<std::uint8_t> job =
                WholeJobOfSize(40000 + 1000 * version + (answerLost ? 500 : 0));
            Store("JOB", job);
            page_.ReadList();
            ui_.shown.clear();
            page_.ProcessDoc();
            std::vector<Shown> told;
            if (answerLost && version < 3) {
                told.push_back({Box::kPage, LostEndText(SendOutcome::kUnknown)});
            }
            EXPECT_EQ(ui_.shown, told);
            EXPECT_TRUE(FileBytes(options.controller.keepJobsFolder / "job-1.zint") == job);
            motionlink::ForgetUnknownSendOutcome();
        }
    }
}

// A stop pressed in a box of the document's start was ignored: the reading back of a document of one
// page, or the judging of one whose bytes this program had checked, went on to the start, and the start
// box sent its start request all the same, 1 to 6 seconds later on a slow link; the machine ran the
// document and the operator was told nothing. A stop in any box of the start before the start request
// goes ends the start there: the machine is not told to start, and the operator is told so.
TEST_F(DlgFileMgrTest, StopInAStartBoxBeforeTheStartRequestGoesStartsNothingAndSaysSo) {
    using Command = link::Command;
    struct Case {
        const char* name;
        bool checkedByThisProgram;  // else stored by another program, read back before it starts
        StopOneBox::Pick box;
        std::optional<Command> stopOnceTaken;  // the box's request, whose answer the controller holds
    };
    const StopOneBox::Pick startBox = [](const WorkerTask& box) {
        return dynamic_cast<const DocumentStartTask*>(&box) != nullptr;
    };
    const StopOneBox::Pick reachBox = [](const WorkerTask& box) {
        return dynamic_cast<const CDocumentReachDlg*>(&box) != nullptr;
    };
    const Case cases[] = {
        {"the connection check", false, PageBoxSaying("Connect"), std::nullopt},
        {"reading back a document of one page", false, reachBox, Command::kGetDocumentPage},
        {"judging a document this program checked", true, reachBox, Command::kGetDocumentDigest},
        {"starting the document, its digest asked", true, startBox, Command::kGetDocumentDigest},
    };
    int machines = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each machine's job of its own, so that no case finds a job an earlier one checked.
        const std::vector<std::uint8_t> job =
            WholeJobOfSize(1500 + 10 * static_cast<std::size_t>(++machines));
        HeldAnswersController controller("stop-before-" + std::to_string(machines), [&] {
            Store("JOB", c.checkedByThisProgram ? CheckedJob(job) : job);
        });
        page_.rows = {{"1", "JOB", CDlgFileMgr::FormatDocTime(0)}};
        page_.selectedRow = 0;
        ui_.shown.clear();
        {
            StopOneBox stopper(controller.Emulator(), c.box, c.stopOnceTaken);
            page_.ProcessDoc();
            EXPECT_TRUE(stopper.pressed);
        }
        EXPECT_EQ(controller.Requests(Command::kStartDocument), 0);
        EXPECT_FALSE(controller.RanAJob());
        const std::vector<Shown> notStarted{{Box::kPage, GetLangText("OutputMsg", "DocNotStarted")}};
        EXPECT_EQ(ui_.shown, notStarted);
    }
}

// Once the start request has gone, the machine starts the document whatever the box does: a stop then
// is refused, the box saying at once that the machine has been told, and the operator is told that it
// was told to start and runs the document, never left with the silence of a start that went.
TEST_F(DlgFileMgrTest, StopAfterTheStartRequestWentIsRefusedAndToldThatTheMachineWasToldToStart) {
    const std::vector<std::uint8_t> job = CheckedJob(WholeJobOfSize(1700));
    HeldAnswersController controller("stop-after", [&] { Store("JOB", job); });
    page_.rows = {{"1", "JOB", CDlgFileMgr::FormatDocTime(0)}};
    page_.selectedRow = 0;
    {
        StopOneBox stopper(
            controller.Emulator(),
            [](const WorkerTask& box) { return dynamic_cast<const DocumentStartTask*>(&box) != nullptr; },
            link::Command::kStartDocument);
        page_.ProcessDoc();
        EXPECT_TRUE(stopper.pressed);
        EXPECT_EQ(stopper.waitTextAfterStop, GetLangText("WaitText", "DocTooLate"));
    }
    EXPECT_EQ(controller.Requests(link::Command::kStartDocument), 1);
    EXPECT_TRUE(FileBytes(controller.FirstJobKept()) == job);
    const std::vector<Shown> toldToStart{{Box::kPage, GetLangText("OutputMsg", "DocStartWent")}};
    EXPECT_EQ(ui_.shown, toldToStart);
}

// The page's window with an operator who takes their time over the page's first question: `meanwhile`
// runs while it waits, as a job started at the machine's panel would.
class SlowPageOperator final : public DlgFileMgrUi, public platform::MessageSink {
  public:
    platform::MessageSink& PageMessages() override { return *this; }
    void ShowApplicationMessage(const std::string& text) override { recorded.ShowApplicationMessage(text); }
    std::optional<std::string> ChooseFileToDownload() override { return recorded.ChooseFileToDownload(); }
    std::optional<std::string> ChooseFileToUpload() override { return recorded.ChooseFileToUpload(); }
    std::optional<std::string> AskDocumentName(const std::string& proposed) override {
        return recorded.AskDocumentName(proposed);
    }
    void PostMessage(std::uint32_t, std::uintptr_t, std::intptr_t) override {}
    int ShowMessageBox(std::string_view text, std::string_view caption, std::uint32_t style) override {
        if ((style & platform::kYesNo) != 0 && meanwhile) {
            std::exchange(meanwhile, {})();
        }
        return recorded.PageMessages().ShowMessageBox(text, caption, style);
    }

    RecordingDlgFileMgrUi recorded;
    std::function<void()> meanwhile;
};

// The page asked whether the machine was idle before it learnt a document's reach, and a document whose
// reach could not be learnt waited on the operator's answer: a job started at the machine meanwhile had
// the start go to a busy machine, told as a start that failed. Whether the machine is idle is asked
// again once the operator has answered, and nothing is started.
TEST_F(DlgFileMgrTest, AMachineThatBecameBusyWhileTheReachQuestionWaitedStartsNothing) {
    InProcessEmulator controller;
    Store("PATTERN", motionlink::testing::PatternBytes(3000));
    SlowPageOperator slow;
    CDlgFileMgr page(slow);
    page.ReadList();
    ASSERT_EQ(page.rows.size(), 1u);
    slow.recorded.answers = {platform::kResultYes};
    std::size_t afterBusy = 0;
    slow.meanwhile = [&] {
        ASSERT_EQ(ConnectSetting.Open(), 0);
        ASSERT_EQ(motionlink::testing::WriteSampleJob(nullptr, 20, 1.0), 0);
        ConnectSetting.Close();
        afterBusy = controller.Server().Journal().size();
    };
    page.ProcessDoc();
    EXPECT_EQ(slow.recorded.shown, (std::vector<Shown>{{Box::kPage, GetLangText("OutputMsg", "ReachUnknown")},
                                                       {Box::kPage, GetLangText("MsgInfo", "6")}}));
    EXPECT_EQ(RequestsSince(controller, afterBusy, link::Command::kStartDocument), 0);
}

}  // namespace
}  // namespace joboutput::testing
