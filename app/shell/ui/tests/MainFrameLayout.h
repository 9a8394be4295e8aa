// What a real-window test's checker needs to tell its script where the main window's controls stand:
// the window laid out as the program shows it at the screen's size, and each control's centre printed
// as one "name x y" line, which the script reads with `read_layout`.
#pragma once

#include <QApplication>
#include <QSize>
#include <QThread>
#include <QWidget>

#include <cstdio>
#include <optional>
#include <string>

#include "MainFrame.h"

namespace real_window {

// The size of "WIDTHxHEIGHT"; nothing, with the reason on standard error, for any other text.
inline std::optional<QSize> ScreenSizeOf(const std::string& text) {
    int width = 0;
    int height = 0;
    if (std::sscanf(text.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
        std::fprintf(stderr, "the size is WIDTHxHEIGHT, not %s\n", text.c_str());
        return std::nullopt;
    }
    return QSize(width, height);
}

// Lets the window take the sizes it passes through: the docks' split follows them.
inline void Settle(QApplication& application) {
    for (int round = 0; round < 20; ++round) {
        application.processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(25);
    }
}

// As the program shows its main window: placed at the screen's size, then maximised.
inline void ShowAsTheProgramDoes(CMainFrame& frame, QApplication& application, QSize screen) {
    frame.setGeometry(0, 0, screen.width(), screen.height());
    frame.showMaximized();
    Settle(application);
}

// Prints the widget's centre in the window's pixels; false, saying so, when it is not shown.
inline bool PrintCentre(const char* name, const QWidget* widget, const QWidget& window) {
    if (widget == nullptr || !widget->isVisible()) {
        std::printf("no visible %s\n", name);
        return false;
    }
    const QPoint centre = widget->mapTo(&window, widget->rect().center());
    std::printf("%s %d %d\n", name, centre.x(), centre.y());
    return true;
}

}  // namespace real_window
