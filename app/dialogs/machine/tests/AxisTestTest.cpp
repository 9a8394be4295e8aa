// The axis test page's commands: typed jog values, the move codes, jogs and homes that move the emulated
// head, and the position and previous job time it reads back.
#include "AxisTest.h"
#include "MachineCommandTestSupport.h"
#include "MachineTravel.h"
#include "SettingsRecords.h"

#include <cstring>
#include <limits>

namespace machine::testing {
namespace {

TEST(AxisTestTypedTest, SpeedAndPowerKeepTheirMagnitudeWithinLimits) {
    struct Case {
        std::optional<double> (*typed)(const std::string&);
        const char* text;
        std::optional<double> kept;
    };
    const Case cases[] = {
        {TypedJogSpeedMmPerS, "5000", 1000.0},
        {TypedJogSpeedMmPerS, "-30.5", 30.5},
        {TypedJogPowerPercent, "150", 100.0},
        {TypedJogPowerPercent, "12.5xyz", 12.5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.typed(c.text), c.kept) << c.text;
    }
    EXPECT_EQ(JogDistanceText(25.0), "25.000");
    EXPECT_EQ(JogSpeedOrPowerText(1000.0), "1000.0");
}

// The jog distance field took text that is no number ("abc", "nan", "inf") as a jog of 0 mm, and its range
// was the longest axis, so that 700.001 typed for X on a 700 mm axis was taken and refused only at the
// move. Each axis's jog holds the distance to that axis's travel, with the field's own messages.
TEST(AxisTestTypedTest, JogDistanceIsHeldToTheTravelOfTheAxisItMoves) {
    const motionlink::MachineTravel travel({700.0, 500.0, 50.0});
    const dialogkit::FormProblem noNumber{0, dialogkit::kNoNumberMessage, ""};
    const auto beyond = [](const char* range) {
        return dialogkit::FormProblem{0, dialogkit::kOutOfRangeMessage, range};
    };
    struct Case {
        const char* typed;
        std::uint32_t axis;
        std::optional<double> kept;  // what the field keeps when it takes the text
        std::optional<dialogkit::FormProblem> problem;
    };
    const Case cases[] = {
        {"700", kAxisX, 700.0, std::nullopt},
        {"700.001", kAxisX, std::nullopt, beyond("0.000 - 700.000 mm")},
        {"500", kAxisY, 500.0, std::nullopt},
        {"500.001", kAxisY, std::nullopt, beyond("0.000 - 500.000 mm")},
        {"50", kAxisZ, 50.0, std::nullopt},
        {"50.001", kAxisZ, std::nullopt, beyond("0.000 - 50.000 mm")},
        {"1e300", kAxisX, std::nullopt, beyond("0.000 - 700.000 mm")},
        {"-1", kAxisX, 1.0, std::nullopt},  // a magnitude: the button gives the direction
        {"-25", kAxisZ, 25.0, std::nullopt},
        {"12mm", kAxisY, 12.0, std::nullopt},
        {"nan", kAxisX, std::nullopt, noNumber},
        {"inf", kAxisY, std::nullopt, noNumber},
        {"-inf", kAxisZ, std::nullopt, noNumber},
        {"abc", kAxisX, std::nullopt, noNumber},
        {"", kAxisX, std::nullopt, noNumber},
        {"1e999", kAxisZ, std::nullopt, noNumber},
    };
    for (const Case& c : cases) {
        const std::optional<double> typed = TypedJogDistanceMm(c.typed);
        const std::optional<dialogkit::FormProblem> problem =
            JogDistanceProblem(typed, travel.RangeMm(c.axis));
        EXPECT_EQ(problem, c.problem) << c.typed << " on axis " << c.axis;
        if (!problem) {
            EXPECT_EQ(typed, c.kept) << c.typed;
        }
    }
    // A stored distance is held the same way: one that is no number or below 0 is refused, not sent.
    EXPECT_EQ(JogDistanceProblem(std::numeric_limits<double>::quiet_NaN(), 700.0),
              beyond("0.000 - 700.000 mm"));
    EXPECT_EQ(JogDistanceProblem(-10.0, 700.0), beyond("0.000 - 700.000 mm"));
}

TEST(AxisTestModeTest, ModeAndDirectionFollowTheChecksAndTheKeyByte) {
    struct Case {
        bool fromOrigin;
        bool laserOn;
        std::uint32_t mode;
    };
    for (const Case& c :
         {Case{true, false, 0}, Case{true, true, 1}, Case{false, false, 2}, Case{false, true, 3}}) {
        EXPECT_EQ(JogMoveMode(c.fromOrigin, c.laserOn), c.mode);
    }
    struct Direction {
        int button;
        std::uint8_t keyByte;
        double distanceMm;
    };
    for (const Direction& d :
         {Direction{-1, 1, -10.0}, Direction{-1, 0, 10.0}, Direction{+1, 1, 10.0}, Direction{+1, 2, -10.0}}) {
        EXPECT_EQ(JogDistanceMm(10.0, d.button, d.keyByte), d.distanceMm);
    }
}

TEST(AxisTestTimeTest, PreviousWorkTimeShowsUnitsInTheLanguage) {
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    EXPECT_EQ(PreviousWorkTimeText(3723004), "1H:02M:03S:004MS");
    EXPECT_EQ(PreviousWorkTimeText(3723456), "1H:02M:03S:456MS");
    EXPECT_EQ(UnreadPreviousWorkTimeText(), "0H:0M:0S:0MS");
    LanguageIndex = kLanguageSimplifiedChinese;
    WriteDefaultTexts();
    EXPECT_EQ(PreviousWorkTimeText(3723004), "1时:02分:03秒:004毫秒");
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
    ASSERT_TRUE(JogAxis(kAxisY, +1, messages));
    ASSERT_TRUE(JogAxis(kAxisY, +1, messages));
    gProcessCtrlSettings.moveFromOrigin = 1;
    ASSERT_TRUE(JogAxis(kAxisY, +1, messages));
    EXPECT_DOUBLE_EQ(Position().yMm, 7.5);
}

// The distances of the axis moves the controller was sent.
std::vector<double> SentDistances(InProcessEmulator& controller) {
    std::vector<double> distances;
    for (const motionlink::emulator::AxisMoveRequest& move : controller.AxisMoves()) {
        distances.push_back(move.distanceMm);
    }
    return distances;
}

// A stored distance of any size was sent: 1e300 went out as it was, 10000 jogged the head 10 m.
TEST_F(AxisTestTest, JogBeyondTheMachinesTravelIsRefusedAndNothingMoves) {
    InProcessEmulator controller;
    ASSERT_EQ(ConnectSetting.Open(), 0);
    ASSERT_EQ(Zint_SetAxisRange(kAxisX, 600.0), 0);
    ASSERT_EQ(Zint_SetAxisRange(kAxisY, 400.0), 0);
    ConnectSetting.Close();
    gProcessCtrlSettings.jogOffsetMm = 10.0;
    ASSERT_TRUE(JogAxis(kAxisX, +1, messages));
    ASSERT_TRUE(JogAxis(kAxisY, +1, messages));
    struct Case {
        const char* name;
        std::uint32_t axis;
        int direction;
        double distanceMm;
        bool fromOrigin;
    };
    const Case cases[] = {
        {"1e300", kAxisX, +1, 1e300, false},
        {"10 m", kAxisX, +1, 10000.0, false},
        {"just past the far X end", kAxisX, +1, 590.001, false},
        {"the X travel plus 0.001 from the origin", kAxisX, +1, 600.001, true},
        {"just past the far Y end", kAxisY, +1, 390.001, false},
        {"below Y zero", kAxisY, -1, 10.001, false},
        {"from the origin below X zero", kAxisX, -1, 0.001, true},
        {"no number", kAxisX, +1, std::numeric_limits<double>::quiet_NaN(), false},
        {"Z by more than its length", kAxisZ, +1, 1000.001, false},
    };
    for (const Case& c : cases) {
        messages.Clear();
        gProcessCtrlSettings.jogOffsetMm = c.distanceMm;
        gProcessCtrlSettings.moveFromOrigin = c.fromOrigin ? 1 : 0;
        EXPECT_FALSE(JogAxis(c.axis, c.direction, messages)) << c.name;
        ASSERT_EQ(messages.Shown().size(), 1u) << c.name;
        EXPECT_EQ(messages.Shown()[0].text.rfind("The head would go beyond the machine's travel", 0), 0u)
            << messages.Shown()[0].text;
        EXPECT_NE(messages.Shown()[0].text.find("X 0 - 600.000, Y 0 - 400.000"), std::string::npos)
            << messages.Shown()[0].text;
    }
    EXPECT_EQ(SentDistances(controller), (std::vector<double>{10.0, 10.0}));
    EXPECT_DOUBLE_EQ(Position().xMm, 10.0);
    EXPECT_DOUBLE_EQ(Position().yMm, 10.0);
    // Right up to the ends is on the machine.
    gProcessCtrlSettings.moveFromOrigin = 0;
    gProcessCtrlSettings.jogOffsetMm = 590.0;
    EXPECT_TRUE(JogAxis(kAxisX, +1, messages));
    gProcessCtrlSettings.jogOffsetMm = 10.0;
    EXPECT_TRUE(JogAxis(kAxisY, -1, messages));
    EXPECT_DOUBLE_EQ(Position().xMm, 600.0);
    EXPECT_DOUBLE_EQ(Position().yMm, 0.0);
}

// Every Z jog was held to the axis's length alone: three jogs of 50 mm on a 50 mm Z axis all went out,
// and the head ran 150 mm along it. Z jogs are held to the Z position the controller reports.
TEST_F(AxisTestTest, ThreeZJogsOfFiftyOnAFiftyMillimetreAxisStopAtItsEnd) {
    InProcessEmulator controller;
    ASSERT_EQ(ConnectSetting.Open(), 0);
    ASSERT_EQ(Zint_SetAxisRange(kAxisZ, 50.0), 0);
    ConnectSetting.Close();
    gProcessCtrlSettings.jogOffsetMm = 50.0;
    EXPECT_TRUE(JogAxis(kAxisZ, +1, messages));
    EXPECT_TRUE(messages.Shown().empty());
    for (int refused = 0; refused < 2; ++refused) {
        messages.Clear();
        EXPECT_FALSE(JogAxis(kAxisZ, +1, messages));
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].text.rfind("The head would go beyond the machine's travel", 0), 0u)
            << messages.Shown()[0].text;
        EXPECT_NE(messages.Shown()[0].text.find("Z 50.000 mm"), std::string::npos)
            << messages.Shown()[0].text;
    }
    EXPECT_EQ(SentDistances(controller), std::vector<double>{50.0});
    EXPECT_DOUBLE_EQ(Position().zMm, 50.0);
    // Back down the axis is on the machine, and below its zero is not.
    EXPECT_TRUE(JogAxis(kAxisZ, -1, messages));
    EXPECT_FALSE(JogAxis(kAxisZ, -1, messages));
    EXPECT_DOUBLE_EQ(Position().zMm, 0.0);
}

TEST_F(AxisTestTest, HomeOfTheCrossSendsXAndYHome) {
    InProcessEmulator controller;
    ASSERT_TRUE(JogAxis(kAxisX, +1, messages));
    ASSERT_TRUE(JogAxis(kAxisY, +1, messages));
    ASSERT_TRUE(JogAxis(kAxisZ, +1, messages));
    EXPECT_TRUE(HomeAxis(kAxisXAndY, messages));
    const HeadPosition position = Position();
    EXPECT_EQ(position.xMm, 0.0);
    EXPECT_EQ(position.yMm, 0.0);
    EXPECT_DOUBLE_EQ(position.zMm, 10.0);
}

TEST_F(AxisTestTest, BusyControllerRefusesJogAndHome) {
    InProcessEmulator controller;
    StartLongJob();
    EXPECT_FALSE(JogAxis(kAxisX, +1, messages));
    EXPECT_FALSE(HomeAxis(kAxisXAndY, messages));
    EXPECT_EQ(ShownTexts(messages),
              (std::vector<std::string>{"Is Processing Or Pause!", "Is Processing Or Pause!"}));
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
