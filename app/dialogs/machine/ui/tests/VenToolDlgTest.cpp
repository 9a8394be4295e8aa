// The vendor tools dialog and its vendor parameter tab: reading and writing the controller behind a box,
// the buttons a transfer leaves live, the files, and how the dialog closes; its counter clearing and
// logo tabs acting on the controller from inside the dialog.
#include "AxisParaDlg.h"
#include "ClearInfoDlg.h"
#include "ControllerState.h"
#include "FieldWalks.h"
#include "LogoDlg.h"
#include "MachinePageFixture.h"
#include "MachineParaFiles.h"
#include "TempHome.h"
#include "VenToolDlg.h"
#include "VendorPageTables.h"
#include "VendorWindowFixture.h"
#include "WorkerTask.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>

#include <map>
#include <set>

namespace machine::testing {
namespace {

using motionlink::testing::NoController;

// A runner that does what a person at the window would do while a box is up, then lets the box's worker
// run to its end.
class WhileTheBoxIsUp final : public ModalRunner {
  public:
    explicit WhileTheBoxIsUp(std::function<void()> meanwhile) : meanwhile_(std::move(meanwhile)) {
        SetModalRunner(this);
    }
    ~WhileTheBoxIsUp() override { SetModalRunner(nullptr); }
    int Run(WorkerTask& task) override {
        task.Start();
        meanwhile_();
        task.Join();
        return task.Result();
    }

  private:
    std::function<void()> meanwhile_;
};

class VenToolDlgTest : public VendorWindowFixture {
  protected:
    // Runs the window's timer until the transfer's outcome is shown.
    static void WaitForTransfer(const CVendorParaDlg& page) {
        for (int tick = 0; tick < 600 && page.IsBusy(); ++tick) {
            QTest::qWait(20);
        }
        ASSERT_FALSE(page.IsBusy());
    }
    static bool Enabled(const QWidget& window, int id) { return Get<QPushButton>(window, id).isEnabled(); }
    static void Click(const QWidget& window, int id) { Get<QPushButton>(window, id).click(); }

    // A file question that answers with this file.
    static CVendorParaDlg::FileQuestion Answer(std::filesystem::path file) {
        return [file](QWidget*, bool) { return std::optional(file); };
    }
};

CVendorPara ControllerRecord() {
    CVendorPara record;
    record.stepLengthUm[0] = 6.25;
    record.laserType = 1;
    record.powerOffDelayMs = 500;
    return record;
}

TEST_F(VenToolDlgTest, WriteStaysGreyUntilAReadEvenAfterAnOpen) {
    gVendorPara = ControllerRecord();
    const std::filesystem::path file = cutrix::testing::TempHome() / "machine.ZintVSet";
    ASSERT_EQ(ExportVendorParaFile(file), 1);
    gVendorPara = CVendorPara{};
    InProcessEmulator controller;
    CVendorParaDlg page(nullptr, Answer(file));
    EXPECT_TRUE(Enabled(page, CVendorParaDlg::kOpenButton));
    EXPECT_TRUE(Enabled(page, CVendorParaDlg::kSaveButton));
    EXPECT_FALSE(Enabled(page, CVendorParaDlg::kWriteButton));
    Click(page, CVendorParaDlg::kOpenButton);
    EXPECT_EQ(gVendorPara.stepLengthUm[0], 6.25);
    EXPECT_FALSE(Enabled(page, CVendorParaDlg::kWriteButton));
    Click(page, CVendorParaDlg::kReadButton);
    WaitForTransfer(page);
    EXPECT_TRUE(Enabled(page, CVendorParaDlg::kWriteButton));
    EXPECT_EQ(Get<QProgressBar>(page, CVendorParaDlg::kProgressBar).value(), CVendorParaDlg::kProgressSteps);
}

TEST_F(VenToolDlgTest, ReadShowsTheControllersValuesAndWriteSendsTheEdits) {
    InProcessEmulator controller;
    ASSERT_EQ(WriteVendorToController(ConnectSetting, ControllerRecord()), TransferOutcome::kDone);
    CVendorParaDlg page(nullptr);
    {
        const WhileTheBoxIsUp meanwhile([&page] {
            EXPECT_TRUE(page.IsBusy());
            EXPECT_FALSE(Enabled(page, CVendorParaDlg::kReadButton));
        });
        Click(page, CVendorParaDlg::kReadButton);
    }
    WaitForTransfer(page);
    EXPECT_TRUE(FieldsEqual(gVendorPara, ControllerRecord()));
    EXPECT_EQ(Text(page.AxisPage(), axis_page::kStepLengthEdit), "6.25000");

    Type(page.AxisPage(), axis_page::kStepLengthEdit, "2000");
    Click(page, CVendorParaDlg::kWriteButton);
    WaitForTransfer(page);
    EXPECT_TRUE(MessagesShown().empty());
    EXPECT_EQ(motionlink::emulator::ParamDouble(controller.Server().StateSnapshot(), ParamId::kAxisPrecision, 1),
              1000.0);
}

TEST_F(VenToolDlgTest, ReadWithoutAControllerSaysSoAndChangesNothing) {
    NoController nobody;
    motionlink::testing::UseControllerPort(nobody.Port());
    ConnectSetting.defaultAddress = {127, 83, 91, 7};
    gVendorPara.blowerOn = 1;
    CVendorParaDlg page(nullptr);
    Click(page, CVendorParaDlg::kReadButton);
    WaitForTransfer(page);
    EXPECT_EQ(MessagesShown(), std::vector<std::string>{"No Connected Device!"});
    EXPECT_EQ(gVendorPara.blowerOn, 1);
    EXPECT_FALSE(Enabled(page, CVendorParaDlg::kWriteButton));
    EXPECT_EQ(Get<QProgressBar>(page, CVendorParaDlg::kProgressBar).value(), 0);
}

TEST_F(VenToolDlgTest, RefusedValueEndsTheReadWithItsMessage) {
    EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.faults.refuseAt = 30;
    InProcessEmulator controller(options);
    CVendorParaDlg page(nullptr);
    Click(page, CVendorParaDlg::kReadButton);
    WaitForTransfer(page);
    EXPECT_EQ(MessagesShown(), std::vector<std::string>{"Read param failure!"});
    EXPECT_TRUE(FieldsEqual(gVendorPara, CVendorPara{}));
}

TEST_F(VenToolDlgTest, EnterNeverClosesTheDialog) {
    CVenToolDlg dialog(nullptr);
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Return);
    QTest::keyClick(Get<QLineEdit>(dialog, axis_page::kBreadthEdit).window(), Qt::Key_Enter);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.VendorPage(), nullptr);
}

