// When the answer to the end of a send is lost, every road asks the machine what it took and tells that:
// a job that runs or has run, a document it holds, nothing taken (the road's failure), or nothing known,
// after which the next send to that machine asks the operator first. Stop while the controller checks the
// job ends the wait at once, and Stop in Start's box that asks a slow link's machine sends nothing.
#include "ControllerFixture.h"
#include "JobFileRoadsFixture.h"
#include "JobFileScan.h"
#include "JobFileTransfer.h"
#include "JobTestSupport.h"
#include "Progress.h"
#include "Protocol.h"
#include "SendEnd.h"
#include "TempHome.h"
#include "TestJobs.h"
#include "TransferFiles.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <iterator>
#include <numbers>
#include <thread>

namespace joboutput::testing {
namespace {

using motionlink::testing::InProcessEmulator;
using motionlink::testing::kJobsEndAtOnce;
using motionlink::testing::kLastingJobs;
namespace emulator = motionlink::emulator;
namespace link = motionlink::link;
using Bytes = std::vector<std::uint8_t>;
using Texts = std::vector<std::string>;

// The sides of the circle that a road's drawing is: its job fills a few dozen pieces, all within the
// link's window.
constexpr int kCircleSides = 2000;

// A closed polyline of many short segments round a circle.
std::unique_ptr<CCadCurve> ManySidedCircle(int sides) {
    constexpr double kRadiusMm = 30.0;
    std::vector<SDPoint> points;
    for (int side = 0; side <= sides; ++side) {
        const double angle = 2.0 * std::numbers::pi * side / sides;
        points.push_back({kRadiusMm + kRadiusMm * std::cos(angle), kRadiusMm + kRadiusMm * std::sin(angle)});
    }
    return Polyline(points, true);
}

std::size_t DataChunksIn(const std::vector<emulator::JournalEntry>& journal) {
    return static_cast<std::size_t>(
        std::count_if(journal.begin(), journal.end(), [](const emulator::JournalEntry& entry) {
            return entry.command == static_cast<std::uint16_t>(link::Command::kDataChunk);
        }));
}

enum class Road { kSendJobFile, kStart, kPageDownload, kPanelDownload };

bool Stores(Road road) {
    return road == Road::kPageDownload || road == Road::kPanelDownload;
}

Sending SendingOf(Road road) {
    return Stores(road) ? Sending::kDocument : Sending::kJobToRun;
}

class JobFileRoadsEndTest : public JobFileRoadsTest {
  protected:
    void SetUp() override {
        JobFileRoadsTest::SetUp();
        gGeneralSettings.laserHeadPosition = 6;  // the drawing's job starts where the emulated head stands
    }

    // Runs the road with the job file, or (Start, the panel's Download) with the drawing, the operator
    // answering the road's questions in turn; what the operator was told.
    std::vector<std::string> RunRoad(Road road, const std::filesystem::path& file,
                                     std::vector<int> answers = {}) {
        panelUi_.messages.Clear();
        panelUi_.messages.ScriptAnswers(answers);
        pageUi_.shown.clear();
        pageUi_.answers = answers;
        theCadMgr.DeleteAll();
        switch (road) {
            case Road::kSendJobFile:
                panelUi_.fileToSend = file.string();
                panel_.SendJobFile();
                return panelUi_.ShownTexts();
            case Road::kStart:
                Add(ManySidedCircle(circleSides_));
                panel_.Start();
                return panelUi_.ShownTexts();
            case Road::kPageDownload: {
                pageUi_.fileToDownload = file.string();
                page_.DownloadFile();
                std::vector<std::string> texts;
                for (const RecordingDlgFileMgrUi::Shown& shown : pageUi_.shown) {
                    texts.push_back(shown.text);
                }
                return texts;
            }
            case Road::kPanelDownload:
                Add(ManySidedCircle(circleSides_));
                panelUi_.documentName = "PART7";
                panel_.Download();
                return panelUi_.ShownTexts();
        }
        return {};
    }

    int circleSides_ = kCircleSides;

    // The pieces, one data chunk each, in which a road sends the job file: those its check hands over.
    static std::size_t PiecesOf(const std::filesystem::path& file) {
        jobscan::CheckedJobFile job(file);
        std::size_t pieces = 0;
        job.Check();
        job.Send(kJobPieceBytes, [&pieces](std::span<const std::uint8_t>) {
            ++pieces;
            return true;
        });
        return pieces;
    }

