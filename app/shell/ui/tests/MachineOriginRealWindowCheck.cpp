// The machine-origin real-window check: on the X display of its script, under a window manager, with
// the controller emulator on loopback. For each origin corner in turn the program folder's settings put
// the machine's origin there and start-up reads them; the main window then opens a document saved for
// each other corner. The origin mark stands at the machine's corner, the property bar reads the part's
// X and Y from it as the document had them, and after Start the emulated head stands at a corner of the
// part at those X and Y. Closing System Setting without a change moves nothing; turning its X mirror
// takes the origin and the part across, the part reading the X and Y it read, and says so once; Ctrl+Z
// and Ctrl+Y, typed on the keyboard, leave the origin at the machine's corner and the part reading and
// cut at those X and Y. Then every road that changes the page (Page Setting, its undo and redo, the
// connection, a document drawn on another page) leaves the whole page in view, the page messages' time
// included. Pictures of the screen are saved.
//
// usage: MachineOriginRealWindowCheck SCREENSHOT_FOLDER        (exit 0 when all held)
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QThread>
#include <QTimer>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CadCurve.h"
#include "CadMgr.h"
#include "ConnectSetting.h"
#include "ControllerConnection.h"
#include "CutrixDoc.h"
#include "CutrixView.h"
#include "EmulatorServer.h"
#include "MachineTravel.h"
#include "MainFrame.h"
#include "MainFrameLayout.h"
#include "MotionlinkLink.h"
#include "PageResize.h"
#include "ProcessCtrlDlg.h"
#include "ProgramFolder.h"
#include "PropertyBar.h"
#include "SettingsFiles.h"
#include "SettingsGlobals.h"
#include "SettingsRecords.h"
#include "StartupThread.h"
#include "UndoStore.h"
#include "WindowCheck.h"

namespace {

constexpr std::uint32_t kSelectAllCommand = 32782;
constexpr std::uint32_t kSystemSettingCommand = 32803;
constexpr std::uint32_t kPageSettingCommand = 32809;
constexpr std::uint32_t kUndoCommand = 57643;
constexpr std::uint32_t kRedoCommand = 57644;
constexpr int kPageWidthEdit = 1026;
constexpr int kPageHeightEdit = 1027;
constexpr int kOkButton = 1;
constexpr int kSettingsTabs = 1000;
constexpr int kSettingsCloseButton = 1001;
constexpr int kXMirrorCheck = 1126;
// The part: a square of this side whose centre stands this far from the origin along both axes.
constexpr double kPartSideMm = 40.0;
constexpr double kPartPlaceMm = 100.0;
// A bound on every wait for the program or the emulator; each ends as soon as what it waits for came.
constexpr int kWaitMs = 120000;

using window_check::Fail;

const char* const kCornerNames[] = {"top-left", "top-right", "bottom-right", "bottom-left"};

template <typename Control>
Control* Find(const QWidget& parent, int id) {
    return parent.findChild<Control*>(QString::number(id));
}

void SetMachineOrigin(std::uint16_t corner) {
    gGeneralSettings.xMirror = corner == 1 || corner == 2 ? 1 : 0;
    gGeneralSettings.yMirror = corner == 0 || corner == 1 ? 1 : 0;
}

bool Near(double a, double b) {
    return std::abs(a - b) < 0.01;
}

// Handles the program's modal windows as a person would, one at a time, while a step runs: each message
// box is read (and `whileUp` run with it on the screen) and answered with OK, a question with No; the page
// setup takes 600 x 400 mm; System Setting has the boxes of `settingsClicks` clicked, once, and is closed
// with its Close button; any other dialog is accepted as it stands (the connection dialog keeps its
// settings).
class Answerer {
  public:
    std::function<void(const QString& text)> whileUp;
    QStringList messages;
    std::vector<int> settingsClicks;