// Nor does it press the button that has the focus on the counter clearing and logo tabs: those act on
// the controller only when clicked.
TEST_F(VenToolDlgTest, EnterOnTheOtherTabsPressesNoButton) {
    struct Case {
        int tab;
        int focusedButton;
    };
    CVenToolDlg dialog(nullptr, CVendorParaDlg::AskVendorFile, PasswordPromptStandIn{}.Prompt());
    dialog.show();
    for (const Case& c : {Case{CVenToolDlg::kClearInfoTab, CClearInfoDlg::kExecuteButton},
                          Case{CVenToolDlg::kLogoTab, CLogoDlg::kDownloadButton}}) {
        SCOPED_TRACE(c.tab);
        dialog.ShowPage(c.tab);
        QPushButton& button = Get<QPushButton>(*dialog.Page(c.tab), c.focusedButton);
        button.setFocus();
        QTest::keyClick(&button, Qt::Key_Return);
        QTest::keyClick(&button, Qt::Key_Enter);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(MessagesShown().empty());
    }
}

// Exit and the close box both end with each page destroyed exactly once.
TEST_F(VenToolDlgTest, ExitAndCloseBoxDestroyEachPageOnce) {
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Exit");
        CVenToolDlg dialog(nullptr);
        dialog.show();
        std::array<int, 3> destroyed{};
        for (int at = 0; at < 3; ++at) {
            QObject::connect(dialog.Page(at), &QObject::destroyed, [&destroyed, at] { ++destroyed[at]; });
        }
        if (closeBox) {
            dialog.close();
        } else {
            Click(dialog, CVenToolDlg::kExitButton);
        }
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(destroyed, (std::array<int, 3>{1, 1, 1}));
        EXPECT_EQ(dialog.VendorPage(), nullptr);
    }
}

TEST_F(VenToolDlgTest, EditsNeitherWrittenNorSavedAreDroppedAtExit) {
    gVendorPara = ControllerRecord();
    CVenToolDlg dialog(nullptr);
    dialog.show();
    Type(*dialog.VendorPage(), axis_page::kStepLengthEdit, "12");
    Type(*dialog.VendorPage(), other_page::kPowerOffDelayEdit, "40");
    EXPECT_EQ(gVendorPara.stepLengthUm[0], 12.0);
    Click(dialog, CVenToolDlg::kExitButton);
    EXPECT_TRUE(FieldsEqual(gVendorPara, ControllerRecord()));
}