    // The pieces of the drawing's job, as Save job file writes it.
    std::size_t PiecesOfTheDrawingsJob() {
        theCadMgr.DeleteAll();
        Add(ManySidedCircle(circleSides_));
        const std::filesystem::path saved = platform::ProgramFile("drawing.zint");
        panelUi_.fileToSave = saved.string();
        panel_.SaveJobFile();
        return PiecesOf(saved);
    }

    // When the controller's link died right after it took the last chunk of a streamed job or the end of
    // a download, the controller ran the job, or stored the document, while the program reported
    // "Download Zint file failure!": an operator might walk away from a cutting laser, or send the job
    // again and have it run twice. The road asks the machine now and tells what it learnt. A link that
    // dies before the end leaves nothing on the machine (the machine, asked or not, has taken nothing),
    // and that is told as the link lost, when the link was found dead before the end went, or as the
    // road's failure, when the machine, asked after an end that went, took nothing.
    // The machine was asked only whether it ran a job at all: a short job that had already run to its
    // end when asked was told as the road's failure, and sent again it ran twice; a job started at the
    // machine's panel meanwhile was told as the one sent, which never ran. The machine's memory of the
    // last job it took tells both now, and a controller that has none cannot tell (nor one without the
    // document digest tell a document from another of its name): not known, never not sent. A controller
    // switched off and on after it took the end refuses the session that sent it: asked, it tells that the
    // job was stopped, or that the document is stored.
    // `linkVersion` is the firmware's link (EmulatedController.h): an earlier one took every job for
    // failed, since it did not know the verdict request, and told the first cut after the end as "not
    // taken".
    void ExpectEachCutToldByTheMachine(Road road, const std::string& failure, std::uint32_t linkVersion) {
        using After = emulator::FaultOptions::LinkCut::After;
        using motionlink::SendOutcome;
        // Where the link dies: after that chunk, or after the controller took the job's end.
        enum class Cut { kFirstChunk, kMiddleChunk, kLastButOneChunk, kEnd };
        // The job file: four megabytes, or one whose chunks all go before the link's window fills, so
        // that its end goes, unanswered, whichever chunk the link died after. The drawing's job is one of
        // those.
        enum class File { kLong, kWithinTheWindow };
        struct Case {
            const char* name;
            Cut cut;
            File file;
            double timeScale;
            bool anotherJobStarts;  // a stored document starts at the machine's panel as the link dies
            bool restarts;          // the controller is switched off and on as the link dies
            // What a link that keeps the machine's last job tells, asked of a job to run.
            SendOutcome machineSays;
        };
        const Case cases[] = {
            {"cut after the first chunk", Cut::kFirstChunk, File::kLong, kLastingJobs, false, false,
             SendOutcome::kNotTaken},
            {"cut after a middle chunk", Cut::kMiddleChunk, File::kLong, kLastingJobs, false, false,
             SendOutcome::kNotTaken},
            // The last chunk, with the job's end command, went unanswered and never arrived.
            {"cut before the last chunk", Cut::kLastButOneChunk, File::kWithinTheWindow, kJobsEndAtOnce,
             false, false, SendOutcome::kNotTaken},
            {"cut after the end", Cut::kEnd, File::kLong, kLastingJobs, false, false, SendOutcome::kRuns},
            {"cut after the end of a job that ends at once", Cut::kEnd, File::kLong, kJobsEndAtOnce, false,
             false, SendOutcome::kRan},
            {"cut after a middle chunk, another job started at the machine", Cut::kMiddleChunk,
             File::kWithinTheWindow, kLastingJobs, true, false, SendOutcome::kAnotherRuns},
            {"restarted after the end", Cut::kEnd, File::kWithinTheWindow, kLastingJobs, false, true,
             SendOutcome::kStopped},
        };
        const std::filesystem::path files[] = {
            WriteTestFile("part7.zint", motionlink::testing::WholeJobOfSize(std::size_t{4} << 20)),
            WriteTestFile("short.zint", motionlink::testing::WholeJobOfSize(std::size_t{16} << 10)),
        };
        const Bytes anotherJob = motionlink::testing::SampleJobBytes(20, 40.0);
        const bool drawing = road == Road::kStart || road == Road::kPanelDownload;
        const std::size_t drawingChunks = drawing ? PiecesOfTheDrawingsJob() : 0;
        // What each link can tell (EmulatedController.h): the last job from the third on, the document
        // digest from the second on.
        const bool tellsTheLastJob = linkVersion >= 3;
        const bool tellsTheDigest = linkVersion >= 2;
        int run = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", link version " + std::to_string(linkVersion));
            const std::filesystem::path& file = files[static_cast<std::size_t>(c.file)];
            const std::size_t chunks = drawing ? drawingChunks : PiecesOf(file);
            ASSERT_GE(chunks, 3u);
            emulator::EmulatorOptions options = Options("cut" + std::to_string(++run));
            options.controller.timeScale = c.timeScale;
            options.controller.linkVersion = linkVersion;
            emulator::FaultOptions::LinkCut linkCut;
            const std::size_t cutChunk = c.cut == Cut::kFirstChunk        ? 0
                                         : c.cut == Cut::kLastButOneChunk ? chunks - 2
                                                                          : chunks / 2;
            linkCut.chunk = static_cast<std::uint32_t>(cutChunk);
            if (c.cut == Cut::kEnd) {
                linkCut.after = Stores(road) ? After::kDownloadEnd : After::kJobEnd;
            }
            linkCut.panelStartsDocument = c.anotherJobStarts ? 1 : 0;
            linkCut.restartsController = c.restarts;
            options.faults.cutAfter = linkCut;
            InProcessEmulator controller(options);
            if (c.anotherJobStarts) {
                ASSERT_EQ(motionlink::testing::DownloadDocument("OTHER", anotherJob), 0);
            }
            const std::vector<std::string> told = RunRoad(road, file);
            // The machine took the job only when the link died after its end. Before, a road whose window
            // filled found the link lost while it sent; one whose last chunk went is asked, unless it
            // stores, since a download's end never goes after a chunk lost.
            const bool taken = c.cut == Cut::kEnd;
            const bool endWent = taken || drawing || c.file == File::kWithinTheWindow;
            SendOutcome outcome = SendOutcome::kNotTaken;  // told as the road's own failure
            if (!endWent) {
                outcome = SendOutcome::kLinkLost;
            } else if (Stores(road)) {
                outcome = !taken ? SendOutcome::kLinkLost
                                 : (tellsTheDigest ? SendOutcome::kStored : SendOutcome::kUnknown);
            } else {
                outcome = tellsTheLastJob ? c.machineSays : SendOutcome::kUnknown;
            }
            EXPECT_EQ(told, Texts{outcome == SendOutcome::kNotTaken ? failure
                                                                    : LostEndText(outcome, SendingOf(road))});
            // What the machine took is never told as failed or not sent.
            EXPECT_TRUE(!taken || motionlink::WentThrough(outcome) || outcome == SendOutcome::kUnknown);
            const std::size_t others = c.anotherJobStarts ? 1 : 0;
            EXPECT_EQ(KeptJobs(options.controller.keepJobsFolder), others + (taken && !Stores(road) ? 1 : 0));
            EXPECT_EQ(controller.Server().StateSnapshot().documents.size(),
                      others + (taken && Stores(road) ? 1 : 0));
            motionlink::ForgetUnknownSendOutcome();
        }
    }

