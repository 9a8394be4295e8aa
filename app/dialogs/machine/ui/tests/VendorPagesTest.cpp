// The axis, laser and other pages and the motor step calculation: what each control stores into the
// global vendor record, shown back as the page shows it.
#include "AxisParaDlg.h"
#include "LaserParaDlg.h"
#include "MotorStepDlg.h"
#include "OtherParaDlg.h"
#include "VendorPageTables.h"
#include "VendorWindowFixture.h"

#include <QCheckBox>
#include <QRadioButton>

namespace machine::testing {
namespace {

class VendorPagesTest : public VendorWindowFixture {};

TEST_F(VendorPagesTest, AxisPageEditsTheChosenAxisAndKeepsItOnRefresh) {
    CAxisParaDlg page(nullptr);
    Get<QRadioButton>(page, CAxisParaDlg::kAxisXRadio + 2).click();
    Type(page, axis_page::kStepLengthEdit, "2000");
    Type(page, axis_page::kMaxSpeedEdit, "abc");
    Type(page, axis_page::kHomeOffsetEdit, "abc");
    Choose(page, CAxisParaDlg::kControlModeList, 1);
    Get<QCheckBox>(page, CAxisParaDlg::kHardLimitCheck).click();
    EXPECT_EQ(Text(page, axis_page::kStepLengthEdit), "1000.00000");
    EXPECT_EQ(Text(page, axis_page::kMaxSpeedEdit), "0.100");
    EXPECT_EQ(Text(page, axis_page::kHomeOffsetEdit), "0.000");
    EXPECT_EQ(gVendorPara.stepLengthUm[2], 1000.0);
    EXPECT_EQ(gVendorPara.maxSpeedMmPerS[2], 0.1);
    EXPECT_EQ(gVendorPara.controlMode[2], 1);
    EXPECT_EQ(gVendorPara.hardLimitOn[2], 1);
    EXPECT_EQ(gVendorPara.stepLengthUm[0], CVendorPara{}.stepLengthUm[0]);

    gVendorPara.breadthMm[2] = 640.5;
    page.Refresh();
    EXPECT_TRUE(Get<QRadioButton>(page, CAxisParaDlg::kAxisXRadio + 2).isChecked());
    EXPECT_EQ(Text(page, axis_page::kBreadthEdit), "640.500");
    Get<QRadioButton>(page, CAxisParaDlg::kAxisXRadio).click();
    EXPECT_EQ(Text(page, axis_page::kStepLengthEdit), "0.35000");
}

TEST_F(VendorPagesTest, TooLargeNumberLeavesTheFieldAndShowsItAgain) {
    CAxisParaDlg page(nullptr);
    Type(page, axis_page::kBreadthEdit, "1e999");
    EXPECT_EQ(gVendorPara.breadthMm[0], CVendorPara{}.breadthMm[0]);
    EXPECT_EQ(Text(page, axis_page::kBreadthEdit), "1000.000");
}

TEST_F(VendorPagesTest, MotorStepCorrectsTheChosenAxisByTheMeasuredRatio) {
    gVendorPara.stepLengthUm[1] = 7.5;
    CAxisParaDlg page(nullptr);
    Get<QRadioButton>(page, CAxisParaDlg::kAxisXRadio + 1).click();
    page.ApplyMotorStep(100, 100);
    EXPECT_EQ(gVendorPara.stepLengthUm[1], 7.5);
    page.ApplyMotorStep(100, 101);
    EXPECT_DOUBLE_EQ(gVendorPara.stepLengthUm[1], 7.575);
    EXPECT_EQ(Text(page, axis_page::kStepLengthEdit), "7.57500");
}

TEST_F(VendorPagesTest, MotorStepDialogClosesOnlyWithBothLengthsAboveZero) {
    CMotorStepDlg dialog(nullptr);
    EXPECT_EQ(Text(dialog, CMotorStepDlg::kFigureEdit), "100.000");
    EXPECT_EQ(Text(dialog, CMotorStepDlg::kMeasuredEdit), "100.000");
    dialog.show();
    Get<QLineEdit>(dialog, CMotorStepDlg::kMeasuredEdit).setText("0");
    Get<QPushButton>(dialog, dialogkit::kOkButton).click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(MessagesShown().empty());
    Get<QLineEdit>(dialog, CMotorStepDlg::kMeasuredEdit).setText("101");
    Get<QPushButton>(dialog, dialogkit::kOkButton).click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.MeasuredMm(), 101.0);
    EXPECT_EQ(dialog.FigureMm(), 100.0);
}

TEST_F(VendorPagesTest, LaserPageEnablesFollowTubesAndEnables) {
    using namespace laser_page;
    CLaserParaDlg page(nullptr);
    auto enabled = [&](int id) { return Get<QWidget>(page, id).isEnabled(); };
    EXPECT_FALSE(enabled(kLaser2Check));
    EXPECT_TRUE(enabled(kMaxPowerEdit));
    EXPECT_FALSE(enabled(kPreIgnitionFrequencyEdit));
    EXPECT_FALSE(enabled(kMaxPowerEdit + kLaser2Offset));
    Get<QRadioButton>(page, CLaserParaDlg::kTwoTubesRadio).click();
    EXPECT_EQ(gVendorPara.tubeConfig, 1);
    EXPECT_TRUE(enabled(kLaser2Check));
    EXPECT_FALSE(enabled(kMaxPowerEdit + kLaser2Offset));
    Get<QCheckBox>(page, kLaser2Check).click();
    EXPECT_EQ(gVendorPara.laser2On, 1);
    EXPECT_TRUE(enabled(kMaxPowerEdit + kLaser2Offset));
    Choose(page, CLaserParaDlg::kLaserTypeList, 2);
    EXPECT_EQ(gVendorPara.laserType, 2);
    EXPECT_TRUE(enabled(kPreIgnitionPulseEdit + kLaser2Offset));
}

TEST_F(VendorPagesTest, LaserPageShowsOneDecimalThenTheEditsOwn) {
    using namespace laser_page;
    CLaserParaDlg page(nullptr);
    EXPECT_EQ(Text(page, kFrequencyEdit), "100.0");
    Type(page, kFrequencyEdit, "12.346");
    Type(page, kMaxPowerEdit, "150");
    Type(page, kAttenuationEdit, "99.96");
    EXPECT_EQ(Text(page, kFrequencyEdit), "12.35");
    EXPECT_EQ(Text(page, kMaxPowerEdit), "100.0");
    EXPECT_EQ(Text(page, kAttenuationEdit), "99.0");
    EXPECT_DOUBLE_EQ(gVendorPara.pwmFrequency1, 12.35);
    EXPECT_EQ(gVendorPara.maxPower1Percent, 100.0);
}

TEST_F(VendorPagesTest, OtherPageStoresEachListIntoItsOwnField) {
    COtherParaDlg page(nullptr);
    Choose(page, COtherParaDlg::kTransmissionList, 3);
    EXPECT_EQ(gVendorPara.transmission, 3);
    EXPECT_EQ(gVendorPara.machineType, 0);
    EXPECT_EQ(gVendorPara.zFunction, 0);
    EXPECT_EQ(gVendorPara.feedMode, 0);
    Type(page, other_page::kPowerOffDelayEdit, "5000");
    EXPECT_EQ(Text(page, other_page::kPowerOffDelayEdit), "3000.0");
    Type(page, other_page::kPowerOffDelayEdit, "12.34");
    EXPECT_EQ(gVendorPara.powerOffDelayMs, 12.3);
    Get<QCheckBox>(page, COtherParaDlg::kBlowerCheck).click();
    EXPECT_EQ(gVendorPara.blowerOn, 1);
    EXPECT_EQ(gVendorPara.lidProtectOn, 0);
}

}  // namespace
}  // namespace machine::testing
