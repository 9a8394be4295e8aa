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
#include "JobFileRoadsFixture.h"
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
// the machine by either road: no document is stored and no job runs, and the failure is told: a piece
// refused as the road's failure, a controller fallen silent as the link lost.
TEST_F(JobFileRoadsTest, ATransferThatFailsHalfwayStoresNoDocumentAndRunsNoJob) {
    struct Fault {
        const char* name;
        emulator::FaultOptions faults;
        bool linkLost;
    };
    // Request 500 of the sending session is a piece of the job, about halfway.
    const Fault faults[] = {
        {"a piece refused", {.refuseAt = 500}, false},
        {"silent from a piece on", {.silentAfter = 500}, true},
        {"a piece refused on a link that loses a fifth",
         {.dropShare = 0.2, .seed = 53, .refuseAt = 500},
         false},
    };
    const std::string linkLost = LostEndText(motionlink::SendOutcome::kLinkLost);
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
                using Shown = RecordingDlgFileMgrUi::Shown;
                const Shown told = fault.linkLost ? Shown{RecordingDlgFileMgrUi::Box::kPage, linkLost}
                                                  : Shown{RecordingDlgFileMgrUi::Box::kApplication,
                                                          "Download file failure!"};
                EXPECT_EQ(pageUi_.shown[0], told);
            } else {
                panelUi_.messages.Clear();
                panelUi_.fileToSend = file.string();
                panel_.SendJobFile();
                EXPECT_EQ(panelUi_.ShownTexts(),
                          Texts{fault.linkLost ? linkLost : "Download Zint file failure!"});
            }
            EXPECT_TRUE(controller.Server().StateSnapshot().documents.empty());
            EXPECT_FALSE(std::filesystem::exists(options.controller.keepJobsFolder));
        }
    }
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
    // The sanitized emulator takes and checks 64 MB far slower than a controller does, more so on a
    // loaded machine: its silence meanwhile is no lost answer, which the machine would then be asked about.
    const motionlink::testing::ScopedLinkTiming slowController({.deadline = std::chrono::seconds(30)});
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
