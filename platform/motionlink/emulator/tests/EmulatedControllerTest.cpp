// The emulated controller's request handling: chunk windows and their acknowledgements, downloads that
// are stored only whole, live jobs on the simulated clock, upload pages, bulk checks, and requests it
// cannot read.
#include "ByteTransform.h"
#include "ChunkAck.h"
#include "Crc32.h"
#include "EmulatedController.h"
#include "JobMemorySink.h"
#include "LastJob.h"
#include "MachineTestJobs.h"
#include "MotionlinkJob.h"
#include "Payload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <thread>

namespace motionlink::emulator {
namespace {

using link::AnswerStatus;
using link::Command;
using link::Pack;

constexpr std::uint16_t kOk = 0;
constexpr std::uint16_t kRefused = static_cast<std::uint16_t>(AnswerStatus::kRefused);
constexpr std::uint16_t kMalformed = static_cast<std::uint16_t>(AnswerStatus::kMalformed);
constexpr std::uint16_t kChecking = static_cast<std::uint16_t>(AnswerStatus::kChecking);

// A job of `seconds` of cutting: one line of `seconds` mm at 1 mm/s, from the origin.
std::vector<std::uint8_t> JobOfSeconds(double seconds) {
    JobMemorySink sink;
    Zint_StrtWFile(&sink);
    Zint_wSetEngVel(1.0);
    Zint_wLineTo(nullptr, nullptr, seconds, 0);
    Zint_wSetFileEnd();
    return sink.Bytes();
}

std::vector<std::uint8_t> Chunk(std::uint32_t number, std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> payload = Pack(number);
    payload.insert(payload.end(), bytes.begin(), bytes.end());
    return payload;
}

class EmulatedControllerTest : public ::testing::Test {
  protected:
    link::Answer Call(Command command, const std::vector<std::uint8_t>& payload = {}) {
        return controller_.Handle(session_, static_cast<std::uint16_t>(command), payload, now_);
    }
    std::uint16_t StatusOf(Command command, const std::vector<std::uint8_t>& payload = {}) {
        return Call(command, payload).status;
    }
    // The status of a request that may end a transfer: the controller's refusal of it, or else its
    // verdict on what it took, once its check has ended.
    std::uint16_t VerdictOf(Command command, const std::vector<std::uint8_t>& payload = {}) {
        const std::uint16_t status = StatusOf(command, payload);
        if (status != kOk && status != kChecking) {
            return status;
        }
        for (;;) {
            const std::uint16_t verdict = StatusOf(Command::kGetTransferVerdict);
            if (verdict != kChecking) {
                return verdict;
            }
            std::this_thread::yield();
        }
    }
    std::vector<std::uint8_t> MachineStatus() { return Call(Command::kGetMachineStatus).payload; }
    std::uint32_t Counter(link::ParamId id) { return ParamU32(controller_.State(), id); }
    void Pass(double seconds) {
        now_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    }

