#include "LgpControllerJobs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <stop_token>
#include <thread>

#include "AtomicFile.h"
#include "JobFileChanges.h"
#include "JobFileScan.h"
#include "LastJob.h"
#include "LgpLink.h"
#include "LgpWorker.h"
#include "Motionlink.h"
#include "ProgramFolder.h"
#include "Protocol.h"
#include "SendOutcome.h"
#include "TestControllers.h"
#include "TestJobs.h"

namespace dotplate {
namespace {

using motionlink::testing::InProcessEmulator;
using motionlink::testing::kJobsEndAtOnce;
using motionlink::testing::kLastingJobs;
using motionlink::testing::JobFileChange;

// The designer's store and send of the job file, checked by the call itself.
int Store(CLgpLink& link, const std::filesystem::path& file, const std::string& name, LgpWorkerStatus& status,
          std::stop_token stop = {}) {
    jobscan::CheckedJobFile job(file);
    return DownloadJobFile(link, job, name, 2, stop, status);
}

int Send(CLgpLink& link, const std::filesystem::path& file, LgpWorkerStatus& status,
         std::stop_token stop = {}) {
    jobscan::CheckedJobFile job(file);
    return SendJobFileToController(link, job, 2, stop, status);
}

bool IsWholeJobFile(const std::filesystem::path& file) {
    return jobscan::CheckedJobFile(file).Check();
}

// A link to the emulator on loopback.
CLgpLink EmulatorLink() {
    CLgpLink link;
    link.connectionType = CLgpLink::kNetwork;
    link.defaultAddress = {127, 0, 0, 1};
    return link;
}

// A real dot job of the given plate size: rectangle dots scanned line by line.
struct DotJobFixture {
    CLgpPlate plate;
    LgpDotJob job;

    explicit DotJobFixture(double size) {
        plate.MakeRectOutline(size, size);
        LgpDotPara dots;
        dots.dotMode = kRectangle;
        plate.Generate(dots, LgpShapePara{});
        job.plate = &plate;
        job.outlines = &plate.plateOutlines;
        job.frame = LgpJobFrame::For(plate.extent, 3, 6);
    }

    std::vector<std::uint8_t> WriteFile(const std::filesystem::path& path) {
        CLgpLink link;
        LgpWorkerStatus status;
        EXPECT_EQ(ProcessDotJob(link, job, &path, 2, {}, status), 0);
        return platform::ReadWholeFile(path).value_or(std::vector<std::uint8_t>{});
    }
};

TEST(LgpControllerJobsTest, ADownloadedJobIsStoredByteForByteAndProgressEndsAtOne) {
    InProcessEmulator emulator;
    DotJobFixture fixture(60);
    const auto path = platform::ProgramFile("job.zint");
    const std::vector<std::uint8_t> bytes = fixture.WriteFile(path);
    ASSERT_GT(bytes.size(), 3000u);
    ASSERT_NE(bytes.size() % 1024, 0u);

    CLgpLink link = EmulatorLink();
    LgpWorkerStatus status;
    ASSERT_EQ(Store(link, path, "PLATE1", status), 0);
    EXPECT_EQ(status.LgpProgressRatio.load(), 1.0);
    // The last wait was the controller's, checking the document before it stored it.
    EXPECT_EQ(status.WaitText(), "The controller is checking the job,Please wait...");

    const auto documents = emulator.Server().StateSnapshot().documents;
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].name, "PLATE1");
    EXPECT_EQ(documents[0].bytes, bytes);
}

// Any file was sent as it was: a dot job cut short was stored or run as far as it went, and random
// bytes named *.zint reached the machine. Only a whole job goes now, checked before the controller is
// opened.
TEST(LgpControllerJobsTest, AJobFileThatIsNotOneWholeJobIsRefusedBeforeTheControllerIsAsked) {
    motionlink::emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.controller.keepJobsFolder = platform::ProgramFile("kept");
    InProcessEmulator emulator(options);
    DotJobFixture fixture(20);
    const std::vector<std::uint8_t> job = fixture.WriteFile(platform::ProgramFile("whole.zint"));
    ASSERT_TRUE(IsWholeJobFile(platform::ProgramFile("whole.zint")));
    std::vector<std::uint8_t> trailing = job;
    trailing.push_back(0);
    struct Case {
        const char* name;
        std::optional<std::vector<std::uint8_t>> bytes;  // nothing: no file at all
    };
    const Case cases[] = {
        {"missing", std::nullopt},
        {"empty", std::vector<std::uint8_t>{}},
        {"cut by one byte", std::vector<std::uint8_t>(job.begin(), job.end() - 1)},
        {"cut in half",
         std::vector<std::uint8_t>(job.begin(), job.begin() + static_cast<std::ptrdiff_t>(job.size() / 2))},
        {"a byte after its end", trailing},
        {"other bytes", motionlink::testing::PatternBytes(5000)},
    };
    CLgpLink link = EmulatorLink();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = platform::ProgramFile(std::string(c.name) + ".zint");
        if (c.bytes) {
            ASSERT_TRUE(platform::WriteFileAtomically(path, *c.bytes));
        }
        EXPECT_FALSE(IsWholeJobFile(path));
        LgpWorkerStatus status;
        EXPECT_EQ(Store(link, path, "PART", status), 1);
        EXPECT_EQ(Send(link, path, status), 1);
        EXPECT_EQ(status.LgpProgressRatio.load(), 0.0);
    }
    EXPECT_TRUE(emulator.Server().StateSnapshot().documents.empty());
    EXPECT_TRUE(emulator.Server().Journal().empty());
    EXPECT_FALSE(std::filesystem::exists(options.controller.keepJobsFolder));
}

