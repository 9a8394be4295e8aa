// The process-control panel offscreen, by control id: its texts in both languages, the settings its
// controls write, and its buttons reaching the panel's commands.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

#include "CadMgr.h"
#include "ConnectSetting.h"
#include "DialogControls.h"
#include "HeldPort.h"
#include "LanguageTexts.h"
#include "Motionlink.h"
#include "ProcessCtrlDlg.h"
#include "Protocol.h"
#include "RecordingProcessCtrlUi.h"
#include "SerialPorts.h"
#include "SettingsGlobals.h"
#include "SettingsRecords.h"
#include "TestControllers.h"
#include "TestJobs.h"
#include "WidgetTestApplication.h"

namespace {

using Dlg = CProcessCtrlDlg;

class ProcessCtrlDlgTest : public platform::WidgetTest {
  protected:
    void SetUp() override {
        LanguageIndex = kLanguageEnglish;
        WriteDefaultTexts();
        ConnectSetting = CConnectSetting();
        ConnectSetting.kind = CConnectSetting::kKindNetwork;
        ConnectSetting.defaultAddress = {127, 0, 0, 1};
        gProcessCtrlSettings = ProcessCtrlSettings{};
        auto recording = std::make_unique<RecordingProcessCtrlUi>();
        ui_ = recording.get();
        dialog_ = std::make_unique<Dlg>(*manager_, nullptr, std::move(recording));
    }
    void TearDown() override {
        dialog_.reset();
        LanguageIndex = kLanguageEnglish;
        WriteDefaultTexts();
        gProcessCtrlSettings = ProcessCtrlSettings{};
    }

    // The panel made above looks at the network at once. A test of serial ports drops it before its
    // machines start: on a loaded computer that look may come only after they started, and greet the last
    // of them on the loopback, where each emulator listens too. Its destruction waits for the look.
    void DropTheNetworkPanel() { dialog_.reset(); }

    QString ButtonText(int id) const { return dialogkit::Find<QPushButton>(*dialog_, id)->text(); }
    void Click(int id) { dialogkit::Find<QPushButton>(*dialog_, id)->click(); }