    // The jobs the emulated machine started, each kept as it ran.
    static std::size_t KeptJobs(const std::filesystem::path& folder) {
        std::error_code absent;
        const std::filesystem::directory_iterator files(folder, absent);
        return absent ? 0 : static_cast<std::size_t>(std::distance(begin(files), end(files)));
    }
};

// Each road against a controller of each firmware's link (EmulatedController.h).
class JobFileRoadsOnEveryFirmwareTest : public JobFileRoadsEndTest,
                                        public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(JobFileRoadsOnEveryFirmwareTest, SendJobFileWhoseEndIsNotAnsweredIsToldByTheMachine) {
    ExpectEachCutToldByTheMachine(Road::kSendJobFile, "Download Zint file failure!", GetParam());
}

TEST_P(JobFileRoadsOnEveryFirmwareTest, StartWhoseEndIsNotAnsweredIsToldByTheMachine) {
    ExpectEachCutToldByTheMachine(Road::kStart, "Quit processing!", GetParam());
}

TEST_P(JobFileRoadsOnEveryFirmwareTest, PageDownloadWhoseEndIsNotAnsweredIsToldByTheMachine) {
    ExpectEachCutToldByTheMachine(Road::kPageDownload, "Download file failure!", GetParam());
}

TEST_P(JobFileRoadsOnEveryFirmwareTest, PanelDownloadWhoseEndIsNotAnsweredIsToldByTheMachine) {
    ExpectEachCutToldByTheMachine(Road::kPanelDownload, "File download failure!", GetParam());
}

