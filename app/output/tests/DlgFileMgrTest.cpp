// The controller document page against a controller on loopback: the list as the store holds it,
// delete, delete all, start and work time of a document, a job file stored and copied back, and the
// ways each one is refused. The emulator stands for the store; a scripted controller where a read must
// fail or where a test must see that nothing was sent.
#include "AtomicFile.h"
#include "CheckedJobs.h"
#include "ControllerFixture.h"
#include "DlgFileMgr.h"
#include "DocumentReachDlg.h"
#include "JobDigest.h"
#include "JobFileScan.h"
#include "LastJob.h"
#include "Motionlink.h"
#include "Payload.h"
#include "PreviewTime.h"
#include "ProgramFolder.h"
#include "Progress.h"
#include "RecordingDlgFileMgrUi.h"
#include "SendEnd.h"
#include "TestJobs.h"
#include "TransferFiles.h"

#include <atomic>
#include <functional>
#include <thread>

namespace joboutput::testing {
namespace {

using motionlink::testing::InProcessEmulator;
using motionlink::testing::NoController;
using motionlink::testing::ScriptedController;
namespace emulator = motionlink::emulator;
namespace link = motionlink::link;
using Box = RecordingDlgFileMgrUi::Box;
using Row = CDlgFileMgr::DocumentRow;
using Shown = RecordingDlgFileMgrUi::Shown;

// Square cuts at 1 mm/s: the machine stays busy for minutes once it has started this.
const std::vector<std::uint8_t>& LongJob() {
    static const std::vector<std::uint8_t> job = motionlink::testing::SampleJobBytes(20, 1.0);
    return job;
}

const std::vector<std::uint8_t>& ShortJob() {
    static const std::vector<std::uint8_t> job = motionlink::testing::SampleJobBytes(3, 40.0);
    return job;
}

std::vector<std::string> StoredNames(InProcessEmulator& controller) {
    std::vector<std::string> names;
    for (const emulator::StoredDocument& document : controller.Server().StateSnapshot().documents) {
        names.push_back(document.name);
    }
    return names;
}

void Store(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    ASSERT_EQ(motionlink::testing::DownloadDocument(name, bytes), 0) << name;
}

// A controller whose store holds `names`, every document worked for 3,723,004 ms. The name of document
// `nameFailsAt` and the time of document `timeFailsAt` cannot be read (0: all can). It refuses and
// counts every request that would carry a document into the store.
class ScriptedStore {
  public:
    static constexpr std::int32_t kWorkTimeMs = 3723004;

    explicit ScriptedStore(std::vector<std::string> names, std::uint32_t nameFailsAt = 0,
                           std::uint32_t timeFailsAt = 0)
        : names_(std::move(names)),
          nameFailsAt_(nameFailsAt),
          timeFailsAt_(timeFailsAt),
          controller_([this](const link::Frame& request) { return std::optional(Answer(request)); }) {
        motionlink::testing::UseControllerPort(controller_.Port());
    }

    int DownloadRequests() const { return downloadRequests_; }

  private:
    link::Frame Answer(const link::Frame& request) {
        const std::uint32_t number = link::UnpackSingle<std::uint32_t>(request.payload).value_or(0);
        switch (static_cast<link::Command>(request.command)) {
            case link::Command::kGetMachineStatus:
                return ScriptedController::AnswerTo(request, 0, {0, 0, 0, 0, 0});
            case link::Command::kGetDocumentCount:
                return ScriptedController::AnswerTo(request, 0, link::Pack(std::uint32_t(names_.size())));
            case link::Command::kGetDocumentName:
                if (number == 0 || number > names_.size() || number == nameFailsAt_) {
                    return ScriptedController::AnswerTo(request, motionlink::kLinkRefused);
                }
                return ScriptedController::AnswerTo(request, 0, link::Pack(names_[number - 1]));
            case link::Command::kGetDocumentTime:
                if (number == timeFailsAt_) {
                    return ScriptedController::AnswerTo(request, motionlink::kLinkRefused);
                }
                return ScriptedController::AnswerTo(request, 0, link::Pack(kWorkTimeMs));
            case link::Command::kBeginDownload:
            case link::Command::kDataChunk:
            case link::Command::kEndDownload:
                ++downloadRequests_;
                return ScriptedController::AnswerTo(request, motionlink::kLinkRefused);
            default:
                return ScriptedController::AnswerTo(request, 0, link::Pack(std::string("B")));
        }
    }

