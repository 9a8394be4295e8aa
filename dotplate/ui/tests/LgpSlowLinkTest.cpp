// The designer's output panel on a link whose controller holds every answer a second: the window keeps
// answering while the panel waits on the machine, every box it shows meanwhile has a button that stops
// it, and a stop there holds back what had not gone and says so.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "ComDlg.h"
#include "LgpNameDocDlg.h"
#include "LgpProcessPanel.h"
#include "LgpScaleDlg.h"
#include "LgpUiTestSupport.h"
#include "LgpWorkerDlg.h"
#include "Motionlink.h"
#include "ProgramEnd.h"
#include "ProgramFolder.h"
#include "Protocol.h"
#include "SendOutcome.h"
#include "TestControllers.h"
#include "TestJobs.h"
#include "WindowWatch.h"

namespace dotplate::ui {
namespace {

using motionlink::testing::InProcessEmulator;
using testing::DesignerTest;
using testing::WhileModal;

using motionlink::testing::kWindowAnswersWithin;

// Where the controller keeps each job it runs.
std::filesystem::path KeptJobs() {
    return platform::ProgramFile("kept");
}

motionlink::emulator::EmulatorOptions HeldASecond() {
    motionlink::emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    motionlink::testing::HoldEveryAnswer(options, motionlink::testing::kAnswerHeld);
    std::filesystem::create_directories(KeptJobs());
    options.controller.keepJobsFolder = KeptJobs();
    return options;
}

// A designer on loopback with a plate of dots, against a controller that holds its answers, with the
// head mid-machine and a job of minutes running.
class LgpSlowLinkTest : public DesignerTest {
  protected:
    LgpSlowLinkTest() {
        CLgpLink& link = Designer().link;
        link.connectionType = CLgpLink::kNetwork;
        link.defaultAddress = {127, 0, 0, 1};
        Designer().plate.MakeRectOutline(40, 40);
        Designer().plate.Generate(Designer().config.dot, Designer().config.shape);
        motionlink::ForgetUnknownSendOutcome();
        // The process's first window pays once for its fonts and style, which is no wait on the machine.
        CLgpScaleDlg first(nullptr, LgpFrameSettings{}, false);
        first.show();
        QApplication::processEvents();
        first.hide();
        EXPECT_EQ(Designer().link.Open(), 0);
        EXPECT_EQ(Zint_AxisMove(1, 500.0, 0, 0, 0), 0);
        EXPECT_EQ(Zint_AxisMove(2, 500.0, 0, 0, 0), 0);
        Zint_Close();
    }

    static void RunALongJob() {
        ASSERT_EQ(Designer().link.Open(), 0);
        ASSERT_EQ(motionlink::testing::WriteSampleJob(nullptr, 20, 1.0), 0);
        Zint_Close();
    }

    // The machine's two state bytes: processing or paused, and paused; read straight from the link.
    static std::pair<bool, bool> MachineState() {
        std::array<std::uint8_t, 5> status{};
        EXPECT_EQ(Designer().link.Open(), 0);
        EXPECT_EQ(Zint_GetMachineStauts(status.data()), 0);
        Zint_Close();
        return {status[0] != 0, status[1] != 0};
    }

    // Clicks the panel's button with the window watched; the frame settings and the name asked on the way
    // are answered with OK.
    platform::WindowWatch Click(int id) {
        CLgpProcessPanel panel;
        return platform::WatchWindow([&] {
            WhileModal(
                [](QWidget& modal) {
                    if (auto* naming = qobject_cast<CLgpNameDocDlg*>(&modal)) {
                        naming->findChild<QLineEdit*>("1001")->setText("PLATE");
                        naming->findChild<QPushButton*>("1")->click();
                    } else if (auto* scale = qobject_cast<CLgpScaleDlg*>(&modal)) {
                        Find<QPushButton>(*scale, 1)->click();
                    }
                },
                [&] { Find<QPushButton>(panel, id)->click(); });
        });
    }

