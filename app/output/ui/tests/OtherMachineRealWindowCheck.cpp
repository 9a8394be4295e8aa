// The other-machine real-window check: on the X display of its script (1024 x 768, under a window
// manager), two machines on one computer, each an emulator on a pseudo-terminal: A on ttyUSB0, the one
// the program used last, and B on ttyUSB1, the connection on USB:Auto. With the main window maximised,
// the state line shows A; then A is switched off, and the state line names A's port and B's in words
// longer than the panel, cut to its width with the whole line in its tooltip: the drawing keeps its
// width, and so does the panel once the line is short again. Start then asks before the job goes to B,
// naming both ports; No sends B nothing. Pictures of the screen are saved at each step.
//
// usage: OtherMachineRealWindowCheck SCREENSHOT_FOLDER        (exit 0 when all held)
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "CadCurve.h"
#include "CadMgr.h"
#include "ControllerConnection.h"
#include "CutrixView.h"
#include "EmulatorServer.h"
#include "MainFrame.h"
#include "MainFrameLayout.h"
#include "MotionlinkLink.h"
#include "PortUsedLastFile.h"
#include "ProcessCtrlDlg.h"
#include "ProgramFolder.h"
#include "ProgramFolderNames.h"
#include "Protocol.h"
#include "SettingsGlobals.h"
#include "StartupThread.h"
#include "UndoStore.h"
#include "WindowCheck.h"

namespace {

using window_check::Fail;
using window_check::Screenshot;

// A bound on every wait; each ends as soon as what it waits for came.
constexpr int kWaitMs = 120000;
const QString kUsedLastName = QStringLiteral("COM257 (ttyUSB0)");
const QString kOtherName = QStringLiteral("COM258 (ttyUSB1)");

std::filesystem::path Devices() {
    return platform::ProgramFolder() / "devices";
}

// An emulated machine on a pseudo-terminal that stands as the device in the folder of devices.
std::unique_ptr<motionlink::emulator::EmulatorServer> SwitchOn(const std::string& device) {
    motionlink::emulator::EmulatorOptions options;
    options.controller.stateFolder = platform::ProgramFolder() / ("controller-" + device);
    options.controller.keepJobsFolder = platform::ProgramFolder() / ("kept-" + device);
    options.controller.durability = platform::Durability::kWhileRunning;
    options.serial = true;
    options.serialLink = Devices() / device;
    std::string error;
    auto server = motionlink::emulator::EmulatorServer::Start(options, error);
    if (server == nullptr) {
        Fail("the emulator on " + device + " did not start: " + error);
    }
    return server;
}

// Whether the machine heard nothing but greetings: no question, no command, no job.
bool HeardNothingButGreetings(motionlink::emulator::EmulatorServer& machine) {
    for (const motionlink::emulator::JournalEntry& entry : machine.Journal()) {
        if (entry.command != static_cast<std::uint16_t>(motionlink::link::Command::kHello) &&
            entry.command != static_cast<std::uint16_t>(motionlink::link::Command::kBye)) {
            return false;
        }
    }
    return true;
}

QLabel& StateLine(CMainFrame& frame) {
    return *frame.ProcessPanel().findChild<QLabel*>(QString::number(CProcessCtrlDlg::kMachineStateLabel));
}

bool WaitForStateLine(CMainFrame& frame, const std::function<bool(const QString&)>& shows, const char* what) {
    if (QTest::qWaitFor([&] { return shows(StateLine(frame).text()); }, kWaitMs)) {
        return true;
    }
    Fail(std::string("the state line never showed ") + what + "; it shows '" +
         StateLine(frame).text().toStdString() + "'");
    return false;
}

struct Widths {
    int view = 0;
    int panel = 0;
};

Widths WidthsOf(CMainFrame& frame) {
    return {frame.View().width(), frame.ProcessPanel().width()};
}

void ExpectSameWidths(const Widths& before, const Widths& now, const char* when) {
    std::printf("%s: drawing %d px (was %d), panel %d px (was %d)\n", when, now.view, before.view, now.panel,
                before.panel);
    if (now.view != before.view || now.panel != before.panel) {
        Fail(std::string(when) + ": the drawing or the panel changed its width");
    }
}

// Start pressed as a person would, its question read, pictured and answered No.
QString AskedByStart(CMainFrame& frame, const QString& folder) {
    QString asked;
    bool answered = false;
    QTimer answer;
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || answered) {
            return;
        }
        answered = true;
        asked = box->text();
        if (!QTest::qWaitForWindowExposed(box, kWaitMs)) {
            Fail("Start's question never came on the screen");
        }
        real_window::Settle(*qApp);
        Screenshot(folder, "start-question");
        if (QAbstractButton* no = box->button(QMessageBox::No)) {
            no->click();
        } else {
            box->reject();
        }
    });
    answer.start();
    auto* start =
        frame.ProcessPanel().findChild<QPushButton*>(QString::number(CProcessCtrlDlg::kStartButton));
    QTimer::singleShot(0, start, &QPushButton::click);
    if (!QTest::qWaitFor([&] { return answered && QApplication::activeModalWidget() == nullptr; }, kWaitMs)) {
        Fail("Start asked nothing, or its question did not go");
    }
    return asked;
}