    void Start() {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerOne(); });
        timer_.start();
    }

  private:
    void AnswerOne() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // A question (to save the drawing before another opens) is answered No; it comes before
            // what the step does, so that only the messages after are the step's.
            if (QAbstractButton* no = box->button(QMessageBox::No)) {
                no->click();
                return;
            }
            real_window::Settle(*qApp);
            messages << box->text();
            if (whileUp) {
                whileUp(box->text());
            }
            box->accept();
            return;
        }
        // System Setting: its pages on a tab control, and a Close button.
        auto* close = Find<QPushButton>(*modal, kSettingsCloseButton);
        if (Find<QTabWidget>(*modal, kSettingsTabs) != nullptr && close != nullptr) {
            for (const int id : std::exchange(settingsClicks, {})) {
                if (auto* box = Find<QCheckBox>(*modal, id)) {
                    box->click();
                }
            }
            close->click();
            return;
        }
        auto* width = Find<QLineEdit>(*modal, kPageWidthEdit);
        auto* height = Find<QLineEdit>(*modal, kPageHeightEdit);
        auto* ok = Find<QPushButton>(*modal, kOkButton);
        if (width != nullptr && height != nullptr && ok != nullptr) {
            width->setText("600");
            height->setText("400");
            ok->click();
            return;
        }
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->accept();
        }
    }

    QTimer timer_;
};

// The controller: the emulator's own server, on a loopback port of its own, finishing jobs at once and
// keeping each one it runs.
class Controller {
  public:
    Controller() {
        motionlink::emulator::EmulatorOptions options;
        options.controller.stateFolder = platform::ProgramFolder() / "controller";
        options.controller.keepJobsFolder = platform::ProgramFolder() / "kept";
        options.controller.timeScale = 100000.0;
        options.controller.durability = platform::Durability::kWhileRunning;
        std::string error;
        server_ = motionlink::emulator::EmulatorServer::Start(options, error);
        if (server_ == nullptr) {
            Fail("the emulator did not start: " + error);
            return;
        }
        motionlink::link::SetLinkEnvironment("CUTRIX_MOTIONLINK_PORT",
                                             std::to_string(server_->UdpPort()).c_str());
    }
    ~Controller() {
        Zint_Close();
        server_.reset();
    }
    bool Serves() const { return server_ != nullptr; }

    int KeptJobs() const {
        int kept = 0;
        while (std::filesystem::exists(platform::ProgramFolder() / "kept" /
                                       ("job-" + std::to_string(kept + 1) + ".zint"))) {
            ++kept;
        }
        return kept;
    }

    // Where the head stands once the machine is idle again; nothing when it cannot be read.
    static std::optional<motionlink::HeadPlace> HeadOnceIdle() {
        for (int tries = 0; tries < kWaitMs / 50; ++tries) {
            if (ConnectSetting.Open() == 0) {
                std::uint8_t status[5] = {};
                const bool idle = Zint_GetMachineStauts(status) == 0 && status[0] == 0;
                const std::optional<motionlink::HeadPlace> head =
                    idle ? motionlink::ReadHeadPlace() : std::nullopt;
                ConnectSetting.Close();
                if (head) {
                    return head;
                }
            }
            QThread::msleep(50);
        }
        return std::nullopt;
    }

  private:
    std::unique_ptr<motionlink::emulator::EmulatorServer> server_;
};

// Waits, handling events, until `done` holds; false after the bound.
bool WaitFor(const std::function<bool()>& done) {
    for (int waited = 0; waited < kWaitMs; waited += 50) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (done()) {
            return true;
        }
        QThread::msleep(25);
    }
    return false;
}

