#include "SplashWnd.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <filesystem>

#include "ProgramFolder.h"

bool CSplashWnd::enabled_ = true;
CSplashWnd* CSplashWnd::current_ = nullptr;

void CSplashWnd::EnableSplashScreen(bool enable) {
    enabled_ = enable;
}

void CSplashWnd::ShowSplashScreen(QWidget* parent) {
    if (!enabled_ || current_ != nullptr) {
        return;
    }
    const std::filesystem::path folder = platform::ProgramFolder();
    if (folder.empty()) {
        return;
    }
    QPixmap picture;
    if (!picture.load(QString::fromStdString((folder / "Splash.bmp").string())) || picture.isNull()) {
        return;
    }
    current_ = new CSplashWnd(std::move(picture), parent);
    current_->show();
    current_->repaint();
}

void CSplashWnd::HideSplashScreen() {
    if (current_ == nullptr) {
        return;
    }
    QWidget* owner = current_->parentWidget();
    current_->close();
    if (owner != nullptr) {
        owner->update();
    }
}

// Kept above other windows: the main window is mapped after the splash, and a window manager raises
// the window it maps last, which would hide the splash under the window it stands for. For a window
// manager that keeps no window above the others, the splash is raised again whenever its parent's
// window shows or is activated.
CSplashWnd::CSplashWnd(QPixmap picture, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(std::move(picture)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::ArrowCursor);
    setFixedSize(picture_.size());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    // Its three seconds are those over the window it stands for: they start when that window shows, not
    // while it is still being built behind the splash.
    QWidget* owner = parent != nullptr ? parent->window() : nullptr;
    if (owner != nullptr) {
        owner->installEventFilter(this);
    }
    if (owner == nullptr || owner->isVisible()) {
        StartTimer();
    }
}

void CSplashWnd::StartTimer() {
    if (!timerStarted_) {
        timerStarted_ = true;
        QTimer::singleShot(kShowMs, this, &CSplashWnd::HideSplashScreen);
    }
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) {
        raise();
        StartTimer();
    }
    return QWidget::eventFilter(watched, event);
}

CSplashWnd::~CSplashWnd() {
    if (current_ == this) {
        current_ = nullptr;
    }
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}
