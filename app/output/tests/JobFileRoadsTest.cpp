// Every road by which a job file reaches the machine (the panel's Send job file, the document page's
// Download and then Process) takes a whole job and refuses anything else with a message that names the
// file, before one byte reaches the controller: the emulator's journal, its kept jobs and its store stay
// empty. A megabyte job sent over a link that loses packets still arrives whole.
#include "ByteTransform.h"
#include "ConnectSetting.h"
#include "ControllerFixture.h"
#include "DlgFileMgr.h"
#include "DownFileDlg.h"
#include "JobFileChanges.h"
#include "JobFileCheck.h"
#include "JobFileScan.h"
#include "JobFileSink.h"
#include "JobFileTransfer.h"
#include "JobTestSupport.h"
#include "MachineReach.h"
#include "Motionlink.h"
#include "ProcessCtrl.h"
#include "Progress.h"
#include "Protocol.h"
#include "RecordingDlgFileMgrUi.h"
#include "RecordingProcessCtrlUi.h"
#include "SendEnd.h"
#include "SendFileDlg.h"
#include "TestJobs.h"
#include "TransferFiles.h"

#include <atomic>
#include <cmath>
#include <fstream>
#include <future>
#include <numbers>
#include <random>
#include <thread>

namespace joboutput::testing {
namespace {

using motionlink::testing::InProcessEmulator;
using motionlink::testing::JobFileChange;
namespace emulator = motionlink::emulator;
namespace link = motionlink::link;
using Bytes = std::vector<std::uint8_t>;
using Texts = std::vector<std::string>;

// Jobs end at once on the emulated machine's clock, so that one road's run never keeps the next busy.
constexpr double kInstantJobs = 1e6;
// Jobs that still run when the machine is asked about them, seconds after they began.
constexpr double kLastingJobs = 1e-3;
// The sample job's cuts that fill fourteen pieces of the job file reader's buffer.
constexpr int kCutsOfFourteenPieces = 260000;

struct JobFileCase {
    std::string name;
    Bytes bytes;
};

Bytes CutTo(const Bytes& job, std::size_t length) {
    return Bytes(job.begin(), job.begin() + static_cast<std::ptrdiff_t>(length));
}

// A whole job, and the files that must never reach the machine in its place.
std::vector<JobFileCase> NotWholeJobs(const Bytes& job) {
    std::vector<JobFileCase> cases;
    for (int tenth = 1; tenth <= 9; ++tenth) {
        cases.push_back({"cut to " + std::to_string(tenth) + " tenths", CutTo(job, job.size() * tenth / 10)});
    }
    cases.push_back({"cut by one byte", CutTo(job, job.size() - 1)});
    // The second byte is the header's first operand; made an opcode, the first command is cut short.
    Bytes headerChanged = job;
    headerChanged[1] = motionlink::StoredByteFromOpcode(motionlink::OpcodeByteFromStored(job[1]) | 0x80);
    cases.push_back({"a header byte changed", headerChanged});
    std::mt19937 random(52);
    Bytes randomBytes(5000);
    for (std::uint8_t& byte : randomBytes) {
        byte = static_cast<std::uint8_t>(random());
    }
    cases.push_back({"random bytes", randomBytes});
    cases.push_back({"empty", {}});
    const std::string drawing =
        "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n11\n19.8\n21\n0.0\n0\nENDSEC\n0\nEOF\n";
    cases.push_back({"a drawing renamed", Bytes(drawing.begin(), drawing.end())});
    Bytes trailing = job;
    trailing.insert(trailing.end(), {0x00, 0x41, 0x42});
    cases.push_back({"bytes after the end", trailing});
    return cases;
}

bool AnyJobBytesReached(InProcessEmulator& controller) {
    for (const emulator::JournalEntry& entry : controller.Server().Journal()) {
        const auto command = static_cast<link::Command>(entry.command);
        if (command == link::Command::kBeginDownload || command == link::Command::kDataChunk ||
            command == link::Command::kEndDownload || command == link::Command::kStartDocument) {
            return true;
        }
    }
    return false;
}

class JobFileRoadsTest : public JobFixture {
  protected:
    void SetUp() override {
        JobFixture::SetUp();
        WriteDefaultTexts();
        ConnectToLoopback();
        motionlink::ForgetUnknownSendOutcome();
    }

