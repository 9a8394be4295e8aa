// The system information page offscreen: the statistics behind the access code, reading them, and the
// firmware update, during which the page is busy and refuses to close.
#include "DialogChooser.h"
#include "DlgSystemInfo.h"
#include "MachinePageFixture.h"
#include "SystemInfo.h"
#include "TempHome.h"
#include "UpdateFile.h"
#include "AtomicFile.h"

#include <QProgressBar>

namespace machine::testing {
namespace {

// Answers the file dialog with one path, or with a cancel.
class ChooserStandIn final : public DialogChooser {
  public:
    std::optional<QString> path;
    int opened = 0;
    std::optional<platform::ColorRef> ChooseColor(QWidget*, platform::ColorRef) override { return {}; }
    std::optional<FontChoice> ChooseFont(QWidget*, const FontChoice&) override { return {}; }
    std::optional<QString> ChooseOpenFile(QWidget*, const QString&, const QString&, const QString&) override {
        ++opened;
        return path;
    }
};

QString UpdateFile(const char* name, const char* version) {
    std::vector<std::uint8_t> image(60000, 0x5A);
    const std::filesystem::path path = cutrix::testing::TempHome() / name;
    EXPECT_TRUE(platform::WriteFileAtomically(path, motionlink::link::BuildUpdateFile(image, version)));
    return QString::fromStdString(path.string());
}

class DlgSystemInfoTest : public MachinePageFixture {
  protected:
    void WaitUntilIdle(CDlgSystemInfo& page) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page.IsBusy(); }, 15000));
    }
    ChooserStandIn chooser;
};

TEST_F(DlgSystemInfoTest, StatisticsShowOnlyAfterTheAccessCode) {
    CDlgSystemInfo page(nullptr);
    page.show();
    if (!StatisticsUnlocked()) {
        EXPECT_FALSE(Get<QLineEdit>(page, CDlgSystemInfo::kFirstFieldId).isVisible());
        Type(page, CDlgSystemInfo::kAccessCodeEdit, QStringLiteral("wrong"));
        Click(page, CDlgSystemInfo::kAccessCodeButton);
        EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{"Error password!"});
        EXPECT_FALSE(Get<QLineEdit>(page, CDlgSystemInfo::kFirstFieldId).isVisible());
    }
    Type(page, CDlgSystemInfo::kAccessCodeEdit, QStringLiteral("qx4270"));
    Click(page, CDlgSystemInfo::kAccessCodeButton);
    EXPECT_TRUE(Get<QLineEdit>(page, CDlgSystemInfo::kFirstFieldId).isVisible());
    EXPECT_FALSE(Get<QLineEdit>(page, CDlgSystemInfo::kAccessCodeEdit).isVisible());

    CDlgSystemInfo reopened(nullptr);
    reopened.show();
    EXPECT_TRUE(Get<QLineEdit>(reopened, CDlgSystemInfo::kFirstFieldId).isVisible());
}

TEST_F(DlgSystemInfoTest, ReadFillsTheFields) {
    InProcessEmulator controller;
    ASSERT_EQ(ConnectSetting.Open(), 0);
    ASSERT_EQ(Zint_SetTotalWorkTime(3723), 0);
    ConnectSetting.Close();
    CDlgSystemInfo page(nullptr);
    Click(page, CDlgSystemInfo::kReadButton);
    EXPECT_EQ(Text(page, CDlgSystemInfo::kFirstFieldId + 1), QStringLiteral("1:02:03"));
    EXPECT_EQ(Text(page, CDlgSystemInfo::kFirstFieldId + 7),
              QString::fromLatin1(motionlink::emulator::kDefaultBoardVersion));
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(DlgSystemInfoTest, UpdateRunsWhilePageRefusesToCloseThenChangesTheVersion) {
    InProcessEmulator controller;
    CDlgSystemInfo page(nullptr);
    page.SetChooser(chooser);
    page.show();
    chooser.path = UpdateFile("new.bin", "EMU-3.10");
    Click(page, CDlgSystemInfo::kUpgradeButton);
    ASSERT_TRUE(page.IsBusy());
    EXPECT_FALSE(page.close());
    EXPECT_FALSE(Get<QPushButton>(page, CDlgSystemInfo::kReadButton).isEnabled());
    WaitUntilIdle(page);
    EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{"Update files download success!"});
    EXPECT_EQ(controller.Server().StateSnapshot().boardVersion, "EMU-3.10");
    EXPECT_EQ(Get<QProgressBar>(page, CDlgSystemInfo::kProgressBar).value(), 0);
    EXPECT_TRUE(Get<QPushButton>(page, CDlgSystemInfo::kReadButton).isEnabled());
}

TEST_F(DlgSystemInfoTest, SilentControllerMidUpdateSaysDownloadFailure) {
    EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.faults.silentAfter = 6;
    InProcessEmulator controller(options);
    CDlgSystemInfo page(nullptr);
    page.SetChooser(chooser);
    chooser.path = UpdateFile("new.bin", "EMU-3.10");
    Click(page, CDlgSystemInfo::kUpgradeButton);
    WaitUntilIdle(page);
    EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{"Update files download failure!"});
    EXPECT_EQ(controller.Server().StateSnapshot().boardVersion, motionlink::emulator::kDefaultBoardVersion);
}

TEST_F(DlgSystemInfoTest, WrongFileOrBusyMachineStartsNoUpdate) {
    InProcessEmulator controller;
    CDlgSystemInfo page(nullptr);
    page.SetChooser(chooser);
    const std::filesystem::path foreign = cutrix::testing::TempHome() / "notes.hex";
    ASSERT_TRUE(platform::WriteFileAtomically(foreign, std::string_view("not firmware")));
    chooser.path = QString::fromStdString(foreign.string());
    Click(page, CDlgSystemInfo::kUpgradeButton);
    EXPECT_FALSE(page.IsBusy());
    EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{"Wrong update file!"});

    messages.Clear();
    StartLongJob();
    Click(page, CDlgSystemInfo::kUpgradeButton);
    EXPECT_EQ(chooser.opened, 1);
    EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{"Is Processing Or Pause!"});
}

}  // namespace
}  // namespace machine::testing
