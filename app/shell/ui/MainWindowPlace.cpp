// The main window shown where it stood, and its place kept, through the window system's geometry.
#include "MainWindowPlace.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <optional>

#include "WindowPlacement.h"

namespace {

// How much of a kept window must lie on a screen for it to open there: enough of its title bar to take
// it by, should the screen have shrunk.
constexpr int kLeastOnScreenWidth = 100;
constexpr int kLeastOnScreenHeight = 50;

bool OnAScreen(const QRect& place) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect shared = screen->availableGeometry().intersected(place);
        if (shared.width() >= kLeastOnScreenWidth && shared.height() >= kLeastOnScreenHeight) {
            return true;
        }
    }
    return false;
}

}  // namespace

void ShowAsLastClosed(QWidget& window) {
    const std::optional<WindowPlacement> kept = WindowPlacement::Read();
    const QRect place = kept ? QRect(kept->x, kept->y, kept->width, kept->height) : QRect();
    if (!kept || !OnAScreen(place)) {
        // A window manager that is not running yet (the program restored at a login) or that takes no
        // such request leaves a window maximised at the size it had: it is given the whole screen's.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            window.setGeometry(screen->availableGeometry());
        }
        window.showMaximized();
        return;
    }
    // The place a maximised window goes back to when it is made a window of its own again.
    window.setGeometry(place);
    if (kept->maximised) {
        window.showMaximized();
    } else {
        window.show();
    }
}

void KeepPlacement(const QWidget& window) {
    const bool maximised = window.isMaximized();
    // A window maximised from its first showing has never had a place of its own: the screen's is kept.
    const QRect place = maximised && window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
    WindowPlacement{place.x(), place.y(), place.width(), place.height(), maximised}.Write();
}
