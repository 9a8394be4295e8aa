// The window checks' shared run, failures, settling and pictures.
#include "WindowCheck.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <cstdio>

namespace window_check {
namespace {

// Only a bound: the wait ends as soon as the window manager has placed the window, which on a loaded
// machine can take long after Qt has asked for it.
constexpr int kSettleMs = 60000;

int failures = 0;

}  // namespace

void Fail(const std::string& what) {
    std::printf("FAILED: %s\n", what.c_str());
    ++failures;
}

std::string Describe(const QRect& rect) {
    return std::to_string(rect.width()) + "x" + std::to_string(rect.height()) + "+" +
           std::to_string(rect.x()) + "+" + std::to_string(rect.y());
}

bool SettleMaximised(QWidget& window) {
    QElapsedTimer clock;
    clock.start();
    QSize last;
    int steady = 0;
    bool askedAgain = false;
    while (clock.elapsed() < kSettleMs && steady < 5) {
        // A window manager that came up just before the window may have missed the first request.
        if (!askedAgain && clock.elapsed() > kSettleMs / 3 && !window.isMaximized()) {
            window.showMaximized();
            askedAgain = true;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
        const bool placed =
            window.isMaximized() && window.screen()->availableGeometry().contains(window.frameGeometry());
        steady = placed && window.frameGeometry().size() == last ? steady + 1 : 0;
        last = window.frameGeometry().size();
    }
    return window.isMaximized();
}

void Screenshot(const QString& folder, const QString& name) {
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/" + name + ".png");
}

int Run(int argc, char** argv, const char* passed,
        const std::function<void(QApplication& application, const QString& folder)>& check) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SCREENSHOT_FOLDER\n", argv[0]);
        return 2;
    }
    check(application, QString::fromLocal8Bit(argv[1]));
    if (failures == 0) {
        std::printf("%s\n", passed);
    } else {
        std::printf("%d failures\n", failures);
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace window_check