// Puts the head at (x, y) mm.
void PlaceHead(double xMm, double yMm) {
    ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
    ASSERT_EQ(Zint_AxisMove(kAxisX, xMm, 0, 0, 0), 0);
    ASSERT_EQ(Zint_AxisMove(kAxisY, yMm, 0, 0, 0), 0);
    Zint_Close();
}

// A dot job streamed, sent or stored went to the controller however far its plate and the repeats of
// it reached: on a machine of one metre a row of thirty 40 mm plates ran the head off its end. Each
// road now places the job where it runs and refuses it, before any of it is sent, when it would leave
// the travel; the same job repeated less goes.
TEST(LgpControllerJobsTest, ADotJobBeyondTheTravelIsRefusedOnEveryRoadBeforeAnythingIsSent) {
    motionlink::emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.controller.keepJobsFolder = platform::ProgramFile("kept");
    InProcessEmulator emulator(options);
    PlaceHead(500.0, 500.0);  // the middle of the emulator's 1000 mm axes
    DotJobFixture fixture(40);
    enum class Road { kStreamed, kSent, kStored };
    struct Case {
        const char* name;
        Road road;
    };
    const Case cases[] = {
        {"streamed", Road::kStreamed},
        {"sent from a file", Road::kSent},
        {"stored from a file", Road::kStored},
    };
    CLgpLink link = EmulatorLink();
    const auto run = [&](Road road) {
        LgpWorkerStatus status;
        const auto path = platform::ProgramFile("plates.zint");
        switch (road) {
            case Road::kStreamed:
                return ProcessDotJob(link, fixture.job, nullptr, 2, {}, status);
            case Road::kSent:
                fixture.WriteFile(path);
                return Send(link, path, status);
            case Road::kStored:
                fixture.WriteFile(path);
                return Store(link, path, "PLATES", status);
        }
        return -1;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixture.job.laser.arrayCountX = 30;  // 1200 mm of plates in X: from no start point
        fixture.job.laser.arrayCountY = 1;
        EXPECT_EQ(run(c.road), kLgpLargerThanMachine);
        EXPECT_TRUE(emulator.Server().StateSnapshot().documents.empty());
        EXPECT_FALSE(std::filesystem::exists(options.controller.keepJobsFolder));
        std::array<std::uint8_t, 5> state{9, 9, 9, 9, 9};
        LgpWorkerStatus status;
        ASSERT_EQ(ReadMachineState(link, 2, state, status), 0);
        EXPECT_EQ(state[0], 0) << "the refused job runs";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixture.job.laser.arrayCountX = 5;  // 200 mm each way of the head fits
        fixture.job.laser.arrayCountY = 5;
        fixture.job.laser.arraySpaceX = 1.0;
        ASSERT_EQ(run(c.road), kLgpDone);
        ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
        Zint_StopProcess();
        Zint_Close();
    }
    ASSERT_EQ(emulator.Server().StateSnapshot().documents.size(), 1u);
    EXPECT_EQ(emulator.Server().StateSnapshot().documents[0].name, "PLATES");
}

bool AnyJobBytesSince(InProcessEmulator& emulator, std::size_t from) {
    const auto journal = emulator.Server().Journal();
    for (std::size_t at = from; at < journal.size(); ++at) {
        const auto command = static_cast<motionlink::link::Command>(journal[at].command);
        if (command == motionlink::link::Command::kDataChunk ||
            command == motionlink::link::Command::kBeginDownload) {
            return true;
        }
    }
    return false;
}