TEST_F(VenToolDlgTest, SavedEditsStayAfterExit) {
    CVenToolDlg dialog(nullptr, Answer(cutrix::testing::TempHome() / "saved.ZintVSet"), PasswordPromptStandIn{}.Prompt());
    dialog.show();
    Type(*dialog.VendorPage(), axis_page::kStepLengthEdit, "12");
    Click(*dialog.VendorPage(), CVendorParaDlg::kSaveButton);
    Click(dialog, CVenToolDlg::kExitButton);
    EXPECT_EQ(gVendorPara.stepLengthUm[0], 12.0);
}

// A transfer used to run inside the button's handler, pumping messages: Exit then destroyed the page
// under it. The dialog now stays until the transfer has ended.
TEST_F(VenToolDlgTest, ExitAndCloseBoxWaitForARunningTransfer) {
    EmulatorOptions options = InProcessEmulator::DefaultOptions();
    motionlink::testing::HoldEveryAnswer(options, std::chrono::milliseconds(10));
    InProcessEmulator controller(options);
    CVenToolDlg dialog(nullptr);
    dialog.show();
    {
        const WhileTheBoxIsUp meanwhile([&dialog] {
            ASSERT_TRUE(dialog.VendorPage()->IsBusy());
            Click(dialog, CVenToolDlg::kExitButton);
            dialog.close();
            Click(*dialog.VendorPage(), CVendorParaDlg::kReadButton);
            EXPECT_TRUE(dialog.isVisible());
            ASSERT_NE(dialog.VendorPage(), nullptr);
        });
        Click(*dialog.VendorPage(), CVendorParaDlg::kReadButton);
    }
    WaitForTransfer(*dialog.VendorPage());
    EXPECT_TRUE(MessagesShown().empty());
    Click(dialog, CVenToolDlg::kExitButton);
    EXPECT_FALSE(dialog.isVisible());
}

// The numeric object names among the widget's children.
std::vector<QString> ControlIds(const QWidget& widget) {
    std::vector<QString> ids;
    for (const QWidget* control : widget.findChildren<QWidget*>()) {
        bool isNumber = false;
        control->objectName().toInt(&isNumber);
        if (isNumber) {
            ids.push_back(control->objectName());
        }
    }
    return ids;
}

std::vector<QString> Repeated(const std::vector<QString>& ids) {
    std::map<QString, int> uses;
    std::vector<QString> repeated;
    for (const QString& id : ids) {
        if (++uses[id] == 2) {
            repeated.push_back(id);
        }
    }
    return repeated;
}

// Each page finds its controls by id within itself, so an id may recur on another page but never twice
// on one page, nor among the dialog's own controls (the tabs and Exit) and any page.
TEST_F(VenToolDlgTest, EveryControlIdIsUniqueWithinItsPage) {
    CVenToolDlg dialog(nullptr);
    std::set<QString> pageIds;
    for (const int tab : {CVenToolDlg::kVendorTab, CVenToolDlg::kClearInfoTab, CVenToolDlg::kLogoTab}) {
        SCOPED_TRACE(tab);
        const std::vector<QString> ids = ControlIds(*dialog.Page(tab));
        EXPECT_FALSE(ids.empty());
        EXPECT_EQ(Repeated(ids), std::vector<QString>{});
        pageIds.insert(ids.begin(), ids.end());
    }
    std::vector<QString> ownIds;
    for (const QString& id : ControlIds(dialog)) {
        if (!pageIds.contains(id)) {
            ownIds.push_back(id);
        }
    }
    EXPECT_EQ(Repeated(ownIds), std::vector<QString>{});
    EXPECT_NE(dialogkit::Find<QTabWidget>(dialog, CVenToolDlg::kTabControl), nullptr);
    EXPECT_NE(dialogkit::Find<QPushButton>(dialog, CVenToolDlg::kExitButton), nullptr);
}

// The counter clearing and logo pages on their tabs of the dialog, against the controller. Their ids
// recur on the vendor parameter tab (1401 is a counter's box here, the power-off delay there), so every
// control is looked up within its page.
class VenToolTabsTest : public MachinePageFixture {
  protected:
    // The dialog with the tab chosen as the user does, and that tab's page.
    QWidget& OpenTab(CVenToolDlg& dialog, int tab) {
        dialog.show();
        auto& tabs = Get<QTabWidget>(dialog, CVenToolDlg::kTabControl);
        tabs.setCurrentIndex(tab);
        EXPECT_EQ(tabs.currentWidget(), dialog.Page(tab));
        EXPECT_TRUE(dialog.Page(tab)->isVisible());
        return *dialog.Page(tab);
    }
};

