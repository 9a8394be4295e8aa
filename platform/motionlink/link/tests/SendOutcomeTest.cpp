// What becomes of a send, told by controllers of every firmware in the field: the end of a streamed job or
// of a download, confirmed, refused, or lost and then asked of the machine, on the emulator speaking each
// version of the link (EmulatedController.h) and on controller doubles.
#include "Greeting.h"
#include "JobDigest.h"
#include "LastJob.h"
#include "MotionlinkLink.h"
#include "Payload.h"
#include "SendOutcome.h"
#include "SharedLink.h"
#include "TestControllers.h"
#include "TestJobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "AtomicFile.h"
#include "TempHome.h"

namespace motionlink::testing {
namespace {

namespace emulator = motionlink::emulator;
using link::Command;
using link::Frame;

constexpr std::uint32_t kLinkVersions[] = {1, 2, 3, 4};

// A controller of that link version with a state and kept jobs of its own.
emulator::EmulatorOptions ControllerOfVersion(std::uint32_t version, const std::string& name) {
    emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.controller.stateFolder /= name;
    options.controller.keepJobsFolder = cutrix::testing::TempHome() / ("kept-" + name);
    options.controller.linkVersion = version;
    return options;
}

SentJob SentAs(const std::vector<std::uint8_t>& job, const std::string& documentName = {}) {
    jobscan::JobDigest digest;
    digest.Add(job);
    return {documentName, job.size(), digest.Value()};
}

const link::ConnectionTarget kLoopback{1, 0, "127.0.0.1"};

// Streams the job to run, or stores it under `documentName`, over a connection opened for it at `target`,
// and ends the send as the roads do. A piece refused on its way (an earlier firmware refuses the chunk
// that completes a job it cannot run, and its answer may come while the piece is posted) fails the send
// there.
SendOutcome SendAndEnd(const std::vector<std::uint8_t>& job, const std::string& documentName = {},
                       const link::ConnectionTarget& target = kLoopback) {
    if (Zint_Open(target.kind, target.port, target.address) != kLinkOk ||
        (!documentName.empty() && Zint_StrtDownFile(documentName) != kLinkOk)) {
        Zint_Close();
        return SendOutcome::kLinkLost;
    }
    if (const std::uint16_t written = WriteToPortInPieces(job); written != kLinkOk) {
        Zint_DropTransfer();
        Zint_Close();
        return written == kLinkRefused ? SendOutcome::kFailed : SendOutcome::kLinkLost;
    }
    const SendOutcome outcome = EndSend(SentAs(job, documentName), {}, {});
    Zint_Close();
    return outcome;
}

bool HasKeptJobs(const emulator::EmulatorOptions& options) {
    return std::filesystem::exists(options.controller.keepJobsFolder / "job-1.zint");
}

class SendOutcomeTest : public ::testing::Test {
  protected:
    void SetUp() override { ForgetUnknownSendOutcome(); }
    void TearDown() override { ForgetUnknownSendOutcome(); }
};

// On a controller of each link version (EmulatedController.h).
class SendOutcomeOnEveryFirmwareTest : public SendOutcomeTest,
                                       public ::testing::WithParamInterface<std::uint32_t> {
  protected:
    // The outcome of the table's row for this version; the row lists links 1 to 4.
    static SendOutcome ForThisVersion(const SendOutcome (&byVersion)[4]) { return byVersion[GetParam() - 1]; }
};

INSTANTIATE_TEST_SUITE_P(LinkVersions, SendOutcomeOnEveryFirmwareTest, ::testing::ValuesIn(kLinkVersions));

// A cut of the link right after the controller took the end of a send: a job's last chunk, or a
// download's end. What the machine took, and what the send tells.
struct CutAtTheEnd {
    const char* name;
    bool stores;
    double timeScale;
    bool restarts;  // the controller is switched off and on at that moment
    SendOutcome byVersion[4];
};

// Sends a sample job over the cut on a controller of its own of that version; the machine took it.
SendOutcome SendOverTheCut(const CutAtTheEnd& cut, std::uint32_t version, const std::string& machine) {
    using After = emulator::FaultOptions::LinkCut::After;
    emulator::EmulatorOptions options = ControllerOfVersion(version, machine);
    options.controller.timeScale = cut.timeScale;
    emulator::FaultOptions::LinkCut linkCut;
    linkCut.after = cut.stores ? After::kDownloadEnd : After::kJobEnd;
    linkCut.restartsController = cut.restarts;
    options.faults.cutAfter = linkCut;
    InProcessEmulator controller(options);
    const std::vector<std::uint8_t> job = SampleJobBytes(20, 40.0);
    const SendOutcome outcome = SendAndEnd(job, cut.stores ? "CUT" : "");
    EXPECT_EQ(controller.Server().StateSnapshot().documents.size(), cut.stores ? 1u : 0u);
    EXPECT_EQ(HasKeptJobs(options), !cut.stores);
    EXPECT_EQ(SendOutcomeUnknown(), outcome == SendOutcome::kUnknown);
    ForgetUnknownSendOutcome();
    return outcome;
}

// A controller of earlier firmware knows no verdict request: it answered it "malformed", which was taken
// for a refusal of every streamed job, while the machine ran it (and ran it twice when sent again). The
// confirmation of the job's last chunk, or of a download's end, is that firmware's verdict: a job or
// document it takes is told as taken, one its check refuses as failed, on every version.
TEST_P(SendOutcomeOnEveryFirmwareTest, AJobOrDocumentIsToldAsTheControllersOwnCheckFoundIt) {
    const std::vector<std::uint8_t> runs = SampleJobBytes(20, 40.0);
    const std::vector<std::uint8_t> leavesTheTravel = AxisMoveJobBytes({1, 5000.0, 2});
    const emulator::EmulatorOptions options = ControllerOfVersion(GetParam(), "own");
    InProcessEmulator controller(options);
    EXPECT_EQ(SendAndEnd(leavesTheTravel), SendOutcome::kFailed);
    EXPECT_FALSE(HasKeptJobs(options));
    EXPECT_EQ(SendAndEnd(runs), SendOutcome::kTaken);
    EXPECT_TRUE(platform::ReadWholeFile(options.controller.keepJobsFolder / "job-1.zint") == runs);
    ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), kLinkOk);
    ASSERT_EQ(Zint_StopProcess(), kLinkOk);
    Zint_Close();
    EXPECT_EQ(SendAndEnd(runs, "STORED"), SendOutcome::kTaken);
    const std::vector<emulator::StoredDocument> documents = controller.Server().StateSnapshot().documents;
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].bytes, runs);
    EXPECT_FALSE(SendOutcomeUnknown());
}