// The designer's send and store took a job file whose axis moves left the travel. Each kind of axis move
// is held to it now, before anything is sent; the same moves within the travel go.
TEST(LgpControllerJobsTest, AxisMovesInAJobFileAreHeldToTheTravelOnSendAndStore) {
    motionlink::emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.controller.keepJobsFolder = platform::ProgramFile("kept");
    InProcessEmulator emulator(options);
    PlaceHead(500.0, 500.0);  // on the emulator's 1000 mm axes
    struct Case {
        const char* name;
        motionlink::testing::AxisMoveStep step;
        int sent;
        int stored;
    };
    const Case cases[] = {
        {"X +5000 by", {1, 5000.0, 2}, kLgpLargerThanMachine, kLgpLargerThanMachine},
        {"X to 5000, laser on", {1, 5000.0, 1}, kLgpLargerThanMachine, kLgpLargerThanMachine},
        {"Y -1000 by", {2, -1000.0, 2}, kLgpLargerThanMachine, kLgpLargerThanMachine},
        {"Z +5000 by, laser on", {3, 5000.0, 3}, kLgpLargerThanMachine, kLgpLargerThanMachine},
        {"Z to 5000", {3, 5000.0, 0}, kLgpLargerThanMachine, kLgpLargerThanMachine},
        {"X +600 by: beyond from the head", {1, 600.0, 2}, kLgpOffMachine, kLgpDone},
        {"X +300 by", {1, 300.0, 2}, kLgpDone, kLgpDone},
        {"Z to 900", {3, 900.0, 0}, kLgpDone, kLgpDone},
    };
    CLgpLink link = EmulatorLink();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = platform::ProgramFile("axis.zint");
        ASSERT_TRUE(platform::WriteFileAtomically(path, motionlink::testing::AxisMoveJobBytes(c.step)));
        const std::size_t before = emulator.Server().Journal().size();
        LgpWorkerStatus status;
        EXPECT_EQ(Send(link, path, status), c.sent);
        const std::size_t afterSend = emulator.Server().Journal().size();
        EXPECT_EQ(AnyJobBytesSince(emulator, before), c.sent == kLgpDone);
        ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
        Zint_StopProcess();
        Zint_Close();
        EXPECT_EQ(Store(link, path, "AXIS", status), c.stored);
        EXPECT_EQ(AnyJobBytesSince(emulator, afterSend), c.stored == kLgpDone);
    }
}

// The designer's roads read any chosen file whole: 3 GB of zeros took 3.6 GB before a plain failure.
TEST(LgpControllerJobsTest, ThreeGigabytesOfZerosAreRefusedAfterOnePiece) {
    InProcessEmulator emulator;
    const auto path = platform::ProgramFile("zeros.zint");
    { std::ofstream{path}; }
    std::filesystem::resize_file(path, std::uintmax_t{3} << 30);
    CLgpLink link = EmulatorLink();
    LgpWorkerStatus status;
    EXPECT_FALSE(IsWholeJobFile(path));
    EXPECT_EQ(Send(link, path, status), kLgpFailed);
    EXPECT_EQ(Store(link, path, "ZEROS", status), kLgpFailed);
    EXPECT_TRUE(emulator.Server().Journal().empty());
}

// A machine with an empty store for each case of a table, keeping the jobs it ran apart from the others'.
motionlink::emulator::EmulatorOptions MachineOfItsOwn(int run) {
    motionlink::emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.controller.keepJobsFolder = platform::ProgramFile("kept" + std::to_string(run));
    options.controller.stateFolder /= std::to_string(run);
    return options;
}

// A pause of the designer's own while the pieces go (the job file read from a share or stick that stalls,
// a loaded machine) was counted as the controller's silence: with the read of the job file's last piece
// held for seconds, the send or store was told as a link lost before the end went, while the controller
// had answered every chunk and ran the job or stored the document. Both tell what the machine did.
TEST(LgpControllerJobsTest, AReadOfTheJobFileHeldWhileThePiecesGoIsNoLostLink) {
    constexpr std::chrono::seconds kHeld{4};  // beyond the link's deadline of 2.5 s
    const std::vector<std::uint8_t> job = motionlink::testing::WholeJobOfSize(std::size_t{4} << 20);
    const auto path = platform::ProgramFile("held.zint");
    ASSERT_TRUE(platform::WriteFileAtomically(path, job));
    int run = 100;
    for (const bool stores : {false, true}) {
        SCOPED_TRACE(stores ? "stored" : "sent");
        motionlink::emulator::EmulatorOptions options = MachineOfItsOwn(++run);
        options.controller.timeScale = kJobsEndAtOnce;
        InProcessEmulator emulator(options);
        const motionlink::testing::HeldSendRead held(jobscan::SetJobFileReadHook, emulator.Server(),
                                                     std::uint64_t{3} << 20, kHeld);
        CLgpLink link = EmulatorLink();
        LgpWorkerStatus status;
        EXPECT_EQ(stores ? Store(link, path, "HELD", status) : Send(link, path, status), kLgpDone);
        EXPECT_TRUE(held.Held());
        EXPECT_EQ(emulator.Server().StateSnapshot().documents.size(), stores ? 1u : 0u);
        EXPECT_EQ(std::filesystem::exists(options.controller.keepJobsFolder / "job-1.zint"), !stores);
    }
}

