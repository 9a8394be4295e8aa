// The page real-window check: on the X display of its script, under a window manager, the main window
// holds one selected square; Config > Page Setting, answered with another page size, keeps the square's
// X and Y in the property bar (its place from the machine origin), and one Ctrl+Z brings the old page
// back with the same X and Y. It saves a picture of the screen before, after and undone.
//
// usage: PageOriginRealWindowCheck SCREENSHOT_FOLDER        (exit 0 when the place was kept)
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <string>

#include "CadCurve.h"
#include "CadMgr.h"
#include "MainFrame.h"
#include "MainFrameLayout.h"
#include "PropertyBar.h"
#include "StartupThread.h"
#include "UndoStore.h"
#include "WindowCheck.h"

namespace {

constexpr std::uint32_t kPageSettingCommand = 32809;
constexpr std::uint32_t kUndoCommand = 57643;
constexpr int kPageWidthEdit = 1026;
constexpr int kPageHeightEdit = 1027;
constexpr int kOkButton = 1;

using window_check::Fail;

template <typename Control>
Control* Find(const QWidget& parent, int id) {
    return parent.findChild<Control*>(QString::number(id));
}

struct Shown {
    QString x;
    QString y;
    double pageWidth;
    double pageHeight;
};

Shown Look(QApplication& application, CMainFrame& frame, const QString& folder, const char* name) {
    real_window::Settle(application);
    window_check::Screenshot(folder, name);
    const QLineEdit* x = Find<QLineEdit>(frame.PropertyBar(), CPropertyBar::kXEdit);
    const QLineEdit* y = Find<QLineEdit>(frame.PropertyBar(), CPropertyBar::kYEdit);
    const Shown shown{x != nullptr ? x->text() : QString(), y != nullptr ? y->text() : QString(),
                      theCadMgr.pageWidth, theCadMgr.pageHeight};
    std::printf("%s: page %g x %g mm, X %s, Y %s\n", name, shown.pageWidth, shown.pageHeight,
                shown.x.toStdString().c_str(), shown.y.toStdString().c_str());
    return shown;
}

// Answers the page setup dialog once it is open: 600 x 400 mm, OK.
void AnswerPageSetting() {
    QTimer::singleShot(100, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        auto* width = dialog != nullptr ? Find<QLineEdit>(*dialog, kPageWidthEdit) : nullptr;
        auto* height = dialog != nullptr ? Find<QLineEdit>(*dialog, kPageHeightEdit) : nullptr;
        auto* ok = dialog != nullptr ? Find<QPushButton>(*dialog, kOkButton) : nullptr;
        if (width == nullptr || height == nullptr || ok == nullptr) {
            AnswerPageSetting();  // not open yet
            return;
        }
        width->setText("600");
        height->setText("400");
        ok->click();
    });
}

void AddSelectedSquare(CMainFrame& frame) {
    auto square = std::make_unique<CCadCurve>();
    const SDPoint corners[] = {{480, 470}, {520, 470}, {520, 510}, {480, 510}, {480, 470}};
    for (int side = 0; side < 4; ++side) {
        CFileLine line;
        line.start = corners[side];
        line.end = corners[side + 1];
        square->pathList.AddTail(line);
    }
    square->closed = 1;
    square->CalRect();
    CCadCurve* drawn = square.get();
    theCadMgr.AddElement(square.release());
    theCadMgr.AddToSelection(drawn);
    theCadMgr.CalcSelectionRect();
    theCadMgr.NotifyModified();
    frame.OnElementFinished();
}

// A selected square; the page changed by Page Setting and the change undone.
void CheckPageSetting(QApplication& application, const QString& folder) {
    StartupThread();
    CopyWorkSizeToPage(theCadMgr);
    CUndoStore::Init();
    CMainFrame frame(theCadMgr);
    real_window::ShowAsTheProgramDoes(frame, application, frame.screen()->availableGeometry().size());
    AddSelectedSquare(frame);
    const Shown before = Look(application, frame, folder, "before");

    AnswerPageSetting();
    frame.RunCommand(kPageSettingCommand);
    const Shown after = Look(application, frame, folder, "page-setting");
    if (after.pageWidth != 600.0 || after.pageHeight != 400.0) {
        Fail("the page did not take 600 x 400 mm");
    }
    if (after.x != before.x || after.y != before.y || before.x.isEmpty()) {
        Fail("the property bar's X and Y changed with the page");
    }

    frame.Action(kUndoCommand)->trigger();  // Ctrl+Z
    const Shown undone = Look(application, frame, folder, "undone");
    if (undone.pageWidth != before.pageWidth || undone.pageHeight != before.pageHeight) {
        Fail("one Ctrl+Z did not bring the old page back");
    }
    if (undone.x != before.x || undone.y != before.y) {
        Fail("the property bar's X and Y changed with the undo");
    }
}

}  // namespace

int main(int argc, char** argv) {
    return window_check::Run(argc, argv, "the place from the origin was kept", CheckPageSetting);
}