    InProcessEmulator controller_{HeldASecond()};
};

// The machine check said "Please wait" with no way to stop it, and Pause/Continue, Stop, the frame and
// the download's name check then waited on the controller in the window itself, which froze for as long
// as the controller took to answer.
TEST_F(LgpSlowLinkTest, PauseStopFrameAndNameCheckWaitedOnTheControllerInTheWindow) {
    RunALongJob();
    const struct {
        const char* name;
        int button;
        std::pair<bool, bool> stateAfter;
    } commands[] = {
        {"pause", CLgpProcessPanel::kPauseContinue, {true, true}},
        {"continue", CLgpProcessPanel::kPauseContinue, {true, false}},
        {"stop", CLgpProcessPanel::kStop, {false, false}},
        {"go frame", CLgpProcessPanel::kGoFrame, {false, false}},
        {"download", CLgpProcessPanel::kDownload, {false, false}},
    };
    for (const auto& c : commands) {
        messages.Clear();
        const platform::WindowWatch watch = Click(c.button);
        EXPECT_LT(watch.largestGap, kWindowAnswersWithin) << c.name;
        EXPECT_GT(watch.boxesShown, 0) << c.name;
        // Only the box that writes the job file, which waits on no controller, has nothing to stop it.
        for (const std::string& box : watch.boxesWithoutStop) {
            EXPECT_EQ(box, "dotplate::ui::CLgpProcessingDlg") << c.name;
        }
        EXPECT_EQ(MachineState(), c.stateAfter) << c.name;
    }
    EXPECT_EQ(Shown(), std::vector<std::string>{"File download success!"});
}

// Cancel in the box of the designer's Stop, pressed before the stop request went, holds it back and
// says that the machine goes on; the operator is never left to think the machine stopped.
TEST_F(LgpSlowLinkTest, CancelInTheStopBoxSaysTheMachineGoesOn) {
    RunALongJob();
    CLgpProcessPanel panel;
    bool cancelled = false;
    WhileModal(
        [&](QWidget& modal) {
            auto* step = qobject_cast<CLgpStepDlg*>(&modal);
            if (step != nullptr && !cancelled) {
                cancelled = true;
                Find<QPushButton>(*step, 1072)->click();
            }
        },
        [&] { Find<QPushButton>(panel, CLgpProcessPanel::kStop)->click(); });
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(Shown(), std::vector<std::string>{Text("MsgInfo", "StopNotSent").toStdString()});
    EXPECT_EQ(MachineState(), std::make_pair(true, false));
}

// Counts the designer's boxes as they show and begins the program's end, as a logout's signal begins it,
// from the event loop just after the chosen one shows; a message box that shows is noted and closed.
class EndAtBox final : public QObject {
  public:
    explicit EndAtBox(int box) : box_(box) { qApp->installEventFilter(this); }
    ~EndAtBox() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) {
            return false;
        }
        if (auto* message = qobject_cast<QMessageBox*>(watched)) {
            messages.push_back(message->text().toStdString());
            QMetaObject::invokeMethod(message, &QDialog::reject, Qt::QueuedConnection);
        } else if (qobject_cast<CLgpWorkerDlg*>(watched) != nullptr && ++boxesShown == box_) {
            QTimer::singleShot(0, [this] {
                end.Begin();
                began = std::chrono::steady_clock::now();
            });
        }
        return false;
    }

    platform::ProgramEnd end;
    std::chrono::steady_clock::time_point began;
    int boxesShown = 0;
    std::vector<std::string> messages;

  private:
    int box_;
};