    emulator::EmulatorOptions Options(const std::string& name) const {
        emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
        options.controller.stateFolder /= name;
        options.controller.keepJobsFolder = platform::ProgramFile("kept-" + name);
        options.controller.timeScale = kInstantJobs;
        return options;
    }

    static std::string NotWhole(const std::filesystem::path& file) {
        return GetLangText("OutputMsg", "NotWholeJob") + "\n" + file.string();
    }

    // Travel X 700, Y 500, Z 1000 mm, the head at X 100, Y 50: the machine on which jobs were found to
    // leave the travel.
    static void PrepareMachine() {
        ASSERT_EQ(ConnectSetting.Open(), 0);
        ASSERT_EQ(Zint_SetAxisRange(1, 700.0), 0);
        ASSERT_EQ(Zint_SetAxisRange(2, 500.0), 0);
        ASSERT_EQ(Zint_SetAxisRange(3, 1000.0), 0);
        ASSERT_EQ(Zint_AxisMove(1, 100.0, 0, 0, 0), 0);
        ASSERT_EQ(Zint_AxisMove(2, 50.0, 0, 0, 0), 0);
        ConnectSetting.Close();
    }

    RecordingProcessCtrlUi panelUi_;
    ProcessCtrl panel_{theCadMgr, panelUi_};
    RecordingDlgFileMgrUi pageUi_;
    CDlgFileMgr page_{pageUi_};
};

TEST_F(JobFileRoadsTest, AWholeJobRunsBySendAndIsStoredAndProcessedByTheDocumentPage) {
    const emulator::EmulatorOptions options = Options("whole");
    InProcessEmulator controller(options);
    const Bytes job = motionlink::testing::SampleJobBytes(20, 40.0);
    const std::filesystem::path file = WriteTestFile("part7.zint", job);

    panelUi_.fileToSend = file.string();
    panel_.SendJobFile();
    EXPECT_EQ(panelUi_.ShownTexts(), Texts{"Download Zint file Success!"});
    EXPECT_TRUE(FileBytes(options.controller.keepJobsFolder / "job-1.zint") == job);

    pageUi_.fileToDownload = file.string();
    page_.DownloadFile();
    ASSERT_EQ(page_.rows.size(), 1u);
    EXPECT_EQ(page_.rows[0].name, "PART7");
    page_.selectedRow = 0;
    page_.ProcessDoc();
    EXPECT_TRUE(FileBytes(options.controller.keepJobsFolder / "job-2.zint") == job);
}

// Any file named *.zint went to the machine: a job cut in half was reported sent and ran as far as it
// went, random bytes ran as several jobs, and the document page stored the same junk for Process to run.
TEST_F(JobFileRoadsTest, AFileThatIsNotOneWholeJobIsRefusedByEveryRoadAndNothingReachesTheMachine) {
    const std::vector<JobFileCase> cases = NotWholeJobs(motionlink::testing::SampleJobBytes(20, 40.0));
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const JobFileCase& c = cases[index];
        SCOPED_TRACE(c.name);
        const emulator::EmulatorOptions options = Options("case" + std::to_string(index));
        InProcessEmulator controller(options);
        const std::filesystem::path file = WriteTestFile("part7.zint", c.bytes);

        panelUi_.messages.Clear();
        panelUi_.fileToSend = file.string();
        panel_.SendJobFile();
        EXPECT_EQ(panelUi_.ShownTexts(), Texts{NotWhole(file)});

        pageUi_.shown.clear();
        pageUi_.fileToDownload = file.string();
        page_.DownloadFile();
        EXPECT_EQ(
            pageUi_.shown,
            (std::vector<RecordingDlgFileMgrUi::Shown>{{RecordingDlgFileMgrUi::Box::kPage, NotWhole(file)}}));
        page_.ReadList();
        EXPECT_TRUE(page_.rows.empty());
        page_.selectedRow = 0;
        page_.ProcessDoc();

        EXPECT_FALSE(AnyJobBytesReached(controller));
        EXPECT_TRUE(controller.Server().StateSnapshot().documents.empty());
        EXPECT_FALSE(std::filesystem::exists(options.controller.keepJobsFolder));
    }
}

TEST_F(JobFileRoadsTest, AMegabyteJobSentOverALossyLinkRunsByteForByte) {
    emulator::EmulatorOptions options = Options("lossy");
    options.faults = {.dropShare = 0.2, .seed = 52};
    InProcessEmulator controller(options);
    const Bytes job = motionlink::testing::SampleJobBytes(40000, 400.0);
    ASSERT_GE(job.size(), 1024u * 1024u);
    panelUi_.fileToSend = WriteTestFile("big.zint", job).string();
    panel_.SendJobFile();
    EXPECT_EQ(panelUi_.ShownTexts(), Texts{"Download Zint file Success!"});
    EXPECT_TRUE(FileBytes(options.controller.keepJobsFolder / "job-1.zint") == job);
}

// An axis move inside a job was not counted: X +5000 mm, X to 5000 mm, Z +5000 mm or Y -1000 mm went out
// by Send job file and Download, and the emulator ran it. Every kind of axis move is held to the travel
// now, and a job that no start point keeps on the machine is told so, once.
TEST_F(JobFileRoadsTest, AxisMovesInAJobFileAreHeldToTheTravelBeforeAnythingIsSent) {
    enum class Refusal { kNone, kFromHere, kLargerThanMachine };
    struct Case {
        const char* name;
        motionlink::testing::AxisMoveStep step;
        Refusal send;      // run at once from X 100, Y 50
        Refusal download;  // stored, to run from wherever the head then stands
    };
    const Case cases[] = {
        {"X +5000 by", {1, 5000.0, 2}, Refusal::kLargerThanMachine, Refusal::kLargerThanMachine},
        {"X to 5000", {1, 5000.0, 0}, Refusal::kLargerThanMachine, Refusal::kLargerThanMachine},
        {"Y -1000 by, laser on", {2, -1000.0, 3}, Refusal::kLargerThanMachine, Refusal::kLargerThanMachine},
        {"Z +5000 by", {3, 5000.0, 2}, Refusal::kLargerThanMachine, Refusal::kLargerThanMachine},
        {"Z to 5000, laser on", {3, 5000.0, 1}, Refusal::kLargerThanMachine, Refusal::kLargerThanMachine},
        {"X +650 by: fits, but not from the head", {1, 650.0, 2}, Refusal::kFromHere, Refusal::kNone},
        {"X +500 by", {1, 500.0, 2}, Refusal::kNone, Refusal::kNone},
        {"Y -55 by, laser on", {2, -55.0, 3}, Refusal::kNone, Refusal::kNone},
        {"Z to 900", {3, 900.0, 0}, Refusal::kNone, Refusal::kNone},
    };
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const Case& c = cases[index];
        SCOPED_TRACE(c.name);
        const emulator::EmulatorOptions options = Options("axis" + std::to_string(index));
        InProcessEmulator controller(options);
        PrepareMachine();
        const std::size_t prepared = controller.Server().Journal().size();
        const std::filesystem::path file =
            WriteTestFile("axis.zint", motionlink::testing::AxisMoveJobBytes(c.step));
        const auto refusalText = [](Refusal refusal) {
            return refusal == Refusal::kFromHere
                       ? JobOffMachineText(KnownMachineTravel(), JobLaidFrom::kHead, JobWithheld::kNotSent)
                       : JobLargerThanMachineText(KnownMachineTravel(), JobWithheld::kNotSent);
        };

        panelUi_.messages.Clear();
        panelUi_.fileToSend = file.string();
        panel_.SendJobFile();
        const bool ran = std::filesystem::exists(options.controller.keepJobsFolder / "job-1.zint");
        EXPECT_EQ(ran, c.send == Refusal::kNone);
        if (c.send != Refusal::kNone) {
            EXPECT_EQ(panelUi_.ShownTexts(), Texts{refusalText(c.send)});
        }

        pageUi_.shown.clear();
        pageUi_.fileToDownload = file.string();
        page_.DownloadFile();
        const bool stored = !controller.Server().StateSnapshot().documents.empty();
        EXPECT_EQ(stored, c.download == Refusal::kNone);
        if (c.download != Refusal::kNone) {
            EXPECT_EQ(pageUi_.shown, (std::vector<RecordingDlgFileMgrUi::Shown>{
                                         {RecordingDlgFileMgrUi::Box::kPage, refusalText(c.download)}}));
        }
        if (c.send != Refusal::kNone && c.download != Refusal::kNone) {
            const std::vector<emulator::JournalEntry> journal = controller.Server().Journal();
            for (std::size_t at = prepared; at < journal.size(); ++at) {
                const auto command = static_cast<link::Command>(journal[at].command);
                EXPECT_NE(command, link::Command::kDataChunk);
                EXPECT_NE(command, link::Command::kBeginDownload);
                EXPECT_NE(command, link::Command::kAxisMove);
            }
        }
    }
}

