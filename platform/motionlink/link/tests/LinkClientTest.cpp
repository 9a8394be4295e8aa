// The request/response client: resends until answered, ignores answers that are not its own, and gives
// up within its deadline.
#include "ControllerConnection.h"
#include "Greeting.h"
#include "LinkClient.h"
#include "LinkStatus.h"
#include "Payload.h"
#include "TestControllers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace motionlink::testing {
namespace {

using link::Command;
using link::Frame;

// Resends come quickly; a controller silent for 400 ms is gone. Only where the test expects that silence:
// a controller on loopback served by a thread of its own may wait longer than that for its turn on a
// loaded machine.
constexpr link::LinkTiming kQuickTiming{std::chrono::milliseconds(20), std::chrono::milliseconds(40),
                                        std::chrono::milliseconds(400)};
// Resends as quickly, and the patience of a controller that the test expects to answer.
constexpr link::LinkTiming kPatientTiming{std::chrono::milliseconds(20), std::chrono::milliseconds(40),
                                          std::chrono::seconds(60)};
constexpr std::uint32_t kSession = 77;

link::LinkClient ClientFor(std::uint16_t port, link::LinkTiming timing = kPatientTiming) {
    return link::LinkClient(link::OpenUdpTransport("127.0.0.1", port), kSession, timing);
}

TEST(LinkClientTest, LostRequestsAreSentAgainUntilAnswered) {
    std::atomic<int> copies = 0;
    ScriptedController controller([&](const Frame& request) -> std::optional<Frame> {
        if (++copies < 3) {
            return std::nullopt;  // the first two copies are lost
        }
        return ScriptedController::AnswerTo(request, 0, {42});
    });
    link::LinkClient client = ClientFor(controller.Port());
    const std::optional<link::Answer> answer = client.Call(Command::kGetMachineStatus, {});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->payload, std::vector<std::uint8_t>{42});
    EXPECT_EQ(controller.RequestsSeen(), 3);
}

TEST(LinkClientTest, AnswersForAnotherSessionSequenceOrCommandAreIgnored) {
    std::atomic<int> copies = 0;
    ScriptedController controller(
        [&](const Frame& request) -> std::optional<Frame> {
            Frame answer = ScriptedController::AnswerTo(request, 0, {1});
            switch (copies++) {
                case 0:
                    answer.session += 1;
                    break;
                case 1:
                    answer.sequence += 1;
                    break;
                case 2:
                    answer.command += 1;
                    break;
                case 3:
                    answer.kind = link::FrameKind::kRequest;
                    break;
                default:
                    answer.payload = {2};
            }
            return answer;
        },
        ScriptedController::Repeats::kToScript);
    link::LinkClient client = ClientFor(controller.Port());
    const std::optional<link::Answer> answer = client.Call(Command::kGetMachineStatus, {});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->payload, std::vector<std::uint8_t>{2});
}

TEST(LinkClientTest, SilentControllerFailsAfterResendingWithinTheDeadline) {
    ScriptedController silent([](const Frame&) { return std::optional<Frame>(); });
    link::LinkClient client = ClientFor(silent.Port(), kQuickTiming);
    EXPECT_FALSE(client.Call(Command::kGetMachineStatus, {}));
    EXPECT_GE(silent.RequestsSeen(), 3);
}

// A controller checks what it was sent whole once it has its end: a streamed job before it runs it, a
// document before it stores it. A 4 MB transfer whose check outlasted the deadline was taken for a
// controller gone silent: the send was reported failed while the machine ran the job. The controller says
// now that it checks, as long as it does, and the transfer ends with its verdict, however long after the
// deadline; a controller that falls silent after the last chunk still fails the transfer.
// The controller is a line in memory, answering each request as it goes: over loopback, with a controller
// served by a thread of its own, a loaded machine held that thread beyond the deadline, and the transfer
// that passes was reported failed.
TEST(LinkClientTest, TheEndOfALongTransferIsAnsweredAfterTheControllersCheck) {
    enum class Check { kPasses, kRefuses, kNeverAnswered };
    struct Case {
        const char* name;
        Check check;
        std::uint16_t status;
    };
    const Case cases[] = {
        {"passes", Check::kPasses, kLinkOk},
        {"refuses the job", Check::kRefuses, kLinkRefused},
        {"never answered", Check::kNeverAnswered, kLinkCommunicationError},
    };
    constexpr std::uint32_t kChunks = 4 * 1024;  // 4 MB
    // The client asks again a poll interval after each "still checking": the check lasts three deadlines.
    const int checkingAnswers = static_cast<int>(3 * kQuickTiming.deadline / link::kCheckPollInterval);
    const std::vector<std::uint8_t> mark{link::kVerdictMark};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int verdictsAsked = 0;
        auto line = std::make_unique<ScriptedLine>([&](const Frame& request) -> std::optional<Frame> {
            switch (static_cast<Command>(request.command)) {
                case Command::kHello:
                    return ScriptedController::AnswerTo(
                        request, kLinkOk, link::PackGreeting({"B", link::kEveryLinkFeature}));
                case Command::kGetTransferVerdict:
                    if (c.check == Check::kNeverAnswered) {
                        return std::nullopt;
                    }
                    if (++verdictsAsked <= checkingAnswers) {
                        return ScriptedController::AnswerTo(
                            request, static_cast<std::uint16_t>(link::AnswerStatus::kChecking), mark);
                    }
                    return ScriptedController::AnswerTo(
                        request, c.check == Check::kPasses ? kLinkOk : kLinkRefused, mark);
                default:
                    return ScriptedController::AnswerTo(request, kLinkOk);
            }
        });
        link::ControllerConnection connection;
        ASSERT_EQ(connection.OpenOn(std::move(line), 320, kQuickTiming), kLinkOk);
        const std::vector<std::uint8_t> job(std::size_t{kChunks} * link::kChunkBytes, 0x5A);
        ASSERT_EQ(connection.SendDataChunks(job), kLinkOk);
        EXPECT_EQ(connection.FinishTransfer(), c.status);
        if (c.check != Check::kNeverAnswered) {
            EXPECT_EQ(verdictsAsked, checkingAnswers + 1);
        }
    }
}

