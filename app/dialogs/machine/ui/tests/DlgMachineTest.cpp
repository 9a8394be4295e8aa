// The User page offscreen: its rows in five groups, Save and Write grey until a read, a read that fills
// the rows, the fastest cut preset, and a write that the controller holds.
#include "DlgMachine.h"
#include "MachinePageFixture.h"
#include "PropertyList.h"
#include "SerialPorts.h"
#include "TextProgressCtrl.h"
#include "UserCutDlg.h"

#include <QComboBox>

#include <QProgressBar>

namespace machine::testing {
namespace {

using motionlink::link::ParamId;

class DlgMachineTest : public MachinePageFixture {
  protected:
    static std::string Value(const CDlgMachine& page, int row) { return page.RowItem(row).value; }
    static void WaitForTransfer(CDlgMachine& page) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page.IsBusy(); }, 120000));
    }
    static bool Enabled(const CDlgMachine& page, int id) { return Get<QPushButton>(page, id).isEnabled(); }
};

TEST_F(DlgMachineTest, FreshPageListsThirtySixRowsWithSaveAndWriteGrey) {
    CDlgMachine page(nullptr);
    EXPECT_EQ(page.List().count(), kListedUserRows);
    int headers = 0;
    for (int line = 0; line < page.List().count(); ++line) {
        headers += page.List().RowAt(line)->header ? 1 : 0;
    }
    EXPECT_EQ(headers, 5);
    EXPECT_TRUE(Enabled(page, CDlgMachine::kOpenButton));
    EXPECT_TRUE(Enabled(page, CDlgMachine::kReadButton));
    EXPECT_FALSE(Enabled(page, CDlgMachine::kSaveButton));
    EXPECT_FALSE(Enabled(page, CDlgMachine::kWriteButton));
    EXPECT_EQ(Value(page, 1), "200.000");
}

TEST_F(DlgMachineTest, ReadPresetWriteReachesTheController) {
    InProcessEmulator controller;
    ASSERT_EQ(ConnectSetting.Open(), 0);
    ASSERT_EQ(Zint_SetG0Vel(321.0), 0);
    ConnectSetting.Close();
    CDlgMachine page(nullptr);
    page.SetPresetQuestion([](QWidget*) { return std::optional(4); });

    Click(page, CDlgMachine::kReadButton);
    WaitForTransfer(page);
    EXPECT_EQ(Value(page, 1), "321.000");
    EXPECT_EQ(gUserPara.idleSpeedMmPerS, 321.0);
    EXPECT_TRUE(Enabled(page, CDlgMachine::kWriteButton));
    EXPECT_EQ(Get<QProgressBar>(page, CDlgMachine::kProgressBar).value(), 10000);

    page.OnPropertyButton(&page.RowItem(kKeySettingRow));
    EXPECT_EQ(Value(page, 1), "350.000");
    EXPECT_EQ(Value(page, 7), "100");
    EXPECT_EQ(gUserPara.idleSpeedMmPerS, 321.0);  // nothing reaches the record before a write

    Click(page, CDlgMachine::kWriteButton);
    WaitForTransfer(page);
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(gUserPara.idleSpeedMmPerS, 350.0);
    const auto state = controller.Server().StateSnapshot();
    EXPECT_EQ(motionlink::emulator::ParamDouble(state, ParamId::kG0Vel), 350.0);
}

// The page's bar was a plain one with its text hidden: a finished read showed no percentage.
TEST_F(DlgMachineTest, ProgressBarIsTheGradientBarWithItsPercentage) {
    InProcessEmulator controller;
    CDlgMachine page(nullptr);
    auto* bar = qobject_cast<CTextProgressCtrl*>(&Get<QProgressBar>(page, CDlgMachine::kProgressBar));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->PaintedText(), "");  // the empty face before any transfer
    Click(page, CDlgMachine::kReadButton);
    WaitForTransfer(page);
    EXPECT_EQ(bar->PaintedText(), "100.0   %");
}

