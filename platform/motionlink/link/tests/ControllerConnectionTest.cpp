// One connection to controllers of every firmware in the field: the greeting, requests added since the
// first link that a controller may not know, and what counts as the controller's verdict on the end of a
// transfer.
#include "ControllerConnection.h"
#include "Greeting.h"
#include "LastJob.h"
#include "LinkStatus.h"
#include "MotionlinkLink.h"
#include "Payload.h"
#include "TestControllers.h"
#include "TestJobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace motionlink::testing {
namespace {

namespace emulator = motionlink::emulator;
using link::Command;
using link::Frame;
using link::TransferEnd;

constexpr std::uint32_t kLinkVersions[] = {1, 2, 3, 4};

emulator::EmulatorOptions ControllerOfVersion(std::uint32_t version) {
    emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.controller.stateFolder /= "version" + std::to_string(version);
    options.controller.linkVersion = version;
    return options;
}

int RequestsOf(InProcessEmulator& controller, Command command) {
    const std::vector<emulator::JournalEntry> journal = controller.Server().Journal();
    return static_cast<int>(std::count_if(journal.begin(), journal.end(), [command](const auto& entry) {
        return entry.command == static_cast<std::uint16_t>(command);
    }));
}

// The greeting's request stays as it was, so that every earlier controller still greets; the current one
// announces, after its board version, the requests it answers of those added since (bits 0 to 3: the
// transfer drop, the document digest, the transfer verdict, the last job).
TEST(ControllerConnectionTest, EveryFirmwareGreetsAndOnlyTheCurrentOneAnnouncesWhatItAnswers) {
    for (const std::uint32_t version : kLinkVersions) {
        SCOPED_TRACE("link version " + std::to_string(version));
        InProcessEmulator controller(ControllerOfVersion(version));
        link::ControllerConnection connection;
        ASSERT_EQ(connection.Open({1, 0, "127.0.0.1"}, 320), kLinkOk);
        EXPECT_EQ(connection.BoardVersion(), "EMU-1.00");
        EXPECT_EQ(connection.AnnouncedFeatures(),
                  version == 4 ? std::optional<std::uint32_t>(0b1111) : std::nullopt);
    }
}

// The document page could not start a stored document on a controller without the digest request: the
// answer "malformed" was a communication error. A call that needs a request the controller does not know
// says so now, and the connection goes on; the request is sent twice in a row (a request garbled on its
// way is answered "malformed" too), and then remembered as not known. A transfer that cannot be dropped
// is ended with the session, and nothing of it is stored.
TEST(ControllerConnectionTest, ACallThatNeedsARequestTheFirmwareDoesNotKnowSaysSoAndTheLinkGoesOn) {
    const std::vector<std::uint8_t> job = SampleJobBytes(20, 40.0);
    for (const std::uint32_t version : kLinkVersions) {
        SCOPED_TRACE("link version " + std::to_string(version));
        InProcessEmulator controller(ControllerOfVersion(version));
        ASSERT_EQ(DownloadDocument("FIRST", job), kLinkOk);
        const bool knowsThem = version >= 2;
        ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), kLinkOk);
        for (int asked = 0; asked < 3; ++asked) {
            std::uint64_t bytes = 0;
            std::uint64_t digest = 0;
            EXPECT_EQ(Zint_GetDocumentDigest(1, &bytes, &digest), knowsThem ? kLinkOk : kLinkNotKnown);
            EXPECT_EQ(bytes, knowsThem ? job.size() : 0u);
        }
        std::uint32_t count = 0;
        EXPECT_EQ(Zint_GetTotalDocNum(&count), kLinkOk);
        EXPECT_EQ(count, 1u);
        EXPECT_EQ(RequestsOf(controller, Command::kGetDocumentDigest), knowsThem ? 3 : 2);

        ASSERT_EQ(Zint_StrtDownFile("DROPPED"), kLinkOk);
        ASSERT_EQ(WriteToPortInPieces(job), kLinkOk);
        EXPECT_EQ(Zint_DropTransfer(), knowsThem ? kLinkOk : kLinkNotKnown);
        Zint_Close();
        EXPECT_EQ(controller.Server().StateSnapshot().documents.size(), 1u);
    }
}