// Changes the job file in the pieces its check read.
void ChangeCheckedJobFile(JobFileChange change, const std::filesystem::path& file) {
    jobscan::JobFileReader reader(file);
    const std::optional<jobscan::JobFileScan> scan = jobscan::ScanJobFile(reader);
    ASSERT_TRUE(scan && scan->whole);
    motionlink::testing::ChangeJobFile(change, file, motionlink::testing::PieceEnds(scan->pieces));
}

// Runs each box as the program does, and changes the job file the moment before the box that sends it
// starts: after the check has read it, with the file held open since.
class ChangeBeforeTheSend final : public ModalRunner {
  public:
    explicit ChangeBeforeTheSend(JobFileChange change) : change_(change) { SetModalRunner(this); }
    ~ChangeBeforeTheSend() override { SetModalRunner(nullptr); }
    ChangeBeforeTheSend(const ChangeBeforeTheSend&) = delete;
    ChangeBeforeTheSend& operator=(const ChangeBeforeTheSend&) = delete;

    int Run(WorkerTask& task) override {
        std::string path;
        if (const auto* send = dynamic_cast<CSendFileDlg*>(&task)) {
            path = send->filePath;
        } else if (const auto* download = dynamic_cast<CDownFileDlg*>(&task)) {
            path = download->filePath;
        }
        if (!path.empty()) {
            checked = FileBytes(path);
            ChangeCheckedJobFile(change_, path);
        }
        return SynchronousModalRunner().Run(task);
    }

