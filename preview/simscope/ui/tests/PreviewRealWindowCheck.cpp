// The preview real-window check: on the X display of its script, under a window manager, it opens the
// preview of a small job as the program does, lets the window manager maximise it and checks that the
// window with its title bar lies within the screen's free area and may be made smaller than it. It saves
// a picture of the screen. It then closes the preview and opens it twice more: each time the window
// opens where it opened before, maximised and, once made normal, as well. A main window stands behind
// the preview as in the program, first with a frame and at the last opening maximised: Qt places a
// window without a parent from the frames of the windows shown, guessing a 10-pixel frame where none
// shows one, and the preview's place must not follow the main window's frame.
//
// Then it previews the jobs an operator previews first (a rectangle, an array, absolute coordinates, a
// pen layer), each opened twice: maximised, made normal and made smaller, the whole job lies inside the
// drawing area with a margin, no drawn pixel of it touches the area's clip frame, and the second opening
// shows the view of the first. The view's numbers go to the log and a picture of each to the folder.
//
// usage: PreviewRealWindowCheck SCREENSHOT_FOLDER        (exit 0 when the window fits)
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "FitJobs.h"
#include "JobFileSink.h"
#include "Motionlink.h"
#include "PixelMix.h"
#include "ProgramFolder.h"
#include "Simscope.h"
#include "SimuDlg.h"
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

// Where the preview stood at each opening: where the program asked for it, before Qt centred it and the
// window manager acted (a window manager keeps a window as wide as the screen on the screen, and so
// hides a drift of what was asked), maximised, then made normal.
struct Placement {
    QRect asked;
    QRect maximised;
    QRect normal;
};
std::vector<Placement> placements;
QRect askedPlace;

