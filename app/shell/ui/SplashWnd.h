// CSplashWnd: the picture "Splash.bmp" of the program folder, shown without a frame in the middle of the
// screen, above the main window, for three seconds while the main window comes up. At most one exists; none
// when the picture is missing or does not load, or when start-up switched splashes off.
#pragma once

#include <QPixmap>
#include <QWidget>

class QTimer;

class CSplashWnd : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kShowMs = 3000;

    static void EnableSplashScreen(bool enable);
    // Shows the splash over `parent` when enabled and none is shown yet; its three seconds start when the
    // parent's window shows (at once without a parent, or with one already shown).
    static void ShowSplashScreen(QWidget* parent);
    // Closes the splash, if any, and brings the parent's window up to date.
    static void HideSplashScreen();
    // The splash on screen, or null.
    static CSplashWnd* Current() { return current_; }

    ~CSplashWnd() override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    // The parent window shown or activated: the splash is raised over it.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    CSplashWnd(QPixmap picture, QWidget* parent);
    // The three seconds start, once.
    void StartTimer();

    static bool enabled_;
    static CSplashWnd* current_;
    QPixmap picture_;
    bool timerStarted_ = false;
};