// A document of one square, saved for the origin at `corner` of the page, with its centre kPartPlaceMm
// from that origin along both axes.
std::filesystem::path SaveDocumentFor(std::uint16_t corner, double pageWidth, double pageHeight) {
    auto drawn = std::make_unique<CCadMgr>();
    drawn->originCorner = corner;
    MovePageKeepingOrigin(*drawn, pageWidth, pageHeight);
    const bool right = corner == 1 || corner == 2;
    const bool top = corner == 0 || corner == 1;
    const double cx = right ? pageWidth - kPartPlaceMm : kPartPlaceMm;
    const double cy = top ? pageHeight - kPartPlaceMm : kPartPlaceMm;
    const double h = kPartSideMm / 2;
    auto square = std::make_unique<CCadCurve>();
    const SDPoint corners[] = {
        {cx - h, cy - h}, {cx + h, cy - h}, {cx + h, cy + h}, {cx - h, cy + h}, {cx - h, cy - h}};
    for (int side = 0; side < 4; ++side) {
        CFileLine line;
        line.start = corners[side];
        line.end = corners[side + 1];
        square->pathList.AddTail(line);
    }
    square->closed = 1;
    square->CalRect();
    drawn->AddElement(square.release());
    const std::filesystem::path file =
        platform::ProgramFolder() / (std::string("drawn-for-") + kCornerNames[corner] + ".lcx");
    if (!CCutrixDoc(*drawn).SaveDocument(file)) {
        Fail("the document for the " + std::string(kCornerNames[corner]) + " origin could not be saved");
    }
    return file;
}

// The page's rectangle in the view's pixels, and whether the whole page is in view, filling it along one
// side.
QRect PageOnScreen() {
    const platform::Rect page = theCadMgr.GetPreparedDC().LPtoDP(theCadMgr.GetPageRect()).Normalized();
    return QRect(QPoint(page.left, page.top), QPoint(page.right, page.bottom));
}

bool WholePageInView(CMainFrame& frame) {
    const QRect page = PageOnScreen();
    const QRect view = frame.View().rect();
    return view.contains(page) &&
           (page.width() >= view.width() * 9 / 10 || page.height() >= view.height() * 9 / 10);
}

void ExpectWholePage(CMainFrame& frame, const std::string& after) {
    if (!WholePageInView(frame)) {
        const QRect page = PageOnScreen();
        Fail("after " + after + " the page " + std::to_string(theCadMgr.pageWidth) + " x " +
             std::to_string(theCadMgr.pageHeight) + " mm lies at " + window_check::Describe(page) +
             " in a view of " + window_check::Describe(frame.View().rect()));
    }
}

void ZoomIn(QApplication& application, CMainFrame& frame) {
    for (int step = 0; step < 4; ++step) {
        theCadMgr.ZoomAtPoint(2, frame.View().width() / 2, frame.View().height() / 2);
    }
    real_window::Settle(application);
}

double FieldValue(CMainFrame& frame, int id) {
    const QLineEdit* edit = Find<QLineEdit>(frame.PropertyBar(), id);
    return edit != nullptr ? edit->text().toDouble() : std::nan("");
}

// The origin mark's red square at the page corner of `corner`, in the view's picture.
bool OriginMarkAt(CMainFrame& frame, std::uint16_t corner) {
    const bool right = corner == 1 || corner == 2;
    const bool top = corner == 0 || corner == 1;
    const platform::Point at = theCadMgr.GetPreparedDC().LPtoDP(
        platform::Point{right ? static_cast<int>(theCadMgr.pageWidth * 1000) : 0,
                        top ? static_cast<int>(theCadMgr.pageHeight * 1000) : 0});
    const QImage& picture = frame.View().Picture();
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            const QPoint p(at.x + dx, at.y + dy);
            if (picture.rect().contains(p) && picture.pixelColor(p) == QColor(255, 0, 0)) {
                return true;
            }
        }
    }
    return false;
}