    std::vector<std::string> names_;
    std::uint32_t nameFailsAt_;
    std::uint32_t timeFailsAt_;
    std::atomic<int> downloadRequests_ = 0;
    ScriptedController controller_;
};

class DlgFileMgrTest : public ControllerFixture {
  protected:
    RecordingDlgFileMgrUi ui_;
    CDlgFileMgr page_{ui_};
};

TEST_F(DlgFileMgrTest, FormatDocTimeGivesHoursMinutesSecondsAndMilliseconds) {
    struct Case {
        std::int32_t milliseconds;
        const char* text;
    };
    // The milliseconds in three digits; 0 is also how a time that could not be read shows.
    const Case cases[] = {
        {3723004, "1:02:03:004"}, {59999, "0:00:59:999"},       {5, "0:00:00:005"},
        {0, "0:00:00:000"},       {360000000, "100:00:00:000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CDlgFileMgr::FormatDocTime(c.milliseconds), c.text) << c.milliseconds;
    }
}

TEST_F(DlgFileMgrTest, ReadListsEveryStoredDocumentAndSelectsTheFirst) {
    InProcessEmulator controller;
    Store("ONE", ShortJob());
    Store("两个", ShortJob());
    Store("THREE", ShortJob());
    page_.ReadList();
    const std::vector<Row> expected = {
        {"1", "ONE", "0:00:00:000"}, {"2", "两个", "0:00:00:000"}, {"3", "THREE", "0:00:00:000"}};
    EXPECT_EQ(page_.rows, expected);
    EXPECT_EQ(page_.selectedRow, 0);
    EXPECT_TRUE(ui_.shown.empty());
}

TEST_F(DlgFileMgrTest, ReadOfAnEmptyStoreRemovesEveryRowSilently) {
    InProcessEmulator controller;
    page_.rows = {{"1", "GONE", "0:00:00:000"}};
    page_.selectedRow = 0;
    page_.ReadList();
    EXPECT_TRUE(page_.rows.empty());
    EXPECT_EQ(page_.selectedRow, -1);
    EXPECT_TRUE(ui_.shown.empty());
}

TEST_F(DlgFileMgrTest, ReadWithoutControllerKeepsTheListAndSaysSoOnce) {
    NoController nobody;
    motionlink::testing::UseControllerPort(nobody.Port());
    ConnectSetting.defaultAddress = {127, 83, 91, 7};
    const std::vector<Row> stale = {{"1", "OLD", "0:00:00:000"}};
    page_.rows = stale;
    page_.ReadList();
    EXPECT_EQ(page_.rows, stale);
    EXPECT_EQ(ui_.shown, (std::vector<Shown>{{Box::kPage, "Communication Error!"}}));
}

TEST_F(DlgFileMgrTest, FailedReadsOfNamesAndTimes) {
    const std::vector<Row> stale = {{"1", "OLD", "0:00:00:000"}, {"2", "OLDER", "0:00:00:000"}};
    struct Case {
        const char* name;
        std::uint32_t nameFailsAt;
        std::uint32_t timeFailsAt;
        std::vector<Row> rows;
        int selectedRow;
        std::vector<Shown> shown;
    };
    const Case cases[] = {
        {"time of the second",
         0,
         2,
         {{"1", "A", "1:02:03:004"}, {"2", "B", "0:00:00:000"}, {"3", "C", "1:02:03:004"}},
         0,
         {}},
        {"name of the second: the rows read before it",
         2,
         0,
         {{"1", "A", "1:02:03:004"}},
         -1,
         {{Box::kApplication, "Read document name failure!"}}},
        {"name of the first: the old rows",
         1,
         0,
         stale,
         1,
         {{Box::kApplication, "Read document name failure!"}}},
    };
    for (const Case& c : cases) {
        ScriptedStore store({"A", "B", "C"}, c.nameFailsAt, c.timeFailsAt);
        RecordingDlgFileMgrUi ui;
        CDlgFileMgr page(ui);
        page.rows = stale;
        page.selectedRow = 1;
        page.ReadList();
        EXPECT_EQ(page.rows, c.rows) << c.name;
        EXPECT_EQ(page.selectedRow, c.selectedRow) << c.name;
        EXPECT_EQ(ui.shown, c.shown) << c.name;
    }
}

TEST_F(DlgFileMgrTest, DeleteRemovesTheSelectedDocumentAndItsRowOnly) {
    InProcessEmulator controller;
    Store("ONE", ShortJob());
    Store("TWO", ShortJob());
    Store("THREE", ShortJob());
    page_.ReadList();
    page_.selectedRow = 1;
    page_.DeleteDoc();
    EXPECT_EQ(StoredNames(controller), (std::vector<std::string>{"ONE", "THREE"}));
    // The numbers stay as they were read until the next Read.
    EXPECT_EQ(page_.rows, (std::vector<Row>{{"1", "ONE", "0:00:00:000"}, {"3", "THREE", "0:00:00:000"}}));
    EXPECT_EQ(page_.selectedRow, -1);
    EXPECT_TRUE(ui_.shown.empty());
}

TEST_F(DlgFileMgrTest, DeleteWithNothingSelectedSendsNothing) {
    struct Case {
        const char* name;
        std::vector<Row> rows;
        int selectedRow;
    };
    const Case cases[] = {
        {"empty list", {}, 0},
        {"no selection", {{"1", "A", "0:00:00:000"}}, -1},
        {"selection past the rows", {{"1", "A", "0:00:00:000"}}, 1},
    };
    for (const Case& c : cases) {
        std::atomic<int> requests = 0;
        ScriptedController controller([&requests](const link::Frame&) {
            ++requests;
            return std::optional<link::Frame>();
        });
        motionlink::testing::UseControllerPort(controller.Port());
        RecordingDlgFileMgrUi ui;
        CDlgFileMgr page(ui);
        page.rows = c.rows;
        page.selectedRow = c.selectedRow;
        page.DeleteDoc();
        EXPECT_EQ(requests, 0) << c.name;
        EXPECT_TRUE(ui.shown.empty()) << c.name;
        EXPECT_EQ(page.rows, c.rows) << c.name;
    }
}

TEST_F(DlgFileMgrTest, DeleteAllEmptiesTheStoreWithoutAQuestion) {
    InProcessEmulator controller;
    Store("ONE", ShortJob());
    Store("TWO", ShortJob());
    page_.ReadList();
    page_.DeleteAll();
    EXPECT_TRUE(StoredNames(controller).empty());
    EXPECT_TRUE(page_.rows.empty());
    EXPECT_EQ(ui_.shown, (std::vector<Shown>{{Box::kPage, "All File Delete Success!"}}));
}

// A download into a full store sent every byte and then said only "Download file failure!".
TEST_F(DlgFileMgrTest, DownloadIntoAFullStoreSaysSoAndSendsNothing) {
    std::vector<std::string> names;
    for (std::size_t number = 1; number <= motionlink::link::kMaxStoredDocuments; ++number) {
        names.push_back("D" + std::to_string(number));
    }
    ScriptedStore store(names);
    ui_.fileToDownload = WriteTestFile("new.zint", ShortJob()).string();
    page_.DownloadFile();
    EXPECT_EQ(ui_.shown, (std::vector<Shown>{{Box::kApplication,
                                              "The controller's document store is full (256 "
                                              "documents). Delete a document first; nothing "
                                              "was stored."}}));
    EXPECT_EQ(store.DownloadRequests(), 0);
}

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

// The requests of one command that the controller received since `from`.
int RequestsSince(InProcessEmulator& controller, std::size_t from, link::Command command) {
    const std::vector<emulator::JournalEntry> journal = controller.Server().Journal();
    return static_cast<int>(std::count_if(journal.begin() + static_cast<std::ptrdiff_t>(from), journal.end(),
                                          [command](const emulator::JournalEntry& entry) {
                                              return entry.command == static_cast<std::uint16_t>(command);
                                          }));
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
// starts, and the page says nothing more.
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
    EXPECT_TRUE(ui_.shown.empty());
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
// length and its digest; a controller that knows no such question is asked whether it runs a job.
TEST_F(DlgFileMgrTest, StartWhoseAnswerWasLostIsToldByTheMachine) {
    const std::vector<std::uint8_t> job = ShortJob();
    // Checked as a job on its way to the controller is, so that its start needs no reading back.
    jobscan::CheckedJobFile checked(WriteTestFile("checked.zint", job));
    ASSERT_TRUE(checked.Check());
    RememberCheckedJob(checked.Bytes(), checked.Digest(), checked.Placement());
    jobscan::JobDigest digest;
    digest.Add(job);
    enum class Start { kAnswered, kRefused, kUnanswered, kUnansweredAndSilent };
    // What the machine has made of a start whose answer was lost, and what it says of its last job.
    enum class Machine {
        kRunsIt,
        kRanIt,            // the document has run to its end already
        kIdle,             // it took nothing
        kRunsAnother,      // it runs a job started at its panel
        kRanItBefore,      // it ran the same document, started on an earlier connection, and took nothing
        kRunsItUnasked,    // it runs the document, and knows no question for its last job
        kIdleUnasked,      // it took nothing, and knows no question for its last job
        kAnswersCutShort,  // its answer on its last job is a byte short
    };
    struct Case {
        const char* name;
        Start start;
        Machine machine;
        std::vector<std::string> shown;
    };
    const std::string failure = "Start Target File Failure!";
    const std::string unknown = LostEndText(motionlink::SendOutcome::kUnknown);
    const Case cases[] = {
        {"answered", Start::kAnswered, Machine::kRunsIt, {}},
        {"refused", Start::kRefused, Machine::kIdle, {failure}},
        {"answer lost, the machine runs it", Start::kUnanswered, Machine::kRunsIt, {}},
        {"answer lost, the machine ran it already", Start::kUnanswered, Machine::kRanIt, {}},
        {"answer lost, the machine idle", Start::kUnanswered, Machine::kIdle, {failure}},
        {"answer lost, the machine runs another job", Start::kUnanswered, Machine::kRunsAnother, {failure}},
        {"answer lost, the machine ran it before", Start::kUnanswered, Machine::kRanItBefore, {failure}},
        {"answer lost, an older controller runs it", Start::kUnanswered, Machine::kRunsItUnasked, {}},
        {"answer lost, an older controller idle", Start::kUnanswered, Machine::kIdleUnasked, {failure}},
        {"answer lost, the last job's answer cut short",
         Start::kUnanswered,
         Machine::kAnswersCutShort,
         {unknown}},
        // The machine may run the document: the operator must look, not start it again.
        {"answer lost, the controller silent since",
         Start::kUnansweredAndSilent,
         Machine::kRunsIt,
         {unknown}},
    };
    for (const Case& c : cases) {
        std::atomic<bool> started = false;
        std::atomic<std::uint32_t> startSession = 0;
        const auto lastJob = [&]() -> link::LastJob {
            const link::LastJob document{startSession, job.size(), digest.Value(), link::LastJobState::kRuns};
            switch (c.machine) {
                case Machine::kRunsIt:
                case Machine::kAnswersCutShort:
                    return document;
                case Machine::kRanIt:
                    return {document.session, document.bytes, document.digest, link::LastJobState::kFinished};
                case Machine::kRunsAnother:
                    return {0, 40, 1, link::LastJobState::kRuns};
                case Machine::kRanItBefore:
                    return {document.session + 1, document.bytes, document.digest,
                            link::LastJobState::kFinished};
                case Machine::kIdle:
                case Machine::kRunsItUnasked:
                case Machine::kIdleUnasked:
                    break;
            }
            return {};
        };
        ScriptedController controller([&](const link::Frame& request) -> std::optional<link::Frame> {
            if (started && c.start == Start::kUnansweredAndSilent) {
                return std::nullopt;
            }
            switch (static_cast<link::Command>(request.command)) {
                case link::Command::kGetMachineStatus: {
                    const bool runs =
                        started && (c.machine == Machine::kRunsIt || c.machine == Machine::kRunsAnother ||
                                    c.machine == Machine::kRunsItUnasked);
                    return ScriptedController::AnswerTo(
                        request, 0, {runs ? std::uint8_t{1} : std::uint8_t{0}, 0, 0, 0, 0});
                }
                case link::Command::kGetLastJob: {
                    if (c.machine == Machine::kRunsItUnasked || c.machine == Machine::kIdleUnasked) {
                        return ScriptedController::AnswerTo(
                            request, static_cast<std::uint16_t>(link::AnswerStatus::kMalformed));
                    }
                    std::vector<std::uint8_t> record = link::PackLastJob(lastJob());
                    if (c.machine == Machine::kAnswersCutShort) {
                        record.pop_back();
                    }
                    return ScriptedController::AnswerTo(request, 0, record);
                }
                case link::Command::kGetDocumentCount:
                    return ScriptedController::AnswerTo(request, 0, link::Pack(std::uint32_t{1}));
                case link::Command::kGetDocumentName:
                    return ScriptedController::AnswerTo(request, 0, link::Pack(std::string("JOB")));
                case link::Command::kGetDocumentTime:
                    return ScriptedController::AnswerTo(request, 0, link::Pack(std::int32_t{0}));
                case link::Command::kGetDocumentDigest:
                    return ScriptedController::AnswerTo(
                        request, 0, link::Pack(std::uint64_t{job.size()}, digest.Value()));
                case link::Command::kGetAxisPosition:
                    return ScriptedController::AnswerTo(request, 0, link::Pack(std::int32_t{0}));
                case link::Command::kGetParam:
                    return ScriptedController::AnswerTo(request, motionlink::kLinkRefused);
                case link::Command::kStartDocument:
                    started = c.start != Start::kRefused;
                    startSession = request.session;
                    if (c.start == Start::kAnswered) {
                        return ScriptedController::AnswerTo(request, 0);
                    }
                    if (c.start == Start::kRefused) {
                        return ScriptedController::AnswerTo(request, motionlink::kLinkRefused);
                    }
                    return std::nullopt;
                default:
                    return ScriptedController::AnswerTo(request, 0, link::Pack(std::string("B")));
            }
        });
        motionlink::testing::UseControllerPort(controller.Port());
        page_.ReadList();
        ui_.shown.clear();
        page_.ProcessDoc();
        std::vector<Shown> expected;
        for (const std::string& text : c.shown) {
            expected.push_back({Box::kPage, text});
        }
        EXPECT_EQ(ui_.shown, expected) << c.name;
    }
}

// While the machine runs a document, nothing that changes or starts something reaches the controller.
TEST_F(DlgFileMgrTest, BusyMachineRefusesEveryChange) {
    InProcessEmulator controller;
    Store("LONG", LongJob());
    Store("OTHER", ShortJob());
    ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
    ASSERT_EQ(Zint_StrtSelDocument(1), 0);
    Zint_Close();
    const std::vector<std::uint8_t> job = ShortJob();
    ui_.fileToDownload = WriteTestFile("new.zint", job).string();
    ui_.fileToUpload = platform::ProgramFile("copy.zint").string();

    struct Case {
        const char* name;
        void (CDlgFileMgr::*operation)();
    };
    const Case cases[] = {
        {"Delete", &CDlgFileMgr::DeleteDoc},      {"Delete All", &CDlgFileMgr::DeleteAll},
        {"Process", &CDlgFileMgr::ProcessDoc},    {"Cal time", &CDlgFileMgr::CalcDocTime},
        {"Download", &CDlgFileMgr::DownloadFile}, {"Upload", &CDlgFileMgr::UploadFile},
    };
    for (const Case& c : cases) {
        page_.ReadList();
        ui_.shown.clear();
        (page_.*c.operation)();
        EXPECT_EQ(ui_.shown, (std::vector<Shown>{{Box::kPage, "Is Processing Or Pause!"}})) << c.name;
        EXPECT_EQ(StoredNames(controller), (std::vector<std::string>{"LONG", "OTHER"})) << c.name;
        EXPECT_EQ(page_.rows.size(), 2u) << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists(ui_.fileToUpload.value()));
}

// The computed time showed only after a second Read.
TEST_F(DlgFileMgrTest, CalTimeShowsTheComputedWorkTimeAtOnceAndTheNextReadAgrees) {
    InProcessEmulator controller;
    Store("ONE", ShortJob());
    Store("TWO", LongJob());
    page_.ReadList();
    page_.selectedRow = 1;
    page_.CalcDocTime();
    EXPECT_TRUE(ui_.shown.empty());
    const std::int32_t computedMs = controller.Server().StateSnapshot().documents[1].workTimeMs;
    EXPECT_GT(computedMs, 60000);
    EXPECT_EQ(page_.rows[1].time, CDlgFileMgr::FormatDocTime(computedMs));
    EXPECT_EQ(page_.rows[0].time, "0:00:00:000");

    page_.ReadList();
    EXPECT_EQ(page_.rows[0].time, "0:00:00:000");
    EXPECT_EQ(page_.rows[1].time, CDlgFileMgr::FormatDocTime(computedMs));
}

// The controller computed a document's time with travel at its idle speed, while the preview moves at
// the speed in force: a job with travel between its cuts read minutes apart on the two.
TEST_F(DlgFileMgrTest, CalTimeOfAStoredJobDifferedFromThePreviewsTime) {
    InProcessEmulator controller;
    const std::filesystem::path file = platform::ProgramFile("long.zint");
    ASSERT_TRUE(platform::WriteFileAtomically(file, LongJob()));
    Store("LONG", LongJob());
    page_.ReadList();
    page_.CalcDocTime();
    page_.ReadList();
    const std::int32_t computedMs = controller.Server().StateSnapshot().documents[0].workTimeMs;
    ASSERT_EQ(page_.rows.size(), 1u);
    EXPECT_EQ(page_.rows[0].time, CDlgFileMgr::FormatDocTime(computedMs));
    const double previewSeconds = PreviewSeconds(file);
    EXPECT_NEAR(computedMs / 1000.0, previewSeconds, previewSeconds * 0.01);
}

// Another program emptied the store after the last Read: the selected row names no document. Process
// cannot read it back to learn its reach, says so, and goes on only at the operator's word.
TEST_F(DlgFileMgrTest, RowOfADocumentGoneSinceTheReadFails) {
    struct Case {
        const char* name;
        void (CDlgFileMgr::*operation)();
        std::vector<std::string> messages;
    };
    const std::string reachUnknown = GetLangText("OutputMsg", "ReachUnknown");
    const Case cases[] = {
        {"Delete", &CDlgFileMgr::DeleteDoc, {"Delete Selected File Failure!"}},
        {"Process", &CDlgFileMgr::ProcessDoc, {reachUnknown, "Start Target File Failure!"}},
        {"Cal time", &CDlgFileMgr::CalcDocTime, {"Start Target File Failure!"}},
    };
    InProcessEmulator controller;
    for (const Case& c : cases) {
        Store("ONE", ShortJob());
        page_.ReadList();
        ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
        ASSERT_EQ(Zint_DeleteDocument(0), 0);
        Zint_Close();
        ui_.shown.clear();
        (page_.*c.operation)();
        std::vector<Shown> expected;
        for (const std::string& message : c.messages) {
            expected.push_back({Box::kPage, message});
        }
        EXPECT_EQ(ui_.shown, expected) << c.name;
        EXPECT_EQ(page_.rows.size(), 1u) << c.name;
    }
}

TEST_F(DlgFileMgrTest, DownloadStoresTheFileUnderItsNameOrTheOneAskedFor) {
    struct Case {
        const char* file;
        std::optional<std::string> answer;  // nothing: Cancel
        std::vector<std::string> asked;
        std::vector<std::string> stored;
    };
    const Case cases[] = {
        {"part7.zint", std::nullopt, {}, {"PART7"}},
        {"two words.zint", "new1", {"DEFAULT"}, {"NEW1"}},
        {"longer than eight.zint", std::nullopt, {"DEFAULT"}, {}},
    };
    for (const Case& c : cases) {
        emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
        options.controller.stateFolder /= c.file;
        InProcessEmulator controller(options);
        RecordingDlgFileMgrUi ui;
        CDlgFileMgr page(ui);
        ui.fileToDownload = WriteTestFile(c.file, ShortJob()).string();
        ui.documentName = c.answer;
        page.DownloadFile();
        EXPECT_EQ(ui.proposedNames, c.asked) << c.file;
        EXPECT_EQ(StoredNames(controller), c.stored) << c.file;
        if (c.stored.empty()) {
            continue;
        }
        EXPECT_TRUE(controller.Server().StateSnapshot().documents[0].bytes == ShortJob()) << c.file;
        ASSERT_FALSE(ui.shown.empty());
        EXPECT_EQ(ui.shown.back(), (Shown{Box::kApplication, "Download file success!"})) << c.file;
        EXPECT_EQ(page.rows, (std::vector<Row>{{"1", c.stored[0], "0:00:00:000"}})) << c.file;
    }
}

TEST_F(DlgFileMgrTest, DuplicateNameIsRefusedBeforeAByteIsSent) {
    ScriptedStore store({"ONE", "Part7"});
    ui_.fileToDownload = WriteTestFile("part7.zint", ShortJob()).string();
    page_.DownloadFile();
    EXPECT_EQ(ui_.shown, (std::vector<Shown>{{Box::kApplication, "Duplicate file!"}}));
    EXPECT_EQ(store.DownloadRequests(), 0);
    EXPECT_TRUE(ui_.proposedNames.empty());
}

TEST_F(DlgFileMgrTest, DuplicateNameLeavesTheStoredDocumentAsItWas) {
    InProcessEmulator controller;
    Store("PART7", LongJob());
    ui_.fileToDownload = WriteTestFile("Part7.zint", ShortJob()).string();
    page_.DownloadFile();
    EXPECT_EQ(ui_.shown, (std::vector<Shown>{{Box::kApplication, "Duplicate file!"}}));
    const emulator::ControllerState state = controller.Server().StateSnapshot();
    ASSERT_EQ(state.documents.size(), 1u);
    EXPECT_TRUE(state.documents[0].bytes == LongJob());
}

TEST_F(DlgFileMgrTest, UploadCopiesTheSelectedDocumentIntoTheChosenFile) {
    struct Case {
        const char* name;
        double busyShare;
        const char* message;
        bool copied;
    };
    const Case cases[] = {
        {"idle", 0.0, "Upload file success!", true},
        {"busy", 1.0, "Communication failure!", false},
    };
    for (const Case& c : cases) {
        emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
        options.controller.stateFolder /= c.name;
        options.controller.busyShare = c.busyShare;  // page requests only
        InProcessEmulator controller(options);
        Store("FIRST", ShortJob());
        Store("SECOND", LongJob());
        RecordingDlgFileMgrUi ui;
        CDlgFileMgr page(ui);
        page.ReadList();
        page.selectedRow = 1;
        const std::filesystem::path copy = platform::ProgramFile(std::string(c.name) + ".zint");
        ui.fileToUpload = copy.string();
        page.UploadFile();
        EXPECT_EQ(ui.shown, (std::vector<Shown>{{Box::kApplication, c.message}})) << c.name;
        EXPECT_EQ(std::filesystem::exists(copy), c.copied) << c.name;
        if (c.copied) {
            EXPECT_TRUE(FileBytes(copy) == LongJob()) << c.name;
        }
    }
}

}  // namespace
}  // namespace joboutput::testing
