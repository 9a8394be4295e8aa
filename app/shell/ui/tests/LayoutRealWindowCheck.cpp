// The layout real-window check: on the X display of its script, under a window manager, it opens the main
// window maximised as the program does and checks that every control of the process panel and of the
// docking panel's Work page lies on the screen, inside the window, unobscured and clear of the other
// panel; then it opens the plate designer as its command does and checks that the dialog fits the
// screen with its process panel (Start, Pause) in sight. It saves a picture of the screen at each step.
//
// usage: LayoutRealWindowCheck SCREENSHOT_FOLDER        (exit 0 when every control is in sight)
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <string>
#include <vector>

#include "CadMgr.h"
#include "DockPlatDlg.h"
#include "LgpDlgExport.h"
#include "MainFrame.h"
#include "ProcessCtrlDlg.h"
#include "PropertyBar.h"
#include "SettingsGlobals.h"
#include "SettingsRecords.h"
#include "StartupThread.h"
#include "UndoStore.h"
#include "WindowCheck.h"

namespace {

using window_check::Describe;
using window_check::Fail;
using window_check::Screenshot;

std::string Describe(const QWidget& widget) {
    const QString text = qobject_cast<const QAbstractButton*>(&widget) != nullptr
                             ? static_cast<const QAbstractButton&>(widget).text()
                         : qobject_cast<const QLabel*>(&widget) != nullptr
                             ? static_cast<const QLabel&>(widget).text()
                             : QString();
    return std::string(widget.metaObject()->className()) + " '" + text.toStdString() + "' (" +
           widget.objectName().toStdString() + ")";
}

bool IsControl(const QWidget& widget) {
    return qobject_cast<const QAbstractButton*>(&widget) != nullptr ||
           qobject_cast<const QComboBox*>(&widget) != nullptr ||
           qobject_cast<const QLineEdit*>(&widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr ||
           qobject_cast<const QAbstractItemView*>(&widget) != nullptr ||
           (qobject_cast<const QLabel*>(&widget) != nullptr &&
            !static_cast<const QLabel&>(widget).text().isEmpty());
}

// The controls of a panel, not those inside another control (a combo box's line edit, a view's
// scroll bars).
std::vector<QWidget*> ControlsOf(QWidget& panel) {
    std::vector<QWidget*> controls;
    for (QWidget* widget : panel.findChildren<QWidget*>()) {
        bool insideControl = false;
        for (QWidget* up = widget->parentWidget(); up != nullptr && up != &panel; up = up->parentWidget()) {
            insideControl = insideControl || IsControl(*up);
        }
        if (IsControl(*widget) && !insideControl && !widget->isHidden()) {
            controls.push_back(widget);
        }
    }
    return controls;
}

QRect OnScreen(const QWidget& widget) {
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// In sight: shown, whole on the screen and inside its window, nothing of its ancestors or their other
// children over any part of it (a scroll area's edge, a dock that overlaps another).
void CheckInSight(QWidget& control, const QRect& window, const QRect& screen) {
    const QRect at = OnScreen(control);
    if (!control.isVisible()) {
        Fail(Describe(control) + " is not visible");
    } else if (!screen.contains(at) || !window.contains(at)) {
        Fail(Describe(control) + " at " + Describe(at) + " is not inside the window " + Describe(window) +
             " on the screen " + Describe(screen));
    } else if (qobject_cast<QAbstractItemView*>(&control) == nullptr &&
               control.visibleRegion().boundingRect() != control.rect()) {
        Fail(Describe(control) + " shows only " + Describe(control.visibleRegion().boundingRect()) + " of " +
             Describe(control.rect()));
    } else if (control.visibleRegion().isEmpty()) {
        Fail(Describe(control) + " is covered");
    }
}

void CheckClear(const std::vector<QWidget*>& controls, const std::vector<QWidget*>& others) {
    for (QWidget* control : controls) {
        for (QWidget* other : others) {
            if (OnScreen(*control).intersects(OnScreen(*other))) {
                Fail(Describe(*control) + " and " + Describe(*other) + " overlap at " +
                     Describe(OnScreen(*control).intersected(OnScreen(*other))));
            }
        }
    }
}

// Lets the window manager place the window; a window that never fits is told by the checks after.
void Settle(QWidget& window) {
    if (!window_check::SettleMaximised(window)) {
        Fail(std::string(window.metaObject()->className()) + " was not maximised");
    }
}

void CheckWindowFits(QWidget& window, const QRect& screen) {
    std::printf("%s: frame %s, least %dx%d, screen %s\n", window.metaObject()->className(),
                Describe(window.frameGeometry()).c_str(), window.minimumSizeHint().width(),
                window.minimumSizeHint().height(), Describe(screen).c_str());
    if (!screen.contains(window.frameGeometry())) {
        Fail(std::string(window.metaObject()->className()) + " " + Describe(window.frameGeometry()) +
             " is larger than the screen " + Describe(screen));
    }
}

void CheckMainWindow(CMainFrame& frame, const QString& folder) {
    frame.showMaximized();
    Settle(frame);
    const QRect screen = frame.screen()->availableGeometry();
    CheckWindowFits(frame, screen);
    const QRect window(frame.mapToGlobal(QPoint(0, 0)), frame.size());
    QWidget& workPage = *frame.DockPanel().Page(0);
    QWidget& processPanel = frame.ProcessPanel();
    const std::vector<QWidget*> work = ControlsOf(workPage);
    const std::vector<QWidget*> process = ControlsOf(processPanel);
    std::printf("%zu controls on the Work page (needs %dx%d, has %dx%d), %zu on the process panel (%dx%d)\n",
                work.size(), workPage.minimumSizeHint().width(), workPage.minimumSizeHint().height(),
                workPage.parentWidget()->width(), workPage.parentWidget()->height(), process.size(),
                processPanel.width(), processPanel.height());
    if (work.empty() || process.empty()) {
        Fail("no controls found");
    }
    for (QWidget* control : work) {
        CheckInSight(*control, window, screen);
    }
    for (QWidget* control : process) {
        CheckInSight(*control, window, screen);
    }
    CheckClear(process, work);
    // Every field of the property bar, the angle last among them, stands in the window, not behind the
    // bar's overflow button.
    const auto* propertyBar = frame.findChild<CPropertyBar*>();
    if (propertyBar == nullptr) {
        Fail("no property bar found");
    } else {
        for (QLineEdit* field : propertyBar->findChildren<QLineEdit*>()) {
            CheckInSight(*field, window, screen);
        }
    }
    Screenshot(folder, "main-window");
}

void CheckDesigner(const QString& folder) {
    QTimer::singleShot(0, [folder] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            Fail("the designer did not open");
            return;
        }
        Settle(*dialog);
        const QRect screen = dialog->screen()->availableGeometry();
        CheckWindowFits(*dialog, screen);
        const QRect window(dialog->mapToGlobal(QPoint(0, 0)), dialog->size());
        // The process panel below the tabs holds Start and Pause.
        constexpr int kDesignerPanelId = 1003;
        QWidget* panel = dialog->findChild<QWidget*>(QString::number(kDesignerPanelId));
        if (panel == nullptr) {
            Fail("the designer's process panel was not found");
        } else {
            const std::vector<QWidget*> controls = ControlsOf(*panel);
            std::printf("%zu controls on the designer's process panel\n", controls.size());
            for (QWidget* control : controls) {
                CheckInSight(*control, window, screen);
            }
        }
        Screenshot(folder, "designer");
        dialog->reject();
    });
    Zint_LGPDlg(LanguageIndex, OriginCornerOf(gGeneralSettings), gGeneralSettings.laserHeadPosition,
                &gOutputOptions.reverseIntervals);
}

}  // namespace

int main(int argc, char** argv) {
    return window_check::Run(argc, argv, "every control in sight", [](QApplication&, const QString& folder) {
        StartupThread();
        CopyWorkSizeToPage(theCadMgr);
        CUndoStore::Init();
        CMainFrame frame(theCadMgr);
        CheckMainWindow(frame, folder);
        CheckDesigner(folder);
    });
}