// A controller that announces what it answers is never sent a request it did not announce: a transfer's
// end is then its last chunk's confirmation, and the calls that need the others say they are not known.
TEST(ControllerConnectionTest, AControllerThatAnnouncesWhatItAnswersIsSentNothingElse) {
    std::atomic<int> addedAsked = 0;
    ScriptedController controller([&](const Frame& request) -> std::optional<Frame> {
        if (link::FeatureOf(static_cast<Command>(request.command))) {
            ++addedAsked;
        }
        if (request.command == static_cast<std::uint16_t>(Command::kHello)) {
            return ScriptedController::AnswerTo(request, kLinkOk,
                                                link::PackGreeting({"B", 0}));
        }
        return ScriptedController::AnswerTo(request, kLinkOk);
    });
    UseControllerPort(controller.Port());
    link::ControllerConnection connection;
    ASSERT_EQ(connection.Open({1, 0, "127.0.0.1"}, 320), kLinkOk);
    ASSERT_EQ(connection.SendDataChunks(SampleJobBytes(20, 40.0)), kLinkOk);
    link::EndOfTransfer ended = connection.EndTransfer();
    while (ended.end == TransferEnd::kChecking) {
        ended = connection.EndTransfer();
    }
    EXPECT_EQ(ended.end, TransferEnd::kTaken);
    for (const Command command :
         {Command::kDropTransfer, Command::kGetDocumentDigest, Command::kGetLastJob}) {
        EXPECT_EQ(link::StatusOf(connection.Call(command, {})), kLinkNotKnown);
    }
    EXPECT_EQ(addedAsked.load(), 0);
}

// Only the controller's own word on what the session sent is a verdict. After the end of a job, the
// answer to the verdict request decides, as a controller double on a line in memory gives it: a marked
// refusal is the check's; an unmarked one is the controller's only while it still knows the session (a
// controller switched off and on since refuses every request of it, the status too), and otherwise the
// end is unanswered and the machine must be asked; "malformed", asked twice, is a controller without the
// request, whose confirmation of the last chunk was its verdict, once it has shown that it has no
// last-job request either.
// A controller of the third link, which confirms the last chunk at once and checks afterwards, whose one
// answer to the verdict request came back "malformed", was taken for one without the request: a job its
// check refused was told as taken. It is asked again, and its answer is the verdict.
// One whose verdict request came back "malformed" twice or more was taken for one without it all the
// same, and a job its check refused was told as taken: it is asked the last-job request, which came with
// the verdict's, and one that answers it, or does not answer at all, gave no verdict by its confirmation.
TEST(ControllerConnectionTest, OnlyTheControllersOwnWordOnTheSessionIsAVerdict) {
    constexpr std::uint16_t kRefused = static_cast<std::uint16_t>(link::AnswerStatus::kRefused);
    constexpr std::uint16_t kMalformed = static_cast<std::uint16_t>(link::AnswerStatus::kMalformed);
    constexpr int kAlways = 1000;
    // How the controller answers the last-job request.
    enum class LastJob { kMalformed, kGarbledOnce, kAnswered, kSilent };
    struct Case {
        const char* name;
        std::uint16_t verdict;
        bool marked;
        bool sessionKnown;  // what the status request answers afterwards
        int garbled;        // answers "malformed" before the verdict
        LastJob lastJob;
        TransferEnd end;
    };
    const Case cases[] = {
        {"taken", kLinkOk, true, true, 0, LastJob::kAnswered, TransferEnd::kTaken},
        {"refused by the check, marked", kRefused, true, false, 0, LastJob::kAnswered, TransferEnd::kRefused},
        {"refused without a mark, the session known", kRefused, false, true, 0, LastJob::kAnswered,
         TransferEnd::kRefused},
        {"refused without a mark, the session unknown", kRefused, false, false, 0, LastJob::kAnswered,
         TransferEnd::kUnanswered},
        {"a request the controller does not know", kMalformed, false, true, 0, LastJob::kMalformed,
         TransferEnd::kTaken},
        {"garbled once, then refused without a mark", kRefused, false, true, 1, LastJob::kAnswered,
         TransferEnd::kRefused},
        {"garbled once, then taken without a mark", kLinkOk, false, true, 1, LastJob::kAnswered,
         TransferEnd::kTaken},
        {"garbled twice, the last-job request answered", kRefused, false, true, 2, LastJob::kAnswered,
         TransferEnd::kUnanswered},
        {"garbled always, the last-job request answered", kRefused, false, true, kAlways, LastJob::kAnswered,
         TransferEnd::kUnanswered},
        {"garbled always, the last-job request garbled once", kRefused, false, true, kAlways,
         LastJob::kGarbledOnce, TransferEnd::kUnanswered},
        {"garbled always, the last-job request unanswered", kRefused, false, true, kAlways, LastJob::kSilent,
         TransferEnd::kUnanswered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool verdictGiven = false;
        int garbled = 0;
        int lastJobAsked = 0;
        const auto lastJobAnswer = [&](const Frame& request) -> std::optional<Frame> {
            const bool malformed =
                c.lastJob == LastJob::kMalformed || (c.lastJob == LastJob::kGarbledOnce && lastJobAsked++ == 0);
            if (c.lastJob == LastJob::kSilent) {
                return std::nullopt;
            }
            return malformed ? ScriptedController::AnswerTo(request, kMalformed)
                             : ScriptedController::AnswerTo(request, kLinkOk, link::PackLastJob({}));
        };
        // Silence costs no time of the test's on the line's own clock.
        auto line = std::make_unique<ClockedLine>(
            [&](const Frame& request) -> std::optional<Frame> {
                switch (static_cast<Command>(request.command)) {
                    case Command::kHello:
                        return ScriptedController::AnswerTo(request, kLinkOk, link::Pack(std::string("B")));
                    case Command::kGetTransferVerdict:
                        if (garbled++ < c.garbled) {
                            return ScriptedController::AnswerTo(request, kMalformed);
                        }
                        verdictGiven = true;
                        return ScriptedController::AnswerTo(request, c.verdict,
                                                            c.marked ? std::vector<std::uint8_t>{link::kVerdictMark}
                                                                     : std::vector<std::uint8_t>{});
                    case Command::kGetLastJob:
                        return lastJobAnswer(request);
                    case Command::kGetMachineStatus:
                        return c.sessionKnown || !verdictGiven
                                   ? ScriptedController::AnswerTo(request, kLinkOk, {0, 0, 0, 0, 0})
                                   : ScriptedController::AnswerTo(request, kRefused);
                    default:
                        return ScriptedController::AnswerTo(request, kLinkOk);
                }
            },
            link::Clock::duration::zero());
        link::ControllerConnection connection;
        ASSERT_EQ(connection.OpenOn(std::move(line), 320), kLinkOk);
        ASSERT_EQ(connection.SendDataChunks(SampleJobBytes(20, 40.0)), kLinkOk);
        ASSERT_EQ(connection.EndTransfer().end, TransferEnd::kChecking);
        EXPECT_EQ(connection.EndTransfer().end, c.end);
    }
}

}  // namespace
}  // namespace motionlink::testing