    Clock::time_point now_{};
    EmulatedController controller_{DefaultControllerState(), {}, now_};
    SessionState session_;
};

// Chunks 0, 2, 0 again, 1: the early one waits for the gap, the repeated one is taken once, and each
// answer tells which chunks are held.
TEST_F(EmulatedControllerTest, ChunksAheadOfAGapWaitAndEachAnswerTellsWhatIsHeld) {
    ASSERT_EQ(StatusOf(Command::kBeginDownload, Pack(std::string("DOC"))), kOk);
    const std::vector<std::uint8_t> pieces[] = {{1, 2, 3}, {4, 5}, {6}};
    struct Step {
        std::uint32_t chunk;
        std::uint32_t inOrder;
        std::uint64_t following;
    };
    for (const Step step : {Step{0, 1, 0}, Step{2, 1, 0b1}, Step{0, 1, 0b1}, Step{1, 3, 0}}) {
        const link::Answer answer = Call(Command::kDataChunk, Chunk(step.chunk, pieces[step.chunk]));
        ASSERT_EQ(answer.status, kOk) << "chunk " << step.chunk;
        const std::optional<link::ChunkAck> ack = link::ParseChunkAck(answer.payload);
        ASSERT_TRUE(ack);
        EXPECT_EQ(ack->inOrder, step.inOrder) << "chunk " << step.chunk;
        EXPECT_EQ(ack->following, step.following) << "chunk " << step.chunk;
    }
    EXPECT_EQ(StatusOf(Command::kDataChunk, Chunk(3 + link::kWindowChunks, pieces[0])), kRefused);
    ASSERT_EQ(VerdictOf(Command::kEndDownload,
                        Pack(std::uint32_t{3}, link::Crc32(std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}))),
              kOk);
    ASSERT_EQ(controller_.State().documents.size(), 1u);
    EXPECT_EQ(controller_.State().documents[0].bytes, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
}

// A download joins the store only when its end confirms every chunk and the bytes' checksum; until then,
// and after any other end, the store is as it was.
TEST_F(EmulatedControllerTest, DownloadIsStoredOnlyWhenItsEndConfirmsEveryByte) {
    const std::vector<std::uint8_t> bytes = {9, 8, 7};
    const std::uint32_t crc = link::Crc32(bytes);
    struct Case {
        const char* what;
        std::uint32_t endChunks;
        std::uint32_t endCrc;
        bool sendChunk;
        bool stored;
    };
    const Case cases[] = {
        {"whole", 1, crc, true, true},
        {"a chunk missing", 1, crc, false, false},
        {"more chunks announced than came", 2, crc, true, false},
        {"checksum wrong", 1, crc ^ 1, true, false},
    };
    for (const Case& c : cases) {
        session_ = {};
        const std::size_t before = controller_.State().documents.size();
        ASSERT_EQ(StatusOf(Command::kBeginDownload, Pack(std::string(c.what))), kOk);
        if (c.sendChunk) {
            ASSERT_EQ(StatusOf(Command::kDataChunk, Chunk(0, bytes)), kOk);
        }
        EXPECT_EQ(controller_.State().documents.size(), before) << c.what;
        EXPECT_EQ(VerdictOf(Command::kEndDownload, Pack(c.endChunks, c.endCrc)), c.stored ? kOk : kRefused)
            << c.what;
        EXPECT_EQ(controller_.State().documents.size(), before + (c.stored ? 1 : 0)) << c.what;
    }
    // A download that the session leaves without its end (goodbye, eviction) is dropped.
    ASSERT_EQ(StatusOf(Command::kBeginDownload, Pack(std::string("LEFT"))), kOk);
    ASSERT_EQ(StatusOf(Command::kDataChunk, Chunk(0, bytes)), kOk);
    ASSERT_EQ(StatusOf(Command::kBye), kOk);
    EXPECT_EQ(StatusOf(Command::kEndDownload, Pack(std::uint32_t{1}, crc)), kRefused);
    EXPECT_EQ(controller_.State().documents.size(), 1u);
}

// A document larger than the store takes is refused at the chunk that overflows it, and nothing of it
// is stored.
TEST_F(EmulatedControllerTest, DocumentTooLargeForTheStoreIsRefusedWhole) {
    ControllerOptions options;
    options.maxDocumentBytes = 1500;
    EmulatedController small(DefaultControllerState(), options, now_);
    auto status = [&](Command command, const std::vector<std::uint8_t>& payload) {
        return small.Handle(session_, static_cast<std::uint16_t>(command), payload, now_).status;
    };
    const std::vector<std::uint8_t> piece(1024, 0x42);
    ASSERT_EQ(status(Command::kBeginDownload, Pack(std::string("BIG"))), kOk);
    EXPECT_EQ(status(Command::kDataChunk, Chunk(0, piece)), kOk);
    EXPECT_EQ(status(Command::kDataChunk, Chunk(1, piece)), kRefused);
    EXPECT_EQ(status(Command::kEndDownload, Pack(std::uint32_t{2}, std::uint32_t{0})), kRefused);
    EXPECT_TRUE(small.State().documents.empty());
}

TEST_F(EmulatedControllerTest, LiveJobStartsWhenItsEndArrivesAndRunsOnTheSimulatedClock) {
    const std::vector<std::uint8_t> job = JobOfSeconds(10.0);
    const std::size_t half = job.size() / 2;
    ASSERT_EQ(StatusOf(Command::kDataChunk, Chunk(0, std::span(job).first(half))), kOk);
    EXPECT_EQ(MachineStatus()[0], 0);  // not yet ended: nothing runs
    ASSERT_EQ(VerdictOf(Command::kDataChunk, Chunk(1, std::span(job).subspan(half))), kOk);
    EXPECT_EQ(MachineStatus(), (std::vector<std::uint8_t>{1, 0, 0, 0, 0}));

    Pass(4.0);
    ASSERT_EQ(StatusOf(Command::kPause), kOk);
    Pass(100.0);  // paused time does not count
    EXPECT_EQ(MachineStatus(), (std::vector<std::uint8_t>{1, 1, 0, 0, 0}));
    ASSERT_EQ(StatusOf(Command::kResume), kOk);
    Pass(5.9);
    EXPECT_EQ(MachineStatus()[0], 1);
    Pass(0.2);
    EXPECT_EQ(MachineStatus()[0], 0);
    EXPECT_EQ(Counter(link::ParamId::kTotalWorkNum), 1u);
    EXPECT_EQ(Counter(link::ParamId::kPreWorkTime), 10000u);
    EXPECT_EQ(Counter(link::ParamId::kTotalCutrixTime), 10u);
}

// A controller checked a long job, or joined a long document, before it answered its last chunk or its
// end: for the whole check it answered nothing, and a link waiting for it could not tell it from one
// gone. The end is taken at once now and checked on a thread of its own: meanwhile every request is
// answered, the verdict request with "still checking" and the machine status with its checking byte,
// and what was checked runs or is stored once the check has ended.
TEST_F(EmulatedControllerTest, WhileItChecksWhatItTookTheControllerAnswersEveryRequest) {
    const std::vector<std::uint8_t> job = JobOfSeconds(10.0);
    const std::vector<std::uint8_t> document = {1, 2, 3};
    for (const bool stores : {false, true}) {
        SCOPED_TRACE(stores ? "a document" : "a job");
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        ControllerOptions options;
        options.holdCheck = [released] { released.wait(); };
        EmulatedController held(DefaultControllerState(), options, now_);
        SessionState session;
        auto call = [&](Command command, const std::vector<std::uint8_t>& payload = {}) {
            return held.Handle(session, static_cast<std::uint16_t>(command), payload, now_);
        };
        if (stores) {
            ASSERT_EQ(call(Command::kBeginDownload, Pack(std::string("DOC"))).status, kOk);
            ASSERT_EQ(call(Command::kDataChunk, Chunk(0, document)).status, kOk);
            EXPECT_EQ(call(Command::kEndDownload, Pack(std::uint32_t{1}, link::Crc32(document))).status,
                      kChecking);
        } else {
            EXPECT_EQ(call(Command::kDataChunk, Chunk(0, job)).status, kOk);
        }
        for (int look = 0; look < 3; ++look) {
            EXPECT_EQ(call(Command::kGetTransferVerdict).status, kChecking);
            EXPECT_EQ(call(Command::kGetMachineStatus).payload, (std::vector<std::uint8_t>{0, 0, 1, 0, 0}));
            EXPECT_EQ(call(Command::kGetDocumentCount).payload, Pack(std::uint32_t{0}));
        }
        release.set_value();
        std::uint16_t verdict = kChecking;
        while (verdict == kChecking) {
            std::this_thread::yield();
            verdict = call(Command::kGetTransferVerdict).status;
        }
        EXPECT_EQ(verdict, kOk);
        EXPECT_EQ(call(Command::kGetMachineStatus).payload,
                  (std::vector<std::uint8_t>{stores ? std::uint8_t{0} : std::uint8_t{1}, 0, 0, 0, 0}));
        EXPECT_EQ(held.State().documents.size(), stores ? 1u : 0u);
    }
}

// A transfer that the sender drops is neither stored nor run, and none of its bytes joins what comes
// after it: once a failed transfer was closed as complete, and a streamed job's bytes outlived a download.
TEST_F(EmulatedControllerTest, ADroppedTransferIsNeitherStoredNorRunAndNoneOfItJoinsTheNextJob) {
    const std::vector<std::uint8_t> dropped = JobOfSeconds(100.0);
    const std::vector<std::uint8_t> next = JobOfSeconds(10.0);
    const std::span<const std::uint8_t> half = std::span(dropped).first(dropped.size() / 2);
    enum class Cut { kDrop, kDownloadBetween };
    struct Case {
        const char* name;
        bool download;  // the dropped transfer stores a document, else it streams a job
        Cut cut;
    };
    const Case cases[] = {
        {"a download dropped halfway", true, Cut::kDrop},
        {"a streamed job dropped halfway", false, Cut::kDrop},
        {"a streamed job left halfway for a download", false, Cut::kDownloadBetween},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session_ = {};
        const std::size_t documents = controller_.State().documents.size();
        if (c.download) {
            ASSERT_EQ(StatusOf(Command::kBeginDownload, Pack(std::string("HALF"))), kOk);
        }
        ASSERT_EQ(StatusOf(Command::kDataChunk, Chunk(0, half)), kOk);
        if (c.cut == Cut::kDrop) {
            ASSERT_EQ(StatusOf(Command::kDropTransfer), kOk);
            EXPECT_EQ(StatusOf(Command::kEndDownload, Pack(std::uint32_t{1}, link::Crc32(half))), kRefused);
        } else {
            const std::vector<std::uint8_t> document = {1, 2, 3};
            ASSERT_EQ(StatusOf(Command::kBeginDownload, Pack(std::string("BETWEEN"))), kOk);
            ASSERT_EQ(StatusOf(Command::kDataChunk, Chunk(0, document)), kOk);
            ASSERT_EQ(VerdictOf(Command::kEndDownload, Pack(std::uint32_t{1}, link::Crc32(document))), kOk);
            ASSERT_EQ(controller_.State().documents.size(), documents + 1);
            EXPECT_EQ(controller_.State().documents.back().bytes, document);
        }
        EXPECT_EQ(MachineStatus()[0], 0);
        // The next job counts its chunks from 0 and runs alone: ten seconds, not the rest of a hundred.
        ASSERT_EQ(VerdictOf(Command::kDataChunk, Chunk(c.cut == Cut::kDrop ? 0 : 1, next)), kOk);
        EXPECT_EQ(MachineStatus()[0], 1);
        Pass(10.1);
        EXPECT_EQ(MachineStatus()[0], 0);
        EXPECT_EQ(Counter(link::ParamId::kPreWorkTime), 10000u);
        EXPECT_EQ(controller_.State().documents.size(), documents + (c.cut == Cut::kDrop ? 0 : 1));
    }
}

TEST_F(EmulatedControllerTest, StoppedJobCountsTheTimeItRan) {
    const std::vector<std::uint8_t> job = JobOfSeconds(100.0);
    ASSERT_EQ(VerdictOf(Command::kDataChunk, Chunk(0, job)), kOk);
    Pass(25.0);
    ASSERT_EQ(StatusOf(Command::kStop), kOk);
    EXPECT_EQ(MachineStatus()[0], 0);
    EXPECT_EQ(Counter(link::ParamId::kPreWorkTime), 25000u);
    EXPECT_EQ(Counter(link::ParamId::kTotalWorkTime), 25u);
}

// The controller repeats a job of one cell as its header asks: the run lasts every copy and the moves
// between them, and the statistics count them all, not the one copy the job holds.
TEST_F(EmulatedControllerTest, ARepeatedJobRunsAndCountsEveryCopy) {
    struct RepeatCase {
        const char* name;
        testing::JobHeaderChoices header;
        double lightS;
        double seconds;
    };
    // Each copy moves to its cell's origin and cuts 10 mm out along X and back, 20 s at 1 mm/s. Four
    // cells 20 mm apart: 20 mm to the second and the fourth, and across from (20, 0) to (0, 20) between
    // the rows. Fed and run three times, each run starts where the one before ended.
    const RepeatCase cases[] = {
        {"a 2 x 2 virtual array",
         {.columns = 2, .rows = 2, .pitchXMm = 20, .pitchYMm = 20},
         80,
         80 + 40 + std::hypot(20.0, 20.0)},
        {"a job fed and run three times", {.feedCount = 3, .feedMm = 30}, 60, 60},
    };
    for (const RepeatCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> job = testing::WrittenJob([&] {
            testing::WriteJobHeader(c.header);
            Zint_wSetEngVel(1.0);
            Zint_wMoveTo(nullptr, nullptr, 0, 0);
            Zint_wLineTo(nullptr, nullptr, 10, 0);
            Zint_wLineTo(nullptr, nullptr, 0, 0);
        });
        const std::uint32_t jobsBefore = Counter(link::ParamId::kTotalWorkNum);
        const std::uint32_t lightBefore = Counter(link::ParamId::kTotalCutrixTime);
        const std::uint32_t workBefore = Counter(link::ParamId::kTotalWorkTime);
        session_ = {};
        ASSERT_EQ(VerdictOf(Command::kDataChunk, Chunk(0, job)), kOk);
        Pass(c.seconds - 0.5);
        EXPECT_EQ(MachineStatus()[0], 1);
        Pass(1.0);
        EXPECT_EQ(MachineStatus()[0], 0);
        EXPECT_EQ(Counter(link::ParamId::kTotalWorkNum), jobsBefore + 1);
        EXPECT_EQ(Counter(link::ParamId::kPreWorkTime), static_cast<std::uint32_t>(c.seconds * 1000.0));
        EXPECT_EQ(Counter(link::ParamId::kTotalCutrixTime),
                  lightBefore + static_cast<std::uint32_t>(c.lightS));
        EXPECT_EQ(Counter(link::ParamId::kTotalWorkTime),
                  workBefore + static_cast<std::uint32_t>(std::round(c.seconds)));
    }
}

// A client whose send went unanswered asks the machine for the last job it took: which session brought
// it, its length and digest, and whether it runs or how it ended. The machine keeps it beyond that
// session and through a restart; a job it refuses, or a download, leaves it as it was.
TEST_F(EmulatedControllerTest, TheLastJobTakenIsKeptWithItsSessionUntilTheNextAndTellsHowItEnded) {
    const auto lastJob = [this] { return link::ParseLastJob(Call(Command::kGetLastJob).payload); };
    const auto taken = [](std::uint32_t session, const std::vector<std::uint8_t>& job,
                          link::LastJobState state) {
        jobscan::JobDigest digest;
        digest.Add(job);
        return link::LastJob{session, job.size(), digest.Value(), state};
    };
    EXPECT_EQ(lastJob(), link::LastJob{});

    const std::vector<std::uint8_t> streamed = JobOfSeconds(10.0);
    session_.id = 7;
    ASSERT_EQ(VerdictOf(Command::kDataChunk, Chunk(0, streamed)), kOk);
    EXPECT_EQ(lastJob(), taken(7, streamed, link::LastJobState::kRuns));
    Pass(10.1);
    EXPECT_EQ(lastJob(), taken(7, streamed, link::LastJobState::kFinished));

    const std::vector<std::uint8_t> document = JobOfSeconds(100.0);
    session_ = {};
    session_.id = 9;
    ASSERT_EQ(StatusOf(Command::kBeginDownload, Pack(std::string("DOC"))), kOk);
    ASSERT_EQ(StatusOf(Command::kDataChunk, Chunk(0, document)), kOk);
    ASSERT_EQ(VerdictOf(Command::kEndDownload, Pack(std::uint32_t{1}, link::Crc32(document))), kOk);
    const std::vector<std::uint8_t> offTheTravel = JobOfSeconds(2000.0);  // 2000 mm along the 1000 mm X
    EXPECT_EQ(VerdictOf(Command::kDataChunk, Chunk(1, offTheTravel)), kRefused);
    EXPECT_EQ(lastJob(), taken(7, streamed, link::LastJobState::kFinished));

    ASSERT_TRUE(controller_.StartStoredDocument(1, 0, now_));  // from the machine's panel
    EXPECT_EQ(lastJob(), taken(0, document, link::LastJobState::kRuns));
    EmulatedController restarted(controller_.State(), {}, now_);  // switched off while it ran
    SessionState asking;
    EXPECT_EQ(
        link::ParseLastJob(
            restarted.Handle(asking, static_cast<std::uint16_t>(Command::kGetLastJob), {}, now_).payload),
        taken(0, document, link::LastJobState::kStopped));
    Pass(1.0);
    ASSERT_EQ(StatusOf(Command::kStop), kOk);
    EXPECT_EQ(lastJob(), taken(0, document, link::LastJobState::kStopped));
}

// A direct move was done the moment it was taken, so a stop could never end one: a cut asked of the
// machine ran whole, laser on, whatever came after it. With moves on the clock, a move takes its length
// at the speed set, the machine reports itself working meanwhile and takes no other move, and a stop
// ends it where the head has got to, with the laser off.
TEST_F(EmulatedControllerTest, ADirectMoveRunsOnTheClockAndAStopEndsItWithTheLaserOff) {
    ControllerOptions options;
    options.movesTakeTime = true;
    EmulatedController machine(DefaultControllerState(), options, now_);
    const auto call = [&](Command command, const std::vector<std::uint8_t>& payload = {}) {
        return machine.Handle(session_, static_cast<std::uint16_t>(command), payload, now_);
    };
    const auto move = [](std::uint32_t axis, double mm, std::uint32_t mode) {
        return Pack(axis, mm, std::uint32_t{0}, std::uint32_t{0}, mode);
    };
    const auto xUm = [&] {
        return link::UnpackSingle<std::int32_t>(
                   call(Command::kGetAxisPosition, Pack(std::uint32_t{1})).payload)
            .value_or(-1);
    };
    ASSERT_EQ(call(Command::kSetJogSpeed, Pack(10.0)).status, kOk);
    ASSERT_EQ(call(Command::kAxisMove, move(1, 100.0, 3)).status, kOk);  // 10 s, cutting
    Pass(4.0);
    EXPECT_EQ(call(Command::kGetMachineStatus).payload[0], 1);
    EXPECT_TRUE(machine.MotionAt(now_).moving);
    EXPECT_TRUE(machine.MotionAt(now_).laserOn);
    EXPECT_EQ(xUm(), 40000);
    EXPECT_EQ(call(Command::kAxisMove, move(2, 10.0, 2)).status, kRefused);

    ASSERT_EQ(call(Command::kStop).status, kOk);
    EXPECT_FALSE(machine.MotionAt(now_).moving);
    EXPECT_FALSE(machine.MotionAt(now_).laserOn);
    EXPECT_EQ(call(Command::kGetMachineStatus).payload[0], 0);
    Pass(10.0);
    EXPECT_EQ(xUm(), 40000);

    // Unstopped, a move ends at its end, laser off from then on.
    ASSERT_EQ(call(Command::kAxisMove, move(1, -40.0, 2)).status, kOk);
    Pass(3.9);
    EXPECT_FALSE(machine.MotionAt(now_).laserOn);
    EXPECT_TRUE(machine.MotionAt(now_).moving);
    Pass(0.2);
    EXPECT_FALSE(machine.MotionAt(now_).moving);
    EXPECT_EQ(xUm(), 0);
    EXPECT_EQ(call(Command::kGetMachineStatus).payload[0], 0);
}

TEST_F(EmulatedControllerTest, TravelCountsInWholeMetresWithoutLosingTheRest) {
    const std::vector<std::uint8_t> job = JobOfSeconds(600.0);  // 600 mm along X
    for (int run = 0; run < 5; ++run) {
        session_ = {};
        // Back to X 0 each time: from where the last run ended, the next would leave the 1000 mm axis.
        ASSERT_EQ(StatusOf(Command::kAxisMove,
                           Pack(std::uint32_t{1}, 0.0, std::uint32_t{0}, std::uint32_t{0}, std::uint32_t{0})),
                  kOk);
        ASSERT_EQ(VerdictOf(Command::kDataChunk, Chunk(0, job)), kOk);
        Pass(601.0);
        EXPECT_EQ(MachineStatus()[0], 0);
    }
    EXPECT_EQ(Counter(link::ParamId::kTotalWorkLengthX), 3u);  // 3000 mm
    EXPECT_EQ(Counter(link::ParamId::kTotalWorkLengthY), 0u);
}

// The machine runs the job itself: a cut that an X axis move carried past the 1000 mm axis is refused
// before anything moves; the same job 10 mm shorter runs and leaves the head where its last command did,
// Z included.
TEST_F(EmulatedControllerTest, AJobIsRefusedWholeWhenAnyStepLeavesTheTravelAndRunsToItsEndOtherwise) {
    const auto jobWithXMove = [](double axisMoveMm) {
        JobMemorySink sink;
        Zint_StrtWFile(&sink);
        Zint_wSetEngVel(100.0);
        Zint_wMoveTo(nullptr, nullptr, 10.0, 10.0);
        Zint_wAxisMove(3, 40.0, 0, 0, 0);
        Zint_wAxisMove(1, axisMoveMm, 0, 0, 2);
        Zint_wLineTo(nullptr, nullptr, 20.0, 10.0);
        Zint_wSetFileEnd();
        return sink.Bytes();
    };
    const auto position = [&](std::uint32_t axis) {
        return link::UnpackSingle<std::int32_t>(Call(Command::kGetAxisPosition, Pack(axis)).payload);
    };
    EXPECT_EQ(VerdictOf(Command::kDataChunk, Chunk(0, jobWithXMove(980.001))), kRefused);
    EXPECT_EQ(MachineStatus()[0], 0);
    EXPECT_EQ(position(1), 0);
    EXPECT_EQ(position(3), 0);

    session_ = {};
    ASSERT_EQ(VerdictOf(Command::kDataChunk, Chunk(0, jobWithXMove(970.0))), kOk);
    Pass(100.0);
    EXPECT_EQ(MachineStatus()[0], 0);
    EXPECT_EQ(position(1), 990000);
    EXPECT_EQ(position(2), 10000);
    EXPECT_EQ(position(3), 40000);
}

TEST_F(EmulatedControllerTest, UploadPagesBeginWithAHeaderEndedByTheByteThatTransformsToZero) {
    ASSERT_EQ(StatusOf(Command::kBeginDownload, Pack(std::string("DOC"))), kOk);
    const std::vector<std::uint8_t> job(2107, 0x11);
    for (std::uint32_t chunk = 0; chunk * 1024 < job.size(); ++chunk) {
        const std::size_t start = chunk * 1024;
        ASSERT_EQ(StatusOf(Command::kDataChunk,
                           Chunk(chunk, std::span(job).subspan(
                                            start, std::min<std::size_t>(1024, job.size() - start)))),
                  kOk);
    }
    ASSERT_EQ(VerdictOf(Command::kEndDownload, Pack(std::uint32_t{3}, link::Crc32(job))), kOk);
    const link::Answer pages = Call(Command::kGetDocumentPageCount, Pack(std::uint32_t{1}));
    EXPECT_EQ(link::UnpackSingle<std::uint32_t>(pages.payload), 1u);  // 5 header bytes + 2107 = one page

    const link::Answer page = Call(Command::kGetDocumentPage, Pack(std::uint32_t{1}, std::uint32_t{0}));
    EXPECT_EQ(page.status, static_cast<std::uint16_t>(AnswerStatus::kLastPage));
    ASSERT_EQ(page.payload.size(), 4u + 2112u);
    EXPECT_EQ(OpcodeByteFromStored(page.payload[4 + 4]), 0);
    EXPECT_NE(OpcodeByteFromStored(page.payload[4]), 0);
    EXPECT_EQ(StatusOf(Command::kGetDocumentPage, Pack(std::uint32_t{1}, std::uint32_t{1})), kRefused);
}

TEST_F(EmulatedControllerTest, BulkDataFailingItsSizeOrChecksumIsNotTaken) {
    const std::vector<std::uint8_t> logo(1024, 0x33);
    ASSERT_EQ(
        StatusOf(Command::kBulkBegin, Pack(std::uint8_t{1}, std::uint32_t{1024}, link::Crc32(logo) ^ 1)),
        kOk);
    ASSERT_EQ(StatusOf(Command::kBulkChunk, Chunk(0, logo)), kOk);
    EXPECT_EQ(StatusOf(Command::kBulkEnd), kRefused);
    EXPECT_EQ(StatusOf(Command::kBulkChunk, Chunk(0, logo)), kRefused);  // nothing is under way now

    ASSERT_EQ(StatusOf(Command::kBulkBegin, Pack(std::uint8_t{1}, std::uint32_t{1000}, std::uint32_t{0})),
              kOk);
    EXPECT_EQ(StatusOf(Command::kBulkChunk, Chunk(0, logo)), kRefused);  // more than announced
    EXPECT_TRUE(controller_.State().monoLogo.empty());
}

TEST_F(EmulatedControllerTest, RequestsItCannotReadAreAnsweredAsMalformed) {
    EXPECT_EQ(StatusOf(Command::kGetParam, {1}), kMalformed);                      // cut short
    EXPECT_EQ(StatusOf(Command::kGetMachineStatus, {0}), kMalformed);              // trailing byte
    EXPECT_EQ(StatusOf(Command::kBeginDownload, {200, 'A'}), kMalformed);          // name longer than sent
    EXPECT_EQ(controller_.Handle(session_, 0x7777, {}, now_).status, kMalformed);  // unknown command
    EXPECT_EQ(StatusOf(Command::kSetParam, Pack(std::uint16_t{2}, std::uint16_t{1}, std::uint8_t{1})),
              kRefused);
}

TEST_F(EmulatedControllerTest, GreetingWithAnotherCardVersionOrProtocolIsAMismatch) {
    const std::uint16_t mismatch = static_cast<std::uint16_t>(AnswerStatus::kMismatch);
    EXPECT_EQ(StatusOf(Command::kHello, Pack(std::uint32_t{link::kProtocolVersion}, std::uint32_t{320})),
              kOk);
    EXPECT_EQ(StatusOf(Command::kHello, Pack(std::uint32_t{link::kProtocolVersion}, std::uint32_t{300})),
              mismatch);
    EXPECT_EQ(StatusOf(Command::kHello, Pack(std::uint32_t{2}, std::uint32_t{320})), mismatch);
}

// A controller of its own, speaking the link version given, with one session, called at one moment.
struct ControllerOfVersion {
    ControllerOfVersion(std::uint32_t linkVersion, Clock::time_point at, ControllerOptions options = {})
        : emulated(DefaultControllerState(), WithVersion(std::move(options), linkVersion), at), now(at) {}
    static ControllerOptions WithVersion(ControllerOptions options, std::uint32_t linkVersion) {
        options.linkVersion = linkVersion;
        return options;
    }
    link::Answer Call(Command command, const std::vector<std::uint8_t>& payload = {}) {
        return emulated.Handle(session, static_cast<std::uint16_t>(command), payload, now);
    }

