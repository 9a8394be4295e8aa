// The system information page's statistics: the clock formats, the reading order against the
// emulated controller, a failure part-way, and the access code.
#include "Motionlink.h"
#include "SystemInfo.h"
#include "TransferTestSupport.h"

#include <map>

namespace machine::testing {
namespace {

TEST(SystemInfoFormatTest, ClocksShowHoursMinutesSecondsAndMilliseconds) {
    EXPECT_EQ(FormatSecondsClock(59), "0:00:59");
    EXPECT_EQ(FormatSecondsClock(3723), "1:02:03");
    EXPECT_EQ(FormatSecondsClock(360000), "100:00:00");
    EXPECT_EQ(FormatMillisecondsClock(3723004), "1:02:03:004");
    EXPECT_EQ(FormatMillisecondsClock(3723123), "1:02:03:123");
    EXPECT_EQ(FormatMillisecondsClock(0), "0:00:00:000");
}

TEST(SystemInfoAccessCodeTest, AcceptedInAnyLetterCaseOnly) {
    struct Case {
        const char* typed;
        bool accepted;
    };
    for (const Case& c : {Case{"QX4270", true}, Case{"qx4270", true}, Case{"Qx4270", true},
                          Case{" QX4270", false}, Case{"QX427", false}, Case{"", false}}) {
        EXPECT_EQ(IsVendorAccessCode(c.typed), c.accepted) << c.typed;
    }
}

TEST(SystemInfoAccessCodeTest, UnlockStaysForTheRun) {
    UnlockStatistics();
    EXPECT_TRUE(StatisticsUnlocked());
}

class SystemInfoTest : public TransferFixture {};

TEST_F(SystemInfoTest, ReadsEveryFieldInOrder) {
    InProcessEmulator controller;
    ASSERT_EQ(ConnectSetting.Open(), 0);
    ASSERT_EQ(Zint_SetPreWorkTime(3723004), 0);
    ASSERT_EQ(Zint_SetTotalOpenTime(59), 0);
    ASSERT_EQ(Zint_SetTotalWorkNum(42), 0);
    ConnectSetting.Close();

    std::vector<SystemInfoField> order;
    std::map<SystemInfoField, std::string> shown;
    EXPECT_TRUE(ReadSystemInfo(ConnectSetting, [&](SystemInfoField field, const std::string& text) {
        order.push_back(field);
        shown[field] = text;
    }));
    const std::vector<SystemInfoField> expectedOrder = {
        SystemInfoField::kTotalOnTime, SystemInfoField::kTotalWorkTime,  SystemInfoField::kXTravel,
        SystemInfoField::kYTravel,     SystemInfoField::kWorkCount,      SystemInfoField::kLaserOnTime,
        SystemInfoField::kPreviousWorkTime, SystemInfoField::kBoardVersion};
    EXPECT_EQ(order, expectedOrder);
    EXPECT_EQ(shown[SystemInfoField::kTotalOnTime], "0:00:59");
    EXPECT_EQ(shown[SystemInfoField::kPreviousWorkTime], "1:02:03:004");
    EXPECT_EQ(shown[SystemInfoField::kWorkCount], "42");
    EXPECT_EQ(shown[SystemInfoField::kBoardVersion], motionlink::emulator::kDefaultBoardVersion);
}

// The third read is refused: the two fields before it keep what they showed, nothing after it comes.
TEST_F(SystemInfoTest, FailurePartWayKeepsTheFieldsReadBeforeIt) {
    EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.faults.refuseAt = 3;
    InProcessEmulator controller(options);
    std::vector<SystemInfoField> order;
    EXPECT_FALSE(ReadSystemInfo(ConnectSetting, [&](SystemInfoField field, const std::string&) {
        order.push_back(field);
    }));
    EXPECT_EQ(order, (std::vector{SystemInfoField::kTotalOnTime, SystemInfoField::kTotalWorkTime}));
    EXPECT_EQ(SystemInfoReadFailureText(), "Read system information failure!");
}

TEST_F(SystemInfoTest, NoControllerReadsNothing) {
    motionlink::testing::NoController nobody;
    motionlink::testing::UseControllerPort(nobody.Port());
    ConnectSetting.defaultAddress = {127, 83, 91, 7};
    int shown = 0;
    EXPECT_FALSE(ReadSystemInfo(ConnectSetting, [&](SystemInfoField, const std::string&) { ++shown; }));
    EXPECT_EQ(shown, 0);
}

}  // namespace
}  // namespace machine::testing
