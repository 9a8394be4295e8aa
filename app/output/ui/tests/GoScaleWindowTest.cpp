// Go scale through the panel's own windows against the emulator: the frame settings dialog opens on the
// settings of a new program folder, and its OK runs the frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstring>

#include "CadCurve.h"
#include "CadMgr.h"
#include "ConnectSetting.h"
#include "DialogControls.h"
#include "DialogMessages.h"
#include "LanguageTexts.h"
#include "MachineReach.h"
#include "Motionlink.h"
#include "ProcessCtrlDlg.h"
#include "ProgramFolder.h"
#include "Protocol.h"
#include "RecordingMessageSink.h"
#include "ScaleSettingForm.h"
#include "SettingsFiles.h"
#include "SettingsGlobals.h"
#include "SettingsRecords.h"
#include "TestControllers.h"
#include "WidgetTestApplication.h"

namespace {

// A closed square of `side` mm from (x, y).
std::unique_ptr<CCadCurve> Square(double x, double y, double side) {
    const SDPoint corners[] = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
    auto curve = std::make_unique<CCadCurve>();
    for (std::size_t at = 0; at < std::size(corners); ++at) {
        CFileLine segment;
        segment.start = corners[at];
        segment.end = corners[(at + 1) % std::size(corners)];
        curve->pathList.AddTail(segment);
    }
    curve->closed = 1;
    curve->CalRect();
    return curve;
}

class GoScaleWindowTest : public platform::WidgetTest {
  protected:
    void SetUp() override {
        LanguageIndex = kLanguageEnglish;
        WriteDefaultTexts();
        dialogkit::SetMessageSink(&messages);
        ConnectSetting = CConnectSetting();
        ConnectSetting.kind = CConnectSetting::kKindNetwork;
        ConnectSetting.defaultAddress = {127, 0, 0, 1};
        theCadMgr.DeleteAll();
    }
    void TearDown() override {
        theCadMgr.DeleteAll();
        dialogkit::SetMessageSink(nullptr);
        gProcessCtrlSettings = ProcessCtrlSettings{};
    }

    platform::RecordingMessageSink messages;
};

// In a new program folder the dialog opened on a speed of 0.000, which its OK refused: Go scale could not
// be used until the operator found a speed the machine takes. The defaults are such values.
TEST_F(GoScaleWindowTest, GoScaleInANewProgramFolderRunsTheFrameOnOk) {
    LoadAllSettings(platform::ProgramFolder() / "new-folder");
    motionlink::testing::InProcessEmulator controller;
    ASSERT_EQ(ConnectSetting.Open(), 0);
    ASSERT_EQ(Zint_AxisMove(kAxisX, 100.0, 0, 0, 0), 0);  // the head where the frame fits round it
    ASSERT_EQ(Zint_AxisMove(kAxisY, 100.0, 0, 0, 0), 0);
    ConnectSetting.Close();
    ASSERT_EQ(theCadMgr.AddElement(Square(10, 10, 20).release()), 1);
    CProcessCtrlDlg panel(theCadMgr, nullptr);
    // OK, as the user presses it, once the frame settings dialog is up (a status box may come first);
    // a dialog that stays open after its OK refused what it showed is cancelled.
    bool dialogOpened = false;
    bool okRefused = false;
    QTimer press;
    press.setInterval(10);
    QObject::connect(&press, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        const QString speedEdit = QString::number(dialogs::layer::kFrameSpeedEdit);
        if (dialog == nullptr || dialog->findChild<QWidget*>(speedEdit) == nullptr) {
            return;
        }
        okRefused = dialogOpened;
        dialogOpened = true;
        const int button = okRefused ? dialogkit::kCancelButton : dialogkit::kOkButton;
        dialogkit::Find<QPushButton>(*dialog, button)->click();
    });
    press.start();
    dialogkit::Find<QPushButton>(panel, CProcessCtrlDlg::kGoScaleButton)->click();
    press.stop();
    EXPECT_TRUE(dialogOpened);
    EXPECT_FALSE(okRefused);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(messages.Shown().empty()) << messages.Shown().front().text;
    // The two moves that placed the head, then at least the frame's four edges round the square.
    EXPECT_GE(controller.AxisMoves().size(), 2u + 4u);
    EXPECT_GT(gProcessCtrlSettings.cutFrameSpeedMmPerS, 0.0);
}

}  // namespace
