// The preview real-window check: on the X display of its script, under a window manager, it opens the
// preview of a small job as the program does, lets the window manager maximise it and checks that the
// window with its title bar lies within the screen's free area and may be made smaller than it. It saves
// a picture of the screen. It then closes the preview and opens it twice more: each time the window
// opens where it opened before, maximised and, once made normal, as well.
//
// usage: PreviewRealWindowCheck SCREENSHOT_FOLDER        (exit 0 when the window fits)
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "JobFileSink.h"
#include "Motionlink.h"
#include "ProgramFolder.h"
#include "Simscope.h"
#include "WindowCheck.h"

namespace {

using window_check::Describe;
using window_check::Fail;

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

// Where the preview stood at each opening: maximised, then made normal.
struct Placement {
    QRect maximised;
    QRect normal;
};
std::vector<Placement> placements;

// Lets the window system act on the window for a while: a window made normal has no state to wait for.
void LetTheWindowSystemAct() {
    for (int pass = 0; pass < 20; ++pass) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
    }
}

// Notes where the preview opened, and closes it as the user does, with the window's close.
void NotePlacementAndClose(QDialog& dialog) {
    Placement placement;
    placement.maximised = dialog.frameGeometry();
    dialog.showNormal();
    LetTheWindowSystemAct();
    placement.normal = dialog.frameGeometry();
    std::printf("opening %zu: maximised %s, normal %s\n", placements.size() + 1,
                Describe(placement.maximised).c_str(), Describe(placement.normal).c_str());
    if (!placements.empty() && (placement.maximised != placements.front().maximised ||
                                placement.normal != placements.front().normal)) {
        Fail("the preview opened elsewhere than the first time");
    }
    placements.push_back(placement);
    dialog.close();
}

void CheckReopenedPreview() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
        Fail("the preview did not open again");
        return;
    }
    if (!window_check::SettleMaximised(*dialog)) {
        Fail("the preview opened again was not maximised");
    }
    NotePlacementAndClose(*dialog);
}

void CheckPreview(const QString& folder) {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
        Fail("the preview did not open");
        return;
    }
    window_check::SettleMaximised(*dialog);  // the check after tells a window that was not maximised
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
    window_check::Screenshot(folder, "preview");
    NotePlacementAndClose(*dialog);
}

// The preview of a small job, opened as the program opens it.
void OpenPreview(QApplication&, const QString& folder) {
    std::filesystem::create_directories(platform::ProgramFolder());
    const std::filesystem::path job = WriteSquareJob();
    QTimer::singleShot(0, [folder] { CheckPreview(folder); });
    constexpr std::uint16_t kEnglish = 2;
    constexpr std::uint16_t kOriginTopRight = 1;
    Zint_SimuDlg(job.string().c_str(), kEnglish, kOriginTopRight, 0);
    for (int again = 0; again < 2; ++again) {
        QTimer::singleShot(0, [] { CheckReopenedPreview(); });
        Zint_SimuDlg(job.string().c_str(), kEnglish, kOriginTopRight, 0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return window_check::Run(argc, argv, "the preview fits the screen", OpenPreview);
}