// Every road sends, runs or stores a job on a controller of each firmware, and says so: an earlier
// firmware answered the verdict request "malformed", and every streamed job was told as failed while the
// machine ran it.
TEST_P(JobFileRoadsOnEveryFirmwareTest, EveryRoadIsDoneOnEveryFirmware) {
    struct Case {
        Road road;
        Texts told;
    };
    const Case cases[] = {
        {Road::kSendJobFile, {"Download Zint file Success!"}},
        {Road::kStart, {}},
        {Road::kPageDownload, {"Download file success!"}},
        {Road::kPanelDownload, {"File download success!"}},
    };
    const std::filesystem::path file =
        WriteTestFile("part7.zint", motionlink::testing::WholeJobOfSize(16000));
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("road " + std::to_string(static_cast<int>(c.road)));
        emulator::EmulatorOptions options = Options("done" + std::to_string(++run));
        options.controller.linkVersion = GetParam();
        InProcessEmulator controller(options);
        EXPECT_EQ(RunRoad(c.road, file), c.told);
        EXPECT_EQ(KeptJobs(options.controller.keepJobsFolder), Stores(c.road) ? 0u : 1u);
        EXPECT_EQ(controller.Server().StateSnapshot().documents.size(), Stores(c.road) ? 1u : 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(LinkVersions, JobFileRoadsOnEveryFirmwareTest, ::testing::Values(1u, 2u, 3u, 4u));

// A send whose outcome nobody could tell (the controller fell silent with the job's last chunk and did not
// answer the question either) may have left the job running: sent again once the machine is idle, it
// would run twice. The operator is told to look at the machine, and the next send on any road asks first:
// No sends nothing, Yes sends.
TEST_F(JobFileRoadsEndTest, ASendAfterAnOutcomeNobodyCouldTellAsksBeforeAnythingGoes) {
    const Bytes job = motionlink::testing::WholeJobOfSize(std::size_t{4} << 20);
    const std::filesystem::path file = WriteTestFile("part7.zint", job);
    {
        emulator::EmulatorOptions options = Options("silent");
        options.faults.cutAfter =
            emulator::FaultOptions::LinkCut{emulator::FaultOptions::LinkCut::After::kJobEnd, 0, true};
        InProcessEmulator controller(options);
        EXPECT_EQ(RunRoad(Road::kSendJobFile, file), Texts{LostEndText(motionlink::SendOutcome::kUnknown)});
    }
    const std::string asked = GetLangText("OutputMsg", "SendAfterUnknown");
    int run = 0;
    for (const Road road : {Road::kSendJobFile, Road::kStart, Road::kPageDownload, Road::kPanelDownload}) {
        SCOPED_TRACE("road " + std::to_string(static_cast<int>(road)));
        const emulator::EmulatorOptions options = Options("asked" + std::to_string(++run));
        InProcessEmulator controller(options);
        EXPECT_EQ(RunRoad(road, file, {platform::kResultNo}), Texts{asked});
        EXPECT_EQ(DataChunksIn(controller.Server().Journal()), 0u);
        EXPECT_TRUE(motionlink::SendOutcomeUnknown());
    }
    const emulator::EmulatorOptions options = Options("confirmed");
    InProcessEmulator controller(options);
    EXPECT_EQ(RunRoad(Road::kSendJobFile, file, {platform::kResultYes}),
              (Texts{asked, "Download Zint file Success!"}));
    EXPECT_TRUE(FileBytes(options.controller.keepJobsFolder / "job-1.zint") == job);
    EXPECT_FALSE(motionlink::SendOutcomeUnknown());
}

// Runs each box as the program does, keeping the one running, so that its stop button can be pressed.
class BoxWatch final : public ModalRunner {
  public:
    BoxWatch() { SetModalRunner(this); }
    ~BoxWatch() override { SetModalRunner(nullptr); }
    BoxWatch(const BoxWatch&) = delete;
    BoxWatch& operator=(const BoxWatch&) = delete;

    int Run(WorkerTask& task) override {
        running = &task;
        const int result = SynchronousModalRunner().Run(task);
        running = nullptr;
        return result;
    }

    std::atomic<WorkerTask*> running{nullptr};
};

// Stop did nothing while the controller checked a long job: the box waited on with a full bar, as long
// as the check took. Stop ends the wait at once now, while the controller still checks, and asks the
// machine, which cannot tell yet: the operator is told to look at it before sending the job again.
TEST_F(JobFileRoadsEndTest, StopWhileTheControllerChecksTheJobEndsTheWaitAtOnce) {
    const std::string checkingText = GetLangText("WaitText", "Checking");
    BoxWatch boxes;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> stopped = false;
    emulator::EmulatorOptions options = Options("stopped");
    // The check is held until the test lets it go: the box says the controller checks, and its stop
    // button is pressed then.
    options.controller.holdCheck = [&, released] {
        constexpr auto kLongestWait = std::chrono::seconds(60);
        const auto giveUp = std::chrono::steady_clock::now() + kLongestWait;
        while (WaitText.Get() != checkingText && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (WorkerTask* box = boxes.running.load()) {
            box->RequestStop();
            stopped = true;
        }
        released.wait_for(kLongestWait);
    };
    InProcessEmulator controller(options);
    const Bytes job = motionlink::testing::WholeJobOfSize(std::size_t{1} << 20);
    EXPECT_EQ(RunRoad(Road::kSendJobFile, WriteTestFile("part7.zint", job)),
              Texts{LostEndText(motionlink::SendOutcome::kUnknown)});
    EXPECT_TRUE(stopped.load());
    release.set_value();
    // The machine was asked afresh after the stop: a second session read its state while it checked.
    const std::vector<emulator::JournalEntry> journal = controller.Server().Journal();
    EXPECT_TRUE(std::any_of(journal.begin(), journal.end(), [](const emulator::JournalEntry& entry) {
        return entry.command == static_cast<std::uint16_t>(link::Command::kGetMachineStatus);
    }));
}

// A controller that froze while a job's pieces went (a link that broke, a controller that died) was told
// as the road's plain failure, "Quit processing!" on Start, as though it had refused the job. The link is
// told as lost, with nothing of the job run or stored.
TEST_F(JobFileRoadsEndTest, ALinkLostWhileThePiecesGoIsToldAsLostOnEveryRoad) {
    circleSides_ = 60000;
    ASSERT_GE(PiecesOfTheDrawingsJob(), 3 * link::kWindowChunks);
    const std::filesystem::path file =
        WriteTestFile("part7.zint", motionlink::testing::WholeJobOfSize(std::size_t{1} << 20));
    int run = 0;
    for (const Road road : {Road::kSendJobFile, Road::kStart, Road::kPageDownload, Road::kPanelDownload}) {
        SCOPED_TRACE("road " + std::to_string(static_cast<int>(road)));
        emulator::EmulatorOptions options = Options("frozen" + std::to_string(++run));
        // Every session falls silent after so many requests: the sending one in the middle of the pieces,
        // the others before they would.
        options.faults.silentAfter = 100;
        InProcessEmulator controller(options);
        EXPECT_EQ(RunRoad(road, file), Texts{LostEndText(motionlink::SendOutcome::kLinkLost)});
        EXPECT_EQ(KeptJobs(options.controller.keepJobsFolder), 0u);
        EXPECT_TRUE(controller.Server().StateSnapshot().documents.empty());
        EXPECT_FALSE(motionlink::SendOutcomeUnknown());
    }
}

// A pause of the program's own while the pieces go (the job file read from a share or stick that stalls,
// a loaded machine) was counted as the controller's silence: with the read of the job file's last piece
// held for seconds, the send was told as "The link to the machine was lost before the end of the send
// went: the machine neither runs nor stores any of the job." while the controller had answered every
// chunk and ran the job, or stored the document (sent again, it ran twice). Every road tells what the
// machine did. The drawing's job is written longer than the reader's piece, so that its last piece is
// read while the others go.
class JobFileRoadsHeldReadTest : public JobFileRoadsEndTest, public ::testing::WithParamInterface<Road> {};

std::string RoadName(const ::testing::TestParamInfo<Road>& road) {
    constexpr const char* kNames[] = {"SendJobFile", "Start", "PageDownload", "PanelDownload"};
    return kNames[static_cast<std::size_t>(road.param)];
}

TEST_P(JobFileRoadsHeldReadTest, AReadOfTheJobFileHeldWhileThePiecesGoIsNoLostLink) {
    constexpr std::chrono::seconds kHeld{4};  // beyond the link's deadline of 2.5 s
    const Road road = GetParam();
    const bool drawing = road == Road::kStart || road == Road::kPanelDownload;
    circleSides_ = 400000;
    const std::uint64_t lastPieceRead = drawing ? jobscan::kJobFilePieceBytes : std::uint64_t{3} << 20;
    const std::filesystem::path file =
        WriteTestFile("part7.zint", motionlink::testing::WholeJobOfSize(std::size_t{4} << 20));
    const emulator::EmulatorOptions options = Options("held");
    InProcessEmulator controller(options);
    const motionlink::testing::HeldSendRead held(jobscan::SetJobFileReadHook, controller.Server(), lastPieceRead,
                                                 kHeld);
    const Texts done[] = {{"Download Zint file Success!"}, {}, {"Download file success!"}, {"File download success!"}};
    EXPECT_EQ(RunRoad(road, file), done[static_cast<std::size_t>(road)]);
    EXPECT_TRUE(held.Held());
    EXPECT_EQ(KeptJobs(options.controller.keepJobsFolder), Stores(road) ? 0u : 1u);
    EXPECT_EQ(controller.Server().StateSnapshot().documents.size(), Stores(road) ? 1u : 0u);
    EXPECT_FALSE(motionlink::SendOutcomeUnknown());
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, JobFileRoadsHeldReadTest,
                         ::testing::Values(Road::kSendJobFile, Road::kStart, Road::kPageDownload,
                                           Road::kPanelDownload),
                         RoadName);

// Runs each box as the program does and presses its stop button once the box says `text` (never, for
// an empty one).
class StopWhenTheBoxSays final : public ModalRunner {
  public:
    explicit StopWhenTheBoxSays(std::string text) : text_(std::move(text)) { SetModalRunner(this); }
    ~StopWhenTheBoxSays() override { SetModalRunner(nullptr); }
    StopWhenTheBoxSays(const StopWhenTheBoxSays&) = delete;
    StopWhenTheBoxSays& operator=(const StopWhenTheBoxSays&) = delete;

    int Run(WorkerTask& task) override {
        const bool stops = !text_.empty();
        WaitText.Set({});  // what an earlier box said is no notice of this one's
        task.Start();
        while (stops && task.threadHandle && WaitText.Get() != text_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (stops && task.threadHandle) {
            task.RequestStop();
            ++stopped;
        }
        task.Join();
        return task.Result();
    }

    int stopped = 0;

  private:
    std::string text_;
};

// A controller that keeps checking a job for ever: every road's box ends, at the operator's Stop while it
// says the controller checks, or once the bound on that wait has passed, and what the machine says is
// told: it still checks, so whether it took the job is not known.
TEST_F(JobFileRoadsEndTest, EveryRoadsBoxEndsWhileTheControllerChecksForEverAndTellsTheMachinesAnswer) {
    const std::filesystem::path file =
        WriteTestFile("part7.zint", motionlink::testing::WholeJobOfSize(std::size_t{64} << 10));
    int run = 0;
    for (const bool stops : {true, false}) {
        // A box that ends only at its bound fails the test in seconds, not in the program's minutes.
        const motionlink::testing::ScopedLinkTiming bound(
            {.checkBound = stops ? std::chrono::milliseconds(60000) : std::chrono::milliseconds(300)});
        for (const Road road :
             {Road::kSendJobFile, Road::kStart, Road::kPageDownload, Road::kPanelDownload}) {
            SCOPED_TRACE(std::string(stops ? "stopped" : "bound passed") + ", road " +
                         std::to_string(static_cast<int>(road)));
            emulator::EmulatorOptions options = Options("forever" + std::to_string(++run));
            options.controller.checksForever = true;
            InProcessEmulator controller(options);
            StopWhenTheBoxSays boxes(stops ? GetLangText("WaitText", "Checking") : std::string());
            EXPECT_EQ(RunRoad(road, file),
                      Texts{LostEndText(motionlink::SendOutcome::kUnknown, SendingOf(road))});
            EXPECT_EQ(boxes.stopped, stops ? 1 : 0);
            EXPECT_TRUE(controller.Server().StateSnapshot().documents.empty());
            motionlink::ForgetUnknownSendOutcome();
        }
    }
}

// Start on a slow link waited seconds behind a box that said "Processing data" while it asked the machine
// for its travel and where the head stands, with no stop button. The box says what it waits for, and its
// stop ends Start there: the operator is told, and nothing of the job reaches the machine.
TEST_F(JobFileRoadsEndTest, StartStoppedWhileItsBoxWaitsOnASlowLinkSendsNothing) {
    emulator::EmulatorOptions options = Options("slow");
    motionlink::testing::HoldEveryAnswer(options, std::chrono::milliseconds(400));
    InProcessEmulator controller(options);
    StopWhenTheBoxSays boxes(GetLangText("WaitText", "Head"));
    EXPECT_EQ(RunRoad(Road::kStart, {}), Texts{GetLangText("OutputMsg", "JobStopped")});
    EXPECT_EQ(boxes.stopped, 1);
    EXPECT_EQ(DataChunksIn(controller.Server().Journal()), 0u);
    EXPECT_EQ(KeptJobs(options.controller.keepJobsFolder), 0u);
}

// An outcome nobody could tell on the network's controller was asked about at the first Start on a
// serial line's controller, another machine, as though that one might run the job. It is remembered for
// the machine it was told of: the serial line's Start goes unasked, and the network's next Start asks.
TEST_F(JobFileRoadsEndTest, AnOutcomeNobodyCouldTellIsAskedAboutOnlyOnItsOwnMachine) {
    const std::filesystem::path file =
        WriteTestFile("part7.zint", motionlink::testing::WholeJobOfSize(std::size_t{64} << 10));
    {
        emulator::EmulatorOptions options = Options("silent");
        options.faults.cutAfter =
            emulator::FaultOptions::LinkCut{emulator::FaultOptions::LinkCut::After::kJobEnd, 0, true};
        InProcessEmulator controller(options);
        EXPECT_EQ(RunRoad(Road::kSendJobFile, file), Texts{LostEndText(motionlink::SendOutcome::kUnknown)});
    }
    const std::filesystem::path serialFolder = cutrix::testing::TempHome() / "serial";
    std::filesystem::create_directories(serialFolder);
    link::SetLinkEnvironment("CUTRIX_SERIAL_DIR", serialFolder.c_str());
    {
        constexpr std::uint16_t kComPort = 5;
        emulator::EmulatorOptions options = Options("serial");
        options.serial = true;
        options.serialLink = link::SerialDevicePath(kComPort);
        InProcessEmulator controller(options);
        ConnectSetting.kind = CConnectSetting::kKindSerial;
        ConnectSetting.portCount = 1;
        ConnectSetting.ports[0] = kComPort;
        ConnectSetting.portIndex = 1;
        EXPECT_EQ(RunRoad(Road::kStart, {}), Texts{});
        EXPECT_EQ(KeptJobs(options.controller.keepJobsFolder), 1u);
    }
    link::SetLinkEnvironment("CUTRIX_SERIAL_DIR", nullptr);
    ConnectToLoopback();
    InProcessEmulator controller(Options("asked"));
    EXPECT_EQ(RunRoad(Road::kStart, {}, {platform::kResultNo}),
              Texts{GetLangText("OutputMsg", "SendAfterUnknown")});
    EXPECT_EQ(DataChunksIn(controller.Server().Journal()), 0u);
}

}  // namespace
}  // namespace joboutput::testing