    Bytes checked;  // the job file as its check read it

  private:
    JobFileChange change_;
};

// Each road checked the job file, then read it again to send it and compared it with the check only
// once the bytes read reached the checked length: a job rewritten in the meantime went, its end
// included, and ran or was stored, while a failed download was still closed as complete and kept. Now
// the send hands over only pieces that are the checked ones, and a transfer that stops at a changed
// piece is dropped: the machine runs and stores the checked job or nothing. A file renamed over the
// job's name, or a pipe put there, does not stop the checked job, which is the one sent.
TEST_F(JobFileRoadsTest, AJobFileChangedAfterItsCheckNeverReachesTheMachineOnAnyRoad) {
    enum class Road { kSendJobFile, kPageDownload, kStart, kPanelDownload };
    struct Case {
        const char* name;
        JobFileChange change;
        bool goes;  // the checked job runs or is stored
    };
    const Case cases[] = {
        {"unchanged", JobFileChange::kNone, true},
        {"a shorter job, in place", JobFileChange::kShorterInPlace, false},
        {"a longer job, in place", JobFileChange::kLongerInPlace, false},
        {"a job of the same length, in place", JobFileChange::kSameLengthInPlace, false},
        {"a number in the first piece", JobFileChange::kFirstPiece, false},
        {"a number in the seventh of fourteen pieces", JobFileChange::kSeventhPiece, false},
        {"another job renamed over it", JobFileChange::kRenamedOver, true},
        {"a pipe in its place", JobFileChange::kPipe, true},
    };
    const Road roads[] = {Road::kSendJobFile, Road::kPageDownload, Road::kStart, Road::kPanelDownload};
    // The drawing's job starts at its box's bottom-left, where the emulated head stands: on the machine.
    gGeneralSettings.laserHeadPosition = 6;
    const auto addLetter = [this] {
        Add(Polyline({{0, 0}, {12, 0}, {12, 4}, {4, 4}, {4, 20}, {0, 20}, {0, 0}}, true));
    };
    const Bytes small = motionlink::testing::SampleJobBytes(20, 40.0);
    const Bytes fourteenPieces = motionlink::testing::SampleJobBytes(kCutsOfFourteenPieces, 400.0);
    int run = 0;
    for (const Road road : roads) {
        const bool drawing = road == Road::kStart || road == Road::kPanelDownload;
        const bool stores = road == Road::kPageDownload || road == Road::kPanelDownload;
        for (const Case& c : cases) {
            // The drawing's job is one piece; fourteen of them go by the roads that take a file.
            if (drawing && c.change == JobFileChange::kSeventhPiece) {
                continue;
            }
            SCOPED_TRACE(std::string(c.name) + ", road " + std::to_string(static_cast<int>(road)));
            emulator::EmulatorOptions options = Options("changed" + std::to_string(++run));
            options.controller.keepJobsFolder = platform::ProgramFile("kept" + std::to_string(run));
            InProcessEmulator controller(options);
            theCadMgr.DeleteAll();
            const std::filesystem::path file = WriteTestFile(
                "part7.zint", c.change == JobFileChange::kSeventhPiece ? fourteenPieces : small);
            panelUi_.messages.Clear();
            pageUi_.shown.clear();
            ChangeBeforeTheSend runner(c.change);
            std::vector<std::string> shown;
            switch (road) {
                case Road::kSendJobFile:
                    panelUi_.fileToSend = file.string();
                    panel_.SendJobFile();
                    shown = panelUi_.ShownTexts();
                    EXPECT_EQ(shown,
                              Texts{c.goes ? "Download Zint file Success!" : "Download Zint file failure!"});
                    break;
                case Road::kPageDownload:
                    pageUi_.fileToDownload = file.string();
                    page_.DownloadFile();
                    EXPECT_EQ(pageUi_.shown,
                              (std::vector<RecordingDlgFileMgrUi::Shown>{
                                  {RecordingDlgFileMgrUi::Box::kApplication,
                                   c.goes ? "Download file success!" : "Download file failure!"}}));
                    break;
                case Road::kStart:
                    addLetter();
                    panel_.Start();
                    EXPECT_EQ(panelUi_.ShownTexts(), c.goes ? Texts{} : Texts{"Quit processing!"});
                    break;
                case Road::kPanelDownload:
                    addLetter();
                    panelUi_.documentName = "PART7";
                    panel_.Download();
                    EXPECT_EQ(panelUi_.ShownTexts(),
                              Texts{c.goes ? "File download success!" : "File download failure!"});
                    break;
            }
            ASSERT_FALSE(runner.checked.empty()) << "no box sent the job";
            const std::filesystem::path ran = options.controller.keepJobsFolder / "job-1.zint";
            const std::vector<emulator::StoredDocument> documents =
                controller.Server().StateSnapshot().documents;
            EXPECT_EQ(std::filesystem::exists(ran), c.goes && !stores);
            EXPECT_EQ(documents.size(), c.goes && stores ? 1u : 0u);
            if (c.goes) {
                EXPECT_TRUE((stores ? documents[0].bytes : FileBytes(ran)) == runner.checked);
            }
            std::filesystem::remove(file);
        }
    }
}

