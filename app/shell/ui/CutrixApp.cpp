// Start-up in its order: the installation's names, the single-instance claim, the start-up worker behind
// the busy box, the page from the work area, the command line, then the main window; the settings are
// saved at exit.
#include "CutrixApp.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "BusyDlg.h"
#include "CadMgr.h"
#include "CutrixView.h"
#include "DamagedFiles.h"
#include "DesktopSession.h"
#include "EndSignals.h"
#include "InstanceChannel.h"
#include "KeptDrawing.h"
#include "KeptDrawingOffer.h"
#include "LanguageTexts.h"
#include "Letterforge.h"
#include "MainFrame.h"
#include "MainWindowPlace.h"
#include "ProgramFolder.h"
#include "ProgramFolderCheck.h"
#include "RunFiles.h"
#include "SettingsFiles.h"
#include "SplashWnd.h"
#include "StartupThread.h"
#include "TextEngineMessages.h"
#include "TextLookup.h"
#include "WorkerDlg.h"

namespace {

// The command-line option that starts the program without its splash picture.
constexpr auto kNoSplashOption = "--no-splash";

// How often the program's end looks whether the boxes it stopped have ended.
constexpr int kBoxLookMs = 20;

// Waits behind the busy box until the start-up worker has finished. The worker ends the box as it
// finishes, so start-up does not wait for the box's next poll.
void WaitForStartupWorker() {
    CBusyDlg busy(StartupBusy);
    std::jthread worker = StartStartupThread([&busy] {
        QMetaObject::invokeMethod(
            &busy, [&busy] { busy.done(0); }, Qt::QueuedConnection);
    });
    if (StartupBusy.load() == 1) {
        busy.exec();
    }
    worker.join();
}

// The file named on the command line (a document, or a drawing file to import): its first argument that
// is not an option.
QString DocumentArgument(const QStringList& arguments) {
    for (qsizetype at = 1; at < arguments.size(); ++at) {
        if (!arguments.at(at).startsWith(QStringLiteral("--"))) {
            return arguments.at(at);
        }
    }
    return {};
}

// With CUTRIX_STARTUP_PROBE set, the first idle moment after the window shows reports the time since the
// process began and ends the program.
void ArmStartupProbe(std::chrono::steady_clock::time_point started) {
    if (std::getenv("CUTRIX_STARTUP_PROBE") == nullptr) {
        return;
    }
    QTimer::singleShot(0, qApp, [started] {
        const auto elapsed =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
        std::printf("startup-to-idle-ms %.1f\n", elapsed.count());
        std::fflush(stdout);
        QApplication::quit();
    });
}

// The entries of a $CUTRIX_HOME that holds someone else's files (the user's home), which is never made
// the program folder: neither the program nor its uninstaller could tell its files from theirs
// afterwards. One more than the refusal names, so that it can tell there are more. The default folder
// bears the program's name and is taken as it is. Asking seeds nothing.
std::vector<std::filesystem::path> ForeignEntriesOfChosenFolder() {
    const char* chosen = std::getenv("CUTRIX_HOME");
    if (chosen == nullptr || *chosen == '\0') {
        return {};
    }
    return platform::ForeignEntries(chosen, platform::kMostNamedForeignEntries + 1);
}

bool ChosenFolderMayBeOurs() {
    return ForeignEntriesOfChosenFolder().empty();
}

// The toolkit ends the process with an abort when its platform cannot open a display. While the
// application object is made, that fatal message is taken for what it means here: no desktop session
// answers. The program says so in its own words and ends with its own status.
bool makingApplication = false;
QtMessageHandler toolkitMessages = nullptr;

void RefuseWithoutDesktopSession(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg || !makingApplication) {
        toolkitMessages(type, context, text);
        return;
    }
    // The program folder names the language, unless it is someone else's folder, which is not seeded.
    const std::string refusal =
        NoDesktopSessionText(ChosenFolderMayBeOurs() ? platform::ProgramFolder() : std::filesystem::path());
    std::fprintf(stderr, "%s\n", refusal.c_str());
    std::fflush(stderr);
    std::_Exit(kNoDesktopSessionStatus);
}

// Makes the application object; the process ends with kNoDesktopSessionStatus when no display answers.
void MakeApplication(std::optional<QApplication>& application, int& argc, char** argv) {
    toolkitMessages = qInstallMessageHandler(RefuseWithoutDesktopSession);
    makingApplication = true;
    application.emplace(argc, argv);
    makingApplication = false;
    qInstallMessageHandler(toolkitMessages);
}

// Refuses, with a message, a chosen folder that holds files the program did not write.
bool MayTakeProgramFolder() {
    const std::vector<std::filesystem::path> foreign = ForeignEntriesOfChosenFolder();
    if (foreign.empty()) {
        return true;
    }
    const std::string refusal = ForeignFolderText(std::getenv("CUTRIX_HOME"), foreign);
    std::fprintf(stderr, "%s\n", refusal.c_str());
    const QString message = QString::fromStdString(refusal);
    // A start that only measures itself waits for no answer.
    if (std::getenv("CUTRIX_STARTUP_PROBE") == nullptr) {
        QMessageBox::critical(nullptr, QStringLiteral("Cutrix"), message);
    }
    return false;
}

}  // namespace

