// The rotary test turn against an emulated controller on loopback: one full turn of the rotary axis
// (pulses per turn x micrometres per pulse) on Y, nothing while a job runs, and the message without a
// controller.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "ControllerFixture.h"
#include "LanguageTexts.h"
#include "MachineReach.h"
#include "Motionlink.h"
#include "RotaryTestTurn.h"
#include "TestControllers.h"
#include "TestJobs.h"

namespace {

using motionlink::testing::InProcessEmulator;
using motionlink::testing::NoController;

constexpr std::uint32_t kY = 2;

class RotaryTestTurnTest : public joboutput::testing::ControllerFixture {
  protected:
    static std::int32_t YMicrometres() {
        std::int32_t micrometres = 0;
        EXPECT_EQ(ConnectSetting.Open(), 0);
        EXPECT_EQ(Zint_GetAxisPrfPos(kY, &micrometres), 0);
        ConnectSetting.Close();
        return micrometres;
    }
    static bool ConnectionIsOpen() {
        std::array<std::uint8_t, 5> status{};
        return Zint_GetMachineStauts(status.data()) == 0;
    }
    static std::string MessageOf(TestTurnResult result) { return TestTurnMessage(result).value_or(""); }
};

TEST_F(RotaryTestTurnTest, OneTurnMovesYByPulsesTimesPrecision) {
    InProcessEmulator controller;
    ASSERT_EQ(ConnectSetting.Open(), 0);
    ASSERT_EQ(Zint_SetAxisPrecision(kY, 0.5), 0);
    ConnectSetting.Close();
    const std::int32_t before = YMicrometres();

    EXPECT_EQ(RunRotaryTestTurn(20000, 50.0), TestTurnResult::kTurned);
    EXPECT_EQ(YMicrometres() - before, 10000);  // 20000 pulses x 0.5 um
    EXPECT_FALSE(ConnectionIsOpen());

    // The move is relative: a second turn goes on from there.
    EXPECT_EQ(RunRotaryTestTurn(3600, 12.3), TestTurnResult::kTurned);
    EXPECT_EQ(YMicrometres() - before, 11800);
    EXPECT_EQ(MessageOf(TestTurnResult::kTurned), "");
}

// The turn went to Zint_AxisMove unchecked: a circle pulse of a million at 0.5 um per pulse sent the Y
// axis 500 mm on, wherever it stood. It is a Y move like any other: held to the machine's travel.
TEST_F(RotaryTestTurnTest, ATurnBeyondTheMachinesTravelIsRefusedAndNothingMoves) {
    struct Case {
        const char* name;
        double startMm;  // where Y stands before the turn
        double turnMm;   // one turn: circle pulse x 0.5 um
        TestTurnResult result;
    };
    const Case cases[] = {
        {"within the travel", 100.0, 500.0, TestTurnResult::kTurned},
        {"ends exactly at the far edge", 100.0, 900.0, TestTurnResult::kTurned},
        {"a micrometre past the far edge", 100.0, 900.001, TestTurnResult::kOffMachine},
        {"a million pulses from mid-machine", 600.0, 500.0, TestTurnResult::kOffMachine},
    };
    InProcessEmulator controller;  // its Y axis is 1000 mm long
    for (const Case& c : cases) {
        ASSERT_EQ(ConnectSetting.Open(), 0);
        ASSERT_EQ(Zint_SetAxisPrecision(kY, 0.5), 0);
        ASSERT_EQ(Zint_AxisMove(kY, c.startMm, 0, 0, 0), 0);
        ConnectSetting.Close();

        const TestTurnResult result = RunRotaryTestTurn(c.turnMm * 2000.0, 50.0);
        EXPECT_EQ(result, c.result) << c.name;
        const double endMm = c.result == TestTurnResult::kTurned ? c.startMm + c.turnMm : c.startMm;
        EXPECT_EQ(YMicrometres(), std::llround(endMm * 1000.0)) << c.name;
        EXPECT_FALSE(ConnectionIsOpen()) << c.name;
        const std::string expected =
            c.result == TestTurnResult::kOffMachine ? OffMachineText(KnownMachineTravel()) : "";
        EXPECT_EQ(MessageOf(result), expected) << c.name;
    }
    EXPECT_NE(MessageOf(TestTurnResult::kOffMachine).find("Y 0 - 1000.000"), std::string::npos);
}

TEST_F(RotaryTestTurnTest, DuringAJobNothingMovesAndTheOperatorIsTold) {
    InProcessEmulator controller;
    const std::int32_t before = YMicrometres();
    ASSERT_EQ(ConnectSetting.Open(), 0);
    ASSERT_EQ(motionlink::testing::WriteSampleJob(nullptr, 20, 1.0), 0);  // minutes of cutting
    ConnectSetting.Close();

    const TestTurnResult result = RunRotaryTestTurn(20000, 50.0);
    EXPECT_EQ(result, TestTurnResult::kMachineBusy);
    EXPECT_EQ(MessageOf(result), "Is Processing Or Pause!");
    EXPECT_EQ(YMicrometres(), before);
    EXPECT_FALSE(ConnectionIsOpen());
}

TEST_F(RotaryTestTurnTest, WithoutAControllerTheOperatorReadsCommunicationError) {
    NoController nobody;
    motionlink::testing::UseControllerPort(nobody.Port());
    ConnectSetting.defaultAddress = {127, 83, 91, 7};
    const TestTurnResult result = RunRotaryTestTurn(20000, 50.0);
    EXPECT_EQ(result, TestTurnResult::kNoStatus);
    EXPECT_EQ(MessageOf(result), "Communication Error!");
}

}  // namespace
