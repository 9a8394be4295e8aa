// A second start with a document, a hand-over and the close box of the main window that reach the running
// program while a large combine holds the drawing, in the program's main window on a real X server with
// its progress boxes: none touches the drawing before the worker has given it back; then the document
// opens (after the question about the combined, unsaved drawing), the hand-over is taken and the window
// closes, in the order they came, and the combine stays one undo step. The second copies are the program
// itself; the close box's request is the window manager's message, sent by CLOSE_SCRIPT.
//
// The notices must arrive while the drawing is lent. A worker's length is no clock to rely on, so the
// first box over the loan is a holding one: its worker waits until the notices and the close have reached
// the window (and been kept waiting); the combine's own box and worker run after it, under the same loan.
//
// usage: DrawingLoanRealWindowCheck PROGRAM WORK_FOLDER CLOSE_SCRIPT. Prints what failed and ends with 1; 0
// when all held. DrawingLoanRealWindowCheck --write-document FILE writes the document of three squares it
// opens (for the other real-window tests) and ends.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Archive.h"
#include "AtomicFile.h"
#include "CadCurve.h"
#include "CadMgr.h"
#include "CurveToleranceDlgs.h"
#include "CutrixDoc.h"
#include "InstanceChannel.h"
#include "LanguageTexts.h"
#include "MainFrame.h"
#include "ProgramFolder.h"
#include "SettingsGlobals.h"
#include "UndoStore.h"
#include "WorkerDlg.h"

namespace {

constexpr std::uint32_t kCombineCommand = 40001;
// Pieces of two segments: twice the selection size that goes to a worker.
constexpr int kPieces = 20000;
// A bound for the whole run on a loaded machine under the sanitizers; its end says what was seen last.
constexpr int kBoundMs = 600000;

constexpr const char* kHandOverDxf =
    "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n10\n21\n5\n31\n0\n0\nENDSEC\n0\nEOF\n";

int failures = 0;
std::string lastSeen = "nothing yet";

void Check(bool held, const std::string& what) {
    if (!held) {
        std::fprintf(stderr, "FAILED: %s\n", what.c_str());
        ++failures;
    }
}

void See(const std::string& what) {
    lastSeen = what;
    std::printf("%s\n", what.c_str());
    std::fflush(stdout);
}

CCadCurve* Polyline(std::initializer_list<SDPoint> points) {
    auto curve = std::make_unique<CCadCurve>();
    const SDPoint* previous = nullptr;
    for (const SDPoint& point : points) {
        if (previous != nullptr) {
            CFileLine segment;
            segment.start = *previous;
            segment.end = point;
            curve->pathList.AddTail(segment);
        }
        previous = &point;
    }
    curve->CalRect();
    return curve.release();
}

void AddChain(CCadMgr& manager) {
    const auto at = [](int index) { return SDPoint{10 + 0.01 * index, 100 + 20 * std::sin(index * 0.01)}; };
    for (int index = 0; index < kPieces; ++index) {
        const SDPoint from = at(index), to = at(index + 1);
        CCadCurve* piece = Polyline({from, {(from.x + to.x) / 2, (from.y + to.y) / 2 + 0.002}, to});
        manager.AddElement(piece);
        manager.AddToSelection(piece);
    }
}

// The document the second copy opens: three squares.
void WriteDocument(const std::filesystem::path& file) {
    CCadMgr drawing;
    for (int index = 0; index < 3; ++index) {
        const double x = 20.0 * index;
        drawing.AddElement(Polyline({{x, 0}, {x + 10, 0}, {x + 10, 10}, {x, 10}, {x, 0}}));
    }
    CCutrixDoc document(drawing);
    if (!document.SaveDocument(file)) {
        std::fprintf(stderr, "FAILED: %s could not be written\n", file.string().c_str());
        std::exit(1);
    }
}

// A drawing of one line left for the hand-over.
void WriteHandOver(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    platform::Archive dest = platform::Archive::ForStoring();
    dest.WriteU16(1);
    if (!platform::WriteFileAtomically(folder / "zint.dxf", std::string_view(kHandOverDxf)) ||
        !platform::WriteFileAtomically(folder / "dest.tmp", dest.Bytes())) {
        std::fprintf(stderr, "FAILED: the hand-over files could not be written\n");
        std::exit(1);
    }
}

// The first box over the loan: its worker waits until it is released.
class HoldingTask final : public WorkerTask {
  public:
    std::atomic<bool> released{false};
    std::atomic<bool> running{false};