TEST_F(DlgMachineTest, TypedFactorIsKeptWithinItsLimitAndCancelledPresetChangesNothing) {
    CDlgMachine page(nullptr);
    page.SetPresetQuestion([](QWidget*) { return std::optional<int>(); });
    page.OnPropertyChanged(&page.RowItem(7), "250");
    EXPECT_EQ(page.Working().accFactorPercent, 200);
    page.OnPropertyButton(&page.RowItem(kKeySettingRow));
    EXPECT_EQ(page.Working().idleSpeedMmPerS, 200.0);
    page.OnPropertyChanged(&page.RowItem(0), "7");  // a header takes nothing
    EXPECT_EQ(page.Working().accFactorPercent, 200);
}

// The machine used last switched off while another machine answers: the page's Read said "No Connected
// Device!" where every other road asks. It asks too now, naming both machines; a no reads nothing from
// the other machine, and a yes reads it, which is then the machine used last.
TEST_F(DlgMachineTest, AReadWhileTheMachineUsedLastIsOffAsksBeforeReadingAnother) {
    namespace link = motionlink::link;
    const motionlink::testing::SerialPortsInTheTestFolder serialPorts;
    motionlink::emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.serial = true;
    options.serialLink = link::SerialDevicePath(258);
    InProcessEmulator other(options);
    ConnectSetting = CConnectSetting();  // USB:Auto
    link::SetMachineUsedLast(link::MachineUsedLast::AtPort(257));
    const std::vector<std::string> asked{
        "The machine used last, on COM257 (ttyUSB0), does not answer. A controller answers on COM258 "
        "(ttyUSB1).\nGo on with the machine on COM258 (ttyUSB1)? It then stays the machine in use."};
    CDlgMachine page(nullptr);

    messages.ScriptAnswers({platform::kResultNo});
    Click(page, CDlgMachine::kReadButton);
    WaitForTransfer(page);
    EXPECT_EQ(ShownTexts(messages), asked);
    EXPECT_TRUE(motionlink::testing::HeardNothingButGreetings(other));
    EXPECT_FALSE(Get<QPushButton>(page, CDlgMachine::kWriteButton).isEnabled());

    messages.Clear();
    messages.ScriptAnswers({platform::kResultYes});
    Click(page, CDlgMachine::kReadButton);
    WaitForTransfer(page);
    EXPECT_EQ(ShownTexts(messages), asked);
    EXPECT_TRUE(Get<QPushButton>(page, CDlgMachine::kWriteButton).isEnabled());
    EXPECT_EQ(link::TheMachineUsedLast(), link::MachineUsedLast::AtPort(258));
    link::SetMachineUsedLast({});
    ConnectSetting = CConnectSetting();
}

TEST_F(DlgMachineTest, FailedReadLeavesEverythingAsItWas) {
    motionlink::testing::NoController nobody;
    motionlink::testing::UseControllerPort(nobody.Port());
    ConnectSetting.defaultAddress = {127, 83, 91, 7};
    CDlgMachine page(nullptr);
    Click(page, CDlgMachine::kReadButton);
    WaitForTransfer(page);
    EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{"No Connected Device!"});
    EXPECT_FALSE(Enabled(page, CDlgMachine::kWriteButton));
    EXPECT_EQ(Value(page, 1), "200.000");
}

TEST_F(DlgMachineTest, PresetDialogStartsAtSlowCuttingAndFollowsTheChoice) {
    CUserCutDlg dialog(nullptr);
    QComboBox& mode = Get<QComboBox>(dialog, CUserCutDlg::kModeCombo);
    ASSERT_EQ(mode.count(), 5);
    EXPECT_EQ(mode.itemText(4), QStringLiteral("Super speed cutting"));
    EXPECT_EQ(dialog.PresetIndex(), 0);
    mode.setCurrentIndex(4);
    EXPECT_EQ(dialog.PresetIndex(), 4);
}

}  // namespace
}  // namespace machine::testing