void Check(const QString& folder) {
    std::filesystem::create_directories(Devices());
    motionlink::link::SetLinkEnvironment("CUTRIX_SERIAL_DIR", Devices().c_str());
    auto usedLast = SwitchOn("ttyUSB0");
    auto other = SwitchOn("ttyUSB1");
    if (usedLast == nullptr || other == nullptr) {
        return;
    }
    // A was the machine used last in an earlier run.
    WritePortUsedLastFile(platform::ProgramFolder() / program_folder::kPortUsedLastFile,
                          motionlink::link::MachineUsedLast::AtPort(257));
    StartupThread();
    CopyWorkSizeToPage(theCadMgr);
    CUndoStore::Init();
    CMainFrame frame(theCadMgr);
    frame.showMaximized();
    if (!window_check::SettleMaximised(frame)) {
        Fail("the main window was not maximised");
    }
    const auto idle = [](const QString& text) {
        return !text.contains("COM") && text.contains(":") && text.size() < 30;
    };
    const auto bothNamed = [](const QString& text) {
        return text.contains(kUsedLastName) && text.contains(kOtherName);
    };
    if (!WaitForStateLine(frame, idle, "the machine")) {
        return;
    }
    real_window::Settle(*qApp);
    const Widths shortLine = WidthsOf(frame);
    Screenshot(folder, "short-state-line");

    usedLast.reset();  // A switched off
    if (!WaitForStateLine(frame, bothNamed, "both ports")) {
        return;
    }
    real_window::Settle(*qApp);
    Screenshot(folder, "long-state-line");
    ExpectSameWidths(shortLine, WidthsOf(frame), "with the long state line");
    const QLabel& line = StateLine(frame);
    if (line.toolTip() != line.text()) {
        Fail("the tooltip '" + line.toolTip().toStdString() + "' is not the whole line '" +
             line.text().toStdString() + "'");
    }

    auto square = std::make_unique<CCadCurve>();
    const SDPoint corners[] = {{10, 10}, {40, 10}, {40, 40}, {10, 40}, {10, 10}};
    for (int side = 0; side < 4; ++side) {
        CFileLine edge;
        edge.start = corners[side];
        edge.end = corners[side + 1];
        square->pathList.AddTail(edge);
    }
    square->closed = 1;
    square->CalRect();
    theCadMgr.AddElement(square.release());
    const QString asked = AskedByStart(frame, folder);
    std::printf("Start asked: %s\n", asked.toStdString().c_str());
    if (!asked.contains(kUsedLastName) || !asked.contains(kOtherName)) {
        Fail("Start's question does not name both ports: '" + asked.toStdString() + "'");
    }
    if (!HeardNothingButGreetings(*other)) {
        Fail("the other machine was sent something without a yes");
    }

    usedLast = SwitchOn("ttyUSB0");  // A on again
    if (!WaitForStateLine(frame, idle, "the machine again")) {
        return;
    }
    real_window::Settle(*qApp);
    Screenshot(folder, "short-state-line-again");
    ExpectSameWidths(shortLine, WidthsOf(frame), "with the short state line again");
    Zint_Close();
}

}  // namespace

int main(int argc, char** argv) {
    return window_check::Run(argc, argv, "the state line fits, and Start asked before another machine",
                             [](QApplication&, const QString& folder) { Check(folder); });
}