    std::unique_ptr<CCadMgr> manager_ = std::make_unique<CCadMgr>();
    RecordingProcessCtrlUi* ui_ = nullptr;
    std::unique_ptr<Dlg> dialog_;
};

TEST_F(ProcessCtrlDlgTest, ControlsCarryTheirTextsAndRetakeThemAfterALanguageSwitch) {
    struct Case {
        int id;
        const char* english;
        const char* chinese;
    };
    const Case buttons[] = {
        {Dlg::kGoScaleButton, "Go scale", "走边框"},
        {Dlg::kCutScaleButton, "Cut scale", "切边框"},
        {Dlg::kStartButton, "Start", "开始"},
        {Dlg::kDownloadButton, "Download", "下载"},
        {Dlg::kPauseButton, "Pause/Continue", "暂停/继续"},
        {Dlg::kStopButton, "Stop", "停止"},
        {Dlg::kSaveFileButton, "SaveToUFile", "保存为脱机文件"},
        {Dlg::kSendFileButton, "UFileOutput", "脱机文件输出"},
        {Dlg::kPreviousTimeButton, "Previous work time", "前次加工时间"},
        {Dlg::kConnectionButton, "IP:Default", "IP:默认"},
    };
    for (const Case& c : buttons) {
        EXPECT_EQ(ButtonText(c.id), QString::fromUtf8(c.english)) << c.id;
    }
    auto* position = dialogkit::Find<QComboBox>(*dialog_, Dlg::kPositionList);
    EXPECT_EQ(position->itemText(2), "Machine zero");
    EXPECT_EQ(dialogkit::Find<QLineEdit>(*dialog_, Dlg::kPreviousTimeEdit)->text(), "0H:0M:0S:0MS");

    LanguageIndex = kLanguageSimplifiedChinese;
    WriteDefaultTexts();
    dialog_->UpdateTexts();
    for (const Case& c : buttons) {
        EXPECT_EQ(ButtonText(c.id), QString::fromUtf8(c.chinese)) << c.id;
    }
    EXPECT_EQ(position->itemText(2), QString::fromUtf8("机械原点"));
    EXPECT_EQ(position->count(), 3);
    EXPECT_EQ(dialogkit::Find<QGroupBox>(*dialog_, Dlg::kLaserWorkGroup)->title(),
              QString::fromUtf8("数据加工"));
    EXPECT_EQ(dialogkit::Find<QLineEdit>(*dialog_, Dlg::kPreviousTimeEdit)->text(),
              QString::fromUtf8("0时:0分:0秒:0毫秒"));
}

TEST_F(ProcessCtrlDlgTest, ControlsShowAndWriteTheProcessSettings) {
    gProcessCtrlSettings.positionChoice = 2;
    gProcessCtrlSettings.outputSelectedOnly = 1;
    gProcessCtrlSettings.pathOptimise = 0;
    dialog_->ApplySettings();
    auto* position = dialogkit::Find<QComboBox>(*dialog_, Dlg::kPositionList);
    auto* selectedOnly = dialogkit::Find<QCheckBox>(*dialog_, Dlg::kSelectedOnlyCheck);
    auto* optimise = dialogkit::Find<QCheckBox>(*dialog_, Dlg::kPathOptimiseCheck);
    EXPECT_EQ(position->currentIndex(), 2);
    EXPECT_TRUE(selectedOnly->isChecked());
    EXPECT_FALSE(optimise->isChecked());

    selectedOnly->click();
    optimise->click();
    position->activated(1);
    EXPECT_EQ(gProcessCtrlSettings.outputSelectedOnly, 0u);
    EXPECT_EQ(gProcessCtrlSettings.pathOptimise, 1u);
    EXPECT_EQ(gProcessCtrlSettings.positionChoice, 1);
}

TEST_F(ProcessCtrlDlgTest, ButtonsRunThePanelsCommands) {
    QSignalSpy changed(dialog_.get(), &Dlg::DrawingChanged);
    ui_->fileToSave = "unused.zint";
    Click(Dlg::kSaveFileButton);
    EXPECT_EQ(ui_->ShownTexts(), std::vector<std::string>{"No data for output!"});
    EXPECT_EQ(changed.count(), 1);

    Click(Dlg::kConnectionButton);
    EXPECT_EQ(ui_->connectionDialogs, 1);
}

TEST_F(ProcessCtrlDlgTest, PreviousWorkTimeIsShownBesideItsButton) {
    motionlink::testing::InProcessEmulator controller;
    ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
    ASSERT_EQ(Zint_SetPreWorkTime(3723004), 0);
    Zint_Close();
    Click(Dlg::kPreviousTimeButton);
    EXPECT_EQ(dialogkit::Find<QLineEdit>(*dialog_, Dlg::kPreviousTimeEdit)->text(), "1H:02M:03S:004MS");
}

// The buttons said nothing of the machine: now a state line follows each command, and the pause
// button stays pressed while the machine is paused.
TEST_F(ProcessCtrlDlgTest, PauseAndStopShowedNoStateOfTheMachine) {
    motionlink::testing::InProcessEmulator controller;
    ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
    ASSERT_EQ(motionlink::testing::WriteSampleJob(nullptr, 20, 1.0), 0);  // minutes of cutting
    Zint_Close();
    auto* state = dialogkit::Find<QLabel>(*dialog_, Dlg::kMachineStateLabel);
    auto* pause = dialogkit::Find<QPushButton>(*dialog_, Dlg::kPauseButton);
    EXPECT_EQ(state->text(), "Machine: Unknown");

    Click(Dlg::kPauseButton);
    EXPECT_EQ(state->text(), "Machine: Paused");
    EXPECT_TRUE(pause->isChecked());
    Click(Dlg::kPauseButton);
    EXPECT_EQ(state->text(), "Machine: Processing");
    EXPECT_FALSE(pause->isChecked());
    Click(Dlg::kStopButton);
    EXPECT_EQ(state->text(), "Machine: Stopped");
    EXPECT_FALSE(pause->isChecked());
    EXPECT_TRUE(ui_->ShownTexts().empty());
}

// Lets the panel's watch run until its state line shows `text`, for a few seconds at most.
bool StateLineShows(const QLabel& state, const char* text) {
    constexpr int kFewSecondsMs = 5000;
    return QTest::qWaitFor([&] { return state.text() == QString(text); }, kFewSecondsMs);
}

// The line said "Machine: Idle" after the controller had gone, and "Unknown" until a first job: the
// panel watches the machine all the time, over the program's one connection with a short deadline.
TEST_F(ProcessCtrlDlgTest, StateLineStayedIdleAfterTheControllerWent) {
    auto controller = std::make_unique<motionlink::testing::InProcessEmulator>();
    const auto* state = dialogkit::Find<QLabel>(*dialog_, Dlg::kMachineStateLabel);
    EXPECT_TRUE(StateLineShows(*state, "Machine: Idle")) << state->text().toStdString();
    controller.reset();
    EXPECT_TRUE(StateLineShows(*state, "Machine: No connection")) << state->text().toStdString();
    motionlink::testing::InProcessEmulator back;
    EXPECT_TRUE(StateLineShows(*state, "Machine: Idle")) << state->text().toStdString();
    EXPECT_TRUE(ui_->ShownTexts().empty());
}

// The journal's requests of the command, as they arrived.
int Requests(motionlink::testing::InProcessEmulator& controller, motionlink::link::Command command) {
    int requests = 0;
    for (const motionlink::emulator::JournalEntry& entry : controller.Server().Journal()) {
        requests += entry.command == static_cast<std::uint16_t>(command) ? 1 : 0;
    }
    return requests;
}

// The state line's look gave the greeting and the status 0.4 s each: a controller that answers every
// request in a second showed "Machine: No connection" while its jobs went and ran. The look now waits
// as long as a command would, and the line shows the machine through look after look.
TEST_F(ProcessCtrlDlgTest, StateLineShowedNoConnectionForAControllerThatAnswersInASecond) {
    dialog_.reset();  // its first look went out before there was a controller
    motionlink::emulator::EmulatorOptions options = motionlink::testing::InProcessEmulator::DefaultOptions();
    motionlink::testing::HoldEveryAnswer(options, motionlink::testing::kAnswerHeld);
    motionlink::testing::InProcessEmulator controller(options);
    dialog_ = std::make_unique<Dlg>(*manager_, nullptr, std::make_unique<RecordingProcessCtrlUi>());
    const auto* state = dialogkit::Find<QLabel>(*dialog_, Dlg::kMachineStateLabel);
    QStringList shown;
    constexpr int kMinuteMs = 60000;
    constexpr int kLooks = 3;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            if (shown.isEmpty() || shown.back() != state->text()) {
                shown << state->text();
            }
            return Requests(controller, motionlink::link::Command::kGetMachineStatus) >= kLooks &&
                   state->text() == "Machine: Idle";
        },
        kMinuteMs))
        << shown.join(" | ").toStdString();
    EXPECT_FALSE(shown.contains("Machine: No connection")) << shown.join(" | ").toStdString();
}