    void Release() {
        released = true;
        released.notify_all();
    }
    int& DotCounter() override { return dots_; }

  private:
    void Work() override {
        running = true;
        released.wait(false);
        failed = 0;
        threadHandle = false;
    }
    int dots_ = 0;
};

// The program's boxes, with the holding box shown first over the first loan.
class HoldingRunner final : public ModalRunner {
  public:
    HoldingRunner(QWidget* parent, HoldingTask& hold) : boxes_(parent), hold_(hold) {}
    int Run(WorkerTask& task) override {
        if (!held_) {
            held_ = true;
            boxes_.Run(hold_);
        }
        return boxes_.Run(task);
    }

  private:
    WorkerDlgRunner boxes_;
    HoldingTask& hold_;
    bool held_ = false;
};

// Starts a second copy of the program, with a document or without, and waits for it without running
// this program's event loop: its notice is read once the loop runs again.
void StartSecondCopy(const QString& program, const QStringList& arguments) {
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(environment);
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(program, arguments);
    if (!second.waitForFinished(kBoundMs) || second.exitStatus() != QProcess::NormalExit || second.exitCode() != 0) {
        std::fprintf(stderr, "FAILED: the second copy %s did not hand over and end (status %d)\n",
                     arguments.join(' ').toLocal8Bit().constData(), second.exitCode());
        std::exit(1);
    }
}

// What the save question of the opening found: the drawing the worker left.
struct AtTheQuestion {
    bool asked = false;
    bool lent = true;
    int elements = 0;
    int undoSteps = 0;
    double width = 0;
};

CCadRect DataBox(const CCadMgr& manager) {
    CCadRect box;
    manager.GetDataRect(box);
    return box;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--write-document") {
        WriteDocument(argv[2]);
        return 0;
    }
    QApplication application(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PROGRAM WORK_FOLDER CLOSE_SCRIPT\n", argv[0]);
        return 2;
    }
    const QString program = QString::fromLocal8Bit(argv[1]);
    const std::filesystem::path work = argv[2];
    const QString closeScript = QString::fromLocal8Bit(argv[3]);
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    CUndoStore::Init();
    const std::filesystem::path document = work / "two.lcx";
    WriteDocument(document);