// Start runs the part's job: once the machine is idle again the head stands at a corner of the part as
// the property bar reads it, kPartPlaceMm from the machine's origin along both axes.
void CheckStartCutsThePart(CMainFrame& frame, Controller& controller, const std::string& name) {
    const int keptBefore = controller.KeptJobs();
    QPushButton* start = Find<QPushButton>(frame.ProcessPanel(), CProcessCtrlDlg::kStartButton);
    if (start == nullptr) {
        Fail("no Start button");
        return;
    }
    start->click();
    if (!WaitFor([&] { return controller.KeptJobs() > keptBefore; })) {
        Fail(name + ": Start sent no job");
        return;
    }
    const std::optional<motionlink::HeadPlace> head = Controller::HeadOnceIdle();
    if (!head) {
        Fail(name + ": the head's place could not be read");
        return;
    }
    std::printf("%s: the head stands at X %.3f, Y %.3f\n", name.c_str(), head->xMm, head->yMm);
    const double h = kPartSideMm / 2;
    const bool atCornerX = Near(head->xMm, kPartPlaceMm - h) || Near(head->xMm, kPartPlaceMm + h);
    const bool atCornerY = Near(head->yMm, kPartPlaceMm - h) || Near(head->yMm, kPartPlaceMm + h);
    if (!atCornerX || !atCornerY) {
        Fail(name + ": after Start the head is not at a corner of the part as the screen places it");
    }
}

// The document saved for `saved`, opened where the machine's origin is at `machine`.
void CheckOpened(QApplication& application, CMainFrame& frame, Answerer& answers, Controller& controller,
                 std::uint16_t saved, std::uint16_t machine, const QString& folder) {
    const std::string name =
        std::string(kCornerNames[saved]) + " document, " + kCornerNames[machine] + " machine";
    const std::filesystem::path file = SaveDocumentFor(saved, theCadMgr.pageWidth, theCadMgr.pageHeight);
    answers.messages.clear();
    if (!frame.OpenNamedFile(file)) {
        Fail(name + ": the document did not open");
        return;
    }
    real_window::Settle(application);
    if (answers.messages.count(QString::fromStdString(OtherOriginText(saved, machine))) != 1) {
        Fail(name + ": not told once of the other origin");
    }
    frame.RunCommand(kSelectAllCommand);
    real_window::Settle(application);
    window_check::Screenshot(folder, QString::fromStdString(std::string("opened-") + kCornerNames[saved] +
                                                            "-on-" + kCornerNames[machine]));
    if (theCadMgr.originCorner != machine || !OriginMarkAt(frame, machine)) {
        Fail(name + ": the origin mark is not at the machine's corner");
    }
    const double x = FieldValue(frame, CPropertyBar::kXEdit);
    const double y = FieldValue(frame, CPropertyBar::kYEdit);
    std::printf("%s: X %.3f, Y %.3f\n", name.c_str(), x, y);
    if (!Near(x, kPartPlaceMm) || !Near(y, kPartPlaceMm)) {
        Fail(name + ": the part does not read X 100 / Y 100 from the machine's origin");
    }
    CheckStartCutsThePart(frame, controller, name);
}

// System Setting opened and closed with nothing changed: the mark, the part and its reading stay.
void CheckSettingsClosed(QApplication& application, CMainFrame& frame, std::uint16_t machine,
                         const QString& folder) {
    const CCadRect before = theCadMgr.elementList.head->next->value->rect;
    const double x = FieldValue(frame, CPropertyBar::kXEdit);
    const double y = FieldValue(frame, CPropertyBar::kYEdit);
    frame.RunCommand(kSystemSettingCommand);
    real_window::Settle(application);
    window_check::Screenshot(folder, QString("settings-closed-") + kCornerNames[machine]);
    const CCadRect after = theCadMgr.elementList.head->next->value->rect;
    if (theCadMgr.originCorner != machine || !OriginMarkAt(frame, machine)) {
        Fail(std::string("closing System Setting moved the origin away from the ") + kCornerNames[machine]);
    }
    if (after.x1 != before.x1 || after.y1 != before.y1 || FieldValue(frame, CPropertyBar::kXEdit) != x ||
        FieldValue(frame, CPropertyBar::kYEdit) != y) {
        Fail("closing System Setting moved the part or its reading");
    }
}

