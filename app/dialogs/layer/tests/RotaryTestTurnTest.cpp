// The rotary test turn against an emulated controller on loopback: one full turn of the rotary axis
// (pulses per turn x micrometres per pulse) on Y, nothing while a job runs, and the message without a
// controller.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "ControllerFixture.h"
#include "LanguageTexts.h"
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
    static std::string MessageOf(TestTurnResult result) {
        const auto key = TestTurnMessage(result);
        return key ? GetLangText(std::string(key->section), std::string(key->key)) : std::string();
    }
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