// The designer's send and store checked a job file and read it again to send it: rewritten meanwhile in
// place with a job of full power, that job ran, and a store that failed was closed as complete and kept.
// What goes now is the checked job or nothing: a transfer stopped at a changed piece is dropped.
TEST(LgpControllerJobsTest, AJobFileChangedAfterItsCheckIsNeitherRunNorStored) {
    struct Case {
        const char* name;
        JobFileChange change;
        bool goes;
    };
    const Case cases[] = {
        {"unchanged", JobFileChange::kNone, true},
        {"a shorter job, in place", JobFileChange::kShorterInPlace, false},
        {"the same length, in place", JobFileChange::kSameLengthInPlace, false},
        {"a number in the seventh of fourteen pieces", JobFileChange::kSeventhPiece, false},
        {"another job renamed over it", JobFileChange::kRenamedOver, true},
        {"a pipe in its place", JobFileChange::kPipe, true},
    };
    const std::vector<std::uint8_t> small = motionlink::testing::SampleJobBytes(20, 40.0);
    const std::vector<std::uint8_t> fourteenPieces = motionlink::testing::SampleJobBytes(260000, 400.0);
    int run = 0;
    for (const Case& c : cases) {
        for (const bool stores : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (stores ? ", stored" : ", sent"));
            motionlink::emulator::EmulatorOptions options = MachineOfItsOwn(++run);
            options.controller.timeScale = kJobsEndAtOnce;
            InProcessEmulator emulator(options);
            const std::vector<std::uint8_t>& checked =
                c.change == JobFileChange::kSeventhPiece ? fourteenPieces : small;
            const auto path = platform::ProgramFile("changed.zint");
            ASSERT_TRUE(platform::WriteFileAtomically(path, checked));
            jobscan::CheckedJobFile job(path);
            ASSERT_TRUE(job.Check());
            {
                jobscan::JobFileReader reader(path);
                const std::optional<jobscan::JobFileScan> scan = jobscan::ScanJobFile(reader);
                ASSERT_TRUE(scan && scan->whole);
                motionlink::testing::ChangeJobFile(c.change, path,
                                                   motionlink::testing::PieceEnds(scan->pieces));
            }

            CLgpLink link = EmulatorLink();
            LgpWorkerStatus status;
            const int result = stores ? DownloadJobFile(link, job, "CHANGED", 2, {}, status)
                                      : SendJobFileToController(link, job, 2, {}, status);
            EXPECT_EQ(result, c.goes ? kLgpDone : kLgpFailed);
            const auto documents = emulator.Server().StateSnapshot().documents;
            const auto ran = options.controller.keepJobsFolder / "job-1.zint";
            EXPECT_EQ(documents.size(), c.goes && stores ? 1u : 0u);
            EXPECT_EQ(std::filesystem::exists(ran), c.goes && !stores);
            if (c.goes) {
                EXPECT_EQ(stores ? documents[0].bytes
                                 : platform::ReadWholeFile(ran).value_or(std::vector<std::uint8_t>{}),
                          checked);
            }
            std::filesystem::remove(path);
        }
    }
}