// A megabyte job whose transfer fails halfway, on a link that loses packets or not, leaves nothing on
// the machine by either road: no document is stored and no job runs, and the failure is told.
TEST_F(JobFileRoadsTest, ATransferThatFailsHalfwayStoresNoDocumentAndRunsNoJob) {
    struct Fault {
        const char* name;
        emulator::FaultOptions faults;
    };
    // Request 500 of the sending session is a piece of the job, about halfway.
    const Fault faults[] = {
        {"a piece refused", {.refuseAt = 500}},
        {"silent from a piece on", {.silentAfter = 500}},
        {"a piece refused on a link that loses a fifth", {.dropShare = 0.2, .seed = 53, .refuseAt = 500}},
    };
    const Bytes job = motionlink::testing::SampleJobBytes(40000, 400.0);
    ASSERT_GE(job.size(), 1024u * 1024u);
    int run = 0;
    for (const Fault& fault : faults) {
        for (const bool stores : {false, true}) {
            SCOPED_TRACE(std::string(fault.name) + (stores ? ", stored" : ", sent"));
            emulator::EmulatorOptions options = Options("failed" + std::to_string(++run));
            options.faults = fault.faults;
            InProcessEmulator controller(options);
            const std::filesystem::path file = WriteTestFile("big.zint", job);
            if (stores) {
                pageUi_.shown.clear();
                pageUi_.fileToDownload = file.string();
                page_.DownloadFile();
                ASSERT_FALSE(pageUi_.shown.empty());
                EXPECT_EQ(pageUi_.shown[0],
                          (RecordingDlgFileMgrUi::Shown{RecordingDlgFileMgrUi::Box::kApplication,
                                                        "Download file failure!"}));
            } else {
                panelUi_.messages.Clear();
                panelUi_.fileToSend = file.string();
                panel_.SendJobFile();
                EXPECT_EQ(panelUi_.ShownTexts(), Texts{"Download Zint file failure!"});
            }
            EXPECT_TRUE(controller.Server().StateSnapshot().documents.empty());
            EXPECT_FALSE(std::filesystem::exists(options.controller.keepJobsFolder));
        }
    }
}