TEST_F(VenToolTabsTest, TabsAreNamedInTheirOrder) {
    CVenToolDlg dialog(nullptr, CVendorParaDlg::AskVendorFile, password.Prompt());
    const auto& tabs = Get<QTabWidget>(dialog, CVenToolDlg::kTabControl);
    ASSERT_EQ(tabs.count(), 3);
    EXPECT_EQ(tabs.tabText(CVenToolDlg::kVendorTab), QStringLiteral("Vendor param"));
    EXPECT_EQ(tabs.tabText(CVenToolDlg::kClearInfoTab), QStringLiteral("Clear info"));
    EXPECT_EQ(tabs.tabText(CVenToolDlg::kLogoTab), QStringLiteral("Panel logo"));
    EXPECT_NE(dynamic_cast<CClearInfoDlg*>(dialog.Page(CVenToolDlg::kClearInfoTab)), nullptr);
    EXPECT_NE(dynamic_cast<CLogoDlg*>(dialog.Page(CVenToolDlg::kLogoTab)), nullptr);
}

TEST_F(VenToolTabsTest, ClearInfoTabClearsTheCheckedCounterOnTheController) {
    InProcessEmulator controller;
    ASSERT_EQ(ConnectSetting.Open(), 0);
    ASSERT_EQ(Zint_SetTotalWorkLengthX(5), 0);
    ASSERT_EQ(Zint_SetTotalWorkLengthY(6), 0);
    ConnectSetting.Close();
    CVenToolDlg dialog(nullptr, CVendorParaDlg::AskVendorFile, password.Prompt());
    QWidget& page = OpenTab(dialog, CVenToolDlg::kClearInfoTab);
    Get<QCheckBox>(page, CClearInfoDlg::kClearAllCheck).click();
    Get<QCheckBox>(page, CClearInfoDlg::kFirstCounterCheck + static_cast<int>(Counter::kYTravel)).click();
    Click(page, CClearInfoDlg::kExecuteButton);
    const auto state = controller.Server().StateSnapshot();
    EXPECT_EQ(motionlink::emulator::ParamU32(state, motionlink::link::ParamId::kTotalWorkLengthY), 0u);
    EXPECT_EQ(motionlink::emulator::ParamU32(state, motionlink::link::ParamId::kTotalWorkLengthX), 5u);
    EXPECT_EQ(password.calls, 1);
    EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{"Clear successful!"});
}

TEST_F(VenToolTabsTest, LogoTabDownloadsTheImportedPicture) {
    InProcessEmulator controller;
    CVenToolDlg dialog(nullptr, CVendorParaDlg::AskVendorFile, password.Prompt());
    QWidget& page = OpenTab(dialog, CVenToolDlg::kLogoTab);
    Choose(PictureFile("logo.png"));
    Click(page, CLogoDlg::kImportButton);
    ASSERT_NE(static_cast<CLogoDlg&>(page).Picture(), nullptr);
    page.repaint();
    Click(page, CLogoDlg::kDownloadButton);
    const std::vector<std::uint8_t> logo = controller.Server().StateSnapshot().monoLogo;
    ASSERT_EQ(logo.size(), 1024u);
    EXPECT_EQ(logo[0] & 0x01, 0x01);
    EXPECT_EQ(password.calls, 1);
    EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{"Update panel logo success!"});
}

TEST_F(VenToolDlgTest, WaitTextCyclesItsDots) {
    CWaitTextDlg wait(nullptr, "Please wait", 1000);
    QLabel& text = Get<QLabel>(wait, CWaitTextDlg::kTextControl);
    std::vector<QString> shown;
    for (int tick = 0; tick < 5; ++tick) {
        wait.OnTick();
        shown.push_back(text.text());
    }
    // The cycle goes on wherever another wait window left it, so look for its order only.
    const std::vector<QString> cycle{"Please wait.", "Please wait..", "Please wait...", "Please wait"};
    const auto start = std::find(cycle.begin(), cycle.end(), shown[0]);
    ASSERT_NE(start, cycle.end());
    for (std::size_t at = 0; at < shown.size(); ++at) {
        EXPECT_EQ(shown[at], cycle[(static_cast<std::size_t>(start - cycle.begin()) + at) % cycle.size()]);
    }
}

}  // namespace
}  // namespace machine::testing