// Takes the place of each dialog without a parent as it is shown: its show event comes before Qt centres
// it and before the window manager sees it.
class AskedPlaceRecorder : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && window != nullptr && window->parentWidget() == nullptr) {
            askedPlace = window->geometry();
        }
        return false;
    }
};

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
    placement.asked = askedPlace;
    placement.maximised = dialog.frameGeometry();
    dialog.showNormal();
    LetTheWindowSystemAct();
    placement.normal = dialog.frameGeometry();
    std::printf("opening %zu: asked %s, maximised %s, normal %s\n", placements.size() + 1,
                Describe(placement.asked).c_str(), Describe(placement.maximised).c_str(),
                Describe(placement.normal).c_str());
    if (!placements.empty() &&
        (placement.asked != placements.front().asked || placement.maximised != placements.front().maximised ||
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

// The job shown whole in the drawing area as the window stands now; `when` names the state in the log
// and the picture.
void CheckJobInView(CSimuDlg& dialog, const QString& folder, const std::string& when) {
    const QWidget* area = dialog.findChild<QWidget*>("1000");
    if (area == nullptr) {
        Fail("the preview has no drawing area");
        return;
    }
    const simscope::ViewState view = dialog.View();
    const simscope::JobBox& box = dialog.Job().Box();
    const simscope::testing::BoxOnPicture shown =
        simscope::testing::MapBox({area->width(), area->height()}, view, box);
    std::printf("%s: area %dx%d, %.3f um per pixel, pan %d,%d, job box %.1f..%.1f x %.1f..%.1f mm: %s\n",
                when.c_str(), area->width(), area->height(), view.scale, view.panX, view.panY, box.minX,
                box.maxX, box.minY, box.maxY, Describe(shown).c_str());
    window_check::Screenshot(folder, QString::fromStdString(when));
    if (!simscope::testing::InsideWithMargin(shown)) {
        Fail(when + ": the job reaches outside the drawing area");
    }
    if (!simscope::testing::FillsOneSide(shown)) {
        Fail(when + ": the job does not fill the drawing area along one side");
    }
    const int cut = simscope::testing::JobPixelsOnTheEdge(
        dialog.ShownPicture(), platform::ToQRgb(dialog.Settings().colors.background));
    if (cut != 0) {
        Fail(when + ": " + std::to_string(cut) + " pixels of the job lie on the drawing area's edge");
    }
}

std::vector<simscope::ViewState> firstViews;

// The preview of a fit job, maximised and made normal; at its second opening the same view as at its
// first.
void CheckFitJob(std::size_t index, int opening, const QString& folder) {
    auto* dialog = dynamic_cast<CSimuDlg*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
        Fail("the preview of a fit job did not open");
        return;
    }
    window_check::SettleMaximised(*dialog);
    const std::string name = "fit-" + std::to_string(index + 1) + "-opening-" + std::to_string(opening);
    std::printf("%s: %s\n", name.c_str(), simscope::testing::FitJobs()[index].name);
    if (!dialog->isMaximized()) {
        Fail(name + ": the preview was not maximised");
    }
    CheckJobInView(*dialog, folder, name + "-maximised");
    if (opening == 1) {
        firstViews.push_back(dialog->View());
    } else if (!(dialog->View() == firstViews[index])) {
        Fail(name + ": opened again, the preview shows another view of the job");
    }
    dialog->showNormal();
    LetTheWindowSystemAct();
    CheckJobInView(*dialog, folder, name + "-normal");
    const QSize free = dialog->screen()->availableGeometry().size();
    dialog->resize(free.width() / 2, free.height() * 2 / 3);
    LetTheWindowSystemAct();
    CheckJobInView(*dialog, folder, name + "-resized");
    dialog->close();
}

void PreviewFitJobs(const QString& folder) {
    const std::span<const simscope::testing::FitJob> jobs = simscope::testing::FitJobs();
    for (std::size_t index = 0; index < jobs.size(); ++index) {
        const std::filesystem::path file =
            platform::ProgramFolder() / ("fit-" + std::to_string(index + 1) + ".zint");
        if (!simscope::testing::WriteFitJob(jobs[index], file)) {
            Fail(std::string("the job of ") + jobs[index].name + " could not be written");
            continue;
        }
        for (const int opening : {1, 2}) {
            QTimer::singleShot(0, [index, opening, folder] { CheckFitJob(index, opening, folder); });
            constexpr std::uint16_t kEnglish = 2;
            constexpr std::uint16_t kOriginBottomLeft = 3;
            Zint_SimuDlg(file.string().c_str(), kEnglish, kOriginBottomLeft, 0);
        }
    }
}

// The preview of a small job, opened as the program opens it.
void OpenPreview(QApplication&, const QString& folder) {
    std::filesystem::create_directories(platform::ProgramFolder());
    const std::filesystem::path job = WriteSquareJob();
    AskedPlaceRecorder recorder;
    QApplication::instance()->installEventFilter(&recorder);
    QMainWindow mainWindow;
    mainWindow.resize(640, 480);
    mainWindow.show();
    LetTheWindowSystemAct();
    if (mainWindow.frameGeometry() == mainWindow.geometry()) {
        Fail("the window manager gave the main window no frame");
    }
    const auto noteMainWindow = [&mainWindow] {
        std::printf("main window: frame %s, window %s\n", Describe(mainWindow.frameGeometry()).c_str(),
                    Describe(mainWindow.geometry()).c_str());
    };
    noteMainWindow();
    QTimer::singleShot(0, [folder] { CheckPreview(folder); });
    constexpr std::uint16_t kEnglish = 2;
    constexpr std::uint16_t kOriginTopRight = 1;
    Zint_SimuDlg(job.string().c_str(), kEnglish, kOriginTopRight, 0);
    for (int again = 0; again < 2; ++again) {
        if (again == 1) {
            mainWindow.showMaximized();
            window_check::SettleMaximised(mainWindow);
            noteMainWindow();
        }
        QTimer::singleShot(0, [] { CheckReopenedPreview(); });
        Zint_SimuDlg(job.string().c_str(), kEnglish, kOriginTopRight, 0);
    }
    PreviewFitJobs(folder);
}

}  // namespace

int main(int argc, char** argv) {
    return window_check::Run(argc, argv, "the preview fits the screen", OpenPreview);
}
