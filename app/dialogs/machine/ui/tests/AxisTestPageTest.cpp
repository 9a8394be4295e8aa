// The axis test page offscreen: typed jog values kept in the settings, a jog that moves the emulated
// head, the position and previous job time read back, and the page reaching the docking panel.
#include "AxisTestPage.h"
#include "DialogMessages.h"
#include "DockPage.h"
#include "MachineReach.h"
#include "MachineParaRecords.h"
#include "MachinePageFixture.h"
#include "MachinePages.h"
#include "SettingsRecords.h"

#include <QPlainTextEdit>

namespace machine::testing {
namespace {

class AxisTestPageTest : public MachinePageFixture {
  protected:
    void SetUp() override {
        MachinePageFixture::SetUp();
        gProcessCtrlSettings = ProcessCtrlSettings{};
    }
    static QString Position(const CAxisTestPage& page) {
        return Get<QPlainTextEdit>(page, CAxisTestPage::kPositionText).toPlainText();
    }
};

TEST_F(AxisTestPageTest, TypedValuesAreKeptWithinTheirLimits) {
    CAxisTestPage page(nullptr);
    EXPECT_EQ(Text(page, CAxisTestPage::kDistanceEdit), QStringLiteral("10.000"));
    struct Case {
        int edit;
        const char* typed;
        const char* shown;
        const double* field;
    };
    const Case cases[] = {
        {CAxisTestPage::kDistanceEdit, "-25", "25.000", &gProcessCtrlSettings.jogOffsetMm},
        {CAxisTestPage::kSpeedEdit, "5000", "1000.0", &gProcessCtrlSettings.jogSpeedMmPerS},
        {CAxisTestPage::kPowerEdit, "150", "100.0", &gProcessCtrlSettings.jogPowerPercent},
        {CAxisTestPage::kDistanceEdit, "1e999", "25.000", &gProcessCtrlSettings.jogOffsetMm},
    };
    for (const Case& c : cases) {
        Type(page, c.edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(Text(page, c.edit), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(*c.field, std::stod(c.shown)) << c.typed;
    }
    Get<QCheckBox>(page, CAxisTestPage::kLaserOnCheck).click();
    EXPECT_EQ(gProcessCtrlSettings.jogWithLight, 1u);
    Get<QCheckBox>(page, CAxisTestPage::kFromOriginCheck).click();
    EXPECT_EQ(gProcessCtrlSettings.moveFromOrigin, 1u);
}

// Typed 1e300 was kept and shown back as a 63-character text; 10000 jogged the head 10 m.
TEST_F(AxisTestPageTest, JogDistanceBeyondTheMachinesTravelIsRefusedWithTheFieldsRange) {
    ForgetMachineTravel();
    gVendorPara.breadthMm[0] = 600.0;
    gVendorPara.breadthMm[1] = 400.0;
    gVendorPara.breadthMm[2] = 50.0;
    CAxisTestPage page(nullptr);
    const std::string refusal =
        dialogkit::ProblemText({0, dialogkit::kOutOfRangeMessage, "0.000 - 600.000 mm"});
    for (const char* typed : {"1e300", "10000", "600.001"}) {
        messages.Clear();
        Type(page, CAxisTestPage::kDistanceEdit, QString::fromLatin1(typed));
        EXPECT_EQ(Text(page, CAxisTestPage::kDistanceEdit), QStringLiteral("10.000")) << typed;
        EXPECT_EQ(gProcessCtrlSettings.jogOffsetMm, 10.0) << typed;
        EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{refusal}) << typed;
    }
    messages.Clear();
    Type(page, CAxisTestPage::kDistanceEdit, QStringLiteral("600"));
    EXPECT_EQ(gProcessCtrlSettings.jogOffsetMm, 600.0);
    EXPECT_TRUE(messages.Shown().empty());
}

// "abc", "nan" and "inf" were kept as a distance of 0 and sent as moves of 0 mm; 450 typed on a machine
// whose longest axis is 600 was taken for Y+ on a Y axis of 400 and refused only at the move. The field
// refuses text that is no number, and each jog holds the distance to its own axis's travel, at the field.
TEST_F(AxisTestPageTest, JogDistanceIsRefusedAtTheFieldForTheAxisItWouldMove) {
    InProcessEmulator controller;
    ASSERT_EQ(ConnectSetting.Open(), 0);
    ASSERT_EQ(Zint_SetAxisRange(kAxisX, 600.0), 0);
    ASSERT_EQ(Zint_SetAxisRange(kAxisY, 400.0), 0);
    ASSERT_EQ(Zint_SetAxisRange(kAxisZ, 50.0), 0);
    ReadMachineTravel();
    ConnectSetting.Close();
    CAxisTestPage page(nullptr);
    const std::string noNumber = dialogkit::ProblemText({0, dialogkit::kNoNumberMessage, ""});
    for (const char* typed : {"abc", "nan", "inf"}) {
        messages.Clear();
        Type(page, CAxisTestPage::kDistanceEdit, QString::fromLatin1(typed));
        EXPECT_EQ(Text(page, CAxisTestPage::kDistanceEdit), QStringLiteral("10.000")) << typed;
        EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{noNumber}) << typed;
    }
    messages.Clear();
    Type(page, CAxisTestPage::kDistanceEdit, QStringLiteral("450"));
    EXPECT_TRUE(messages.Shown().empty());
    struct Case {
        int button;
        const char* range;
    };
    for (const Case& c : {Case{CAxisTestPage::kYPlusButton, "0.000 - 400.000 mm"},
                          Case{CAxisTestPage::kZMinusButton, "0.000 - 50.000 mm"}}) {
        messages.Clear();
        Click(page, c.button);
        EXPECT_EQ(
            ShownTexts(messages),
            std::vector<std::string>{dialogkit::ProblemText({0, dialogkit::kOutOfRangeMessage, c.range})});
    }
    messages.Clear();
    Click(page, CAxisTestPage::kXPlusButton);
    EXPECT_TRUE(messages.Shown().empty());
    Click(page, CAxisTestPage::kPositionButton);
    EXPECT_EQ(Position(page), QStringLiteral("X=450.000mm\nY=0.000mm\nZ=0.000mm\n"));
    ForgetMachineTravel();
}

TEST_F(AxisTestPageTest, JogThenReadPositionAndPreviousTime) {
    InProcessEmulator controller;
    ASSERT_EQ(ConnectSetting.Open(), 0);
    ASSERT_EQ(Zint_SetPreWorkTime(3723004), 0);
    ConnectSetting.Close();
    CAxisTestPage page(nullptr);
    EXPECT_EQ(Position(page), QStringLiteral("X=?\nY=?\nZ=?"));
    EXPECT_EQ(Text(page, CAxisTestPage::kPreviousTimeEdit), QStringLiteral("0H:0M:0S:0MS"));
    Click(page, CAxisTestPage::kXPlusButton);
    Click(page, CAxisTestPage::kPositionButton);
    EXPECT_EQ(Position(page), QStringLiteral("X=10.000mm\nY=0.000mm\nZ=0.000mm\n"));
    Click(page, CAxisTestPage::kXYHomeButton);
    Click(page, CAxisTestPage::kPositionButton);
    EXPECT_EQ(Position(page), QStringLiteral("X=0.000mm\nY=0.000mm\nZ=0.000mm\n"));
    Click(page, CAxisTestPage::kPreviousTimeButton);
    EXPECT_EQ(Text(page, CAxisTestPage::kPreviousTimeEdit), QStringLiteral("1H:02M:03S:004MS"));
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(AxisTestPageTest, FailedPositionReadKeepsTheText) {
    motionlink::testing::NoController nobody;
    motionlink::testing::UseControllerPort(nobody.Port());
    ConnectSetting.defaultAddress = {127, 83, 91, 7};
    CAxisTestPage page(nullptr);
    Click(page, CAxisTestPage::kPositionButton);
    EXPECT_EQ(Position(page), QStringLiteral("X=?\nY=?\nZ=?"));
    EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{"Read current position failure!"});
}

TEST_F(AxisTestPageTest, LanguageSwitchRetakesTheTexts) {
    CAxisTestPage page(nullptr);
    LanguageIndex = kLanguageSimplifiedChinese;
    WriteDefaultTexts();
    page.UpdateLanguage();
    EXPECT_EQ(Get<QPushButton>(page, CAxisTestPage::kPositionButton).text(), QStringLiteral("读当前位置"));
    EXPECT_EQ(Text(page, CAxisTestPage::kPreviousTimeEdit), QStringLiteral("0时:0分:0秒:0毫秒"));
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
}

TEST_F(AxisTestPageTest, RegisteredAsTheTestPage) {
    DockPageRegistry pages;
    RegisterMachinePages(pages);
    ASSERT_NE(pages.Find(CAxisTestPage::kTemplate), nullptr);
}

}  // namespace
}  // namespace machine::testing
