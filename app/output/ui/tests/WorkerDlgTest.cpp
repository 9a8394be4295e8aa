// The progress box window offscreen: the wait text with its dots, the truncated bar, the stop button,
// Escape and the close box waiting for the worker, and a real transfer run through the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

#include "AtomicFile.h"
#include "ConnectSetting.h"
#include "ControllerFixture.h"
#include "DataProcessDlg.h"
#include "DialogControls.h"
#include "DownFileDlg.h"
#include "MessageSink.h"
#include "ProgramFolder.h"
#include "Progress.h"
#include "RecordingMessageSink.h"
#include "SearchDeviceDlg.h"
#include "SendEnd.h"
#include "TestControllers.h"
#include "TestJobs.h"
#include "TextProgressCtrl.h"
#include "WidgetTestApplication.h"
#include "WorkerDlg.h"

namespace {

constexpr int kTextId = 1170;
constexpr int kBarId = 1093;
constexpr int kStopId = 1056;

// A worker that publishes the given progress and text, then waits to be released or stopped.
class HeldTask final : public WorkerTask {
  public:
    bool withStop = true;
    double progress = 0.0;
    std::atomic<bool> release{false};

    WorkerBoxLayout Layout() const override {
        WorkerBoxLayout layout;
        layout.progressId = kBarId;
        layout.stopButtonId = withStop ? kStopId : 0;
        layout.stopText = "Stop";
        return layout;
    }
    int& DotCounter() override { return dots; }
    static inline int dots = 0;

  private:
    void Work() override {
        WaitText.Set("Wait");
        ProgressRatio = progress;
        while (!release && !StopRequested()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        failed = StopRequested() ? 1 : 0;
        threadHandle = false;
    }
};

class WorkerDlgTest : public platform::WidgetTest {
  protected:
    // Runs the box; `during` acts on it once it has shown for a few ticks.
    int RunBox(HeldTask& task, const std::function<void(CWorkerDlg&)>& during) {
        CWorkerDlg box(task);
        QTimer::singleShot(3 * CWorkerDlg::kTickMs + 50, &box, [&box, during] { during(box); });
        return box.exec();
    }
};

TEST_F(WorkerDlgTest, TicksShowTheWaitTextWithDotsAndTheTruncatedBar) {
    HeldTask task;
    task.progress = 0.99999;
    HeldTask::dots = 0;
    QString text;
    std::int32_t position = -1;
    // Looked at on each tick until the worker's text shows: a loaded machine may start the worker late.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const int result = RunBox(task, [&](CWorkerDlg& box) {
        auto* look = new QTimer(&box);
        QObject::connect(look, &QTimer::timeout, &box, [&, look] {
            text = dialogkit::Find<QLabel>(box, kTextId)->text();
            position = dialogkit::Find<CTextProgressCtrl>(box, kBarId)->GetPos();
            if ((text.startsWith("Wait.") && position > 0) || std::chrono::steady_clock::now() > giveUp) {
                look->stop();
                task.release = true;
            }
        });
        look->start(CWorkerDlg::kTickMs);
    });
    EXPECT_EQ(result, platform::kResultOk);
    EXPECT_TRUE(text.startsWith("Wait.")) << text.toStdString();
    EXPECT_EQ(position, 9999);
}

TEST_F(WorkerDlgTest, StopButtonStopsTheWorkerAndTheBoxEndsWithItsResult) {
    HeldTask task;
    const int result =
        RunBox(task, [](CWorkerDlg& box) { dialogkit::Find<QPushButton>(box, kStopId)->click(); });
    EXPECT_EQ(result, platform::kResultCancel);
    EXPECT_FALSE(task.threadHandle);
}

TEST_F(WorkerDlgTest, EscapeAndCloseWaitForTheWorker) {
    struct Case {
        const char* name;
        bool withStop;
        bool escape;  // else the close box
        int result;
    };
    const Case cases[] = {
        {"escape with a stop button", true, true, platform::kResultCancel},
        {"close with a stop button", true, false, platform::kResultCancel},
        {"escape without one", false, true, platform::kResultOk},
        {"close without one", false, false, platform::kResultOk},
    };
    for (const Case& c : cases) {
        HeldTask task;
        task.withStop = c.withStop;
        bool openAfterwards = false;
        const int result = RunBox(task, [&](CWorkerDlg& box) {
            if (c.escape) {
                QTest::keyClick(&box, Qt::Key_Escape);
            } else {
                box.close();
            }
            openAfterwards = box.isVisible();
            task.release = true;
        });
        EXPECT_TRUE(openAfterwards) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_FALSE(task.threadHandle) << c.name;
    }
}

// The box ended on the first tick of its timer after the worker had finished, up to 100 ms later: with
// the timer stopped, the worker's own notice must end it.
TEST_F(WorkerDlgTest, BoxWaitedForItsNextTickAfterTheWorkerEnded) {
    HeldTask task;
    CWorkerDlg box(task);
    bool endedByGuard = false;
    QTimer::singleShot(0, &box, [&] {
        for (QTimer* timer : box.findChildren<QTimer*>()) {
            timer->stop();
        }
        task.release = true;
    });
    QTimer::singleShot(5000, &box, [&] {
        endedByGuard = true;
        box.done(-1);
    });
    EXPECT_EQ(box.exec(), platform::kResultOk);
    EXPECT_FALSE(endedByGuard);
    EXPECT_FALSE(task.threadHandle);
}

TEST_F(WorkerDlgTest, BoxWithoutStopButtonHasNone) {
    HeldTask task;
    task.withStop = false;
    CWorkerDlg box(task);
    EXPECT_EQ(dialogkit::Find<QPushButton>(box, kStopId), nullptr);
    EXPECT_NE(dialogkit::Find<CTextProgressCtrl>(box, kBarId), nullptr);
}

