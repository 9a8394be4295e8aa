// The frame settings window by control id: a run without the laser shows the stored powers greyed and
// keeps them, and a speed of 0 keeps the window open with the focus on the speed.
#include <gtest/gtest.h>

#include "DialogMessages.h"
#include "LayerDialogFixture.h"
#include "MachineParaRecords.h"
#include "MachineTravel.h"
#include "RecordingMessageSink.h"
#include "ScaleSettingDlg.h"

namespace {

using namespace dialogs::layer;
using dialogs::layer::ui::CScaleSettingDlg;

class ScaleSettingDlgTest : public LayerDialogFixture {
  protected:
    void SetUp() override {
        LayerDialogFixture::SetUp();
        dialogkit::SetMessageSink(&messages);
        stored.cutFrameSpeedMmPerS = 20.0;
        stored.cutFrameMinPowerPercent = 12.0;
        stored.cutFrameMaxPowerPercent = 34.0;
        stored.cutFrameBlankMm = 1.5;
    }
    void TearDown() override {
        dialogkit::SetMessageSink(nullptr);
        LayerDialogFixture::TearDown();
    }

    CScaleSettingDlg::Applier StoreInto(ProcessCtrlSettings& settings) {
        return [&settings](ScaleSettingForm& form) { form.Apply(settings); };
    }

    platform::RecordingMessageSink messages;
    ProcessCtrlSettings stored;
    // A machine of 600 x 400 mm at 1000 mm/s: blanks of up to 200 mm.
    const FrameLimits limits =
        FrameLimits::OfMachine(motionlink::MachineTravel({600.0, 400.0, 50.0}), CVendorPara{});
};

TEST_F(ScaleSettingDlgTest, GoScaleShowsTheStoredPowersGreyedAndKeepsThem) {
    ProcessCtrlSettings settings = stored;
    CScaleSettingDlg dialog(nullptr, 0, settings, limits, StoreInto(settings));
    QLineEdit& maxPower = Get<QLineEdit>(dialog, kFrameMaxPowerEdit);
    EXPECT_FALSE(maxPower.isEnabled());
    EXPECT_FALSE(Get<QLineEdit>(dialog, kFrameMinPowerEdit).isEnabled());
    EXPECT_EQ(maxPower.text().toDouble(), 34.0);
    EXPECT_TRUE(Get<QLineEdit>(dialog, kFrameSpeedEdit).isEnabled());
    Get<QLineEdit>(dialog, kFrameSpeedEdit).setText("75");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(settings.cutFrameSpeedMmPerS, 75.0);
    EXPECT_EQ(settings.cutFrameMaxPowerPercent, 34.0);
    EXPECT_EQ(settings.cutFrameMinPowerPercent, 12.0);
}

// A power above 100 %, a blank of 1e307 mm (moves of 2e307 mm for the controller) or a speed above the
// machine's maximum keep the window open on that edit, and the settings keep every stored value.
TEST_F(ScaleSettingDlgTest, CutScaleRefusesValuesBeyondTheMachineAndStoresNothing) {
    struct Case {
        int editId;
        const char* typed;
    };
    for (const Case& c :
         {Case{kFrameMaxPowerEdit, "120"}, Case{kFrameBlankEdit, "1e307"}, Case{kFrameSpeedEdit, "99999"}}) {
        messages.Clear();
        ProcessCtrlSettings settings = stored;
        CScaleSettingDlg dialog(nullptr, 1, settings, limits, StoreInto(settings));
        dialog.show();
        QLineEdit& edit = Get<QLineEdit>(dialog, c.editId);
        edit.setText(c.typed);
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << c.typed;
        EXPECT_EQ(messages.Shown().size(), 1u) << c.typed;
        EXPECT_EQ(dialog.focusWidget(), &edit) << c.typed;
        EXPECT_EQ(settings.cutFrameSpeedMmPerS, 20.0) << c.typed;
        EXPECT_EQ(settings.cutFrameMaxPowerPercent, 34.0) << c.typed;
        EXPECT_EQ(settings.cutFrameBlankMm, 1.5) << c.typed;
    }
}

// Opened and OKed untouched, the window wrote back a blank brought into range and rounded to its shown
// decimals. It shows the stored blank; one the machine cannot take keeps the window open, and an
// untouched one keeps every digit.
TEST_F(ScaleSettingDlgTest, OpenedAndOkedUntouchedTheWindowRewritesNothing) {
    ProcessCtrlSettings settings = stored;
    settings.cutFrameBlankMm = 1e9;
    {
        CScaleSettingDlg dialog(nullptr, 1, settings, limits, StoreInto(settings));
        dialog.show();
        EXPECT_EQ(Get<QLineEdit>(dialog, kFrameBlankEdit).text(), QStringLiteral("1000000000.000"));
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), &Get<QLineEdit>(dialog, kFrameBlankEdit));
        EXPECT_EQ(settings.cutFrameBlankMm, 1e9);
    }
    settings.cutFrameBlankMm = 1.23456;
    settings.cutFrameSpeedMmPerS = 20.00004;
    CScaleSettingDlg dialog(nullptr, 1, settings, limits, StoreInto(settings));
    dialog.show();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(settings.cutFrameBlankMm, 1.23456);
    EXPECT_EQ(settings.cutFrameSpeedMmPerS, 20.00004);
}

// A refused blank stayed stored and every later Go scale was refused, without the dialog saying where:
// the dialog shows the stored blank, and its OK names the blank's range on this machine at its edit.
TEST_F(ScaleSettingDlgTest, AStoredBlankTheMachineCannotTakeIsShownWithItsRangeToBeMended) {
    ProcessCtrlSettings settings = stored;
    settings.cutFrameBlankMm = -4.0;
    CScaleSettingDlg dialog(nullptr, 0, settings, limits, StoreInto(settings));
    dialog.show();
    QLineEdit& blank = Get<QLineEdit>(dialog, kFrameBlankEdit);
    EXPECT_EQ(blank.text(), QStringLiteral("-4.000"));
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Please enter a value within: 0.000 - 200.000 mm");
    EXPECT_EQ(dialog.focusWidget(), &blank);
    blank.setText("3");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(settings.cutFrameBlankMm, 3.0);
}

TEST_F(ScaleSettingDlgTest, SpeedOfZeroKeepsTheWindowOpenWithTheSpeedFocused) {
    ProcessCtrlSettings settings = stored;
    CScaleSettingDlg dialog(nullptr, 1, settings, limits, StoreInto(settings));
    dialog.show();
    QLineEdit& speed = Get<QLineEdit>(dialog, kFrameSpeedEdit);
    speed.setText("0");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(dialog.focusWidget(), &speed);
    EXPECT_EQ(settings.cutFrameSpeedMmPerS, 20.0);
}

TEST_F(ScaleSettingDlgTest, CancelStoresNothing) {
    ProcessCtrlSettings settings = stored;
    CScaleSettingDlg dialog(nullptr, 1, settings, limits, StoreInto(settings));
    Get<QLineEdit>(dialog, kFrameSpeedEdit).setText("99");
    dialog.reject();
    EXPECT_EQ(settings.cutFrameSpeedMmPerS, 20.0);
}

}  // namespace