// A controller of the third link confirms a job's last chunk at once and checks the job afterwards. When
// its one answer to the verdict request came back "malformed", it was taken for a controller without the
// request, and the confirmation for its verdict: a job its check refused was told as taken ("Download
// Zint file Success!") while nothing ran. Asked again, it tells its verdict. The first link, which checks
// before it confirms, still gives its verdict by the confirmation.
TEST_F(SendOutcomeTest, AVerdictRequestAnsweredMalformedOnceIsAskedAgainNotGuessed) {
    const std::vector<std::uint8_t> runs = SampleJobBytes(20, 40.0);
    const std::vector<std::uint8_t> leavesTheTravel = AxisMoveJobBytes({1, 5000.0, 2});
    struct Case {
        const char* name;
        std::uint32_t version;
        bool refused;
        SendOutcome told;
    };
    const Case cases[] = {
        {"third link, a job its check refuses", 3, true, SendOutcome::kFailed},
        {"third link, a job it takes", 3, false, SendOutcome::kTaken},
        {"first link, a job its check refuses", 1, true, SendOutcome::kFailed},
        {"first link, a job it takes", 1, false, SendOutcome::kTaken},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emulator::EmulatorOptions options = ControllerOfVersion(c.version, "garbled" + std::to_string(++run));
        options.faults.garbled = {{static_cast<std::uint16_t>(Command::kGetTransferVerdict), 1}};
        InProcessEmulator controller(options);
        EXPECT_EQ(SendAndEnd(c.refused ? leavesTheTravel : runs), c.told);
        EXPECT_EQ(HasKeptJobs(options), !c.refused);
        EXPECT_FALSE(SendOutcomeUnknown());
    }
}