// A closed polyline of many short segments round a circle: a drawing whose job fills a few dozen pieces.
std::unique_ptr<CCadCurve> ManySidedCircle() {
    constexpr int kSides = 2000;
    constexpr double kRadiusMm = 30.0;
    std::vector<SDPoint> points;
    for (int side = 0; side <= kSides; ++side) {
        const double angle = 2.0 * std::numbers::pi * side / kSides;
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
                Add(ManySidedCircle());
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
                Add(ManySidedCircle());
                panelUi_.documentName = "PART7";
                panel_.Download();
                return panelUi_.ShownTexts();
        }
        return {};
    }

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
        Add(ManySidedCircle());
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
    // and that is told as the road's failure, as ever.
    void ExpectEachCutToldByTheMachine(Road road, const std::string& failure) {
        using After = emulator::FaultOptions::LinkCut::After;
        enum class Cut { kFirstChunk, kMiddleChunk, kEnd };
        const Bytes job = motionlink::testing::WholeJobOfSize(std::size_t{4} << 20);
        const std::filesystem::path file = WriteTestFile("part7.zint", job);
        const bool drawing = road == Road::kStart || road == Road::kPanelDownload;
        int run = 0;
        const std::size_t chunks = drawing ? PiecesOfTheDrawingsJob() : PiecesOf(file);
        ASSERT_GE(chunks, 3u);
        for (const Cut cut : {Cut::kFirstChunk, Cut::kMiddleChunk, Cut::kEnd}) {
            SCOPED_TRACE("cut " + std::to_string(static_cast<int>(cut)));
            emulator::EmulatorOptions options = Options("cut" + std::to_string(++run));
            options.controller.timeScale = kLastingJobs;
            emulator::FaultOptions::LinkCut linkCut;
            linkCut.chunk = cut == Cut::kFirstChunk ? 0 : static_cast<std::uint32_t>(chunks / 2);
            if (cut == Cut::kEnd) {
                linkCut.after = Stores(road) ? After::kDownloadEnd : After::kJobEnd;
            }
            options.faults.cutAfter = linkCut;
            InProcessEmulator controller(options);
            const std::vector<std::string> told = RunRoad(road, file);
            const bool ran = std::filesystem::exists(options.controller.keepJobsFolder / "job-1.zint");
            const std::size_t stored = controller.Server().StateSnapshot().documents.size();
            if (cut == Cut::kEnd) {
                const motionlink::SendOutcome outcome =
                    Stores(road) ? motionlink::SendOutcome::kStored : motionlink::SendOutcome::kRuns;
                EXPECT_EQ(told, Texts{LostEndText(outcome)});
                EXPECT_EQ(ran, !Stores(road));
                EXPECT_EQ(stored, Stores(road) ? 1u : 0u);
            } else {
                EXPECT_EQ(told, Texts{failure});
                EXPECT_FALSE(ran);
                EXPECT_EQ(stored, 0u);
            }
        }
    }
};

TEST_F(JobFileRoadsEndTest, SendJobFileWhoseEndIsNotAnsweredIsToldByTheMachine) {
    ExpectEachCutToldByTheMachine(Road::kSendJobFile, "Download Zint file failure!");
}

TEST_F(JobFileRoadsEndTest, StartWhoseEndIsNotAnsweredIsToldByTheMachine) {
    ExpectEachCutToldByTheMachine(Road::kStart, "Quit processing!");
}

TEST_F(JobFileRoadsEndTest, PageDownloadWhoseEndIsNotAnsweredIsToldByTheMachine) {
    ExpectEachCutToldByTheMachine(Road::kPageDownload, "Download file failure!");
}

TEST_F(JobFileRoadsEndTest, PanelDownloadWhoseEndIsNotAnsweredIsToldByTheMachine) {
    ExpectEachCutToldByTheMachine(Road::kPanelDownload, "File download failure!");
}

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

