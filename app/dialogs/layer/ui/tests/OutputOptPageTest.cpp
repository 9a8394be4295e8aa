// The output page of the docking panel driven offscreen by control ids: edits held to their ranges and
// stored at once, the pen mode's offset block, the hidden repay values mended on opening, and the test
// turn against an emulated controller on loopback.
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QTimer>

#include <array>
#include <memory>

#include "ConnectSetting.h"
#include "ControllerFixture.h"
#include "DialogMessages.h"
#include "LayerDialogFixture.h"
#include "Motionlink.h"
#include "OutputOptPage.h"
#include "OutputOptRules.h"
#include "RecordingMessageSink.h"
#include "TestControllers.h"
#include "TestJobs.h"

namespace {

using namespace output_opt;
using motionlink::testing::InProcessEmulator;
using motionlink::testing::NoController;

class OutputOptPageTest : public LayerDialogFixture {
  protected:
    void SetUp() override {
        LayerDialogFixture::SetUp();
        dialogkit::SetMessageSink(&messages);
        joboutput::testing::ConnectToLoopback();
        gOutputOptions = OutputOptions{};
        gGeneralSettings = GeneralSettings{};
        gOptimSettings = OptimSettings{};
    }
    void TearDown() override {
        dialogkit::SetMessageSink(nullptr);
        gOutputOptions = OutputOptions{};
        gGeneralSettings = GeneralSettings{};
        gOptimSettings = OptimSettings{};
        LayerDialogFixture::TearDown();
    }