// Acts once, when the watched box first shows.
class AtFirstShow final : public QObject {
  public:
    explicit AtFirstShow(std::function<void()> act) : act_(std::move(act)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && act_) {
            std::exchange(act_, nullptr)();
        }
        return false;
    }

  private:
    std::function<void()> act_;
};

// The box that writes a job file (Save job file, the preview's, Download's) showed an empty bar and no
// text until its first tick, or what an earlier box had said. It says what it does from its first paint,
// with its bar at the start and a stop button.
TEST_F(WorkerDlgTest, TheJobWritingBoxSaysWhatItDoesWithItsBarFromItsFirstPaint) {
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    WaitText.Set(GetLangText("WaitText", "Download"));
    ProgressRatio = 1.0;
    CDataProcessDlg processing;
    processing.filePath = platform::ProgramFile("shown.zint").string();
    CWorkerDlg box(processing);
    QString text;
    std::int32_t position = -1;
    bool stops = false;
    AtFirstShow watch([&] {
        text = dialogkit::Find<QLabel>(box, kTextId)->text();
        position = dialogkit::Find<CTextProgressCtrl>(box, CDataProcessDlg::kProgressId)->GetPos();
        stops = dialogkit::Find<QPushButton>(box, CDataProcessDlg::kStopButtonId) != nullptr;
    });
    box.installEventFilter(&watch);
    box.exec();
    EXPECT_TRUE(text.startsWith(QString::fromStdString(GetLangText("WaitText", "Process"))))
        << text.toStdString();
    EXPECT_EQ(position, 0);
    EXPECT_TRUE(stops);
}

// The device search's box showed "." for its first tick, before its words: it says what it does from its
// first paint.
TEST_F(WorkerDlgTest, TheDeviceSearchsBoxSaysWhatItDoesFromItsFirstPaint) {
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    WaitText.Set("");
    const motionlink::testing::SerialPortsInTheTestFolder noPorts;
    ConnectSetting = CConnectSetting();
    CSearchDeviceDlg search;
    CWorkerDlg box(search);
    QString text;
    AtFirstShow watch([&] { text = dialogkit::Find<QLabel>(box, kTextId)->text(); });
    box.installEventFilter(&watch);
    box.exec();
    EXPECT_TRUE(text.startsWith("Searching device,Please wait")) << text.toStdString();
    ConnectSetting = CConnectSetting();
}

// The download box through the program's runner: the window starts, watches and joins the worker.
TEST_F(WorkerDlgTest, DownloadRunsThroughTheWindow) {
    motionlink::testing::InProcessEmulator controller;
    ConnectSetting = CConnectSetting();
    ConnectSetting.kind = CConnectSetting::kKindNetwork;
    ConnectSetting.defaultAddress = {127, 0, 0, 1};
    const std::vector<std::uint8_t> job = motionlink::testing::SampleJobBytes(200, 40.0);
    const std::filesystem::path file = platform::ProgramFile("job.zint");
    ASSERT_TRUE(platform::WriteFileAtomically(file, job));
    WorkerDlgRunner runner;
    SetModalRunner(&runner);
    platform::RecordingMessageSink messages;
    CDownFileDlg download(messages);
    ASSERT_EQ(download.SetTarget(file.string(), "WINDOW"), 1);
    EXPECT_EQ(download.DoModal(), platform::kResultOk);
    SetModalRunner(nullptr);
    const auto state = controller.Server().StateSnapshot();
    ASSERT_EQ(state.documents.size(), 1u);
    EXPECT_TRUE(state.documents[0].bytes == job);
}

// The download box had no stop button: while the controller checked a stored document, for ever if it
// would, the operator could only wait. Its stop button, pressed while the box says that the controller
// checks, ends the box, and what the machine said is told: it still checks, so whether it holds the
// document is not known.
TEST_F(WorkerDlgTest, TheDownloadBoxsStopButtonEndsTheWaitWhileTheControllerChecks) {
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    motionlink::emulator::EmulatorOptions options = motionlink::testing::InProcessEmulator::DefaultOptions();
    options.controller.checksForever = true;
    motionlink::testing::InProcessEmulator controller(options);
    // A box without the button ends only at the bound: the test fails in seconds, not in the program's
    // minutes.
    const motionlink::testing::ScopedLinkTiming bound({.checkBound = std::chrono::seconds(20)});
    joboutput::testing::ConnectToLoopback();
    const std::filesystem::path file = platform::ProgramFile("job.zint");
    ASSERT_TRUE(platform::WriteFileAtomically(file, motionlink::testing::SampleJobBytes(200, 40.0)));
    WorkerDlgRunner runner;
    SetModalRunner(&runner);
    platform::RecordingMessageSink messages;
    CDownFileDlg download(messages);
    ASSERT_EQ(download.SetTarget(file.string(), "WINDOW"), 1);
    const QString checking = QString::fromStdString(GetLangText("WaitText", "Checking"));
    bool pressed = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<CWorkerDlg*>(window);
            auto* stop = box != nullptr ? dialogkit::Find<QPushButton>(*box, kStopId) : nullptr;
            if (!pressed && stop != nullptr &&
                dialogkit::Find<QLabel>(*box, kTextId)->text().startsWith(checking)) {
                stop->click();
                pressed = true;
            }
        }
    });
    watch.start();
    EXPECT_EQ(download.DoModal(), platform::kResultCancel);
    watch.stop();
    SetModalRunner(nullptr);
    EXPECT_TRUE(pressed);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, LostEndText(motionlink::SendOutcome::kUnknown, Sending::kDocument));
    EXPECT_TRUE(controller.Server().StateSnapshot().documents.empty());
    motionlink::ForgetUnknownSendOutcome();
}

}  // namespace