// The end of a long transfer was waited for a second per 4 MB beyond the deadline: a controller that fell
// silent after the last chunk of a 200 MB job was reported after a minute, the last chunk sent again all
// the while. It is reported within the deadline now, whatever the transfer's length: the last chunk goes
// again only while the deadline runs, at most once a resend floor.
// The controller takes every chunk at once until it takes the last one and falls silent; what the client
// sends after that is counted. On a line in memory, so that a transfer of hundreds of megabytes costs only
// the client's own work.
TEST(LinkClientTest, AControllerSilentAfterTheLastChunkOf200MegabytesIsFoundWithinTheDeadline) {
    constexpr std::uint32_t kChunks = 200 * 1024;  // 200 MB
    bool silent = false;
    int sentAfterLastChunk = 0;
    auto line = std::make_unique<ScriptedLine>([&](const Frame& request) -> std::optional<Frame> {
        if (silent) {
            ++sentAfterLastChunk;
            return std::nullopt;
        }
        silent = link::UnpackSingle<std::uint32_t>({request.payload.begin(), request.payload.begin() + 4}) ==
                 kChunks - 1;
        return silent ? std::nullopt : std::optional(ScriptedController::AnswerTo(request, kLinkOk));
    });
    link::LinkClient client(std::move(line), kSession, kQuickTiming);
    std::vector<std::uint8_t> payload;
    for (std::uint32_t chunk = 0; chunk < kChunks; ++chunk) {
        payload = link::Pack(chunk);
        payload.resize(payload.size() + link::kChunkBytes);
        ASSERT_EQ(client.PostChunk(Command::kDataChunk, chunk, payload), kLinkOk);
    }
    EXPECT_EQ(client.DrainChunks(), kLinkCommunicationError);
    const auto resendsWithinTheDeadline = kQuickTiming.deadline / link::kRetransmitFloor;
    EXPECT_LE(sentAfterLastChunk, resendsWithinTheDeadline);
    EXPECT_GE(sentAfterLastChunk, 1);
}