// System Setting with its X mirror turned: the origin goes to the corner across, the part goes along and
// reads the X and Y it read, and the user is told once, naming both corners.
void CheckMirrorTurned(QApplication& application, CMainFrame& frame, Answerer& answers, std::uint16_t machine,
                       const QString& folder) {
    const std::uint16_t across = machine == 0 ? 1 : machine == 1 ? 0 : machine == 2 ? 3 : 2;
    const std::string name = std::string("X mirror turned at the ") + kCornerNames[machine] + " origin";
    answers.messages.clear();
    answers.settingsClicks = {kXMirrorCheck};
    answers.whileUp = [&](const QString&) {
        window_check::Screenshot(folder, QString("mirror-turned-message-") + kCornerNames[machine]);
    };
    frame.RunCommand(kSystemSettingCommand);
    real_window::Settle(application);
    answers.whileUp = nullptr;
    window_check::Screenshot(folder, QString("mirror-turned-") + kCornerNames[machine]);
    const double x = FieldValue(frame, CPropertyBar::kXEdit);
    const double y = FieldValue(frame, CPropertyBar::kYEdit);
    std::printf("%s: origin %s, X %.3f, Y %.3f\n", name.c_str(), kCornerNames[theCadMgr.originCorner], x, y);
    if (theCadMgr.originCorner != across || !OriginMarkAt(frame, across)) {
        Fail(name + ": the origin mark is not at the " + kCornerNames[across] + " corner");
    }
    if (!Near(x, kPartPlaceMm) || !Near(y, kPartPlaceMm)) {
        Fail(name + ": the part does not read X 100 / Y 100 from the origin");
    }
    if (answers.messages.count(QString::fromStdString(OtherOriginText(machine, across))) != 1) {
        Fail(name + ": not told once of the origin's new corner");
    }
}

// Ctrl+Z and then Ctrl+Y typed on the keyboard after the X mirror was turned at the `machine` origin. The
// mirrors are the machine's and stay as turned; the snapshot from before the turn comes back measured
// from their corner: each step leaves the origin mark there, the part reading X 100 / Y 100 from it and
// Start cutting it at those X and Y.
void CheckMirrorUndoneAndRedone(QApplication& application, CMainFrame& frame, Controller& controller,
                                std::uint16_t machine, const QString& folder) {
    const std::uint16_t across = theCadMgr.originCorner;
    struct Step {
        const char* name;
        const char* keys;  // as xdotool names them
        int position;      // in the undo history, once the keys were taken
    };
    for (const Step& step : {Step{"undone", "ctrl+z", 1}, Step{"redone", "ctrl+y", 0}}) {
        const std::string name =
            std::string("X mirror turn ") + step.name + " at the " + kCornerNames[machine] + " origin";
        if (frame.History().Position() == step.position) {
            Fail(name + ": nothing for " + step.keys + " to step");
            return;
        }
        frame.activateWindow();
        if (!WaitFor([&] { return frame.isActiveWindow(); })) {
            Fail(name + ": the main window does not take the keyboard");
            return;
        }
        // Through the X server's keyboard, as a person types them.
        if (QProcess::execute("xdotool", {"key", step.keys}) != 0) {
            Fail(name + ": xdotool could not type " + step.keys);
            return;
        }
        if (!WaitFor([&] { return frame.History().Position() == step.position; })) {
            Fail(name + ": " + step.keys + " did not step the history");
            return;
        }
        frame.RunCommand(kSelectAllCommand);
        real_window::Settle(application);
        window_check::Screenshot(folder, QString("mirror-turn-") + step.name + "-" + kCornerNames[machine]);
        const double x = FieldValue(frame, CPropertyBar::kXEdit);
        const double y = FieldValue(frame, CPropertyBar::kYEdit);
        std::printf("%s: origin %s, machine's %s, X %.3f, Y %.3f\n", name.c_str(),
                    kCornerNames[theCadMgr.originCorner], kCornerNames[OriginCornerOf(gGeneralSettings)], x,
                    y);
        if (theCadMgr.originCorner != across || OriginCornerOf(gGeneralSettings) != across ||
            !OriginMarkAt(frame, across)) {
            Fail(name + ": the origin is not at the machine's " + kCornerNames[across] + " corner");
        }
        if (!Near(x, kPartPlaceMm) || !Near(y, kPartPlaceMm)) {
            Fail(name + ": the part does not read X 100 / Y 100 from the machine's origin");
        }
        CheckStartCutsThePart(frame, controller, name);
    }
}