    InstanceChannel channel(InstallationId(platform::ProgramFolder()));
    if (channel.Claim() != InstanceChannel::Role::kFirst) {
        std::fprintf(stderr, "FAILED: the checker could not listen for second copies\n");
        return 1;
    }
    auto manager = std::make_unique<CCadMgr>();
    CMainFrame frame(*manager);
    QObject::connect(&channel, &InstanceChannel::handOverRequested, &frame, &CMainFrame::OnHandOverMessage);
    QObject::connect(&channel, &InstanceChannel::openRequested, &frame,
                     [&frame](const QString& file) { frame.OpenFromAnotherCopy(file.toStdString()); });
    HoldingTask hold;
    HoldingRunner boxes(&frame, hold);
    SetModalRunner(&boxes);
    frame.resize(1000, 700);
    frame.show();
    if (!QTest::qWaitForWindowExposed(&frame)) {
        std::fprintf(stderr, "FAILED: the main window never showed\n");
        return 1;
    }
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [] {
        std::fprintf(stderr, "FAILED: the run did not end within its bound; last seen: %s\n", lastSeen.c_str());
        std::_Exit(1);
    });
    bound.start(kBoundMs);

    AddChain(*manager);
    manager->NotifyModified();  // the chain is the drawing the undo history starts from
    QApplication::processEvents();
    frame.Document().SetModifiedFlag();
    const int stepsBefore = frame.History().Count();

    // Each notice, once the window has it: it must find the drawing lent, and wait. The second notice
    // is sent once the first waits, so that they come in a known order.
    bool openArrivedWhileLent = false;
    bool handOverArrivedWhileLent = false;
    QObject::connect(&channel, &InstanceChannel::openRequested, [&] {
        openArrivedWhileLent = manager->LentToWorker() && frame.Gate().Waiting() == 1;
        See("the document's notice arrived");
        WriteHandOver(platform::HandOverFolder());
        StartSecondCopy(program, {});
    });
    // The close box, once both notices wait: the toolkit dropped its request under the box.
    bool closeWaitedWhileLent = false;
    QObject::connect(&channel, &InstanceChannel::handOverRequested, [&] {
        handOverArrivedWhileLent = manager->LentToWorker() && frame.Gate().Waiting() == 2;
        See("the hand-over's notice arrived");
        if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                              {closeScript, QString::number(frame.winId())}) != 0) {
            std::fprintf(stderr, "FAILED: the close box's message was not sent\n");
            std::exit(1);
        }
        while (frame.Gate().Waiting() < 3 && frame.isVisible()) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        closeWaitedWhileLent = manager->LentToWorker() && frame.isVisible() && frame.Gate().Waiting() == 3;
        See("the close box's request arrived");
        hold.Release();
    });
    // The holding box up: the document's copy starts.
    QTimer poll;
    bool documentSent = false;
    AtTheQuestion question;
    QPointer<QMessageBox> answered;
    QPointer<QDialog> confirmed;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!documentSent && hold.running && qobject_cast<CWorkerDlg*>(modal) != nullptr) {
            documentSent = true;
            See("the holding box is up");
            StartSecondCopy(program, {QString::fromStdString(document.string())});
        }
        if (auto* tolerance = dynamic_cast<dialogs::edit::ui::CCombineErrDlg*>(modal);
            tolerance != nullptr && confirmed != tolerance) {
            confirmed = tolerance;
            See("the combine's tolerance is confirmed");
            QTimer::singleShot(0, tolerance, [tolerance] { tolerance->accept(); });
        }
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box != nullptr && box->text() == QString::fromStdString(SaveQuestionText()) && box->isVisible() &&
            answered != box) {
            answered = box;
            if (!question.asked) {
                question = {true, manager->LentToWorker(), manager->elementList.GetCount(),
                            frame.History().Count(), DataBox(*manager).x2 - DataBox(*manager).x1};
            }
            See("the question about the unsaved drawing is answered No");
            QTimer::singleShot(0, box, [box] { box->done(QMessageBox::No); });
        }
    });
    poll.start(10);

    frame.RunCommand(kCombineCommand);
    See("the combine command has returned");
    const auto settled = [&] {
        return frame.Gate().Waiting() == 0 && !std::filesystem::exists(platform::HandOverFolder() / "dest.tmp");
    };
    while (!settled()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QApplication::processEvents();
    See("the waiting requests have run");

    Check(openArrivedWhileLent, "the document's notice came while the drawing was lent, and waited");
    Check(handOverArrivedWhileLent, "the hand-over's notice came while the drawing was lent, and waited");
    Check(closeWaitedWhileLent, "the close box's request came while the drawing was lent, and waited");
    Check(!frame.isVisible(), "the window closed once the requests before it had run");
    Check(question.asked, "opening the document asked about the unsaved drawing");
    Check(!question.lent, "the question came once the drawing was back");
    Check(question.elements == 1 && question.width > 150,
          "the drawing was the combined chain until the worker had ended (" + std::to_string(question.elements) +
              " elements)");
    Check(question.undoSteps == stepsBefore + 1, "the combine was one undo step (" +
                                                     std::to_string(question.undoSteps - stepsBefore) + ")");
    Check(frame.Document().GetPathName() == document, "the document from the second start was opened");
    const CCadRect box = DataBox(*manager);
    Check(manager->elementList.GetCount() == 1 && std::abs(box.x2 - box.x1 - 10) < 1e-6 &&
              std::abs(box.y2 - box.y1 - 5) < 1e-6,
          "the hand-over came after the document and replaced it");
    SetModalRunner(nullptr);
    return failures == 0 ? 0 : 1;
}
