// What the window checks run under a window manager share, so that each keeps only what it checks: the
// run from the command line with the folder for its pictures, failures told and counted, a window let
// settle where the window manager maximises it, and pictures of the screen.
#pragma once

#include <QApplication>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>

namespace window_check {

// Tells the failure; the run fails once it has ended.
void Fail(const std::string& what);

// "WIDTHxHEIGHT+X+Y".
std::string Describe(const QRect& rect);

// Until the window manager has maximised the window within the screen's free area and its size stays
// put; false when it never maximised it. Qt counts a window as maximised as soon as it asks, before the
// window manager has acted, and a busy window manager can leave the window at its first place for a
// while, so a size that merely stays put is not yet the window manager's.
bool SettleMaximised(QWidget& window);

// A picture of the whole screen, saved as FOLDER/NAME.png.
void Screenshot(const QString& folder, const QString& name);

// Runs the check with the folder for its pictures, the one argument after the program's name, and tells
// the outcome: `passed`, or how many failures. The exit status is 0 when nothing failed, 1 when something
// did and 2 for a wrong command line.
int Run(int argc, char** argv, const char* passed,
        const std::function<void(QApplication& application, const QString& folder)>& check);

}  // namespace window_check