// Every road that changes the page leaves the whole page in view, while its message is up too.
void CheckPageRoads(QApplication& application, CMainFrame& frame, Answerer& answers, const QString& folder) {
    std::string road;
    answers.whileUp = [&](const QString&) {
        if (!WholePageInView(frame)) {
            Fail("while the message after " + road + " is up, the page is not in view");
        }
    };
    const auto take = [&](const std::string& name, const std::function<void()>& change) {
        road = name;
        ZoomIn(application, frame);
        change();
        real_window::Settle(application);
        window_check::Screenshot(folder, QString::fromStdString("page-" + name));
        ExpectWholePage(frame, name);
    };
    take("page-setting", [&] { frame.RunCommand(kPageSettingCommand); });
    take("undo", [&] { frame.Action(kUndoCommand)->trigger(); });
    take("redo", [&] { frame.Action(kRedoCommand)->trigger(); });
    // The connection takes the controller's work area for the page, with its message.
    take("connection", [&] {
        if (auto* connection = Find<QPushButton>(frame.ProcessPanel(), CProcessCtrlDlg::kConnectionButton)) {
            connection->click();
        }
    });
    take("undo-of-connection", [&] { frame.Action(kUndoCommand)->trigger(); });
    const std::filesystem::path tall = SaveDocumentFor(theCadMgr.originCorner, 300.0, 900.0);
    take("document-of-another-page", [&] { frame.OpenNamedFile(tall); });
    if (theCadMgr.pageHeight != 900.0) {
        Fail("the document's page was not taken");
    }
    answers.whileUp = nullptr;
}

void CheckMachineOrigin(QApplication& application, const QString& folder) {
    qputenv("CUTRIX_SERIAL_DIR",
            QByteArray::fromStdString((platform::ProgramFolder() / "no-serial-ports").string()));
    std::filesystem::create_directories(platform::ProgramFolder() / "no-serial-ports");
    Controller controller;
    if (!controller.Serves()) {
        return;
    }
    // The program folder's settings: the controller on the network at the loopback address, jobs placed
    // at their own coordinates from the machine's origin.
    RegisterConnectSettingSerializer();
    RegisterDrawingSettingsFile();
    LoadAllSettings();
    ConnectSetting.kind = CConnectSetting::kKindNetwork;
    ConnectSetting.addressIndex = 0;
    ConnectSetting.defaultAddress = {127, 0, 0, 1};
    gProcessCtrlSettings.absoluteCoordinate = 1;

    Answerer answers;
    answers.Start();
    std::unique_ptr<CMainFrame> frame;
    for (const std::uint16_t machine : {0, 1, 2, 3}) {
        frame.reset();
        SetMachineOrigin(machine);
        SaveAllSettings();
        // A start in that program folder.
        StartupThread();
        CopyWorkSizeToPage(theCadMgr);
        CUndoStore::Init();
        if (theCadMgr.originCorner != machine) {
            Fail(std::string("start-up took another origin than the machine's ") + kCornerNames[machine]);
        }
        frame = std::make_unique<CMainFrame>(theCadMgr);
        real_window::ShowAsTheProgramDoes(*frame, application, frame->screen()->availableGeometry().size());
        for (const std::uint16_t saved : {0, 1, 2, 3}) {
            if (saved != machine) {
                CheckOpened(application, *frame, answers, controller, saved, machine, folder);
            }
        }
        CheckSettingsClosed(application, *frame, machine, folder);
        CheckMirrorTurned(application, *frame, answers, machine, folder);
        CheckMirrorUndoneAndRedone(application, *frame, controller, machine, folder);
    }
    CheckPageRoads(application, *frame, answers, folder);
    frame.reset();
}

}  // namespace

int main(int argc, char** argv) {
    return window_check::Run(argc, argv, "the screen measured from the machine's origin", CheckMachineOrigin);
}
