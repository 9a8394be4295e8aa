// The process-control panel's waits on the controller: every request a command makes goes from the
// worker of a box that says what it waits for and has a stop button, never from the interface thread;
// what the machine told within one command (its status, its travel, where the head stands) is asked
// once; and a stop in any box sends nothing more, or says what went.
#include "ControllerFixture.h"
#include "JobTestSupport.h"
#include "MachineReach.h"
#include "Motionlink.h"
#include "PanelTestSupport.h"
#include "ProcessCtrl.h"
#include "Progress.h"
#include "Protocol.h"
#include "RecordingProcessCtrlUi.h"
#include "SendOutcome.h"
#include "TestJobs.h"
#include "WorkerTask.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace joboutput::testing {
namespace {

namespace emulator = motionlink::emulator;
namespace link = motionlink::link;
using motionlink::testing::InProcessEmulator;
using Texts = std::vector<std::string>;

// One box a command showed: how it looked, and which of the controller's requests (by their place in
// the emulator's journal) came while it ran.
struct ShownBox {
    WorkerBoxLayout layout;
    std::size_t firstRequest = 0;
    std::size_t endRequest = 0;
};

// Runs each box as the program's window does, its worker on a thread of its own, and keeps what each
// looked like and which requests it covered. `stopWhen`, when it picks a box, presses the box's stop
// button once, as soon as the controller has taken the box's first request, or its request
// `stopOnceTaken` when that is set: the controller holds its answers, so the box is still waiting for
// that answer when the stop is pressed.
class WatchingRunner final : public ModalRunner {
  public:
    explicit WatchingRunner(InProcessEmulator& controller) : controller_(controller) { SetModalRunner(this); }
    ~WatchingRunner() override { SetModalRunner(nullptr); }
    WatchingRunner(const WatchingRunner&) = delete;
    WatchingRunner& operator=(const WatchingRunner&) = delete;