    static std::int32_t YMicrometres() {
        std::int32_t micrometres = 0;
        EXPECT_EQ(ConnectSetting.Open(), 0);
        EXPECT_EQ(Zint_GetAxisPrfPos(2, &micrometres), 0);
        ConnectSetting.Close();
        return micrometres;
    }
    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> texts;
        for (const platform::ShownMessageBox& box : messages.Shown()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    platform::RecordingMessageSink messages;
};

TEST_F(OutputOptPageTest, LeavingAnEditStoresItsValueHeldToTheRange) {
    COutputOptPage page(nullptr);
    struct Case {
        int edit;
        QString typed;
        QString shown;
    };
    const Case cases[] = {
        {kFeedingCountEdit, "-5", "0"},      {kRotaryDiameterEdit, "0.5", "1"},
        {kRotaryDiameterEdit, "250", "250"}, {kOffsetXEdit, "250", "200"},
        {kOffsetYEdit, "-250", "-200"},      {kCirclePulseEdit, "3600", "3600"},
        {kTestSpeedEdit, "0", "10.0"},       {kTestSpeedEdit, "12.34", "12.3"},
        {kTestSpeedEdit, "-20", "20.0"},     {kTestSpeedEdit, "0.04", "10.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Type(page, c.edit, c.typed);
        EXPECT_EQ(Text(page, c.edit), c.shown);
    }
    EXPECT_EQ(gOutputOptions.feedingCount, 0);
    EXPECT_DOUBLE_EQ(gOutputOptions.rotaryDiameterMm, 250);
    EXPECT_DOUBLE_EQ(gOutputOptions.laser2OffsetXMm, 200);
    EXPECT_DOUBLE_EQ(gOutputOptions.laser2OffsetYMm, -200);
    EXPECT_DOUBLE_EQ(gOutputOptions.circlePulse, 3600);
    EXPECT_DOUBLE_EQ(page.TestSpeedMmPerS(), 10.0);
}

TEST_F(OutputOptPageTest, ChecksStoreAtOnceAndEnableTheirEdits) {
    gOutputOptions.feedingOn = 0;
    COutputOptPage page(nullptr);
    EXPECT_FALSE(Get<QLineEdit>(page, kFeedingCountEdit).isEnabled());
    Get<QCheckBox>(page, kFeedingCheck).click();
    EXPECT_EQ(gOutputOptions.feedingOn, 1u);
    EXPECT_TRUE(Get<QLineEdit>(page, kFeedingCountEdit).isEnabled());
    EXPECT_TRUE(Get<QLineEdit>(page, kFeedDistanceEdit).isEnabled());
    Get<QCheckBox>(page, kBacklashCheck).click();
    EXPECT_EQ(gOptimSettings.backlashRepayOptimise, 1u);
    Get<QCheckBox>(page, kLaser2OffsetCheck).click();
    EXPECT_EQ(gOutputOptions.laser2OffsetOn, 1u);
    EXPECT_TRUE(Get<QLineEdit>(page, kOffsetXEdit).isEnabled());
}

TEST_F(OutputOptPageTest, WithThePenModeTheOffsetIsThePensAndAlwaysEditable) {
    gOutputOptions.laser2OffsetOn = 0;
    {
        COutputOptPage laser(nullptr);
        EXPECT_EQ(Get<QGroupBox>(laser, kOffsetGroup).title(), "");
        EXPECT_FALSE(Get<QCheckBox>(laser, kLaser2OffsetCheck).isHidden());
        EXPECT_FALSE(Get<QLineEdit>(laser, kOffsetXEdit).isEnabled());
    }
    PenModeFlag = 1;
    COutputOptPage pen(nullptr);
    EXPECT_EQ(Get<QGroupBox>(pen, kOffsetGroup).title(), "Pen drawing offset(mm)");
    EXPECT_TRUE(Get<QCheckBox>(pen, kLaser2OffsetCheck).isHidden());
    EXPECT_TRUE(Get<QLineEdit>(pen, kOffsetXEdit).isEnabled());
    EXPECT_TRUE(Get<QLineEdit>(pen, kOffsetYEdit).isEnabled());
}

// A stored repay value out of range stopped the page from taking any value typed after it.
TEST_F(OutputOptPageTest, AHiddenRepayValueOutOfRangeNoLongerStopsTheOffsets) {
    gGeneralSettings.laserOnRepayMm = 7;
    gGeneralSettings.startEnergyPercent = 150;
    COutputOptPage page(nullptr);
    EXPECT_DOUBLE_EQ(gGeneralSettings.laserOnRepayMm, 3);
    EXPECT_DOUBLE_EQ(gGeneralSettings.startEnergyPercent, 100);
    EXPECT_FALSE(Get<QLineEdit>(page, kLaserOnRepayEdit).isVisibleTo(&page));
    Type(page, kOffsetYEdit, "12.5");
    EXPECT_DOUBLE_EQ(gOutputOptions.laser2OffsetYMm, 12.5);
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(OutputOptPageTest, TestTurnsTheRotaryAxisOnceAtTheTypedPulses) {
    InProcessEmulator controller;
    ASSERT_EQ(ConnectSetting.Open(), 0);
    ASSERT_EQ(Zint_SetAxisPrecision(2, 0.5), 0);
    ConnectSetting.Close();
    const std::int32_t before = YMicrometres();
    gOutputOptions.rotateEngraveOn = 1;
    COutputOptPage page(nullptr);

    // The pulses still in their edit count: Test reads every edit first.
    Get<QLineEdit>(page, kCirclePulseEdit).setText("20000");
    Click(page, kTestButton);
    EXPECT_EQ(YMicrometres() - before, 10000);
    EXPECT_DOUBLE_EQ(gOutputOptions.circlePulse, 20000);
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_FALSE(page.IsBusy());
}

TEST_F(OutputOptPageTest, TestDuringAJobSaysSoAndMovesNothing) {
    InProcessEmulator controller;
    const std::int32_t before = YMicrometres();
    ASSERT_EQ(ConnectSetting.Open(), 0);
    ASSERT_EQ(motionlink::testing::WriteSampleJob(nullptr, 20, 1.0), 0);
    ConnectSetting.Close();
    gOutputOptions.rotateEngraveOn = 1;
    COutputOptPage page(nullptr);
    Click(page, kTestButton);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Is Processing Or Pause!"});
    EXPECT_EQ(YMicrometres(), before);
}

TEST_F(OutputOptPageTest, TestWithoutAControllerSaysCommunicationError) {
    NoController nobody;
    motionlink::testing::UseControllerPort(nobody.Port());
    ConnectSetting.defaultAddress = {127, 83, 91, 7};
    gOutputOptions.rotateEngraveOn = 1;
    COutputOptPage page(nullptr);
    Click(page, kTestButton);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Communication Error!"});
}

TEST_F(OutputOptPageTest, HelpShowsThePulseHelpAndTheTextsFollowTheLanguage) {
    COutputOptPage page(nullptr);
    EXPECT_EQ(Get<QPushButton>(page, kHelpButton).text(), "Help");
    EXPECT_EQ(Get<QCheckBox>(page, kRotaryCheck).text(), "Enable rotate engrave");
    bool helpShown = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            helpShown = true;
            dialog->reject();
        }
    });
    poll.start(5);
    Click(page, kHelpButton);
    EXPECT_TRUE(helpShown);

    LanguageIndex = kLanguageSimplifiedChinese;
    WriteDefaultTexts();
    page.UpdateLanguage();
    EXPECT_EQ(Get<QPushButton>(page, kHelpButton).text(), QStringLiteral("帮助"));
    EXPECT_EQ(Get<QCheckBox>(page, kRotaryCheck).text(), QStringLiteral("使能旋转雕刻"));
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
}

}  // namespace
