// The output panel against the controller emulator on loopback: the machine check, writing a job, the
// one-step download into the controller's documents, and the worker dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

#include <QComboBox>
#include <QFileDialog>
#include <QPushButton>

#include "AtomicFile.h"
#include "ByteTransform.h"
#include "ComDlg.h"
#include "ControllerConnection.h"
#include "HeldPort.h"
#include "LgpNameDocDlg.h"
#include "LgpProcessPanel.h"
#include "LgpScaleDlg.h"
#include "LgpUiTestSupport.h"
#include "LgpWorkerDlg.h"
#include "Motionlink.h"
#include "ProgramFolder.h"
#include "Protocol.h"
#include "SendOutcome.h"
#include "TempHome.h"
#include "TestControllers.h"

namespace dotplate::ui {
namespace {

using motionlink::testing::InProcessEmulator;
using testing::ChooseFile;
using testing::DesignerTest;
using testing::WhileModal;

// A designer whose link names a controller on loopback, with a plate of dots ready to go.
class DesignerOnLoopback : public DesignerTest {
  protected:
    DesignerOnLoopback() {
        CLgpLink& link = Designer().link;
        link.connectionType = CLgpLink::kNetwork;
        link.defaultAddress = {127, 0, 0, 1};
        Designer().config.dot.dotMode = kRectangle;
        Designer().plate.MakeRectOutline(40, 40);
        Designer().plate.Generate(Designer().config.dot, Designer().config.shape);
    }

    // The designer's jobs are placed from the head; with the head at the machine's zero, a plate laid
    // round it would leave the machine, and each road refuses that.
    static void PlaceTheHeadMidMachine() {
        EXPECT_EQ(Designer().link.Open(), 0);
        EXPECT_EQ(Zint_AxisMove(1, 500.0, 0, 0, 0), 0);
        EXPECT_EQ(Zint_AxisMove(2, 500.0, 0, 0, 0), 0);
        Zint_Close();
    }
};

class LgpOutputTest : public DesignerOnLoopback {
  protected:
    LgpOutputTest() { PlaceTheHeadMidMachine(); }

    // Clicks Download and names the document when the name dialog asks.
    void Download(const QString& name) {
        CLgpProcessPanel panel;
        WhileModal(
            [&](QWidget& modal) {
                if (auto* naming = qobject_cast<CLgpNameDocDlg*>(&modal)) {
                    naming->findChild<QLineEdit*>("1001")->setText(name);
                    naming->findChild<QPushButton*>("1")->click();
                }
            },
            [&] { Find<QPushButton>(panel, CLgpProcessPanel::kDownload)->click(); });
    }

    InProcessEmulator emulator;
};

// The machine's two state bytes: processing or paused, and paused.
std::pair<bool, bool> MachineState() {
    CLgpWaitDlg wait;
    EXPECT_EQ(wait.exec(), QDialog::Accepted);
    return {wait.MachineState()[0] != 0, wait.MachineState()[1] != 0};
}

TEST_F(LgpOutputTest, TheWaitDialogReadsAnIdleMachine) {
    CLgpWaitDlg wait;
    ASSERT_EQ(wait.exec(), QDialog::Accepted);
    EXPECT_EQ(wait.MachineState()[0], 0);
}

TEST_F(LgpOutputTest, TheProcessingDialogWritesTheDotJob) {
    const auto path = platform::ProgramFile("plate.zint");
    CLgpProcessingDlg processing(nullptr, path);
    ASSERT_EQ(processing.exec(), QDialog::Accepted);
    EXPECT_GT(std::filesystem::file_size(path), 100u);
}

TEST_F(LgpOutputTest, DownloadStoresTheJobUnderItsNameAndLeavesNoFileBehind) {
    Download("plate2");
    EXPECT_EQ(Shown(), std::vector<std::string>{"File download success!"});
    const auto documents = emulator.Server().StateSnapshot().documents;
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].name, "PLATE2");
    EXPECT_GT(documents[0].bytes.size(), 100u);
    EXPECT_TRUE(std::filesystem::is_empty(platform::ProgramFile("temp")));
    EXPECT_FALSE(std::filesystem::exists(platform::ProgramFile("PLATE2")));
}

TEST_F(LgpOutputTest, ANameStoredInOtherCaseIsRefusedAndNoJobIsWritten) {
    Download("plate2");
    messages.Clear();
    Download("Plate2");
    EXPECT_EQ(Shown(), std::vector<std::string>{"Duplicate file!"});
    EXPECT_EQ(emulator.Server().StateSnapshot().documents.size(), 1u);
}