    int Run(WorkerTask& task) override {
        ShownBox box{task.Layout(), Requests(), 0};
        task.Start();
        if (!stopPressed && stopWhen && stopWhen(box.layout)) {
            while (task.threadHandle && !Taken(box.firstRequest)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            task.RequestStop();
            stopPressed = true;
            waitTextAfterStop = WaitText.Get();
        }
        task.Join();
        box.endRequest = Requests();
        boxes.push_back(box);
        return task.Result();
    }

    // The requests since `from` that no box covered; a farewell, which closes a connection without
    // waiting for its answer, is no question.
    std::vector<link::Command> RequestsOutsideBoxes(std::size_t from) {
        const std::vector<emulator::JournalEntry> journal = controller_.Server().Journal();
        std::vector<link::Command> outside;
        for (std::size_t at = from; at < journal.size(); ++at) {
            const auto command = static_cast<link::Command>(journal[at].command);
            const bool covered = std::any_of(boxes.begin(), boxes.end(), [at](const ShownBox& box) {
                return at >= box.firstRequest && at < box.endRequest;
            });
            if (!covered && command != link::Command::kBye) {
                outside.push_back(command);
            }
        }
        return outside;
    }

    std::function<bool(const WorkerBoxLayout&)> stopWhen;
    std::optional<link::Command> stopOnceTaken;
    bool stopPressed = false;
    std::string waitTextAfterStop;
    std::vector<ShownBox> boxes;

  private:
    std::size_t Requests() { return controller_.Server().Journal().size(); }
    // Whether the controller has taken the request the stop waits for since `from`.
    bool Taken(std::size_t from) {
        const std::vector<emulator::JournalEntry> journal = controller_.Server().Journal();
        return std::any_of(journal.begin() + static_cast<std::ptrdiff_t>(from), journal.end(),
                           [this](const emulator::JournalEntry& entry) {
                               return !stopOnceTaken ||
                                      entry.command == static_cast<std::uint16_t>(*stopOnceTaken);
                           });
    }
    InProcessEmulator& controller_;
};

// How often since `from` the controller was asked for an axis's range, an axis's position and its status,
// before it was told to move the head: a frame then follows each move to its end through the status,
// which is the machine's progress, not a question asked again.
struct Questions {
    int axisRanges = 0;
    int axisPositions = 0;
    int statuses = 0;
    bool operator==(const Questions&) const = default;
};

void PrintTo(const Questions& asked, std::ostream* out) {
    *out << "{ranges " << asked.axisRanges << ", positions " << asked.axisPositions << ", statuses "
         << asked.statuses << "}";
}

Questions QuestionsAsked(InProcessEmulator& controller, std::size_t from) {
    const std::vector<emulator::JournalEntry> journal = controller.Server().Journal();
    Questions asked;
    for (std::size_t at = from; at < journal.size(); ++at) {
        const emulator::JournalEntry& entry = journal[at];
        if (static_cast<link::Command>(entry.command) == link::Command::kAxisMove) {
            break;
        }
        switch (static_cast<link::Command>(entry.command)) {
            case link::Command::kGetAxisPosition:
                ++asked.axisPositions;
                break;
            case link::Command::kGetMachineStatus:
                ++asked.statuses;
                break;
            case link::Command::kGetParam:
                asked.axisRanges += entry.Param() && entry.Param()->id == link::ParamId::kAxisRange ? 1 : 0;
                break;
            default:
                break;
        }
    }
    return asked;
}

// Whether the controller was told anything beyond questions since `from`: a job or a document begun or
// sent, a document started or deleted, an axis moved, a pause, a resume or a stop.
bool AnythingSentBeyondQuestions(InProcessEmulator& controller, std::size_t from) {
    const std::vector<emulator::JournalEntry> journal = controller.Server().Journal();
    return std::any_of(journal.begin() + static_cast<std::ptrdiff_t>(from), journal.end(),
                       [](const auto& entry) {
                           switch (static_cast<link::Command>(entry.command)) {
                               case link::Command::kBeginDownload:
                               case link::Command::kDataChunk:
                               case link::Command::kStartDocument:
                               case link::Command::kDeleteDocument:
                               case link::Command::kAxisMove:
                               case link::Command::kPause:
                               case link::Command::kResume:
                               case link::Command::kStop:
                                   return true;
                               default:
                                   return false;
                           }
                       });
}

class ProcessCtrlWaitsTest : public JobFixture {
  protected:
    void SetUp() override {
        JobFixture::SetUp();
        WriteDefaultTexts();
        ConnectToLoopback();
        motionlink::ForgetUnknownSendOutcome();
        // The job's origin at the bottom-left of its box: from the head at the machine's zero the job
        // lies on the machine.
        gGeneralSettings.laserHeadPosition = 6;
        theCadMgr.pageWidth = 1000.0;
        theCadMgr.pageHeight = 1000.0;
    }
    void TearDown() override {
        ForgetMachineTravel();
        JobFixture::TearDown();
    }

    static emulator::EmulatorOptions Options(std::chrono::milliseconds heldAnswers = {}) {
        emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
        options.controller.keepJobsFolder = platform::ProgramFile("kept");
        if (heldAnswers.count() > 0) {
            motionlink::testing::HoldEveryAnswer(options, heldAnswers);
        }
        return options;
    }
    static bool AJobRan() { return std::filesystem::exists(platform::ProgramFile("kept") / "job-1.zint"); }

    // A job of many minutes running on the machine, started before the command under test.
    static void RunALongJob() {
        ASSERT_EQ(ConnectSetting.Open(), 0);
        ASSERT_EQ(motionlink::testing::WriteSampleJob(nullptr, 20, 1.0), 0);
        ConnectSetting.Close();
    }
    // The machine's status as it is now: processing or paused, and paused.
    static std::pair<bool, bool> BusyAndPaused() {
        MachineStatusBytes status{};
        EXPECT_EQ(ConnectSetting.Open(), 0);
        EXPECT_EQ(Zint_GetMachineStauts(status.data()), 0);
        ConnectSetting.Close();
        return {status[0] != 0, status[1] != 0};
    }
    // Stops what the machine runs and brings the head back to the machine's zero, for the next command.
    static void IdleAtZero() {
        ASSERT_EQ(ConnectSetting.Open(), 0);
        Zint_StopProcess();
        ASSERT_EQ(Zint_AxisMove(1, 0.0, 0, 0, 0), 0);
        ASSERT_EQ(Zint_AxisMove(2, 0.0, 0, 0, 0), 0);
        ConnectSetting.Close();
    }