// Where a test's controller is reached.
enum class Carrier { kNetwork, kSerialLine };

class SendOutcomeOverEveryCarrierTest : public SendOutcomeTest, public ::testing::WithParamInterface<Carrier> {
  protected:
    static constexpr std::uint16_t kComPort = 3;

    // The controller's options, served on the carrier; the target at which it is reached.
    emulator::EmulatorOptions OnTheCarrier(emulator::EmulatorOptions options) const {
        options.serial = GetParam() == Carrier::kSerialLine;
        if (options.serial) {
            options.serialLink = link::SerialDevicePath(kComPort);
        }
        return options;
    }
    link::ConnectionTarget Target() const {
        return GetParam() == Carrier::kSerialLine ? link::ConnectionTarget{0, kComPort, "127.0.0.1"} : kLoopback;
    }

  private:
    SerialPortsInTheTestFolder serialPorts_;
};

INSTANTIATE_TEST_SUITE_P(Carriers, SendOutcomeOverEveryCarrierTest,
                         ::testing::Values(Carrier::kNetwork, Carrier::kSerialLine),
                         [](const ::testing::TestParamInfo<Carrier>& carrier) {
                             return carrier.param == Carrier::kNetwork ? "Network" : "SerialLine";
                         });

// A controller of the third link announces nothing, confirms a job's last chunk at once and checks the job
// afterwards. When its verdict request was answered "malformed" twice or more, it was taken for a
// controller of a firmware before that request, and its confirmation for the verdict: a job its check
// refused was told "success" within a fraction of a second, and nothing ran. A controller not yet known is
// asked the last-job request, which came with the verdict's: the third link answers it, and the machine is
// asked what became of the job (not taken, or it runs). The first two links answer neither, and end at
// their confirmation as before. A document's end answered "checking" shows the third link by itself.
TEST_P(SendOutcomeOverEveryCarrierTest, AVerdictRequestAnsweredMalformedTwiceOrMoreIsNeverASuccess) {
    using enum SendOutcome;
    constexpr std::uint32_t kAlways = emulator::FaultOptions::Garbled::kEveryTime;
    const std::vector<std::uint8_t> job = SampleJobBytes(20, 40.0);
    struct Case {
        const char* name;
        std::uint32_t version;
        std::uint32_t garbled;  // verdict requests answered "malformed" in each session
        bool stores;
        bool checkRefuses;
        SendOutcome told;
    };
    const Case cases[] = {
        {"third link, garbled twice, a job its check refuses", 3, 2, false, true, kNotTaken},
        {"third link, garbled twice, a job it takes", 3, 2, false, false, kRuns},
        {"third link, garbled always, a job its check refuses", 3, kAlways, false, true, kNotTaken},
        {"third link, garbled always, a job it takes", 3, kAlways, false, false, kRuns},
        {"third link, garbled always, a document its check refuses", 3, kAlways, true, true, kNotTaken},
        {"third link, garbled always, a document it stores", 3, kAlways, true, false, kStored},
        {"first link, a job its check refuses", 1, kAlways, false, true, kFailed},
        {"first link, a job it takes", 1, kAlways, false, false, kTaken},
        {"second link, a job its check refuses", 2, kAlways, false, true, kFailed},
        {"second link, a job it takes", 2, kAlways, false, false, kTaken},
        {"first link, a document it stores", 1, kAlways, true, false, kTaken},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emulator::EmulatorOptions options =
            OnTheCarrier(ControllerOfVersion(c.version, "verdictless" + std::to_string(++run)));
        options.controller.timeScale = kLastingJobs;
        options.controller.checkRefusesAll = c.checkRefuses;
        options.faults.garbled = {{static_cast<std::uint16_t>(Command::kGetTransferVerdict), c.garbled}};
        InProcessEmulator controller(options);
        const SendOutcome outcome = SendAndEnd(job, c.stores ? "PART" : "", Target());
        EXPECT_EQ(outcome, c.told);
        const bool taken = !c.checkRefuses;
        EXPECT_EQ(WentThrough(outcome), taken);
        const std::vector<emulator::StoredDocument> documents = controller.Server().StateSnapshot().documents;
        EXPECT_EQ(documents.size(), taken && c.stores ? 1u : 0u);
        EXPECT_EQ(HasKeptJobs(options), taken && !c.stores);
        if (taken && !c.stores) {
            EXPECT_TRUE(platform::ReadWholeFile(options.controller.keepJobsFolder / "job-1.zint") == job);
        }
        EXPECT_FALSE(SendOutcomeUnknown());
    }
}