// A pause of the program's own between two pieces of a job (its file read from a share or stick that
// stalls, a loaded machine) was counted as the controller's silence: the answers that came meanwhile
// were read, but the send failed on the silence bound of the last answer read before the pause, and was
// told as a link lost before the end went while the machine ran the job (sent again, it ran twice). Only
// the time the program listens counts now: a pause of 3, 5 or 30 s before the last piece or in the
// middle of the job, with the controller answering every chunk (even one lost just before the pause and
// not sent again during it), ends with the controller's verdict. A controller that drops the session
// during the pause refuses what follows as a session it does not know: no verdict, but a link lost in the
// middle of the job, and an end that may have gone (for the machine to be asked) at the last piece.
// On a line in memory with a clock of its own, so that no pause costs the test its length; the link's
// own timing, a deadline of 2.5 s.
TEST(LinkClientTest, APauseOfTheProgramBetweenTwoPiecesIsNoSilenceOfTheController) {
    constexpr std::size_t kPieces = 200;
    constexpr std::size_t kLastPieceBytes = 121;
    enum class Where { kBeforeTheLastPiece, kInTheMiddle };
    enum class During { kAnswersOn, kLosesTheLastChunkSent, kDropsTheSession };
    struct Case {
        const char* name;
        std::chrono::seconds pause;
        Where where;
        During during;
    };
    const Case cases[] = {
        {"3 s before the last piece", std::chrono::seconds(3), Where::kBeforeTheLastPiece, During::kAnswersOn},
        {"5 s before the last piece", std::chrono::seconds(5), Where::kBeforeTheLastPiece, During::kAnswersOn},
        {"30 s before the last piece", std::chrono::seconds(30), Where::kBeforeTheLastPiece,
         During::kAnswersOn},
        {"3 s in the middle", std::chrono::seconds(3), Where::kInTheMiddle, During::kAnswersOn},
        {"5 s in the middle", std::chrono::seconds(5), Where::kInTheMiddle, During::kAnswersOn},
        {"30 s in the middle", std::chrono::seconds(30), Where::kInTheMiddle, During::kAnswersOn},
        {"30 s before the last piece, a chunk lost", std::chrono::seconds(30), Where::kBeforeTheLastPiece,
         During::kLosesTheLastChunkSent},
        {"30 s in the middle, a chunk lost", std::chrono::seconds(30), Where::kInTheMiddle,
         During::kLosesTheLastChunkSent},
        {"5 s before the last piece, the session dropped", std::chrono::seconds(5), Where::kBeforeTheLastPiece,
         During::kDropsTheSession},
        {"5 s in the middle, the session dropped", std::chrono::seconds(5), Where::kInTheMiddle,
         During::kDropsTheSession},
    };
    constexpr auto kRefused = static_cast<std::uint16_t>(link::AnswerStatus::kRefused);
    const std::vector<std::uint8_t> mark{link::kVerdictMark};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t pauseBefore = c.where == Where::kBeforeTheLastPiece ? kPieces - 1 : kPieces / 2;
        bool dropped = false;
        std::optional<std::uint32_t> lose;  // the chunk whose first sending is lost
        auto owned = std::make_unique<ClockedLine>(
            [&](const Frame& request) -> std::optional<Frame> {
                const auto command = static_cast<Command>(request.command);
                if (dropped && command != Command::kHello) {
                    return ScriptedController::AnswerTo(request, kRefused);
                }
                switch (command) {
                    case Command::kHello:
                        return ScriptedController::AnswerTo(
                            request, kLinkOk, link::PackGreeting({"B", link::kEveryLinkFeature}));
                    case Command::kDataChunk:
                        if (lose == link::UnpackSingle<std::uint32_t>(
                                        {request.payload.begin(), request.payload.begin() + 4})) {
                            lose.reset();
                            return std::nullopt;
                        }
                        return ScriptedController::AnswerTo(request, kLinkOk);
                    case Command::kGetTransferVerdict:
                        return ScriptedController::AnswerTo(request, kLinkOk, mark);
                    default:
                        return ScriptedController::AnswerTo(request, kLinkOk, {0, 0, 0, 0, 0});
                }
            },
            std::chrono::milliseconds(2));
        ClockedLine& line = *owned;
        link::ControllerConnection connection;
        ASSERT_EQ(connection.OpenOn(std::move(owned), 320), kLinkOk);
        std::uint16_t sent = kLinkOk;
        for (std::size_t piece = 0; piece < kPieces && sent == kLinkOk; ++piece) {
            if (piece == pauseBefore) {
                line.Pause(c.pause);
                dropped = c.during == During::kDropsTheSession;
            }
            if (piece + 1 == pauseBefore && c.during == During::kLosesTheLastChunkSent) {
                lose = static_cast<std::uint32_t>(piece);
            }
            const std::size_t bytes = piece + 1 == kPieces ? kLastPieceBytes : link::kChunkBytes;
            sent = connection.SendDataChunks(std::vector<std::uint8_t>(bytes, 0x5A));
        }
        link::EndOfTransfer ended = connection.EndTransfer();
        while (ended.end == link::TransferEnd::kChecking) {
            ended = connection.EndTransfer();
        }
        if (c.during != During::kDropsTheSession) {
            EXPECT_EQ(sent, kLinkOk);
            EXPECT_EQ(ended.end, link::TransferEnd::kTaken);
        } else if (c.where == Where::kInTheMiddle) {
            EXPECT_EQ(sent, kLinkCommunicationError);
        } else {
            EXPECT_EQ(sent, kLinkOk);
            EXPECT_EQ(ended.end, link::TransferEnd::kUnanswered);
        }
    }
}

TEST(LinkClientTest, PortWithoutControllerFailsWithoutWaitingOut) {
    const NoController nobody;
    link::LinkClient client(link::OpenUdpTransport(NoController::kAddress, nobody.Port()), kSession,
                            link::LinkTiming{std::chrono::milliseconds(20), std::chrono::milliseconds(40),
                                             std::chrono::hours(1)});
    EXPECT_FALSE(client.Call(Command::kGetMachineStatus, {}));  // an hour's deadline would hang the test
}

TEST(LinkClientTest, AddressesThatAreNotDottedIpv4OpenNoCarrier) {
    for (const char* address : {"", "localhost", "192.168.1", "1.2.3.256", "::1"}) {
        EXPECT_EQ(link::OpenUdpTransport(address, 47811), nullptr) << address;
    }
}

}  // namespace
}  // namespace motionlink::testing
