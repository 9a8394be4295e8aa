// Every road by which a job file reaches the machine (the panel's Send job file, the document page's
// Download and then Process) takes a whole job and refuses anything else with a message that names the
// file, before one byte reaches the controller: the emulator's journal, its kept jobs and its store stay
// empty. A megabyte job sent over a link that loses packets still arrives whole.
#include "ByteTransform.h"
#include "ControllerFixture.h"
#include "DlgFileMgr.h"
#include "JobTestSupport.h"
#include "Motionlink.h"
#include "ProcessCtrl.h"
#include "Protocol.h"
#include "RecordingDlgFileMgrUi.h"
#include "RecordingProcessCtrlUi.h"
#include "TestJobs.h"
#include "TransferFiles.h"

#include <random>

namespace joboutput::testing {
namespace {

using motionlink::testing::InProcessEmulator;
namespace emulator = motionlink::emulator;
namespace link = motionlink::link;
using Bytes = std::vector<std::uint8_t>;
using Texts = std::vector<std::string>;

// Jobs end at once on the emulated machine's clock, so that one road's run never keeps the next busy.
constexpr double kInstantJobs = 1e6;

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
        EXPECT_EQ(panelUi_.ShownTexts(), (Texts{NotWhole(file), "Download Zint file failure!"}));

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

}  // namespace
}  // namespace joboutput::testing