CCutrixApp::CCutrixApp(std::chrono::steady_clock::time_point started) : started_(started) {}

CCutrixApp::~CCutrixApp() = default;

int CCutrixApp::Run(int argc, char** argv) {
    std::optional<QApplication> application;
    MakeApplication(application, argc, argv);
    // A signal that comes before the main loop runs keeps it from running.
    const EndSignals endSignals([this] { EndBySignal(); });
    if (!MayTakeProgramFolder()) {
        return EXIT_FAILURE;
    }
    if (!InitInstance()) {
        channel_.reset();  // a QObject: gone before the application
        return 0;
    }
    const bool loopRuns = !endedBySignal_;
    const int result = loopRuns ? QApplication::exec() : 0;
    if (endedBySignal_) {
        // The window only stood where it was last kept when the loop never ran: its place stays kept.
        frame_->CloseWithoutAsking(loopRuns);
    }
    return ExitInstance(result);
}

void CCutrixApp::EndBySignal() {
    endedBySignal_ = true;
    endBegan_ = std::chrono::steady_clock::now();
    end_.Begin();
    ExitOnceNoBoxIsUp();
}

// Every event loop ends once no box is up: a box's worker stopped by the end finishes first (a request
// already gone is let finish) while the windows go on answering, never joined under a window that
// takes no click. The command of the box then ends as after its Stop, with no box or message box after.
void CCutrixApp::ExitOnceNoBoxIsUp() {
    switch (platform::NextEndStep(std::chrono::steady_clock::now() - endBegan_)) {
        case platform::EndStep::kWaitForBoxes:
            QTimer::singleShot(kBoxLookMs, qApp, [this] { ExitOnceNoBoxIsUp(); });
            return;
        case platform::EndStep::kCloseWindows:
            QCoreApplication::exit(0);
            return;
        case platform::EndStep::kEndWithoutDroppedBoxes:
            EndWithoutDroppedBoxes();
    }
}

// An edit that cannot be stopped may run for minutes over a large drawing, and joining it would hold
// the end past the seconds a logout gives. The edit's worker holds the drawing, so nothing of it is
// written and no destructor runs that would join it: the note of unsaved changes stays, and the next
// start offers the drawing as its newest undo snapshot holds it, from before the edit, which never
// happened. The window's place is kept as at any end by a signal.
void CCutrixApp::EndWithoutDroppedBoxes() {
    if (frame_ != nullptr) {
        KeepPlacement(*frame_);
    }
    std::_Exit(0);
}

bool CCutrixApp::InitInstance() {
    QApplication::setApplicationName(QStringLiteral("Cutrix"));
    widgets::SetTextLookup(GetLangText);

    const QStringList arguments = QApplication::arguments();
    const QString document = DocumentArgument(arguments);
    channel_ = std::make_unique<InstanceChannel>(InstallationId(platform::ProgramFolder()));
    if (channel_->Claim(document) == InstanceChannel::Role::kSecond) {
        return false;
    }

    WaitForStartupWorker();
    CopyWorkSizeToPage(theCadMgr);

    // Marks this run as living before its history writes a snapshot, and finds what runs that ended
    // kept; each run's snapshots are its own, so nothing of theirs is cleared meanwhile.
    const std::vector<KeptDrawing::Offer> kept = KeptDrawing::FindAtStart();

    CSplashWnd::EnableSplashScreen(!arguments.contains(QLatin1String(kNoSplashOption)));
    frame_ = std::make_unique<CMainFrame>(theCadMgr);
    CMainFrame& frame = *frame_;
    // Progress boxes show their window over the main window; without this they would wait unseen.
    workerBoxes_ = std::make_unique<WorkerDlgRunner>(&frame);
    SetModalRunner(workerBoxes_.get());
    textEngineMessages_ = std::make_unique<TextEngineMessageSink>(&frame);
    letterforge::SetMessageSink(textEngineMessages_.get());
    QObject::connect(channel_.get(), &InstanceChannel::handOverRequested, &frame,
                     &CMainFrame::OnHandOverMessage);
    QObject::connect(channel_.get(), &InstanceChannel::openRequested, &frame,
                     [&frame](const QString& file) { frame.OpenFromAnotherCopy(file.toStdString()); });
    // The window shows first, as it was when the program last closed, with or without a document: the
    // document then opens into the window as one opened later would, and cannot leave the window at
    // another size. The drawings kept of runs that ended are offered before a document named here.
    ShowAsLastClosed(frame);
    OfferKeptDrawings(frame, kept);
    if (!document.isEmpty()) {
        frame.OpenNamedFile(document.toStdString());
    }
    QTimer::singleShot(0, &frame, [&frame] {
        TellOfDamagedFiles(frame.View());
        TellOfLinksInProgramFolder(frame.View());
    });
    ArmStartupProbe(started_);
    return true;
}

int CCutrixApp::ExitInstance(int result) {
    SetModalRunner(nullptr);
    letterforge::SetMessageSink(nullptr);
    SaveAllSettings();
    workerBoxes_.reset();
    textEngineMessages_.reset();
    frame_.reset();
    channel_.reset();
    EndThisRun();
    return result;
}
