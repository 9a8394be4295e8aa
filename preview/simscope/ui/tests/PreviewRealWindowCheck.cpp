// The preview real-window check: on the X display of its script, under a window manager, it opens the
// preview of a small job as the program does, lets the window manager maximise it and checks that the
// window with its title bar lies within the screen's free area and may be made smaller than it. It saves
// a picture of the screen.
//
// usage: PreviewRealWindowCheck SCREENSHOT_FOLDER        (exit 0 when the window fits)
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <string>

#include "JobFileSink.h"
#include "Motionlink.h"
#include "ProgramFolder.h"
#include "Simscope.h"

namespace {

// Only a bound: the wait ends as soon as the window manager has placed the window.
constexpr int kSettleMs = 60000;

int failures = 0;

void Fail(const std::string& what) {
    std::printf("FAILED: %s\n", what.c_str());
    ++failures;
}

std::string Describe(const QRect& rect) {
    return std::to_string(rect.width()) + "x" + std::to_string(rect.height()) + "+" +
           std::to_string(rect.x()) + "+" + std::to_string(rect.y());
}

std::filesystem::path WriteSquareJob() {
    const std::filesystem::path path = platform::ProgramFolder() / "square.zint";
    motionlink::JobFileSink sink(path);
    Zint_StrtWFile(&sink);
    Zint_wSetEngVel(40.0);
    Zint_wMoveTo(nullptr, nullptr, 10.0, 10.0);
    Zint_ExwSetMaxPower(50.0, 50.0, 1);
    Zint_wLineTo(nullptr, nullptr, 110.0, 10.0);
    Zint_wLineTo(nullptr, nullptr, 110.0, 90.0);
    Zint_wLineTo(nullptr, nullptr, 10.0, 90.0);
    Zint_wLineTo(nullptr, nullptr, 10.0, 10.0);
    Zint_wSetFileEnd();
    return path;
}

// Until the window manager has maximised the window within the free area and its size stays put.
void Settle(QWidget& window) {
    QElapsedTimer clock;
    clock.start();
    QSize last;
    int steady = 0;
    while (clock.elapsed() < kSettleMs && steady < 5) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
        const bool placed =
            window.isMaximized() && window.screen()->availableGeometry().contains(window.frameGeometry());
        steady = placed && window.frameGeometry().size() == last ? steady + 1 : 0;
        last = window.frameGeometry().size();
    }
}

void CheckPreview(const QString& folder) {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
        Fail("the preview did not open");
        return;
    }
    Settle(*dialog);
    const QRect free = dialog->screen()->availableGeometry();
    std::printf("preview: frame %s, window %s, least %dx%d, free area %s\n",
                Describe(dialog->frameGeometry()).c_str(), Describe(dialog->geometry()).c_str(),
                dialog->minimumWidth(), dialog->minimumHeight(), Describe(free).c_str());
    if (!dialog->isMaximized()) {
        Fail("the preview was not maximised");
    }
    if (dialog->frameGeometry().height() <= dialog->height()) {
        Fail("the window manager gave the preview no title bar");
    }
    if (!free.contains(dialog->frameGeometry())) {
        Fail("the preview with its title " + Describe(dialog->frameGeometry()) +
             " is larger than the free area " + Describe(free));
    }
    const int frameHeight = dialog->frameGeometry().height() - dialog->height();
    if (dialog->minimumHeight() + frameHeight >= free.height()) {
        Fail("the preview cannot be made smaller than the screen");
    }
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/preview.png");
    dialog->reject();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: PreviewRealWindowCheck SCREENSHOT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    std::filesystem::create_directories(platform::ProgramFolder());
    const std::filesystem::path job = WriteSquareJob();
    QTimer::singleShot(0, [folder] { CheckPreview(folder); });
    constexpr std::uint16_t kEnglish = 2;
    constexpr std::uint16_t kOriginTopRight = 1;
    Zint_SimuDlg(job.string().c_str(), kEnglish, kOriginTopRight, 0);
    std::printf(failures == 0 ? "the preview fits the screen\n" : "%d failures\n", failures);
    return failures == 0 ? 0 : 1;
}
