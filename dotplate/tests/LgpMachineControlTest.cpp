#include "LgpMachineControl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stop_token>
#include <thread>

#include "LgpDesigner.h"
#include "LgpLink.h"
#include "Motionlink.h"
#include "Protocol.h"
#include "TestControllers.h"

namespace dotplate {
namespace {

using motionlink::testing::InProcessEmulator;

CLgpLink EmulatorLink() {
    CLgpLink link;
    link.connectionType = CLgpLink::kNetwork;
    link.defaultAddress = {127, 0, 0, 1};
    return link;
}

TEST(LgpMachineControlTest, AFrameRunFromAnyAnchorGoesRoundThePlateAndBackWithoutMovesOfLengthZero) {
    for (std::uint16_t head = 0; head <= 8; ++head) {
        double x = 0, y = 0, travelX = 0, travelY = 0;
        for (const LgpAxisMove& move : FrameMoves({0, 0, 100, 50}, 0.0, 3, head, false)) {
            EXPECT_NE(move.distanceMm, 0.0);
            EXPECT_EQ(move.mode, kMoveLaserOff);
            (move.axis == kAxisX ? x : y) += move.distanceMm;
            (move.axis == kAxisX ? travelX : travelY) += std::abs(move.distanceMm);
        }
        EXPECT_DOUBLE_EQ(x, 0.0);
        EXPECT_DOUBLE_EQ(y, 0.0);
        EXPECT_GE(travelX, 200.0);  // the frame's two long sides at least
        EXPECT_GE(travelY, 100.0);
    }
}

TEST(LgpMachineControlTest, ACutFrameCutsOnlyAlongTheFrameGrownByTheBlank) {
    const std::vector<LgpAxisMove> run = FrameMoves({0, 0, 100, 50}, 5.0, 3, 4, true);
    ASSERT_EQ(run.size(), 8u);
    EXPECT_EQ(run.front(), (LgpAxisMove{kAxisX, -55.0, kMoveLaserOff}));
    EXPECT_EQ(run.back(), (LgpAxisMove{kAxisY, -run[1].distanceMm, kMoveLaserOff}));
    double cutX = 0;
    for (std::size_t i = 2; i < 6; ++i) {
        EXPECT_EQ(run[i].mode, kMoveLaserOn);
        if (run[i].axis == kAxisX)
            cutX += std::abs(run[i].distanceMm);
    }
    EXPECT_DOUBLE_EQ(cutX, 2 * 110.0);
}

// The head's position in micrometres, read through the link.
std::pair<std::int32_t, std::int32_t> HeadPosition(CLgpLink& link) {
    std::pair<std::int32_t, std::int32_t> position{-1, -1};
    EXPECT_EQ(link.Open(), 0);
    EXPECT_EQ(Zint_GetAxisPrfPos(kAxisX, &position.first), 0);
    EXPECT_EQ(Zint_GetAxisPrfPos(kAxisY, &position.second), 0);
    Zint_Close();
    return position;
}

// Puts the head at (x, y) mm.
void PlaceHead(CLgpLink& link, double xMm, double yMm) {
    ASSERT_EQ(link.Open(), 0);
    ASSERT_EQ(Zint_AxisMove(kAxisX, xMm, 0, 0, 0), 0);
    ASSERT_EQ(Zint_AxisMove(kAxisY, yMm, 0, 0, 0), 0);
    Zint_Close();
}

TEST(LgpMachineControlTest, AFrameRunOnTheControllerEndsWhereItStarted) {
    InProcessEmulator emulator;
    CLgpLink link = EmulatorLink();
    PlaceHead(link, 200.0, 200.0);
    const auto start = HeadPosition(link);
    for (bool cut : {false, true}) {
        ASSERT_EQ(RunFrame(link, {0, 0, 40, 30}, LgpFrameSettings{}, 3, 4, cut), LgpControlResult::kDone);
        EXPECT_EQ(HeadPosition(link), start);
    }
}

// The frame was run from wherever the head stood, past the machine's ends.
TEST(LgpMachineControlTest, AFrameBeyondTheMachinesTravelIsRefusedAndNothingMoves) {
    InProcessEmulator emulator;
    CLgpLink link = EmulatorLink();
    // The frame is centred on the head: 20 mm either side in X with no blank, 70 with a blank of 50.
    PlaceHead(link, 60.0, 500.0);
    for (const double blank : {50.0, 1e9}) {
        EXPECT_EQ(RunFrame(link, {0, 0, 40, 30}, LgpFrameSettings{.blank = blank}, 3, 4, false),
                  LgpControlResult::kOffMachine)
            << blank;
    }
    EXPECT_EQ(HeadPosition(link), std::make_pair(60000, 500000));
    std::size_t moves = 0;
    for (const motionlink::emulator::JournalEntry& entry : emulator.Server().Journal()) {
        moves += entry.command == static_cast<std::uint16_t>(motionlink::link::Command::kAxisMove) ? 1 : 0;
    }
    EXPECT_EQ(moves, 2u);  // the two that placed the head
    EXPECT_EQ(RunFrame(link, {0, 0, 40, 30}, LgpFrameSettings{.blank = 40.0}, 3, 4, false),
              LgpControlResult::kDone);
}

// The frame's moves went one after the other, and a stop ended only those not sent yet: the side the
// machine cut ran to its end with the laser on, and no stop request went. The machine is now told to stop:
// the side ends with the laser off, or, when the machine does not take the request, the run says so.
TEST(LgpMachineControlTest, AStopDuringACutSideTellsTheMachineToStop) {
    const struct {
        const char* name;
        bool garbled;  // the stop request reaches the controller garbled, and is not carried out
        LgpControlResult result;
    } cases[] = {
        {"the machine takes the stop", false, LgpControlResult::kStoppedPartWay},
        {"a garbled stop request", true, LgpControlResult::kStopFailed},
    };
    for (const auto& c : cases) {
        InProcessEmulator emulator(InProcessEmulator::MovesTakingTime(c.garbled));
        CLgpLink link = EmulatorLink();
        std::stop_source stop;
        // From the plate's corner at the head, the first move cuts 40 mm along X: 200 s at 0.2 mm/s.
        std::future<LgpControlResult> run = std::async(std::launch::async, [&link, &stop] {
            return RunFrame(link, {0, 0, 40, 30}, LgpFrameSettings{.speed = 0.2}, 3, 6, true,
                            stop.get_token());
        });
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!emulator.Server().Motion().laserOn &&
               run.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready &&
               std::chrono::steady_clock::now() < giveUp) {
        }
        EXPECT_TRUE(emulator.Server().Motion().laserOn) << c.name;
        stop.request_stop();
        EXPECT_EQ(run.get(), c.result) << c.name;
        std::size_t moves = 0;
        std::size_t stops = 0;
        for (const motionlink::emulator::JournalEntry& entry : emulator.Server().Journal()) {
            moves +=
                entry.command == static_cast<std::uint16_t>(motionlink::link::Command::kAxisMove) ? 1 : 0;
            stops += entry.command == static_cast<std::uint16_t>(motionlink::link::Command::kStop) ? 1 : 0;
        }
        EXPECT_EQ(moves, 1u) << c.name;
        EXPECT_EQ(stops, 1u) << c.name;
        // A garbled request leaves the machine cutting, as the words then warn.
        EXPECT_EQ(emulator.Server().Motion().laserOn, c.garbled) << c.name;
    }
}

TEST(LgpMachineControlTest, WithoutAControllerEveryCommandIsACommunicationError) {
    CLgpLink link = EmulatorLink();  // nothing listens
    platform::CommitGate gate{std::stop_token()};
    EXPECT_EQ(PauseOrResume(link, false, gate), LgpControlResult::kCommunicationError);
    EXPECT_EQ(StopProcessing(link, gate), LgpControlResult::kCommunicationError);
    EXPECT_EQ(RunFrame(link, {0, 0, 10, 10}, LgpFrameSettings{}, 3, 4, false),
              LgpControlResult::kCommunicationError);
}

// The designer's Stop and Pause/Continue pass their request through the gate the program's boxes use: a
// stop before the request holds it back, and one that comes while the request waits on its answer is
// refused and told too late.
struct GatedStop {
    const char* name;
    bool stopBeforeRequest;
    LgpControlResult result;
    bool requestWent;
    bool tooLate;
};

TEST(LgpMachineControlTest, AStopAfterTheRequestWentIsRefusedAndToldTooLate) {
    motionlink::emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    motionlink::testing::HoldEveryAnswer(options, motionlink::testing::kAnswerHeld);
    InProcessEmulator emulator(options);
    CLgpLink link = EmulatorLink();
    const GatedStop cases[] = {
        {"stop before", true, LgpControlResult::kNotSent, false, false},
        {"stop while the request waits", false, LgpControlResult::kDone, true, true},
    };
    const auto stopsSent = [&emulator] {
        int sent = 0;
        for (const motionlink::emulator::JournalEntry& entry : emulator.Server().Journal()) {
            sent += entry.command == static_cast<std::uint16_t>(motionlink::link::Command::kStop) ? 1 : 0;
        }
        return sent;
    };
    for (const GatedStop& c : cases) {
        const int sentBefore = stopsSent();
        std::stop_source stop;
        int told = 0;
        platform::CommitGate gate(stop.get_token(), [&told] { ++told; });
        if (c.stopBeforeRequest) {
            stop.request_stop();
        }
        // The operator presses stop once the controller has taken the request and holds its answer.
        std::jthread operatorsHand([&](std::stop_token done) {
            while (!done.stop_requested() && stopsSent() == sentBefore) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            stop.request_stop();
        });
        EXPECT_EQ(StopProcessing(link, gate), c.result) << c.name;
        operatorsHand.request_stop();
        operatorsHand.join();
        EXPECT_EQ(stopsSent() > sentBefore, c.requestWent) << c.name;
        EXPECT_EQ(gate.StopCameTooLate(), c.tooLate) << c.name;
        EXPECT_EQ(told, c.tooLate ? 1 : 0) << c.name;
    }
}

}  // namespace
}  // namespace dotplate