// A serial port that another program holds was looked at all the same by a privileged program, and shown
// as "No connection" to an ordinary one; the line now names the port and says who has it.
TEST_F(ProcessCtrlDlgTest, StateLineSaidNothingOfAPortAnotherProgramHolds) {
    using How = motionlink::testing::PortHeldByAnotherProcess::How;
    struct Hold {
        How how;
        const char* shown;
    };
    // A mark without any program's lock is told as found, not as a program's hold.
    const Hold kHolds[] = {
        {How::kExclusiveLocked, "Machine: COM257 (ttyUSB0) in use by another program"},
        {How::kExclusive, "Machine: COM257 (ttyUSB0) marked exclusive, but no program holds a lock on it"},
    };
    DropTheNetworkPanel();
    const motionlink::testing::SerialPortsInTheTestFolder serialPorts;
    motionlink::emulator::EmulatorOptions options = motionlink::testing::InProcessEmulator::DefaultOptions();
    options.serial = true;
    options.serialLink = motionlink::link::SerialDevicePath(257);
    motionlink::testing::InProcessEmulator controller(options);
    ConnectSetting.kind = CConnectSetting::kKindSerial;
    ConnectSetting.portCount = 1;
    ConnectSetting.ports[0] = 257;
    ConnectSetting.portIndex = 1;
    for (const Hold& hold : kHolds) {
        SCOPED_TRACE(hold.shown);
        const motionlink::testing::PortHeldByAnotherProcess other(options.serialLink, hold.how);
        ASSERT_TRUE(other.Holding());
        dialog_ = std::make_unique<Dlg>(*manager_, nullptr, std::make_unique<RecordingProcessCtrlUi>());
        const auto* state = dialogkit::Find<QLabel>(*dialog_, Dlg::kMachineStateLabel);
        EXPECT_TRUE(StateLineShows(*state, hold.shown)) << state->text().toStdString();
        dialog_.reset();
    }
    EXPECT_EQ(Requests(controller, motionlink::link::Command::kHello), 0);
}

