// The controller document page against a controller on loopback: the list as the store holds it,
// delete, delete all, work time of a document, a job file stored and copied back, and the ways each one
// is refused (a document's start has tests of its own). The emulator stands for the store; a scripted
// controller where a read must fail or where a test must see that nothing was sent.
#include "AtomicFile.h"
#include "ControllerFixture.h"
#include "DlgFileMgr.h"
#include "DlgFileMgrFixture.h"
#include "DownFileDlg.h"
#include "MachineStatusDlg.h"
#include "Motionlink.h"
#include "Payload.h"
#include "PreviewTime.h"
#include "ProgramFolder.h"
#include "RecordingDlgFileMgrUi.h"
#include "SendOutcome.h"
#include "TestJobs.h"
#include "TransferFiles.h"

#include <atomic>
#include <functional>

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

std::vector<std::string> StoredNames(InProcessEmulator& controller) {
    std::vector<std::string> names;
    for (const emulator::StoredDocument& document : controller.Server().StateSnapshot().documents) {
        names.push_back(document.name);
    }
    return names;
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

// A controller that fell silent right after it took a download's end: the box said that it was not known
// whether the controller held the document, and the page, reading its list afterwards, waited on the
// silent controller again and then said "Communication Error!". A controller of the first link, unable
// to tell, was told of as though it had been sent a job to run. The box tells what became of the
// document, once, and the list is read again only from a controller that says it holds it.
TEST_F(DlgFileMgrTest, DownloadWhoseEndIsNotAnsweredIsToldOnceAndOfTheDocument) {
    struct Case {
        const char* name;
        bool silentSince;  // the whole controller falls silent with the end's answer
        std::uint32_t linkVersion;
        std::vector<Shown> shown;
        std::vector<Row> rows;
    };
    const std::string notKnown = GetLangText("OutputMsg", "OutcomeDocumentUnknown");
    const std::string stored = GetLangText("OutputMsg", "OutcomeStored");
    const Case cases[] = {
        {"silent since", true, emulator::kCurrentLinkVersion, {{Box::kPage, notKnown}}, {}},
        {"a controller that cannot tell", false, 1, {{Box::kPage, notKnown}}, {}},
        {"a controller that holds it",
         false,
         emulator::kCurrentLinkVersion,
         {{Box::kPage, stored}},
         {{"1", "PART7", "0:00:00:000"}}},
    };
    int machines = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
        options.controller.stateFolder /= "lost-end-" + std::to_string(++machines);
        options.controller.linkVersion = c.linkVersion;
        emulator::FaultOptions::LinkCut cut{emulator::FaultOptions::LinkCut::After::kDownloadEnd};
        cut.wholeController = c.silentSince;
        options.faults.cutAfter = cut;
        InProcessEmulator controller(options);
        RecordingDlgFileMgrUi ui;
        CDlgFileMgr page(ui);
        ui.fileToDownload = WriteTestFile("part7.zint", ShortJob()).string();
        page.DownloadFile();
        EXPECT_EQ(ui.shown, c.shown);
        EXPECT_EQ(page.rows, c.rows);
        motionlink::ForgetUnknownSendOutcome();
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

// Runs each box as the program does and counts the requests the controller took while one ran, and the
// page's boxes that offered no stop button.
class BoxWatch final : public ModalRunner {
  public:
    explicit BoxWatch(InProcessEmulator& controller) : controller_(controller) { SetModalRunner(this); }
    ~BoxWatch() override { SetModalRunner(nullptr); }
    BoxWatch(const BoxWatch&) = delete;
    BoxWatch& operator=(const BoxWatch&) = delete;

    int Run(WorkerTask& box) override {
        const std::size_t before = controller_.Server().Journal().size();
        const int result = SynchronousModalRunner().Run(box);
        requestsInBoxes += controller_.Server().Journal().size() - before;
        // The machine status's box is the one all of the program's roads share.
        if (box.Layout().stopButtonId == 0 && dynamic_cast<const CMachineStatusDlg*>(&box) == nullptr) {
            ++boxesWithoutStop;
        }
        return result;
    }

    std::size_t requestsInBoxes = 0;
    int boxesWithoutStop = 0;

  private:
    InProcessEmulator& controller_;
};

// The page read the list, checked the connection, deleted, worked out a work time and looked for a
// name in the store on the window's own thread: on a slow link the window froze for seconds with no
// box and no way to stop. Every request of every road of the page now comes from a box's worker, and
// every box of the page's own has a stop button.
TEST_F(DlgFileMgrTest, EveryRequestOfThePageComesFromABoxWithAStopButton) {
    struct Case {
        const char* name;
        void (CDlgFileMgr::*operation)();
    };
    const Case cases[] = {
        {"Read", &CDlgFileMgr::ReadList},        {"Delete", &CDlgFileMgr::DeleteDoc},
        {"Delete All", &CDlgFileMgr::DeleteAll}, {"Cal time", &CDlgFileMgr::CalcDocTime},
        {"Process", &CDlgFileMgr::ProcessDoc},   {"Download", &CDlgFileMgr::DownloadFile},
        {"Upload", &CDlgFileMgr::UploadFile},
    };
    int machines = 0;
    for (const Case& c : cases) {
        emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
        options.controller.stateFolder /= "boxes-" + std::to_string(++machines);
        InProcessEmulator controller(options);
        Store("ONE", ShortJob());
        Store("TWO", ShortJob());
        RecordingDlgFileMgrUi ui;
        CDlgFileMgr page(ui);
        page.rows = {{"1", "ONE", "0:00:00:000"}, {"2", "TWO", "0:00:00:000"}};
        page.selectedRow = 0;
        ui.fileToDownload = WriteTestFile("road" + std::to_string(machines) + ".zint", ShortJob()).string();
        ui.fileToUpload = platform::ProgramFile("copy" + std::to_string(machines) + ".zint").string();
        const std::size_t before = controller.Server().Journal().size();
        BoxWatch boxes(controller);
        (page.*c.operation)();
        const std::size_t requests = controller.Server().Journal().size() - before;
        EXPECT_GT(requests, 0u) << c.name;
        EXPECT_EQ(boxes.requestsInBoxes, requests) << c.name;
        EXPECT_EQ(boxes.boxesWithoutStop, 0) << c.name;
        motionlink::ForgetUnknownSendOutcome();
    }
}

// The documents as the store holds them: each one's name and work time.
std::vector<std::pair<std::string, std::int32_t>> StoreAsItIs(HeldAnswersController& controller) {
    std::vector<std::pair<std::string, std::int32_t>> documents;
    for (const emulator::StoredDocument& document : controller.State().documents) {
        documents.emplace_back(document.name, document.workTimeMs);
    }
    return documents;
}

// A stop in the box of a change of the store, pressed while the box waits on the slow controller before
// its change went, ends the operation there: the controller is asked for nothing that changes the store,
// and the operator is told that nothing on the machine was changed. A download stopped while its pieces
// went was told "Download file failure!", and the list was read again after the stop.
TEST_F(DlgFileMgrTest, StopBeforeAChangeOfTheStoreWentChangesNothingAndSaysSo) {
    using Command = link::Command;
    struct Case {
        const char* name;
        void (CDlgFileMgr::*operation)();
        StopOneBox::Pick box;
        std::optional<Command> stopOnceTaken;  // the box's request, whose answer the controller holds
        Command change;                        // the request that would change the store
    };
    const StopOneBox::Pick downloadBox = [](const WorkerTask& box) {
        return dynamic_cast<const CDownFileDlg*>(&box) != nullptr;
    };
    const Case cases[] = {
        {"Delete", &CDlgFileMgr::DeleteDoc, PageBoxSaying("DocDelete"), std::nullopt,
         Command::kDeleteDocument},
        {"Delete All", &CDlgFileMgr::DeleteAll, PageBoxSaying("DocDeleteAll"), std::nullopt,
         Command::kDeleteDocument},
        {"Cal time", &CDlgFileMgr::CalcDocTime, PageBoxSaying("DocTime"), std::nullopt,
         Command::kCalculateDocumentTime},
        {"Download, the names looked through", &CDlgFileMgr::DownloadFile, PageBoxSaying("DocNames"),
         std::nullopt, Command::kBeginDownload},
        {"Download, its pieces going", &CDlgFileMgr::DownloadFile, downloadBox, Command::kBeginDownload,
         Command::kEndDownload},
    };
    int machines = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldAnswersController controller("change-" + std::to_string(++machines), [] {
            Store("ONE", ShortJob());
            Store("TWO", ShortJob());
        });
        const auto storeBefore = StoreAsItIs(controller);
        page_.rows = {{"1", "ONE", "0:00:00:000"}, {"2", "TWO", "0:00:00:000"}};
        page_.selectedRow = 1;
        ui_.fileToDownload =
            WriteTestFile("stopped" + std::to_string(machines) + ".zint", ShortJob()).string();
        ui_.shown.clear();
        {
            StopOneBox stopper(controller.Emulator(), c.box, c.stopOnceTaken);
            (page_.*c.operation)();
            EXPECT_TRUE(stopper.pressed);
        }
        EXPECT_EQ(controller.Requests(c.change), 0);
        EXPECT_EQ(StoreAsItIs(controller), storeBefore);
        EXPECT_EQ(page_.rows.size(), 2u);
        const std::vector<Shown> nothingChanged{{Box::kPage, GetLangText("OutputMsg", "DocStopped")}};
        EXPECT_EQ(ui_.shown, nothingChanged);
    }
}

// A stop pressed once the deletion has gone to the machine cannot hold it back: the box says so at once,
// and the page shows the store as the deletion left it and tells the operator that the stop came too
// late, rather than let the stop seem to have been taken.
TEST_F(DlgFileMgrTest, StopAfterTheDeletionWentIsRefusedAndToldWhatWent) {
    HeldAnswersController controller("delete-after", [] {
        Store("ONE", ShortJob());
        Store("TWO", ShortJob());
    });
    page_.rows = {{"1", "ONE", "0:00:00:000"}, {"2", "TWO", "0:00:00:000"}};
    page_.selectedRow = 0;
    {
        StopOneBox stopper(controller.Emulator(), PageBoxSaying("DocDelete"), link::Command::kDeleteDocument);
        page_.DeleteDoc();
        EXPECT_TRUE(stopper.pressed);
        EXPECT_EQ(stopper.waitTextAfterStop, GetLangText("WaitText", "DocTooLate"));
    }
    ASSERT_EQ(controller.State().documents.size(), 1u);
    EXPECT_EQ(controller.State().documents[0].name, "TWO");
    EXPECT_EQ(page_.rows, (std::vector<Row>{{"2", "TWO", "0:00:00:000"}}));
    const std::vector<Shown> tooLate{{Box::kPage, GetLangText("OutputMsg", "DocTooLate")}};
    EXPECT_EQ(ui_.shown, tooLate);
}

}  // namespace
}  // namespace joboutput::testing