// When the answer to a send's end is lost, only what the machine can tell is told. A controller that keeps
// no last job was asked only whether the machine ran a job: a short job that had run to its end already
// was told as not taken (sent again, it ran twice), and a job started at the machine's panel as the one
// sent. Such a controller cannot tell, and neither can one that knows no document digest tell a document
// from another of its name: not known, and the next send asks first.
TEST_P(SendOutcomeOnEveryFirmwareTest, ALostEndIsToldAsFarAsTheFirmwareCanTellAndNotKnownBeyond) {
    using enum SendOutcome;
    const CutAtTheEnd cuts[] = {
        {"a job that runs", false, kLastingJobs, false, {kUnknown, kUnknown, kRuns, kRuns}},
        {"a job that ran to its end", false, kJobsEndAtOnce, false, {kUnknown, kUnknown, kRan, kRan}},
        {"a document", true, kLastingJobs, false, {kUnknown, kStored, kStored, kStored}},
    };
    int run = 0;
    for (const CutAtTheEnd& cut : cuts) {
        SCOPED_TRACE(cut.name);
        EXPECT_EQ(SendOverTheCut(cut, GetParam(), "lost" + std::to_string(++run)),
                  ForThisVersion(cut.byVersion));
    }
}

// A controller switched off and on after it took a job's end, or a download's, refuses every request of
// the session that sent it ("no greeting came first"), and that refusal was told as the send's failure
// while the document was stored whole, or the job had started and was stopped by the power cut. It is no
// verdict: the machine is asked, and tells what it can.
TEST_P(SendOutcomeOnEveryFirmwareTest, AControllerRestartedAfterItTookTheEndIsAskedNotBelieved) {
    using enum SendOutcome;
    const CutAtTheEnd cuts[] = {
        {"a job", false, kLastingJobs, true, {kUnknown, kUnknown, kStopped, kStopped}},
        {"a document", true, kLastingJobs, true, {kUnknown, kStored, kStored, kStored}},
    };
    int run = 0;
    for (const CutAtTheEnd& cut : cuts) {
        SCOPED_TRACE(cut.name);
        EXPECT_EQ(SendOverTheCut(cut, GetParam(), "restarted" + std::to_string(++run)),
                  ForThisVersion(cut.byVersion));
    }
}

// A controller that kept answering "checking" held the send for ever: the wait asked every 100 ms with no
// bound but Stop. The whole wait is bounded now (LinkTiming::checkBound), and a check that outlasts it is
// not known: the machine, asked once more, still checks. The close of a connection whose transfer the
// controller still checks ends within the bound too, with the communication error.
TEST_F(SendOutcomeTest, AControllerThatChecksForEverIsNotKnownOnceTheBoundHasPassed) {
    const ScopedLinkTiming bound({.checkBound = std::chrono::milliseconds(600)});
    const std::vector<std::uint8_t> job = SampleJobBytes(20, 40.0);
    int run = 0;
    for (const bool stores : {false, true}) {
        for (const bool closes : {false, true}) {
            SCOPED_TRACE(std::string(stores ? "a document" : "a job") + (closes ? ", closed" : ", ended"));
            emulator::EmulatorOptions options = ControllerOfVersion(4, "forever" + std::to_string(++run));
            options.controller.checksForever = true;
            InProcessEmulator controller(options);
            if (!closes) {
                EXPECT_EQ(SendAndEnd(job, stores ? "FOREVER" : ""), SendOutcome::kUnknown);
                EXPECT_TRUE(SendOutcomeUnknown());
                ForgetUnknownSendOutcome();
                continue;
            }
            ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), kLinkOk);
            ASSERT_TRUE(!stores || Zint_StrtDownFile("CLOSED") == kLinkOk);
            ASSERT_EQ(WriteToPortInPieces(job), kLinkOk);
            EXPECT_EQ(Zint_Close(), kLinkCommunicationError);
        }
    }
}