TEST_F(JobFileRoadsTest, EachRefusalOfAJobFileSaysWhatToDo) {
    const motionlink::MachineTravel travel({700.0, 500.0, 1000.0});
    struct Case {
        JobFileVerdict verdict;
        std::string starts;
    };
    const Case cases[] = {
        {JobFileVerdict::kNotWhole, "This file is not a whole job for the machine"},
        {JobFileVerdict::kOffMachine,
         "The job, placed at its start point, would take the head beyond the machine's travel.\nNothing was "
         "sent to the machine.\nMove the head, or choose another start point.\nTravel: X 0 - "},
        {JobFileVerdict::kLargerThanMachine,
         "This job reaches farther than the machine's travel from any start point, so it cannot run on this "
         "machine: make it smaller, or run it on a larger machine.\nNothing was sent to the machine.\n"
         "Travel: X 0 - "},
        {JobFileVerdict::kNoController, GetLangText("MsgInfo", "4")},
    };
    for (const Case& c : cases) {
        const std::string text =
            JobFileRefusalText(c.verdict, "/a/job.zint", JobPlacement{}, JobWithheld::kNotSent);
        EXPECT_EQ(text.rfind(c.starts, 0), 0u) << text;
    }
    EXPECT_EQ(
        JobLargerThanMachineText(travel, JobWithheld::kNotSent),
        "This job reaches farther than the machine's travel from any start point, so it cannot run on "
        "this machine: make it smaller, or run it on a larger machine.\nNothing was sent to the machine.\n"
        "Travel: X 0 - 700.000, Y 0 - 500.000, Z 1000.000 mm");
}

// Send job file and Download refused a job over 64 MB as "larger than any job the program sends", while
// the writer makes jobs of any size. A job that large goes back whole now, read in pieces of a fixed
// size; a file of gigabytes that is no job is refused after one piece.
TEST_F(JobFileRoadsTest, AJobOfMoreThan64MegabytesIsSentBackAndThreeGigabytesOfZerosAreRefused) {
    // Nothing kept on disk beside the emulated machine: its answer to the last piece waits for nothing more
    // than running the job.
    emulator::EmulatorOptions options = Options("large");
    options.controller.keepJobsFolder.clear();
    InProcessEmulator controller(options);
    const std::filesystem::path file = platform::ProgramFile("large.zint");
    {
        motionlink::JobFileSink sink(file);
        ASSERT_EQ(motionlink::testing::WriteSampleJob(&sink, 1300000, 400.0), 0);
    }
    ASSERT_GT(std::filesystem::file_size(file), std::uintmax_t{64} << 20);
    static_assert(jobscan::JobFileReader::BufferBytes() <= (std::size_t{1} << 20));

    panelUi_.fileToSend = file.string();
    panel_.SendJobFile();
    EXPECT_EQ(panelUi_.ShownTexts(), Texts{"Download Zint file Success!"});
    ASSERT_EQ(ConnectSetting.Open(), 0);
    ASSERT_EQ(Zint_StopProcess(), 0);
    ConnectSetting.Close();

    pageUi_.fileToDownload = file.string();
    page_.DownloadFile();
    ASSERT_EQ(controller.Server().StateSnapshot().documents.size(), 1u);
    EXPECT_EQ(controller.Server().StateSnapshot().documents[0].bytes.size(),
              std::filesystem::file_size(file));
    std::filesystem::remove(file);

    const std::size_t before = controller.Server().Journal().size();
    const std::filesystem::path zeros = platform::ProgramFile("zeros.zint");
    { std::ofstream{zeros}; }
    std::filesystem::resize_file(zeros, std::uintmax_t{3} << 30);
    panelUi_.messages.Clear();
    panelUi_.fileToSend = zeros.string();
    panel_.SendJobFile();
    EXPECT_EQ(panelUi_.ShownTexts(), Texts{NotWhole(zeros)});
    pageUi_.shown.clear();
    pageUi_.fileToDownload = zeros.string();
    page_.DownloadFile();
    EXPECT_EQ(
        pageUi_.shown,
        (std::vector<RecordingDlgFileMgrUi::Shown>{{RecordingDlgFileMgrUi::Box::kPage, NotWhole(zeros)}}));
    const std::vector<emulator::JournalEntry> journal = controller.Server().Journal();
    for (std::size_t at = before; at < journal.size(); ++at) {
        EXPECT_NE(static_cast<link::Command>(journal[at].command), link::Command::kDataChunk);
    }
}

}  // namespace
}  // namespace joboutput::testing