namespace motionlink::testing {
namespace {

// A controller that answers every request added since the first link "malformed", as the first links do,
// on a line in memory: the greeting's payload is the test's.
std::unique_ptr<ScriptedLine> FirstLinkGreetingWith(std::vector<std::uint8_t> greeting) {
    return std::make_unique<ScriptedLine>([greeting](const Frame& request) -> std::optional<Frame> {
        if (request.command == static_cast<std::uint16_t>(Command::kHello)) {
            return ScriptedController::AnswerTo(request, kLinkOk, greeting);
        }
        if (link::FeatureOf(static_cast<Command>(request.command))) {
            return ScriptedController::AnswerTo(request,
                                                static_cast<std::uint16_t>(link::AnswerStatus::kMalformed));
        }
        return ScriptedController::AnswerTo(request, kLinkOk);
    });
}

// Bytes after a controller's board version were read as its features: a controller of earlier firmware
// whose greeting carries a few bytes more (junk, or a field an earlier firmware added, such as the bare
// features word that came before the announcement had a mark) was taken to announce the verdict request,
// and every streamed send was then told "not known: look at the machine" while the job ran. Only the
// announcement whole, its mark and check right and nothing after it, announces anything; a controller
// that announces nothing is asked, and its confirmation of a job's last chunk is its verdict.
TEST(ControllerConnectionTest, OnlyAnAnnouncementThatSaysItIsOneIsReadAsFeatures) {
    constexpr std::uint32_t kDropAndDigest = link::kFeatureDropTransfer | link::kFeatureDocumentDigest;
    const std::vector<std::uint8_t> board = link::Pack(std::string("B"));
    const auto withTail = [&board](std::vector<std::uint8_t> tail) {
        std::vector<std::uint8_t> greeting = board;
        greeting.insert(greeting.end(), tail.begin(), tail.end());
        return greeting;
    };
    const std::vector<std::uint8_t> announced = link::PackGreeting({"B", kDropAndDigest});
    std::vector<std::uint8_t> longer = announced;
    longer.push_back(0);
    std::vector<std::uint8_t> checkWrong = announced;
    checkWrong.back() ^= 1;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> greeting;
        std::optional<std::uint32_t> features;
    };
    const Case cases[] = {
        {"the board version alone", board, std::nullopt},
        {"the announcement", announced, kDropAndDigest},
        {"an announcement of nothing", link::PackGreeting({"B", 0}), 0},
        {"the announcement and a byte more", longer, std::nullopt},
        {"the announcement cut by a byte", {announced.begin(), announced.end() - 1}, std::nullopt},
        {"the announcement with a wrong check", checkWrong, std::nullopt},
        {"a bare features word", withTail(link::Pack(link::kEveryLinkFeature)), std::nullopt},
        {"a bare features word and a field more", withTail(link::Pack(std::uint32_t{0x0F}, std::uint16_t{7})),
         std::nullopt},
        {"three bytes of junk", withTail({0xFF, 0xFF, 0xFF}), std::nullopt},
        {"twelve bytes of junk", withTail(std::vector<std::uint8_t>(12, 0xFF)), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link::ControllerConnection connection;
        ASSERT_EQ(connection.OpenOn(FirstLinkGreetingWith(c.greeting), 320), kLinkOk);
        EXPECT_EQ(connection.BoardVersion(), "B");
        EXPECT_EQ(connection.AnnouncedFeatures(), c.features);
        ASSERT_EQ(connection.SendDataChunks(SampleJobBytes(20, 40.0)), kLinkOk);
        link::EndOfTransfer ended = connection.EndTransfer();
        while (ended.end == TransferEnd::kChecking) {
            ended = connection.EndTransfer();
        }
        EXPECT_EQ(ended.end, TransferEnd::kTaken);
    }
}

// A controller that has shown it has the verdict request (it answered the last-job request, which came
// with it, or answered a download's end "checking") checks what it took after it confirms it: its
// confirmation is no verdict. When its verdict does not come (answered "malformed" however often it is
// asked), the end is unanswered, for the machine to be asked, and never taken on a guess.
TEST(ControllerConnectionTest, AControllerThatChecksAfterItConfirmsGivesNoVerdictByTheConfirmation) {
    constexpr auto kMalformed = static_cast<std::uint16_t>(link::AnswerStatus::kMalformed);
    constexpr auto kChecking = static_cast<std::uint16_t>(link::AnswerStatus::kChecking);
    for (const bool stores : {false, true}) {
        SCOPED_TRACE(stores ? "a download whose end it checks" : "a job, the last job asked first");
        auto line = std::make_unique<ScriptedLine>([](const Frame& request) -> std::optional<Frame> {
            switch (static_cast<Command>(request.command)) {
                case Command::kHello:
                    return ScriptedController::AnswerTo(request, kLinkOk, link::Pack(std::string("B")));
                case Command::kGetTransferVerdict:
                    return ScriptedController::AnswerTo(request, kMalformed);
                case Command::kGetLastJob:
                    return ScriptedController::AnswerTo(request, kLinkOk, link::PackLastJob({}));
                case Command::kEndDownload:
                    return ScriptedController::AnswerTo(request, kChecking);
                default:
                    return ScriptedController::AnswerTo(request, kLinkOk, {0, 0, 0, 0, 0});
            }
        });
        link::ControllerConnection connection;
        ASSERT_EQ(connection.OpenOn(std::move(line), 320), kLinkOk);
        if (stores) {
            ASSERT_EQ(connection.BeginDownload(link::Pack(std::string("DOC"))), kLinkOk);
        } else {
            ASSERT_EQ(link::StatusOf(connection.Call(Command::kGetLastJob, {})), kLinkOk);
        }
        ASSERT_EQ(connection.SendDataChunks(SampleJobBytes(20, 40.0)), kLinkOk);
        ASSERT_EQ(connection.EndTransfer().end, TransferEnd::kChecking);
        EXPECT_EQ(connection.EndTransfer().end, TransferEnd::kUnanswered);
    }
}

}  // namespace
}  // namespace motionlink::testing