    RecordingProcessCtrlUi ui_;
    ProcessCtrl panel_{theCadMgr, ui_};
};

// A command of the panel, what it says when it went through, and how often it asks each question.
struct WaitingCommand {
    const char* name;
    void (ProcessCtrl::*command)();
    const char* told;  // null when it says nothing
    Questions askedOnce;
};

// Start asked the controller for the connection, the travel and the machine's status on the interface
// thread, with no box, and asked the travel three times and the head's place twice in one run; Download
// read the travel and the stored names there too. Every request now comes from a box's worker, each box
// has a stop button and says what it waits for, and each question is asked once in a command.
TEST_F(ProcessCtrlWaitsTest, CommandsAskedTheControllerOnTheInterfaceThreadAndAskedTheSameThingAgain) {
    InProcessEmulator controller(Options());
    const std::filesystem::path sent = platform::ProgramFile("sent.zint");
    Add(LetterL());
    ASSERT_EQ(WriteJob(sent), 0u);
    ui_.fileToSend = sent.string();
    ui_.documentName = "LETTER";
    ui_.frameSettings = gProcessCtrlSettings;
    ui_.frameSettings->cutFrameSpeedMmPerS = 40.0;
    ui_.frameSettings->cutFrameBlankMm = 0.0;
    const WaitingCommand commands[] = {
        {"start", &ProcessCtrl::Start, nullptr, {3, 3, 1}},
        {"download", &ProcessCtrl::Download, "File download success!", {3, 0, 1}},
        {"send job file", &ProcessCtrl::SendJobFile, "Download Zint file Success!", {3, 3, 1}},
        {"go scale", &ProcessCtrl::GoScale, nullptr, {3, 3, 1}},
        {"pause", &ProcessCtrl::PauseContinue, nullptr, {0, 0, 1}},
        {"stop", &ProcessCtrl::Stop, nullptr, {0, 0, 1}},
        {"previous time", &ProcessCtrl::ReadPreviousTime, nullptr, {0, 0, 0}},
        {"connection", &ProcessCtrl::ChooseConnection, nullptr, {3, 0, 1}},
    };
    for (const WaitingCommand& c : commands) {
        // The jobs sent before run at the emulator's pace: each command finds the machine idle.
        IdleAtZero();
        ForgetMachineTravel();
        WatchingRunner runner(controller);
        const std::size_t from = controller.Server().Journal().size();
        ui_.messages.Clear();
        (panel_.*c.command)();
        EXPECT_EQ(ui_.ShownTexts(), c.told != nullptr ? Texts{c.told} : Texts{}) << c.name;
        EXPECT_EQ(runner.RequestsOutsideBoxes(from), std::vector<link::Command>{}) << c.name;
        EXPECT_FALSE(runner.boxes.empty()) << c.name;
        for (const ShownBox& box : runner.boxes) {
            EXPECT_NE(box.layout.stopButtonId, 0) << c.name;
            EXPECT_FALSE(box.layout.stopText.empty()) << c.name;
        }
        EXPECT_EQ(QuestionsAsked(controller, from), c.askedOnce) << c.name;
    }
    EXPECT_TRUE(AJobRan());
    ASSERT_EQ(controller.Server().StateSnapshot().documents.size(), 1u);
}

// A box that is stopped, how it is known, and what the command then says.
struct StoppedBox {
    const char* name;
    void (ProcessCtrl::*command)();
    const char* waitKey;  // the "WaitText" key of the wait text the box starts with
    const char* told;     // the "OutputMsg" key of what the operator is told
};

// Every new box of the panel's roads stops where it is: the command ends with the words of what did
// not happen, and nothing of a job, a move or a command reaches the machine.
TEST_F(ProcessCtrlWaitsTest, StopInAnyBoxOfTheRoadsSendsNothingMoreAndSaysSo) {
    InProcessEmulator controller(Options(std::chrono::milliseconds(1000)));
    const std::filesystem::path sent = platform::ProgramFile("sent.zint");
    Add(LetterL());
    ASSERT_EQ(WriteJob(sent), 0u);
    ui_.fileToSend = sent.string();
    ui_.documentName = "LETTER";
    ui_.frameSettings = gProcessCtrlSettings;
    ui_.frameSettings->cutFrameSpeedMmPerS = 40.0;
    const StoppedBox cases[] = {
        {"start, asking the machine", &ProcessCtrl::Start, "Connect", "JobStopped"},
        {"start, asking where the head stands", &ProcessCtrl::Start, "JobCheck", "JobStopped"},
        {"download, asking the machine", &ProcessCtrl::Download, "Connect", "JobStopped"},
        {"download, reading the names", &ProcessCtrl::Download, "Names", "JobStopped"},
        {"send job file, asking whether idle", &ProcessCtrl::SendJobFile, "Status", "JobStopped"},
        {"go scale, asking the machine", &ProcessCtrl::GoScale, "Machine", "FrameStopped"},
        {"go scale, running the frame", &ProcessCtrl::GoScale, "Frame", "FrameStopped"},
    };
    for (const StoppedBox& c : cases) {
        WatchingRunner runner(controller);
        const std::string waitText = GetLangText("WaitText", c.waitKey);
        runner.stopWhen = [&waitText](const WorkerBoxLayout& layout) { return layout.waitText == waitText; };
        const std::size_t from = controller.Server().Journal().size();
        ui_.messages.Clear();
        (panel_.*c.command)();
        EXPECT_TRUE(runner.stopPressed) << c.name;
        EXPECT_EQ(ui_.ShownTexts(), Texts{GetLangText("OutputMsg", c.told)}) << c.name;
        EXPECT_FALSE(AnythingSentBeyondQuestions(controller, from)) << c.name;
    }
    EXPECT_FALSE(AJobRan());
    EXPECT_TRUE(controller.Server().StateSnapshot().documents.empty());
}

// The panel's Stop and Pause/Continue are commands themselves: their boxes' buttons hold the request
// back until it went, and say that it did not go, so that the operator never takes a machine that runs
// on for a stopped one.
TEST_F(ProcessCtrlWaitsTest, StopPressedInTheBoxOfTheMachinesStopSaysTheMachineGoesOn) {
    InProcessEmulator controller(Options(std::chrono::milliseconds(1000)));
    RunALongJob();
    ASSERT_EQ(BusyAndPaused(), std::make_pair(true, false));
    const StoppedBox cases[] = {
        {"stop", &ProcessCtrl::Stop, "StopJob", "StopNotSent"},
        {"pause", &ProcessCtrl::PauseContinue, "Pause", "PauseNotSent"},
    };
    for (const StoppedBox& c : cases) {
        WatchingRunner runner(controller);
        const std::string waitText = GetLangText("WaitText", c.waitKey);
        runner.stopWhen = [&waitText](const WorkerBoxLayout& layout) { return layout.waitText == waitText; };
        ui_.messages.Clear();
        (panel_.*c.command)();
        EXPECT_TRUE(runner.stopPressed) << c.name;
        EXPECT_EQ(ui_.ShownTexts(), Texts{GetLangText("OutputMsg", c.told)}) << c.name;
        EXPECT_EQ(BusyAndPaused(), std::make_pair(true, false)) << c.name;
        EXPECT_EQ(panel_.machineState, RunState::kProcessing) << c.name;
    }
    WatchingRunner runner(controller);
    panel_.Stop();
    EXPECT_EQ(BusyAndPaused(), std::make_pair(false, false));
    EXPECT_EQ(panel_.machineState, RunState::kStopped);
}

// A replacing download stopped after the new document was stored keeps both and says so: the older one
// is not deleted behind the operator's back, nor is the operator told that it was.
TEST_F(ProcessCtrlWaitsTest, StopBeforeTheReplacedDocumentIsDeletedKeepsItAndSaysSo) {
    InProcessEmulator controller(Options(std::chrono::milliseconds(1000)));
    Add(LetterL());
    ui_.documentName = "LETTER";
    {
        WatchingRunner runner(controller);
        panel_.Download();
        ASSERT_EQ(ui_.ShownTexts(), Texts{"File download success!"});
    }
    WatchingRunner runner(controller);
    const std::string replacing = GetLangText("WaitText", "Replace");
    runner.stopWhen = [&replacing](const WorkerBoxLayout& layout) { return layout.waitText == replacing; };
    ui_.messages.Clear();
    ui_.messages.ScriptAnswers({platform::kResultYes});
    panel_.Download();
    EXPECT_TRUE(runner.stopPressed);
    EXPECT_EQ(ui_.ShownTexts(),
              (Texts{"Duplicate file!Cover the old one?", GetLangText("OutputMsg", "ReplaceStopped"),
                     "File download success!"}));
    const auto documents = controller.Server().StateSnapshot().documents;
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[0].name, "LETTER");
    EXPECT_EQ(documents[1].name, "LETTER");
}

// A stop pressed in the box of the panel's Stop or Pause/Continue once the request had gone was taken
// silently: the machine stopped or paused all the same, and a replaced document was deleted, while the
// operator had pressed stop. Each box now passes its request through the gate of the step box, which
// refuses a stop that comes after it: the box says so at once, and the panel tells it once the box has
// ended, the machine as the request left it.
struct TooLateStop {
    const char* name;
    void (ProcessCtrl::*command)();
    const char* waitKey;                  // the "WaitText" key of the box whose stop comes too late
    link::Command request;                // the request that had gone when the stop was pressed
    std::pair<bool, bool> busyAndPaused;  // the machine afterwards
    RunState state;
};

TEST_F(ProcessCtrlWaitsTest, StopPressedAfterTheMachineWasToldIsToldTooLate) {
    InProcessEmulator controller(Options(std::chrono::milliseconds(1000)));
    const TooLateStop cases[] = {
        {"pause",
         &ProcessCtrl::PauseContinue,
         "Pause",
         link::Command::kPause,
         {true, true},
         RunState::kPaused},
        {"stop", &ProcessCtrl::Stop, "StopJob", link::Command::kStop, {false, false}, RunState::kStopped},
    };
    for (const TooLateStop& c : cases) {
        IdleAtZero();
        RunALongJob();
        WatchingRunner runner(controller);
        const std::string waitText = GetLangText("WaitText", c.waitKey);
        runner.stopWhen = [&waitText](const WorkerBoxLayout& layout) { return layout.waitText == waitText; };
        runner.stopOnceTaken = c.request;
        ui_.messages.Clear();
        (panel_.*c.command)();
        EXPECT_TRUE(runner.stopPressed) << c.name;
        EXPECT_EQ(runner.waitTextAfterStop, GetLangText("WaitText", "DocTooLate")) << c.name;
        EXPECT_EQ(ui_.ShownTexts(), Texts{GetLangText("OutputMsg", "DocTooLate")}) << c.name;
        EXPECT_EQ(BusyAndPaused(), c.busyAndPaused) << c.name;
        EXPECT_EQ(panel_.machineState, c.state) << c.name;
    }
}

TEST_F(ProcessCtrlWaitsTest, StopPressedAfterTheReplacedDocumentsDeleteWentIsToldTooLate) {
    InProcessEmulator controller(Options(std::chrono::milliseconds(1000)));
    Add(LetterL());
    ui_.documentName = "LETTER";
    {
        WatchingRunner runner(controller);
        panel_.Download();
        ASSERT_EQ(ui_.ShownTexts(), Texts{"File download success!"});
    }
    WatchingRunner runner(controller);
    const std::string replacing = GetLangText("WaitText", "Replace");
    runner.stopWhen = [&replacing](const WorkerBoxLayout& layout) { return layout.waitText == replacing; };
    runner.stopOnceTaken = link::Command::kDeleteDocument;
    ui_.messages.Clear();
    ui_.messages.ScriptAnswers({platform::kResultYes});
    panel_.Download();
    EXPECT_TRUE(runner.stopPressed);
    EXPECT_EQ(ui_.ShownTexts(), (Texts{"Duplicate file!Cover the old one?",
                                       GetLangText("OutputMsg", "DocTooLate"), "File download success!"}));
    const auto documents = controller.Server().StateSnapshot().documents;
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].name, "LETTER");
}

}  // namespace
}  // namespace joboutput::testing
