// The counter clearing page offscreen: its boxes, and Execute reaching the controller.
#include "ClearInfoDlg.h"
#include "MachinePageFixture.h"

namespace machine::testing {
namespace {

class ClearInfoDlgTest : public MachinePageFixture {};

TEST_F(ClearInfoDlgTest, OpensWithEveryBoxCheckedAndClearAllSetsThemAll) {
    CClearInfoDlg page(nullptr, password.Prompt());
    EXPECT_TRUE(Get<QCheckBox>(page, CClearInfoDlg::kClearAllCheck).isChecked());
    EXPECT_EQ(Get<QCheckBox>(page, CClearInfoDlg::kClearAllCheck).text(), QStringLiteral("Clear all information"));
    CounterSelection all;
    all.fill(true);
    EXPECT_EQ(page.Chosen(), all);
    Get<QCheckBox>(page, CClearInfoDlg::kClearAllCheck).click();
    EXPECT_EQ(page.Chosen(), CounterSelection{});
    Get<QCheckBox>(page, CClearInfoDlg::kFirstCounterCheck + static_cast<int>(Counter::kYTravel)).click();
    EXPECT_TRUE(page.Chosen()[static_cast<int>(Counter::kYTravel)]);
}

TEST_F(ClearInfoDlgTest, ExecuteClearsTheCheckedCounterOnly) {
    InProcessEmulator controller;
    ASSERT_EQ(ConnectSetting.Open(), 0);
    ASSERT_EQ(Zint_SetTotalWorkLengthX(5), 0);
    ASSERT_EQ(Zint_SetTotalWorkLengthY(6), 0);
    ConnectSetting.Close();
    CClearInfoDlg page(nullptr, password.Prompt());
    Get<QCheckBox>(page, CClearInfoDlg::kClearAllCheck).click();
    Get<QCheckBox>(page, CClearInfoDlg::kFirstCounterCheck + static_cast<int>(Counter::kYTravel)).click();
    Click(page, CClearInfoDlg::kExecuteButton);
    const auto state = controller.Server().StateSnapshot();
    EXPECT_EQ(motionlink::emulator::ParamU32(state, motionlink::link::ParamId::kTotalWorkLengthY), 0u);
    EXPECT_EQ(motionlink::emulator::ParamU32(state, motionlink::link::ParamId::kTotalWorkLengthX), 5u);
    EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{"Clear successful!"});
}

}  // namespace
}  // namespace machine::testing
