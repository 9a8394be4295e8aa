// The preview real-window check: on the X display of its script, under a window manager, it opens the
// preview of a small job as the program does, lets the window manager maximise it and checks that the
// window with its title bar lies within the screen's free area and may be made smaller than it. It saves
// a picture of the screen.
//
// usage: PreviewRealWindowCheck SCREENSHOT_FOLDER        (exit 0 when the window fits)
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <string>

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
    dialog->reject();
}

// The preview of a small job, opened as the program opens it.
void OpenPreview(QApplication&, const QString& folder) {
    std::filesystem::create_directories(platform::ProgramFolder());
    const std::filesystem::path job = WriteSquareJob();
    QTimer::singleShot(0, [folder] { CheckPreview(folder); });
    constexpr std::uint16_t kEnglish = 2;
    constexpr std::uint16_t kOriginTopRight = 1;
    Zint_SimuDlg(job.string().c_str(), kEnglish, kOriginTopRight, 0);
}

}  // namespace

int main(int argc, char** argv) {
    return window_check::Run(argc, argv, "the preview fits the screen", OpenPreview);
}
