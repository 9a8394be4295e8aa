// The axis test page's commands: typed jog values, the move codes, jogs and homes that move the emulated
// head, and the position and previous job time it reads back.
#include "AxisTest.h"
#include "MachineCommandTestSupport.h"
#include "SettingsRecords.h"

namespace machine::testing {
namespace {

TEST(AxisTestTypedTest, ValuesKeepTheirMagnitudeWithinLimits) {
    struct Case {
        std::optional<double> (*typed)(const std::string&);
        const char* text;
        std::optional<double> kept;
    };
    const Case cases[] = {
        {TypedJogDistanceMm, "-25", 25.0},      {TypedJogDistanceMm, "123456", 123456.0},
        {TypedJogDistanceMm, "abc", 0.0},       {TypedJogDistanceMm, "1e999", std::nullopt},
        {TypedJogSpeedMmPerS, "5000", 1000.0},  {TypedJogSpeedMmPerS, "-30.5", 30.5},
        {TypedJogPowerPercent, "150", 100.0},   {TypedJogPowerPercent, "12.5xyz", 12.5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.typed(c.text), c.kept) << c.text;
    }
    EXPECT_EQ(JogDistanceText(25.0), "25.000");
    EXPECT_EQ(JogSpeedOrPowerText(1000.0), "1000.0");
}

TEST(AxisTestModeTest, ModeAndDirectionFollowTheChecksAndTheKeyByte) {
    struct Case {
        bool fromOrigin;
        bool laserOn;
        std::uint32_t mode;
    };
    for (const Case& c : {Case{true, false, 0}, Case{true, true, 1}, Case{false, false, 2}, Case{false, true, 3}}) {
        EXPECT_EQ(JogMoveMode(c.fromOrigin, c.laserOn), c.mode);
    }
    struct Direction {
        int button;
        std::uint8_t keyByte;
        double distanceMm;
    };
    for (const Direction& d : {Direction{-1, 1, -10.0}, Direction{-1, 0, 10.0}, Direction{+1, 1, 10.0},
                               Direction{+1, 2, -10.0}}) {
        EXPECT_EQ(JogDistanceMm(10.0, d.button, d.keyByte), d.distanceMm);
    }
}

TEST(AxisTestTimeTest, PreviousWorkTimeShowsUnitsInTheLanguage) {
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    EXPECT_EQ(PreviousWorkTimeText(3723004), "1H:02M:03S:04MS");
    EXPECT_EQ(PreviousWorkTimeText(3723456), "1H:02M:03S:456MS");
    EXPECT_EQ(UnreadPreviousWorkTimeText(), "0H:0M:0S:0MS");
    LanguageIndex = kLanguageSimplifiedChinese;
    WriteDefaultTexts();
    EXPECT_EQ(PreviousWorkTimeText(3723004), "1时:02分:03秒:04毫秒");
    EXPECT_EQ(PreviousWorkTimeFailureText(), "读取前次加工时间失败!");
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
}

class AxisTestTest : public TransferFixture {
  protected:
    void SetUp() override {
        TransferFixture::SetUp();
        gProcessCtrlSettings = ProcessCtrlSettings{};
    }

    HeadPosition Position() {
        const std::optional<HeadPosition> position = ReadHeadPosition(ConnectSetting);
        EXPECT_TRUE(position.has_value());
        return position.value_or(HeadPosition{});
    }

    platform::RecordingMessageSink messages;
};

TEST_F(AxisTestTest, JogXPlusTenMillimetresMovesTheHead) {
    InProcessEmulator controller;
    EXPECT_TRUE(JogAxis(kAxisX, +1, messages));
    EXPECT_DOUBLE_EQ(Position().xMm, 10.0);
    EXPECT_TRUE(JogAxis(kAxisX, +1, messages));
    EXPECT_DOUBLE_EQ(Position().xMm, 20.0);
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(HeadPositionText(Position()), "X=20.000mm\r\nY=0.000mm\r\nZ=0.000mm\r\n");
}

TEST_F(AxisTestTest, JogFromTheOriginGoesToTheDistance) {
    InProcessEmulator controller;
    gProcessCtrlSettings.jogOffsetMm = 7.5;
    ASSERT_TRUE(JogAxis(kAxisY, -1, messages));
    ASSERT_TRUE(JogAxis(kAxisY, -1, messages));
    gProcessCtrlSettings.moveFromOrigin = 1;
    ASSERT_TRUE(JogAxis(kAxisY, -1, messages));
    EXPECT_DOUBLE_EQ(Position().yMm, -7.5);
}

TEST_F(AxisTestTest, HomeOfTheCrossSendsXAndYHome) {
    InProcessEmulator controller;
    ASSERT_TRUE(JogAxis(kAxisX, +1, messages));
    ASSERT_TRUE(JogAxis(kAxisY, +1, messages));
    ASSERT_TRUE(JogAxis(kAxisZ, +1, messages));
    EXPECT_TRUE(HomeAxis(kAxisXYHome, messages));
    const HeadPosition position = Position();
    EXPECT_EQ(position.xMm, 0.0);
    EXPECT_EQ(position.yMm, 0.0);
    EXPECT_DOUBLE_EQ(position.zMm, 10.0);
}

TEST_F(AxisTestTest, BusyControllerRefusesJogAndHome) {
    InProcessEmulator controller;
    StartLongJob();
    EXPECT_FALSE(JogAxis(kAxisX, +1, messages));
    EXPECT_FALSE(HomeAxis(kAxisXYHome, messages));
    EXPECT_EQ(ShownTexts(messages), (std::vector<std::string>{"Is Processing Or Pause!", "Is Processing Or Pause!"}));
}

TEST_F(AxisTestTest, NoControllerSaysCommunicationErrorAndReadsNothing) {
    motionlink::testing::NoController nobody;
    motionlink::testing::UseControllerPort(nobody.Port());
    ConnectSetting.defaultAddress = {127, 83, 91, 7};
    EXPECT_FALSE(JogAxis(kAxisX, +1, messages));
    EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{"Communication Error!"});
    EXPECT_FALSE(ReadHeadPosition(ConnectSetting));
    EXPECT_FALSE(ReadPreviousWorkTimeMs(ConnectSetting));
}

TEST_F(AxisTestTest, PreviousWorkTimeIsReadFromTheController) {
    InProcessEmulator controller;
    ASSERT_EQ(ConnectSetting.Open(), 0);
    ASSERT_EQ(Zint_SetPreWorkTime(3723004), 0);
    ConnectSetting.Close();
    EXPECT_EQ(ReadPreviousWorkTimeMs(ConnectSetting), 3723004u);
}

}  // namespace
}  // namespace machine::testing