TEST_F(LgpOutputTest, DownloadNamedConfigSparesTheSettingsFile) {
    const auto settings = platform::ProgramFile("config");
    std::ofstream(settings) << "keep";
    Download("config");
    EXPECT_EQ(Shown(), std::vector<std::string>{"File download success!"});
    EXPECT_EQ(platform::ReadWholeFile(settings).value_or(std::vector<std::uint8_t>{}),
              (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
}

TEST_F(LgpOutputTest, StartRunsTheJobWhichPauseContinueAndStopDriveAndAPausedMachineRefusesAnotherStart) {
    CLgpProcessPanel panel;
    const auto click = [&](int id) { Find<QPushButton>(panel, id)->click(); };
    click(CLgpProcessPanel::kStart);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(MachineState(), std::make_pair(true, false));
    click(CLgpProcessPanel::kPauseContinue);
    EXPECT_EQ(MachineState(), std::make_pair(true, true));
    click(CLgpProcessPanel::kStart);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Is Processing Or Pause!"});
    click(CLgpProcessPanel::kPauseContinue);
    EXPECT_EQ(MachineState(), std::make_pair(true, false));
    click(CLgpProcessPanel::kStop);
    EXPECT_EQ(MachineState(), std::make_pair(false, false));
    EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(LgpOutputTest, PauseWhileIdleNeitherAsksNorComplains) {
    CLgpProcessPanel panel;
    Find<QPushButton>(panel, CLgpProcessPanel::kPauseContinue)->click();
    Find<QPushButton>(panel, CLgpProcessPanel::kStop)->click();
    EXPECT_TRUE(Shown().empty());
}

TEST_F(LgpOutputTest, SendingAFileThatIsNotAJobIsRefusedBeforeAnyWorker) {
    CLgpDownFileDlg sending(nullptr, platform::ProgramFile("plate.txt"));
    EXPECT_EQ(sending.exec(), QDialog::Rejected);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Invalid file!"});
}

// A job file cut short was sent or stored as far as it went; now it is refused, with a message that
// names it, before any worker opens the controller.
TEST_F(LgpOutputTest, AJobFileCutShortIsRefusedWithItsNameBeforeAnyWorker) {
    const auto whole = platform::ProgramFile("plate.zint");
    CLgpProcessingDlg processing(nullptr, whole);
    ASSERT_EQ(processing.exec(), QDialog::Accepted);
    std::vector<std::uint8_t> bytes = platform::ReadWholeFile(whole).value_or(std::vector<std::uint8_t>{});
    ASSERT_FALSE(bytes.empty());
    bytes.pop_back();
    const auto cut = platform::ProgramFile("cut.zint");
    ASSERT_TRUE(platform::WriteFileAtomically(cut, bytes));
    const std::string message =
        "This file is not a whole job for the machine (cut short, damaged or of another "
        "kind); nothing was sent:\n" +
        cut.string();

    CLgpDownFileDlg sending(nullptr, cut);
    EXPECT_EQ(sending.exec(), QDialog::Rejected);
    EXPECT_EQ(Shown(), std::vector<std::string>{message});
    messages.Clear();
    CLgpDownloadDlg storing(nullptr);
    EXPECT_FALSE(storing.SetTarget(cut, "CUT"));
    EXPECT_EQ(Shown(), std::vector<std::string>{message});
    EXPECT_EQ(MachineState().first, false);
    EXPECT_TRUE(emulator.Server().StateSnapshot().documents.empty());
}

TEST_F(LgpOutputTest, AJobFileInCapitalsIsSentToRun) {
    const auto path = platform::ProgramFile("PLATE.ZINT");
    CLgpProcessingDlg processing(nullptr, path);
    ASSERT_EQ(processing.exec(), QDialog::Accepted);
    CLgpDownFileDlg sending(nullptr, path);
    EXPECT_EQ(sending.exec(), QDialog::Accepted);
}

// Clicks the button and chooses the file when the file chooser opens.
void ClickAndChoose(QWidget& panel, int id, const std::filesystem::path& file) {
    WhileModal(
        [&](QWidget& modal) {
            if (auto* chooser = qobject_cast<QFileDialog*>(&modal)) {
                ChooseFile(*chooser, file);
            }
        },
        [&] { Find<QPushButton>(panel, id)->click(); });
}

TEST_F(LgpOutputTest, ASavedJobFileIsSentToTheControllerToRun) {
    CLgpProcessPanel panel;
    ClickAndChoose(panel, CLgpProcessPanel::kSaveJob, platform::ProgramFile("saved"));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Save UFile success!"});
    ASSERT_TRUE(std::filesystem::exists(platform::ProgramFile("saved.zint")));
    messages.Clear();
    ClickAndChoose(panel, CLgpProcessPanel::kSendJob, platform::ProgramFile("saved.zint"));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Download Zint file Success!"});
    EXPECT_EQ(MachineState().first, true);
}

// A job that would take the head beyond the machine's travel was started, sent or stored, and the user
// was told at most that it failed. Now each road says why, and nothing reaches the machine.
TEST_F(LgpOutputTest, AJobBeyondTheTravelIsRefusedWithItsReasonOnEveryRoad) {
    // 1200 mm of plates fit no start point of a 1000 mm machine: the operator is told to make the job
    // smaller, not to move the head.
    const std::string refusal =
        "This job reaches farther than the machine's travel from any start point, so it cannot run on this "
        "machine: make it smaller, or run it on a larger machine. Nothing was sent to the machine.";
    CLgpProcessPanel panel;
    ClickAndChoose(panel, CLgpProcessPanel::kSaveJob, platform::ProgramFile("far"));
    ASSERT_TRUE(std::filesystem::exists(platform::ProgramFile("far.zint")));
    Designer().config.laser.arrayCountX = 30;  // 1200 mm of 40 mm plates on a machine of 1000 mm
    ClickAndChoose(panel, CLgpProcessPanel::kSaveJob, platform::ProgramFile("farther"));
    messages.Clear();
    Find<QPushButton>(panel, CLgpProcessPanel::kStart)->click();
    EXPECT_EQ(Shown(), std::vector<std::string>{refusal});
    messages.Clear();
    ClickAndChoose(panel, CLgpProcessPanel::kSendJob, platform::ProgramFile("farther.zint"));
    EXPECT_EQ(Shown(), std::vector<std::string>{refusal});
    messages.Clear();
    Download("plates");
    EXPECT_EQ(Shown(), std::vector<std::string>{refusal});
    EXPECT_TRUE(emulator.Server().StateSnapshot().documents.empty());
    EXPECT_EQ(MachineState().first, false);
    messages.Clear();
    ClickAndChoose(panel, CLgpProcessPanel::kSendJob, platform::ProgramFile("far.zint"));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Download Zint file Success!"});
    EXPECT_EQ(MachineState().first, true);
}

TEST_F(LgpOutputTest, CancelStopsSendingAJobFile) {
    // A whole job of 16 MiB: one-byte block ends, then the end.
    const auto path = platform::ProgramFile("large.zint");
    std::string job(16 << 20, static_cast<char>(motionlink::StoredByteFromOpcode(0xF9)));
    job.back() = static_cast<char>(motionlink::StoredByteFromOpcode(0xD7));
    std::ofstream(path, std::ios::binary) << job;
    CLgpDownFileDlg sending(nullptr, path);
    int result = QDialog::Accepted;
    WhileModal(
        [](QWidget& modal) {
            if (auto* cancel = modal.findChild<QPushButton*>("1072")) {
                cancel->click();
            }
        },
        [&] { result = sending.exec(); });
    EXPECT_EQ(result, QDialog::Rejected);
}

// Start and Download waited on the controller's check of the job they sent with no Cancel button, only
// Escape: every box whose worker waits on that check has one now, and a box that only writes a file has
// none.
TEST_F(LgpOutputTest, EveryBoxThatWaitsOnTheControllersCheckHasCancel) {
    CLgpProcessingDlg starting(nullptr, std::filesystem::path());
    CLgpProcessingDlg writing(nullptr, platform::ProgramFile("plate.zint"));
    CLgpDownloadDlg storing(nullptr);
    CLgpDownFileDlg sending(nullptr, platform::ProgramFile("plate.zint"));
    const struct {
        const char* name;
        QWidget& box;
        bool cancels;
    } boxes[] = {
        {"Start", starting, true},
        {"Save job file", writing, false},
        {"Download", storing, true},
        {"Send job file", sending, true},
    };
    for (const auto& box : boxes) {
        EXPECT_EQ(box.box.findChild<QPushButton*>("1072") != nullptr, box.cancels) << box.name;
    }
}

// The head's position in micrometres.
std::pair<std::int32_t, std::int32_t> HeadPosition() {
    std::pair<std::int32_t, std::int32_t> position{-1, -1};
    EXPECT_EQ(Designer().link.Open(), 0);
    Zint_GetAxisPrfPos(1, &position.first);
    Zint_GetAxisPrfPos(2, &position.second);
    Zint_Close();
    return position;
}

TEST_F(LgpOutputTest, CutScaleTakesTheTypedSettingsAndEndsWhereItStarted) {
    // The frame runs round the plate from the head; the head stands mid-machine so that it stays on it.
    ASSERT_EQ(Designer().link.Open(), 0);
    ASSERT_EQ(Zint_AxisMove(1, 500.0, 0, 0, 0), 0);
    ASSERT_EQ(Zint_AxisMove(2, 500.0, 0, 0, 0), 0);
    Zint_Close();
    const auto start = HeadPosition();
    CLgpProcessPanel panel;
    bool powersEnabled = false;
    WhileModal(
        [&](QWidget& modal) {
            if (auto* scale = qobject_cast<CLgpScaleDlg*>(&modal)) {
                powersEnabled = Find<QLineEdit>(*scale, 1075)->isEnabled();
                Find<QLineEdit>(*scale, 1074)->setText("50");
                Find<QLineEdit>(*scale, 1077)->setText("2");
                Find<QPushButton>(*scale, 1)->click();
            }
        },
        [&] { Find<QPushButton>(panel, CLgpProcessPanel::kCutFrame)->click(); });
    EXPECT_TRUE(powersEnabled);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Designer().frameSettings.speed, 50.0);
    EXPECT_EQ(Designer().frameSettings.blank, 2.0);
    EXPECT_EQ(HeadPosition(), start);
}

// A frame that would take the head beyond the machine's travel was refused in a message box without a
// word: the panel asked for a text the designer's table did not hold. The refusal says why, and the head
// stays where it stood.
TEST_F(LgpOutputTest, AFrameBeyondTheTravelWasRefusedInAnEmptyBox) {
    const auto start = HeadPosition();
    CLgpProcessPanel panel;
    WhileModal(
        [&](QWidget& modal) {
            if (auto* scale = qobject_cast<CLgpScaleDlg*>(&modal)) {
                Find<QLineEdit>(*scale, 1077)->setText("600");
                Find<QPushButton>(*scale, 1)->click();
            }
        },
        [&] { Find<QPushButton>(panel, CLgpProcessPanel::kGoFrame)->click(); });
    EXPECT_EQ(Shown(),
              std::vector<std::string>{"The frame would take the head beyond the machine's travel from "
                                       "where it stands; the head was not moved."});
    EXPECT_EQ(HeadPosition(), start);
}

// Cancel in the cut frame's box ended its further moves, but the side the machine cut ran to its end with
// the laser on, and the words said so. The machine is told to stop now, and the words say what it did:
// stopped with the laser off, or, when it did not take the request, that the side may run on, and where
// to stop it.
TEST_F(DesignerOnLoopback, CancelDuringACutSideOfTheFrameStopsTheMachineAndSaysWhatItDid) {
    const struct {
        const char* name;
        bool garbled;     // the stop request reaches the controller garbled, and is not carried out
        const char* key;  // the words of section "MsgInfo"
    } cases[] = {
        {"the machine takes the stop", false, "FramePartStopped"},
        {"a garbled stop request", true, "FrameStopFailed"},
    };
    ASSERT_NE(
        Text("MsgInfo", "FrameStopFailed").toStdString().find("Press Stop on the panel or on the machine"),
        std::string::npos);
    // From the plate's corner at the head, the frame's first move cuts along X.
    Designer().originCorner = 3;
    Designer().headPosition = 6;
    for (const auto& c : cases) {
        InProcessEmulator emulator(InProcessEmulator::MovesTakingTime(c.garbled));
        messages.Clear();
        CLgpProcessPanel panel;
        bool cancelled = false;
        WhileModal(
            [&](QWidget& modal) {
                if (auto* scale = qobject_cast<CLgpScaleDlg*>(&modal)) {
                    Find<QLineEdit>(*scale, 1074)->setText("0.2");  // 200 s for the side
                    Find<QPushButton>(*scale, 1)->click();
                } else if (auto* step = qobject_cast<CLgpStepDlg*>(&modal);
                           step != nullptr && !cancelled && emulator.Server().Motion().laserOn) {
                    cancelled = true;
                    Find<QPushButton>(*step, 1072)->click();
                }
            },
            [&] { Find<QPushButton>(panel, CLgpProcessPanel::kCutFrame)->click(); });
        EXPECT_TRUE(cancelled) << c.name;
        EXPECT_EQ(Shown(), std::vector<std::string>{Text("MsgInfo", c.key).toStdString()}) << c.name;
        EXPECT_EQ(emulator.Server().Motion().laserOn, c.garbled) << c.name;
    }
}

TEST_F(DesignerTest, AFrameRunWithTheLaserOffGreysOutThePowers) {
    CLgpScaleDlg dialog(nullptr, LgpFrameSettings{}, false);
    EXPECT_FALSE(Find<QLineEdit>(dialog, 1075)->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>(dialog, 1076)->isEnabled());
    EXPECT_TRUE(Find<QLineEdit>(dialog, 1077)->isEnabled());
    EXPECT_EQ(Find<QLineEdit>(dialog, 1076)->text(), "100.000");
}

// Start took an end that went unanswered for a failure and asked nothing, and the next Start went at once:
// a job the machine had taken ran twice. A Start whose outcome nobody could tell (the controller fell
// silent with the job's end) now says so, and the next Start asks first, as a send does: No sends nothing.
TEST_F(DesignerOnLoopback, AStartAfterAnOutcomeNobodyCouldTellAsksBeforeAnythingGoes) {
    motionlink::ForgetUnknownSendOutcome();
    CLgpProcessPanel panel;
    {
        motionlink::emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
        options.faults.cutAfter = motionlink::emulator::FaultOptions::LinkCut{
            motionlink::emulator::FaultOptions::LinkCut::After::kJobEnd, 0, true};
        InProcessEmulator silentAfterTheEnd(options);
        PlaceTheHeadMidMachine();
        Find<QPushButton>(panel, CLgpProcessPanel::kStart)->click();
        EXPECT_EQ(Shown(),
                  std::vector<std::string>{
                      "The end of the send was not confirmed, and the machine could not say whether "
                      "it took the job: it may run or hold it. Look at the machine before sending the "
                      "job again."});
    }
    InProcessEmulator answering;
    PlaceTheHeadMidMachine();
    messages.Clear();
    messages.ScriptAnswers({platform::kResultNo});
    Find<QPushButton>(panel, CLgpProcessPanel::kStart)->click();
    EXPECT_EQ(Shown(),
              std::vector<std::string>{
                  "It is not known whether the machine took the last job: it may run or hold it "
                  "already, and a job sent again would then run twice. Look at the machine first. Send "
                  "all the same?"});
    const std::vector<motionlink::emulator::JournalEntry> journal = answering.Server().Journal();
    EXPECT_TRUE(
        std::none_of(journal.begin(), journal.end(), [](const motionlink::emulator::JournalEntry& entry) {
            return entry.command == static_cast<std::uint16_t>(motionlink::link::Command::kDataChunk);
        }));
    EXPECT_TRUE(motionlink::SendOutcomeUnknown());
    motionlink::ForgetUnknownSendOutcome();
}

// The designer, reopened without its dots, sent a job of its header alone to the machine at Start without
// a word, and stored or saved one alike. Each says that the plate has no dots, and nothing is sent,
// stored or written.
TEST_F(DesignerTest, WithoutDotsStartStoreAndSaveSaySoAndNothingGoes) {
    InProcessEmulator controller;
    CLgpLink& link = Designer().link;
    link.connectionType = CLgpLink::kNetwork;
    link.defaultAddress = {127, 0, 0, 1};
    Designer().plate.MakeRectOutline(40, 40);
    ASSERT_FALSE(Designer().plate.HasDots());
    const std::filesystem::path saved = platform::ProgramFile("empty.zint");
    CLgpProcessPanel panel;
    for (const int button :
         {CLgpProcessPanel::kStart, CLgpProcessPanel::kDownload, CLgpProcessPanel::kSaveJob}) {
        messages.Clear();
        WhileModal(
            [&](QWidget& modal) {
                if (auto* chooser = qobject_cast<QFileDialog*>(&modal)) {
                    ChooseFile(*chooser, saved);
                } else if (auto* naming = qobject_cast<CLgpNameDocDlg*>(&modal)) {
                    naming->findChild<QLineEdit*>("1001")->setText("EMPTY");
                    naming->findChild<QPushButton*>("1")->click();
                }
            },
            [&] { Find<QPushButton>(panel, button)->click(); });
        EXPECT_EQ(Shown(), std::vector<std::string>{Text("MsgInfo", "NoDots").toStdString()}) << button;
    }
    const std::vector<motionlink::emulator::JournalEntry> journal = controller.Server().Journal();
    EXPECT_TRUE(
        std::none_of(journal.begin(), journal.end(), [](const motionlink::emulator::JournalEntry& entry) {
            return entry.command == static_cast<std::uint16_t>(motionlink::link::Command::kDataChunk);
        }));
    EXPECT_TRUE(controller.Server().StateSnapshot().documents.empty());
    EXPECT_FALSE(std::filesystem::exists(saved));
}

TEST_F(DesignerTest, WithoutAControllerTheMachineCheckReportsACommunicationError) {
    CLgpLink& link = Designer().link;
    link.connectionType = CLgpLink::kNetwork;
    link.defaultAddress = {127, 0, 0, 1};
    Designer().plate.MakeRectOutline(40, 40);
    Designer().plate.Generate(Designer().config.dot, Designer().config.shape);
    CLgpProcessPanel panel;
    Find<QPushButton>(panel, CLgpProcessPanel::kStart)->click();
    EXPECT_EQ(Shown(), std::vector<std::string>{"Communication Error!"});
}

}  // namespace
}  // namespace dotplate::ui