    EmulatedController emulated;
    SessionState session;
    Clock::time_point now;
};

// A controller speaks the link of its firmware's version: the greeting of the current one announces the
// requests it answers after the board version, where every earlier one ended, in a field that says it is
// one (a mark, the features, a CRC-32 of both); each earlier one answers a request added after its
// version as one it cannot read.
TEST_F(EmulatedControllerTest, EachLinkVersionGreetsAndAnswersOnlyTheRequestsItHas) {
    struct Case {
        std::uint32_t version;
        std::vector<std::uint8_t> greeting;
        std::vector<Command> unknown;
    };
    const std::vector<std::uint8_t> board = Pack(std::string(kDefaultBoardVersion));
    const std::vector<std::uint8_t> announcement = {'L', 'K', 'F', 'T', 0x0F, 0x00, 0x00, 0x00};
    std::vector<std::uint8_t> announced = board;
    announced.insert(announced.end(), announcement.begin(), announcement.end());
    const std::vector<std::uint8_t> check = Pack(link::Crc32(announcement));
    announced.insert(announced.end(), check.begin(), check.end());
    const Case cases[] = {
        {1,
         board,
         {Command::kDropTransfer, Command::kGetDocumentDigest, Command::kGetTransferVerdict,
          Command::kGetLastJob}},
        {2, board, {Command::kGetTransferVerdict, Command::kGetLastJob}},
        {3, board, {}},
        {4, announced, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("link version " + std::to_string(c.version));
        ControllerOfVersion controller(c.version, now_);
        const link::Answer greeting =
            controller.Call(Command::kHello, Pack(std::uint32_t{link::kProtocolVersion}, std::uint32_t{320}));
        EXPECT_EQ(greeting.status, kOk);
        EXPECT_EQ(greeting.payload, c.greeting);
        for (const Command command :
             {Command::kDropTransfer, Command::kGetTransferVerdict, Command::kGetLastJob}) {
            const bool unknown = std::find(c.unknown.begin(), c.unknown.end(), command) != c.unknown.end();
            EXPECT_EQ(controller.Call(command).status == kMalformed, unknown) << static_cast<int>(command);
        }
        EXPECT_EQ(
            controller.Call(Command::kGetDocumentDigest, Pack(std::uint32_t{1})).status,
            c.version == 1 ? kMalformed : kRefused);  // no such document, on a link that has the request
    }
}

// The first links checked a streamed job before they answered the chunk that completed it, refusing it
// when the job could not run, and a document before they answered the download's end, which confirmed it
// stored; the machine's status never said that it checked.
TEST_F(EmulatedControllerTest, EarlierLinksCheckWhatATransfersEndBroughtBeforeTheyAnswerIt) {
    const std::vector<std::uint8_t> runs = JobOfSeconds(10.0);
    const std::vector<std::uint8_t> leavesTheTravel = JobOfSeconds(5000.0);
    const std::vector<std::uint8_t> document = {1, 2, 3};
    for (const std::uint32_t version : {1u, 2u}) {
        SCOPED_TRACE("link version " + std::to_string(version));
        ControllerOfVersion controller(version, now_);
        EXPECT_EQ(controller.Call(Command::kDataChunk, Chunk(0, leavesTheTravel)).status, kRefused);
        EXPECT_EQ(controller.Call(Command::kGetMachineStatus).payload,
                  (std::vector<std::uint8_t>{0, 0, 0, 0, 0}));
        controller.session = {};
        EXPECT_EQ(controller.Call(Command::kDataChunk, Chunk(0, runs)).status, kOk);
        EXPECT_EQ(controller.Call(Command::kGetMachineStatus).payload,
                  (std::vector<std::uint8_t>{1, 0, 0, 0, 0}));
        ASSERT_EQ(controller.Call(Command::kStop).status, kOk);
        ASSERT_EQ(controller.Call(Command::kBeginDownload, Pack(std::string("DOC"))).status, kOk);
        ASSERT_EQ(controller.Call(Command::kDataChunk, Chunk(0, document)).status, kOk);
        EXPECT_EQ(
            controller.Call(Command::kEndDownload, Pack(std::uint32_t{1}, link::Crc32(document))).status,
            kOk);
        ASSERT_EQ(controller.emulated.State().documents.size(), 1u);
        EXPECT_EQ(controller.emulated.State().documents[0].bytes, document);
    }
}

// The current link marks every answer to the verdict request, so that a refusal by its check is told from
// the refusal of a session the controller does not know; the third link answered without a mark.
TEST_F(EmulatedControllerTest, TheCurrentLinkMarksItsVerdicts) {
    const std::vector<std::uint8_t> leavesTheTravel = JobOfSeconds(5000.0);
    for (const std::uint32_t version : {3u, 4u}) {
        SCOPED_TRACE("link version " + std::to_string(version));
        ControllerOfVersion controller(version, now_);
        const std::vector<std::uint8_t> mark =
            version == 4 ? std::vector<std::uint8_t>{link::kVerdictMark} : std::vector<std::uint8_t>{};
        EXPECT_EQ(controller.Call(Command::kGetTransferVerdict).payload, mark);
        ASSERT_EQ(controller.Call(Command::kDataChunk, Chunk(0, leavesTheTravel)).status, kOk);
        link::Answer verdict = controller.Call(Command::kGetTransferVerdict);
        while (verdict.status == kChecking) {
            std::this_thread::yield();
            verdict = controller.Call(Command::kGetTransferVerdict);
        }
        EXPECT_EQ(verdict.status, kRefused);
        EXPECT_EQ(verdict.payload, mark);
    }
}

// A controller may check what it took for ever: its verdict and its status say that it checks, long after
// the check's own work has ended, and nothing runs or is stored.
TEST_F(EmulatedControllerTest, AControllerThatChecksForEverSaysSoForEver) {
    const std::vector<std::uint8_t> job = JobOfSeconds(10.0);
    std::promise<void> checked;
    std::future<void> checkEnded = checked.get_future();
    ControllerOptions options;
    options.checksForever = true;
    options.holdCheck = [&checked] { checked.set_value(); };
    ControllerOfVersion controller(kCurrentLinkVersion, now_, options);
    ASSERT_EQ(controller.Call(Command::kDataChunk, Chunk(0, job)).status, kOk);
    checkEnded.wait();
    controller.now += std::chrono::hours(1);
    EXPECT_EQ(controller.Call(Command::kGetTransferVerdict).status, kChecking);
    EXPECT_EQ(controller.Call(Command::kGetMachineStatus).payload,
              (std::vector<std::uint8_t>{0, 0, 1, 0, 0}));
    EXPECT_EQ(controller.emulated.State().lastJob.state, link::LastJobState::kNone);
}

// Switched off and on, the controller takes in what it checked (the document is stored, the job starts),
// and the power cut stops the job: the last job taken tells that it was stopped before its end.
TEST_F(EmulatedControllerTest, SwitchedOffAndOnTheControllerStopsTheJobItRan) {
    const std::vector<std::uint8_t> job = JobOfSeconds(10.0);
    ASSERT_EQ(StatusOf(Command::kDataChunk, Chunk(0, job)), kOk);
    controller_.SwitchOffAndOn(now_);
    EXPECT_EQ(MachineStatus(), (std::vector<std::uint8_t>{0, 0, 0, 0, 0}));
    EXPECT_EQ(controller_.State().lastJob.state, link::LastJobState::kStopped);
    EXPECT_EQ(controller_.State().lastJob.bytes, job.size());
}

}  // namespace
}  // namespace motionlink::emulator