// A store or send that ends before the whole job went (stopped by the operator before its first piece,
// the controller refusing a piece or falling silent, on a link that loses packets or not) stores no
// document and runs no job: once a store stopped at its start was kept as an empty document. A controller
// fallen silent was a failure like a refusal: it is a link lost now.
TEST(LgpControllerJobsTest, AStoreOrSendThatEndsHalfwayLeavesNothingOnTheMachine) {
    struct Case {
        const char* name;
        motionlink::emulator::FaultOptions faults;
        bool stopped;
        int result;
    };
    // Request 500 of the sending session is a piece of the job, about halfway.
    const Case cases[] = {
        {"stopped before the first piece", {}, true, kLgpFailed},
        {"a piece refused", {.refuseAt = 500}, false, kLgpFailed},
        {"silent from a piece on", {.silentAfter = 500}, false, kLgpLinkLost},
        {"a piece refused on a link that loses a fifth",
         {.dropShare = 0.2, .seed = 54, .refuseAt = 500},
         false,
         kLgpFailed},
    };
    const std::vector<std::uint8_t> job = motionlink::testing::SampleJobBytes(40000, 400.0);
    ASSERT_GE(job.size(), 1024u * 1024u);
    int run = 0;
    for (const Case& c : cases) {
        for (const bool stores : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (stores ? ", stored" : ", sent"));
            motionlink::emulator::EmulatorOptions options = MachineOfItsOwn(++run);
            options.faults = c.faults;
            InProcessEmulator emulator(options);
            const auto path = platform::ProgramFile("big.zint");
            ASSERT_TRUE(platform::WriteFileAtomically(path, job));
            std::stop_source stop;
            if (c.stopped) {
                stop.request_stop();
            }
            CLgpLink link = EmulatorLink();
            LgpWorkerStatus status;
            EXPECT_EQ(stores ? Store(link, path, "HALF", status, stop.get_token())
                             : Send(link, path, status, stop.get_token()),
                      c.result);
            EXPECT_TRUE(emulator.Server().StateSnapshot().documents.empty());
            EXPECT_FALSE(std::filesystem::exists(options.controller.keepJobsFolder));
        }
    }
}

// The designer's send and store took the controller's silence after the end for a failure, while the
// machine ran the job or stored the document: the link had died right after the controller took the last
// chunk, or the download's end. The worker asks the machine now, and its result says what it learnt; a
// link that dies at the first chunk is told as a link lost, with nothing run or stored. A short job that
// had run to its end before the machine was asked was a failure too, and sent again it ran twice: it is
// told as run.
// Start, which streams the dot job, took a lost end for a failure on every count and asked nothing.
// A controller switched off and on after it took the end refused the session that sent it, and that was
// a failure too: asked, it tells that the job was stopped, or that the document is stored.
// On every firmware's link (EmulatedController.h): an earlier one failed every Start and send, since it
// did not know the verdict request; what it cannot tell of a lost end is not known, never a failure.
class LgpControllerJobsOnEveryFirmwareTest : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(LgpControllerJobsOnEveryFirmwareTest, AStartSendOrStoreWhoseEndIsNotAnsweredIsToldByTheMachine) {
    using After = motionlink::emulator::FaultOptions::LinkCut::After;
    enum class Road { kStarted, kSent, kStored };
    enum class Cut { kFirstChunk, kEnd, kEndAndRestart };
    struct Case {
        const char* name;
        Cut cut;
        double timeScale;
        int runs[4];    // the result of a road that runs the job (Start, or the send) on links 1 to 4
        int stored[4];  // the store's result
    };
    constexpr int kUnknown = kLgpOutcomeUnknown;
    const Case cases[] = {
        {"cut at the first chunk",
         Cut::kFirstChunk,
         kLastingJobs,
         {kLgpLinkLost, kLgpLinkLost, kLgpLinkLost, kLgpLinkLost},
         {kLgpLinkLost, kLgpLinkLost, kLgpLinkLost, kLgpLinkLost}},
        {"cut at the end",
         Cut::kEnd,
         kLastingJobs,
         {kUnknown, kUnknown, kLgpRunsAsAsked, kLgpRunsAsAsked},
         {kUnknown, kLgpStoredAsAsked, kLgpStoredAsAsked, kLgpStoredAsAsked}},
        {"cut at the end of a job that ends at once",
         Cut::kEnd,
         kJobsEndAtOnce,
         {kUnknown, kUnknown, kLgpRanAsAsked, kLgpRanAsAsked},
         {kUnknown, kLgpStoredAsAsked, kLgpStoredAsAsked, kLgpStoredAsAsked}},
        {"restarted after the end",
         Cut::kEndAndRestart,
         kLastingJobs,
         {kUnknown, kUnknown, kLgpStoppedAsAsked, kLgpStoppedAsAsked},
         {kUnknown, kLgpStoredAsAsked, kLgpStoredAsAsked, kLgpStoredAsAsked}},
    };
    const std::uint32_t version = GetParam();
    const std::vector<std::uint8_t> job = motionlink::testing::SampleJobBytes(4000, 400.0);
    const auto path = platform::ProgramFile("ended.zint");
    ASSERT_TRUE(platform::WriteFileAtomically(path, job));
    DotJobFixture started(60);
    const auto run = [&](Road road, CLgpLink& link, LgpWorkerStatus& status) {
        switch (road) {
            case Road::kStarted:
                return ProcessDotJob(link, started.job, nullptr, 2, {}, status);
            case Road::kSent:
                return Send(link, path, status);
            case Road::kStored:
                return Store(link, path, "ENDED", status);
        }
        return -1;
    };
    int machine = 0;
    for (const Case& c : cases) {
        for (const Road road : {Road::kStarted, Road::kSent, Road::kStored}) {
            const bool stores = road == Road::kStored;
            SCOPED_TRACE(std::string(c.name) + (road == Road::kStarted ? ", started"
                                                : stores               ? ", stored"
                                                                       : ", sent"));
            motionlink::emulator::EmulatorOptions options = MachineOfItsOwn(++machine);
            options.controller.timeScale = c.timeScale;
            options.controller.linkVersion = version;
            motionlink::emulator::FaultOptions::LinkCut cut;
            const bool atTheEnd = c.cut != Cut::kFirstChunk;
            if (atTheEnd) {
                cut.after = stores ? After::kDownloadEnd : After::kJobEnd;
            }
            cut.restartsController = c.cut == Cut::kEndAndRestart;
            options.faults.cutAfter = cut;
            InProcessEmulator emulator(options);
            CLgpLink link = EmulatorLink();
            LgpWorkerStatus status;
            EXPECT_EQ(run(road, link, status), (stores ? c.stored : c.runs)[version - 1]);
            EXPECT_EQ(std::filesystem::exists(options.controller.keepJobsFolder), atTheEnd && !stores);
            EXPECT_EQ(emulator.Server().StateSnapshot().documents.size(), atTheEnd && stores ? 1u : 0u);
            motionlink::ForgetUnknownSendOutcome();
        }
    }
}

