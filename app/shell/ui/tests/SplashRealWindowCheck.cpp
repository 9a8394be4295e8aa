// The splash real-window check: on the X display of its script, under a window manager, the program
// folder holds a shop's "Splash.bmp"; the main window is made and shown maximised as the program does it.
// Once the window manager has maximised the main window, the splash's picture is on the screen over it,
// where the main window would otherwise be seen. A picture of the screen is saved.
//
// usage: SplashRealWindowCheck SCREENSHOT_FOLDER        (exit 0 when the splash was seen above)
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <cstdio>
#include <memory>

#include "CadMgr.h"
#include "MainFrame.h"
#include "ProgramFolder.h"
#include "SplashWnd.h"
#include "StartupThread.h"
#include "UndoStore.h"
#include "WindowCheck.h"

namespace {

// A colour that nothing else on the screen takes.
const QColor kSplashColour(18, 171, 52);

bool ShowsSplashColourAt(QPoint point) {
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    return screen.rect().contains(point) && screen.pixelColor(point) == kSplashColour;
}

void CheckSplash(QApplication& application, const QString& folder) {
    StartupThread();
    CopyWorkSizeToPage(theCadMgr);
    CUndoStore::Init();
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(kSplashColour);
    if (!picture.save(QString::fromStdString((platform::ProgramFolder() / "Splash.bmp").string()), "BMP")) {
        window_check::Fail("the splash picture could not be written");
        return;
    }
    CSplashWnd::EnableSplashScreen(true);
    auto frame = std::make_unique<CMainFrame>(theCadMgr);
    CSplashWnd* splash = CSplashWnd::Current();
    if (splash == nullptr) {
        window_check::Fail("no splash was made");
        return;
    }
    const QPoint centre = splash->geometry().center();
    frame->showMaximized();
    if (!window_check::SettleMaximised(*frame)) {
        window_check::Fail("the window manager did not maximise the main window");
    }
    application.processEvents();
    window_check::Screenshot(folder, "splash");
    if (CSplashWnd::Current() == nullptr) {
        window_check::Fail("the splash had gone before the main window was maximised");
    } else if (!frame->frameGeometry().contains(centre)) {
        window_check::Fail("the main window does not cover the splash's place");
    } else if (!ShowsSplashColourAt(centre)) {
        window_check::Fail("the splash is hidden under the main window");
    }
    // Its time over, it goes by itself and the main window shows where it stood.
    QElapsedTimer clock;
    clock.start();
    while (CSplashWnd::Current() != nullptr && clock.elapsed() < 60000) {
        application.processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(25);
    }
    if (CSplashWnd::Current() != nullptr) {
        window_check::Fail("the splash stayed");
    }
    for (int round = 0; round < 20; ++round) {
        application.processEvents(QEventLoop::AllEvents, 50);
    }
    window_check::Screenshot(folder, "after-splash");
    if (ShowsSplashColourAt(centre)) {
        window_check::Fail("the splash's picture stayed on the screen");
    }
}

}  // namespace

int main(int argc, char** argv) {
    return window_check::Run(argc, argv, "the splash was seen above the main window", CheckSplash);
}