namespace dotplate::ui {
namespace {

// The port dialog's search over serial ports, with a controller standing as COM5 in a serial folder
// of the test's own.
class LgpPortSearchTest : public DesignerTest {
  protected:
    LgpPortSearchTest() {
        const auto folder = cutrix::testing::TempHome() / "serial";
        std::filesystem::create_directories(folder);
        motionlink::link::SetLinkEnvironment("CUTRIX_SERIAL_DIR", folder.c_str());
    }
    ~LgpPortSearchTest() override { motionlink::link::SetLinkEnvironment("CUTRIX_SERIAL_DIR", nullptr); }

    static QStringList SearchPorts(CComDlg& dialog) {
        Find<QPushButton>(dialog, 1303)->click();
        auto* ports = Find<QComboBox>(dialog, 1302);
        QStringList items;
        for (int i = 0; i < ports->count(); ++i) {
            items << ports->itemText(i);
        }
        return items;
    }
};

TEST_F(LgpPortSearchTest, AFoundPortIsListedAndChosenForTheConnection) {
    auto options = InProcessEmulator::DefaultOptions();
    options.serial = true;
    options.serialLink = motionlink::link::SerialDevicePath(5);
    InProcessEmulator controller(options);
    CComDlg dialog;
    EXPECT_EQ(SearchPorts(dialog), (QStringList{"Auto", "COM5 (ttyS4)"}));
    auto* ports = Find<QComboBox>(dialog, 1302);
    ports->setCurrentIndex(1);
    emit ports->activated(1);
    EXPECT_EQ(ConnectionCaption(), "USB:COM5");
    ASSERT_EQ(Designer().link.Open(), 0);
    Zint_Close();
}

TEST_F(LgpPortSearchTest, ASearchWithoutControllersSaysSoAndLeavesOnlyAutomatic) {
    CComDlg dialog;
    EXPECT_EQ(SearchPorts(dialog), QStringList{"Auto"});
    EXPECT_EQ(Shown(), std::vector<std::string>{"No Connected Device!"});
}

// The designer's search tried ttyS devices alone: a controller on a USB serial device was "No Connected
// Device!", and so was one on a port another program holds. The first is listed with its device beside
// its number, and the second is named as held by another program.
TEST_F(LgpPortSearchTest, AControllerOnAUsbSerialDeviceWasNoConnectedDevice) {
    auto options = InProcessEmulator::DefaultOptions();
    options.serial = true;
    options.serialLink = motionlink::link::SerialDevicePath(513);
    InProcessEmulator controller(options);
    {
        const motionlink::testing::PortHeldByAnotherProcess other(
            options.serialLink, motionlink::testing::PortHeldByAnotherProcess::How::kExclusiveLocked);
        ASSERT_TRUE(other.Holding());
        CComDlg dialog;
        EXPECT_EQ(SearchPorts(dialog), QStringList{"Auto"});
        EXPECT_EQ(Shown(), std::vector<std::string>{"No Connected Device! These ports could not be searched: "
                                                    "COM513 (ttyACM0): in use by another program."});
    }
    CComDlg dialog;
    EXPECT_EQ(SearchPorts(dialog), (QStringList{"Auto", "COM513 (ttyACM0)"}));
    auto* ports = Find<QComboBox>(dialog, 1302);
    ports->setCurrentIndex(1);
    emit ports->activated(1);
    ASSERT_EQ(Designer().link.Open(), 0);
    Zint_Close();
}

// The designer's search took each port where a controller answered as the program's port used last,
// and put the old one back only at its end: a search killed part way (or crashed) left another machine
// as the automatic port, to take the next job. A search now chooses no machine: at every moment of it,
// as at its end, the machine used last is the one it was, and nothing of it is told to be kept.
TEST_F(LgpPortSearchTest, ASearchKilledPartWayLeftAnotherMachineAsTheAutomaticPort) {
    std::vector<std::unique_ptr<InProcessEmulator>> controllers;
    for (const std::uint16_t port : {257, 258}) {
        auto options = InProcessEmulator::DefaultOptions();
        options.controller.stateFolder /= std::to_string(port);
        options.serial = true;
        options.serialLink = motionlink::link::SerialDevicePath(port);
        controllers.push_back(std::make_unique<InProcessEmulator>(options));
    }
    ASSERT_EQ(Zint_Open(0, 257, ""), 0);
    Zint_Close();
    const motionlink::link::MachineUsedLast usedLast = motionlink::link::TheMachineUsedLast();
    ASSERT_EQ(usedLast, motionlink::link::MachineUsedLast::AtPort(257));
    std::vector<motionlink::link::MachineUsedLast> told;
    motionlink::link::WhenMachineUsedLastChanges(
        [&told](const motionlink::link::MachineUsedLast& machine) { told.push_back(machine); });

    // The search is killed once it has found the second machine: what it leaves is what stands then.
    std::stop_source kill;
    std::optional<motionlink::link::MachineUsedLast> atTheKill;
    CLgpLink& link = Designer().link;
    link.Search(
        [&] {
            if (link.portCount == 2 && !atTheKill) {
                atTheKill = motionlink::link::TheMachineUsedLast();
                kill.request_stop();
            }
        },
        kill.get_token());
    motionlink::link::WhenMachineUsedLastChanges({});

    ASSERT_EQ(link.portCount, 2);
    EXPECT_EQ(atTheKill, usedLast);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(motionlink::link::TheMachineUsedLast(), usedLast);
}

// A search that found a controller on one port listed that one alone, and dropped without a word the
// port another program held, or one marked exclusive without a lock. The controller found is listed, and
// the port the search could not look at is named, with why.
TEST_F(LgpPortSearchTest, ASearchThatFindsAControllerNamesThePortItCouldNotLookAt) {
    using How = motionlink::testing::PortHeldByAnotherProcess::How;
    std::vector<std::unique_ptr<InProcessEmulator>> controllers;
    for (const std::uint16_t port : {257, 513}) {
        auto options = InProcessEmulator::DefaultOptions();
        options.serial = true;
        options.serialLink = motionlink::link::SerialDevicePath(port);
        controllers.push_back(std::make_unique<InProcessEmulator>(options));
    }
    struct Hold {
        How how;
        const char* why;
    };
    for (const Hold hold :
         {Hold{How::kExclusiveLocked, "in use by another program"},
          Hold{How::kExclusive, "marked for exclusive use, but no program holds a lock on it"}}) {
        SCOPED_TRACE(hold.why);
        messages.Clear();
        const motionlink::testing::PortHeldByAnotherProcess other(motionlink::link::SerialDevicePath(257),
                                                                  hold.how);
        ASSERT_TRUE(other.Holding());
        CComDlg dialog;
        EXPECT_EQ(SearchPorts(dialog), (QStringList{"Auto", "COM513 (ttyACM0)"}));
        EXPECT_EQ(Shown(),
                  std::vector<std::string>{
                      std::string("These ports could not be searched: COM257 (ttyUSB0): ") + hold.why + "."});
    }
}

}  // namespace
}  // namespace dotplate::ui