// Two machines on the automatic port, A on ttyUSB0 used last and B on ttyUSB1: while A was gone, the
// state line said "Machine: Idle" of B, whose port it named nowhere. It now names A's port and what
// became of it, and B's, which a command would ask about; the long words neither widen the panel nor
// stay cut: the whole line is the tooltip.
TEST_F(ProcessCtrlDlgTest, StateLineSaidIdleOfAnotherMachineThanTheOneUsedLast) {
    DropTheNetworkPanel();
    const motionlink::testing::SerialPortsInTheTestFolder serialPorts;
    std::vector<std::unique_ptr<motionlink::testing::InProcessEmulator>> machines;
    for (const std::uint16_t port : {257, 258}) {
        motionlink::emulator::EmulatorOptions options =
            motionlink::testing::InProcessEmulator::DefaultOptions();
        options.controller.stateFolder /= std::to_string(port);
        options.serial = true;
        options.serialLink = motionlink::link::SerialDevicePath(port);
        machines.push_back(std::make_unique<motionlink::testing::InProcessEmulator>(options));
    }
    ASSERT_EQ(Zint_Open(0, 257, ""), 0);
    Zint_Close();
    ConnectSetting = CConnectSetting();
    dialog_ = std::make_unique<Dlg>(*manager_, nullptr, std::make_unique<RecordingProcessCtrlUi>());
    dialog_->show();  // a hidden window's layout does not follow its controls
    const auto* state = dialogkit::Find<QLabel>(*dialog_, Dlg::kMachineStateLabel);
    ASSERT_TRUE(StateLineShows(*state, "Machine: Idle")) << state->text().toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int narrowest = dialog_->minimumSizeHint().width();

    machines[0].reset();  // A switched off
    const char* const shown =
        "Machine: COM258 (ttyUSB1) answers; COM257 (ttyUSB0), used last, does not answer";
    EXPECT_TRUE(StateLineShows(*state, shown)) << state->text().toStdString();
    EXPECT_EQ(state->toolTip(), shown);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(dialog_->minimumSizeHint().width(), narrowest);
    EXPECT_TRUE(motionlink::testing::HeardNothingButGreetings(*machines[1]));
    dialog_.reset();
}

// The state line looked at the machine on a connection of its own, beside the one a command held: on a
// serial line two descriptors then read one port. While a command holds the connection (a job being
// sent over a link that loses packets), the panel's looks are not made: no greeting and no status
// request reaches the controller between the command's greeting and its goodbye.
TEST_F(ProcessCtrlDlgTest, StateWatchOpensNoConnectionBesideAJobBeingSent) {
    motionlink::emulator::EmulatorOptions options = motionlink::testing::InProcessEmulator::DefaultOptions();
    options.faults.dropShare = 0.1;
    options.faults.seed = 31;
    motionlink::testing::InProcessEmulator controller(options);
    const auto* state = dialogkit::Find<QLabel>(*dialog_, Dlg::kMachineStateLabel);
    ASSERT_TRUE(StateLineShows(*state, "Machine: Idle")) << state->text().toStdString();
    auto* watch = dialog_->findChild<QTimer*>();
    ASSERT_NE(watch, nullptr);
    int ticks = 0;
    QObject::connect(watch, &QTimer::timeout, [&ticks] { ++ticks; });

    const std::vector<std::uint8_t> job = motionlink::testing::SampleJobBytes(19000, 400.0);  // 1 MB
    ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
    const int ticksAtOpen = ticks;
    std::atomic<bool> sent = false;
    std::uint16_t sendStatus = 0;
    std::thread sender([&] {
        sendStatus = motionlink::testing::WriteToPortInPieces(job);
        // The command's next request waits until the controller confirmed the whole job.
        std::string version;
        sendStatus = sendStatus == 0 ? Zint_GetManiboardVer(&version) : sendStatus;
        sent = true;
    });
    // Three ticks while the command holds the connection: at least two looks begun and taken.
    constexpr int kMinuteMs = 60000;
    EXPECT_TRUE(QTest::qWaitFor([&] { return sent.load() && ticks >= ticksAtOpen + 3; }, kMinuteMs));
    sender.join();
    EXPECT_EQ(sendStatus, 0);
    EXPECT_EQ(Zint_Close(), 0);

    using motionlink::link::Command;
    const std::vector<motionlink::emulator::JournalEntry> journal = controller.Server().Journal();
    const auto is = [](Command command) {
        return [command](const motionlink::emulator::JournalEntry& entry) {
            return entry.command == static_cast<std::uint16_t>(command);
        };
    };
    const auto firstChunk = std::find_if(journal.begin(), journal.end(), is(Command::kDataChunk));
    ASSERT_NE(firstChunk, journal.end());
    const auto greeting =
        std::find_if(std::make_reverse_iterator(firstChunk), journal.rend(), is(Command::kHello));
    ASSERT_NE(greeting, journal.rend());
    const auto goodbye = std::find_if(firstChunk, journal.end(), is(Command::kBye));
    ASSERT_NE(goodbye, journal.end());
    EXPECT_EQ(std::count_if(greeting.base(), goodbye, is(Command::kHello)), 0);
    EXPECT_EQ(std::count_if(greeting.base(), goodbye, is(Command::kGetMachineStatus)), 0);
    EXPECT_TRUE(ui_->ShownTexts().empty());
}

}  // namespace