// A signal came while the designer's boxes waited on the controller, and the boxes went on as if nothing
// had come: the job went into the controller and ran, the document was stored, the message boxes that
// follow showed on a program told to end. The end stops the box up as its Cancel does (one without a
// Cancel, the job's writing into a file, is let finish) and nothing of the command starts after it: no
// box, no message box, nothing run or stored.
TEST_F(LgpSlowLinkTest, AnEndBegunAtADesignerBoxStartsNothingMore) {
    const std::filesystem::path jobFile = platform::ProgramFile("plate.zint");
    CLgpProcessingDlg writing(nullptr, jobFile);
    ASSERT_EQ(writing.exec(), QDialog::Accepted);
    // The message boxes go the way of a window's, which the end refuses.
    testing::SetMessageSink(nullptr);
    const struct {
        const char* name;
        int button;
        int endAtBox;  // the box, counted from 1, as it shows
    } cases[] = {
        {"start, the machine's state", CLgpProcessPanel::kStart, 1},
        {"start, the job into the controller", CLgpProcessPanel::kStart, 2},
        {"send, the job's check", CLgpProcessPanel::kSendJob, 2},
        {"send, the sending", CLgpProcessPanel::kSendJob, 3},
        {"download, the names", CLgpProcessPanel::kDownload, 2},
        {"download, the job's writing", CLgpProcessPanel::kDownload, 3},
        {"download, the storing", CLgpProcessPanel::kDownload, 5},
        {"frame", CLgpProcessPanel::kGoFrame, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t heardBefore = controller_.Server().Journal().size();
        CLgpProcessPanel panel;
        EndAtBox ending(c.endAtBox);
        WhileModal(
            [&](QWidget& modal) {
                if (auto* chooser = qobject_cast<QFileDialog*>(&modal)) {
                    testing::ChooseFile(*chooser, jobFile);
                } else if (auto* naming = qobject_cast<CLgpNameDocDlg*>(&modal)) {
                    naming->findChild<QLineEdit*>("1001")->setText("PLATE");
                    naming->findChild<QPushButton*>("1")->click();
                } else if (auto* scale = qobject_cast<CLgpScaleDlg*>(&modal)) {
                    Find<QPushButton>(*scale, 1)->click();
                }
            },
            [&] { Find<QPushButton>(panel, c.button)->click(); });
        ASSERT_TRUE(ending.end.Began());
        EXPECT_LT(std::chrono::steady_clock::now() - ending.began, std::chrono::seconds(5));
        EXPECT_EQ(ending.boxesShown, c.endAtBox);
        EXPECT_TRUE(ending.messages.empty()) << ending.messages.front();
        const std::vector<motionlink::emulator::JournalEntry> journal = controller_.Server().Journal();
        EXPECT_TRUE(std::none_of(journal.begin() + static_cast<std::ptrdiff_t>(heardBefore), journal.end(),
                                 [](const motionlink::emulator::JournalEntry& entry) {
                                     return entry.command == static_cast<std::uint16_t>(
                                                                 motionlink::link::Command::kStartDocument);
                                 }));
        EXPECT_TRUE(std::filesystem::is_empty(KeptJobs()));
        EXPECT_TRUE(controller_.Server().StateSnapshot().documents.empty());
    }
}

// The designer's search box showed nothing but its dots until its first tick, for as long as the first
// try took to begin: it says what it does from its first paint.
TEST_F(DesignerTest, TheDeviceSearchsBoxShowedDotsBeforeItsWords) {
    std::atomic<bool> shown = false;
    Designer().link = CLgpLink(
        LgpLinkCalls{[](std::uint16_t, std::uint16_t, const std::string&) { return std::uint16_t{1}; },
                     [] { return std::uint16_t{0}; },
                     [&](std::uint16_t, std::uint16_t, const std::string&) {
                         while (!shown) {
                             std::this_thread::sleep_for(std::chrono::milliseconds(1));
                         }
                         return motionlink::link::ProbeFinding{};
                     }});
    Designer().link.connectionType = CLgpLink::kNetwork;
    CLgpSearchDlg search(nullptr);
    QString text;
    testing::AtFirstShow watch([&] {
        text = search.findChild<QLabel*>("1070")->text();
        shown = true;
    });
    search.installEventFilter(&watch);
    search.exec();
    EXPECT_TRUE(text.startsWith("Searching device,Please wait")) << text.toStdString();
    Designer().link = CLgpLink{};
}

// The designer's device search tried its 51 network addresses one after the other, each for as long as
// the link waits for an answer, behind a box without a button: minutes that could only be waited out.
// Its Cancel ends the search before the next try, and says nothing of devices it did not look for.
TEST_F(DesignerTest, TheDeviceSearchCouldOnlyBeWaitedOut) {
    std::atomic<bool> cancelled = false;
    std::atomic<int> tries = 0;
    bool hadCancel = false;
    // Each address is silent, as on a subnet of silent hosts, until the search box's Cancel was pressed (or
    // found missing: the search then goes on, answered at once, to its end). Cancel is pressed while the
    // first try waits: pressed before it, it would rightly leave the search with no try at all.
    Designer().link = CLgpLink(
        LgpLinkCalls{[](std::uint16_t, std::uint16_t, const std::string&) { return std::uint16_t{1}; },
                     [] { return std::uint16_t{0}; },
                     [&](std::uint16_t, std::uint16_t, const std::string&) {
                         ++tries;
                         while (!cancelled) {
                             std::this_thread::sleep_for(std::chrono::milliseconds(1));
                         }
                         return motionlink::link::ProbeFinding{};
                     }});
    Designer().link.connectionType = CLgpLink::kNetwork;
    CComDlg dialog(nullptr);
    WhileModal(
        [&](QWidget& modal) {
            auto* search = qobject_cast<CLgpSearchDlg*>(&modal);
            if (search != nullptr && !cancelled && tries > 0) {
                auto* cancel = search->findChild<QPushButton*>("1072");
                hadCancel = cancel != nullptr;
                if (hadCancel) {
                    cancel->click();
                }
                cancelled = true;
            }
        },
        [&] { Find<QPushButton>(dialog, 1306)->click(); });
    EXPECT_TRUE(hadCancel);
    EXPECT_EQ(tries.load(), 1);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Find<QComboBox>(dialog, 1305)->count(), 1);
    Designer().link = CLgpLink{};
}

}  // namespace
}  // namespace dotplate::ui