// Start, send and store on every firmware's link: each runs or stores the job and says done.
TEST_P(LgpControllerJobsOnEveryFirmwareTest, StartSendAndStoreAreDoneOnEveryFirmware) {
    motionlink::emulator::EmulatorOptions options = MachineOfItsOwn(0);
    options.controller.linkVersion = GetParam();
    options.controller.timeScale = kJobsEndAtOnce;  // the next job finds the machine idle
    InProcessEmulator emulator(options);
    const std::vector<std::uint8_t> job = motionlink::testing::SampleJobBytes(40, 400.0);
    const auto path = platform::ProgramFile("done.zint");
    ASSERT_TRUE(platform::WriteFileAtomically(path, job));
    DotJobFixture started(40);
    CLgpLink link = EmulatorLink();
    LgpWorkerStatus status;
    EXPECT_EQ(ProcessDotJob(link, started.job, nullptr, 2, {}, status), kLgpDone);
    EXPECT_EQ(Send(link, path, status), kLgpDone);
    EXPECT_EQ(Store(link, path, "DONE", status), kLgpDone);
    EXPECT_TRUE(std::filesystem::exists(options.controller.keepJobsFolder / "job-2.zint"));
    EXPECT_EQ(emulator.Server().StateSnapshot().documents.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(LinkVersions, LgpControllerJobsOnEveryFirmwareTest,
                         ::testing::Values(1u, 2u, 3u, 4u));

TEST(LgpControllerJobsTest, ANameStoredInOtherCaseIsADuplicate) {
    InProcessEmulator emulator;
    ASSERT_EQ(motionlink::testing::DownloadDocument("Plate", motionlink::testing::PatternBytes(10)), 0);
    CLgpLink link = EmulatorLink();
    EXPECT_EQ(CheckNewDocumentName(link, "PLATE"), LgpDocumentNameCheck::kDuplicate);
    EXPECT_EQ(CheckNewDocumentName(link, "PLATE2"), LgpDocumentNameCheck::kFree);
    CLgpLink nowhere;  // a USB port where no controller is
    nowhere.usbChoice = 1;
    nowhere.portCount = 1;
    nowhere.ports[0] = 250;
    EXPECT_EQ(CheckNewDocumentName(nowhere, "PLATE2"), LgpDocumentNameCheck::kCommunicationError);
}

// The job that is written only to be stored goes to a file of its own in temp/, so that a document
// named like a settings file replaces nothing, and the file is gone afterwards.
TEST(LgpControllerJobsTest, ADownloadNamedLikeASettingsFileSparesIt) {
    InProcessEmulator emulator;
    const auto settings = platform::ProgramFile("config");
    ASSERT_TRUE(platform::WriteFileAtomically(settings, std::string_view("settings")));
    DotJobFixture fixture(20);
    CLgpLink link = EmulatorLink();
    std::string name = "config";
    ASSERT_EQ(CheckDocumentName(name), LgpNameCheck::kValid);
    {
        LgpTemporaryJob temporary;
        ASSERT_FALSE(temporary.Path().empty());
        EXPECT_EQ(temporary.Path().parent_path(), platform::ProgramFolder() / "temp");
        LgpWorkerStatus status;
        ASSERT_EQ(ProcessDotJob(link, fixture.job, &temporary.Path(), 2, {}, status), 0);
        ASSERT_EQ(Store(link, temporary.Path(), name, status), 0);
        LgpTemporaryJob another;
        EXPECT_NE(another.Path(), temporary.Path());
    }
    EXPECT_EQ(platform::ReadWholeFile(settings),
              std::vector<std::uint8_t>({'s', 'e', 't', 't', 'i', 'n', 'g', 's'}));
    EXPECT_TRUE(std::filesystem::is_empty(platform::ProgramFolder() / "temp"));
    ASSERT_EQ(emulator.Server().StateSnapshot().documents.size(), 1u);
    EXPECT_EQ(emulator.Server().StateSnapshot().documents[0].name, "CONFIG");
}

TEST(LgpControllerJobsTest, AJobSentOrStreamedRunsOnTheControllerAndTheWaitWorkerSeesIt) {
    InProcessEmulator emulator;
    DotJobFixture fixture(40);
    const auto path = platform::ProgramFile("RUN.ZINT");
    fixture.WriteFile(path);
    ASSERT_TRUE(IsJobFilePath(path));
    CLgpLink link = EmulatorLink();
    std::array<std::uint8_t, 5> state{9, 9, 9, 9, 9};
    LgpWorkerStatus status;
    ASSERT_EQ(ReadMachineState(link, 2, state, status), 0);
    EXPECT_EQ(state[0], 0);
    EXPECT_EQ(status.WaitText(), "Asking the machine whether it is idle,Please wait...");

    ASSERT_EQ(Send(link, path, status), 0);
    ASSERT_EQ(ReadMachineState(link, 2, state, status), 0);
    EXPECT_NE(state[0], 0);
    ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
    ASSERT_EQ(Zint_StopProcess(), 0);
    Zint_Close();

    ASSERT_EQ(ProcessDotJob(link, fixture.job, nullptr, 2, {}, status), 0);
    EXPECT_EQ(status.LgpProgressRatio.load(), 1.0);
    ASSERT_EQ(ReadMachineState(link, 2, state, status), 0);
    EXPECT_NE(state[0], 0);
}

TEST(LgpControllerJobsTest, WithoutAControllerEveryWorkerFailsAndLeavesNothingOpen) {
    DotJobFixture fixture(20);
    const auto path = platform::ProgramFile("job.zint");
    fixture.WriteFile(path);
    motionlink::testing::NoController nobody;
    motionlink::testing::UseControllerPort(nobody.Port());
    CLgpLink link = EmulatorLink();
    LgpWorkerStatus status;
    std::array<std::uint8_t, 5> state{};
    EXPECT_EQ(ReadMachineState(link, 2, state, status), 1);
    EXPECT_EQ(ProcessDotJob(link, fixture.job, nullptr, 2, {}, status), 1);
    EXPECT_EQ(Store(link, path, "A", status), 1);
    EXPECT_EQ(Send(link, path, status), 1);
    std::uint32_t count = 0;
    EXPECT_NE(Zint_GetTotalDocNum(&count), 0);
}

TEST(LgpControllerJobsTest, AJobFileThatCannotBeWrittenFails) {
    DotJobFixture fixture(20);
    CLgpLink link;
    LgpWorkerStatus status;
    const auto path = platform::ProgramFolder() / "no such folder" / "job.zint";
    EXPECT_EQ(ProcessDotJob(link, fixture.job, &path, 0, {}, status), 1);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The controller goes away while a large job streams into it: the job fails, told as a link lost (it was
// a plain failure, as though the controller had refused the job).
TEST(LgpControllerJobsTest, ALinkDroppedMidJobIsToldAsLost) {
    InProcessEmulator emulator;
    DotJobFixture fixture(300);
    CLgpLink link = EmulatorLink();
    LgpWorker worker;
    worker.Start([&](std::stop_token, LgpWorkerStatus& status) {
        return ProcessDotJob(link, fixture.job, nullptr, 2, {}, status);
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (worker.Status().LgpProgressRatio.load() < 0.2 && worker.IsRunning() &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(worker.IsRunning()) << "the job ended before the link could be dropped";
    emulator.Server().Stop();
    worker.Join();
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(worker.Result(), kLgpLinkLost);
}

// A controller that keeps checking what it took: Start, send and store each end, at the operator's Stop
// while the wait text says the controller checks, or once the bound on that wait has passed, with what
// the machine says: it still checks, so whether it took the job is not known.
TEST(LgpControllerJobsTest, StartSendAndStoreEndWhileTheControllerChecksForEver) {
    enum class Road { kStarted, kSent, kStored };
    const std::vector<std::uint8_t> job = motionlink::testing::SampleJobBytes(400, 400.0);
    const auto path = platform::ProgramFile("checked.zint");
    ASSERT_TRUE(platform::WriteFileAtomically(path, job));
    DotJobFixture started(60);
    const std::string checking = "The controller is checking the job,Please wait...";
    int machine = 0;
    for (const bool stops : {true, false}) {
        // A worker that ends only at its bound fails the test in a minute, not in the program's ten.
        const motionlink::testing::ScopedLinkTiming bound(
            {.checkBound = stops ? std::chrono::milliseconds(60000) : std::chrono::milliseconds(300)});
        for (const Road road : {Road::kStarted, Road::kSent, Road::kStored}) {
            SCOPED_TRACE(std::string(stops ? "stopped" : "bound passed") + ", road " +
                         std::to_string(static_cast<int>(road)));
            motionlink::emulator::EmulatorOptions options = MachineOfItsOwn(++machine);
            options.controller.checksForever = true;
            InProcessEmulator emulator(options);
            CLgpLink link = EmulatorLink();
            LgpWorker worker;
            worker.Start([&](std::stop_token stop, LgpWorkerStatus& status) {
                switch (road) {
                    case Road::kStarted:
                        return ProcessDotJob(link, started.job, nullptr, 2, stop, status);
                    case Road::kSent:
                        return Send(link, path, status, stop);
                    case Road::kStored:
                        return Store(link, path, "FOREVER", status, stop);
                }
                return -1;
            });
            while (stops && worker.IsRunning() && worker.Status().WaitText() != checking) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            const bool stoppedWhileChecking = stops && worker.IsRunning();
            if (stoppedWhileChecking) {
                worker.RequestStop();
            }
            worker.Join();
            EXPECT_EQ(stoppedWhileChecking, stops);
            EXPECT_EQ(worker.Result(), kLgpOutcomeUnknown);
            EXPECT_TRUE(emulator.Server().StateSnapshot().documents.empty());
            motionlink::ForgetUnknownSendOutcome();
        }
    }
}

// Stop while the dot job streamed was taken only once the whole job had gone: the machine then ran what
// the operator had stopped. Stopped before the first piece or halfway, the job fails, nothing more of it
// goes and the machine runs none of it.
TEST(LgpControllerJobsTest, AStartStoppedWhileTheJobStreamsRunsNothing) {
    for (const bool halfway : {false, true}) {
        SCOPED_TRACE(halfway ? "stopped halfway" : "stopped before the first piece");
        motionlink::emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
        options.controller.keepJobsFolder = platform::ProgramFile("kept");
        InProcessEmulator emulator(options);
        DotJobFixture fixture(300);
        CLgpLink link = EmulatorLink();
        LgpWorker worker;
        std::stop_source stop;
        if (!halfway) {
            stop.request_stop();
        }
        worker.Start([&](std::stop_token, LgpWorkerStatus& status) {
            return ProcessDotJob(link, fixture.job, nullptr, 2, stop.get_token(), status);
        });
        if (halfway) {
            while (worker.Status().LgpProgressRatio.load() < 0.2 && worker.IsRunning()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ASSERT_TRUE(worker.IsRunning()) << "the job ended before it could be stopped";
            stop.request_stop();
        }
        worker.Join();
        EXPECT_EQ(worker.Result(), kLgpFailed);
        EXPECT_EQ(emulator.Server().StateSnapshot().lastJob.state, motionlink::link::LastJobState::kNone);
        EXPECT_FALSE(std::filesystem::exists(options.controller.keepJobsFolder));
    }
}

TEST(LgpControllerJobsTest, CancelStopsTheSendingWorkerWithFailure) {
    InProcessEmulator emulator;
    DotJobFixture fixture(60);
    const auto path = platform::ProgramFile("job.zint");
    fixture.WriteFile(path);
    CLgpLink link = EmulatorLink();
    LgpWorker worker;
    std::atomic<bool> cancelled = false;
    worker.Start([&](std::stop_token stop, LgpWorkerStatus& status) {
        while (!cancelled.load()) {
            std::this_thread::yield();
        }
        return Send(link, path, status, stop);
    });
    EXPECT_TRUE(worker.IsRunning());
    worker.RequestStop();
    cancelled = true;
    worker.Join();
    EXPECT_EQ(worker.Result(), 1);
}

}  // namespace
}  // namespace dotplate