// The machine, asked after a lost end, runs a job started at its panel: that was told with the road's
// plain failure, as though nothing ran. It is told as another job running now; a controller that keeps no
// last job cannot tell that job from the one sent.
TEST_P(SendOutcomeOnEveryFirmwareTest, AnotherJobRunningAfterALostEndIsToldAsSuch) {
    using After = emulator::FaultOptions::LinkCut::After;
    using enum SendOutcome;
    const std::vector<std::uint8_t> job = WholeJobOfSize(std::size_t{16} << 10);
    const std::vector<std::uint8_t> other = SampleJobBytes(20, 40.0);
    emulator::EmulatorOptions options = ControllerOfVersion(GetParam(), "another");
    options.controller.timeScale = kLastingJobs;
    // The link dies in the middle of the job, whose last chunk goes unanswered: the machine took none of
    // it, and its panel starts the stored document meanwhile.
    options.faults.cutAfter = emulator::FaultOptions::LinkCut{After::kChunk, 8, false, 1};
    InProcessEmulator controller(options);
    ASSERT_EQ(DownloadDocument("OTHER", other), kLinkOk);
    EXPECT_EQ(SendAndEnd(job), ForThisVersion({kUnknown, kUnknown, kAnotherRuns, kAnotherRuns}));
    EXPECT_TRUE(platform::ReadWholeFile(options.controller.keepJobsFolder / "job-1.zint") == other);
    EXPECT_FALSE(std::filesystem::exists(options.controller.keepJobsFolder / "job-2.zint"));
}

// A machine's last job that was stopped before its end (at its panel, or by a power cut) was told as run
// to its end: "sent again it would run a second time", and a half-cut part taken for a finished one.
TEST_F(SendOutcomeTest, AJobStoppedBeforeItsEndIsToldAsStoppedNotAsRun) {
    const std::vector<std::uint8_t> job = SampleJobBytes(20, 40.0);
    const SentJob sent = SentAs(job);
    struct Case {
        const char* name;
        link::LastJobState state;
        SendOutcome told;
    };
    const Case cases[] = {
        {"runs", link::LastJobState::kRuns, SendOutcome::kRuns},
        {"ran to its end", link::LastJobState::kFinished, SendOutcome::kRan},
        {"stopped before its end", link::LastJobState::kStopped, SendOutcome::kStopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<std::uint32_t> sendingSession = 0;
        ScriptedController controller([&](const Frame& request) -> std::optional<Frame> {
            switch (static_cast<Command>(request.command)) {
                case Command::kHello:
                    if (sendingSession == 0) {
                        sendingSession = request.session;
                    }
                    return ScriptedController::AnswerTo(
                        request, kLinkOk, link::PackGreeting({"B", link::kEveryLinkFeature}));
                case Command::kGetMachineStatus:
                    return ScriptedController::AnswerTo(request, kLinkOk, {0, 0, 0, 0, 0});
                case Command::kGetLastJob:
                    return ScriptedController::AnswerTo(
                        request, kLinkOk,
                        link::PackLastJob({sendingSession, sent.bytes, sent.digest, c.state}));
                case Command::kDataChunk:
                    return std::nullopt;  // the job's only chunk, and with it its end, goes unanswered
                default:
                    return ScriptedController::AnswerTo(request, kLinkOk);
            }
        });
        UseControllerPort(controller.Port());
        EXPECT_EQ(SendAndEnd(job), c.told);
    }
}

}  // namespace
}  // namespace motionlink::testing
