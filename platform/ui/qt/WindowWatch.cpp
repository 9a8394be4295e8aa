#include "WindowWatch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

constexpr int kTickMs = 20;

bool OffersAButton(const QWidget& box) {
    const auto buttons = box.findChildren<QPushButton*>();
    return std::any_of(buttons.begin(), buttons.end(),
                       [](const QPushButton* button) { return button->isVisible() && button->isEnabled(); });
}

}  // namespace

WindowWatch WatchWindow(const std::function<void()>& command) {
    WindowWatch watch;
    QElapsedTimer sinceTick;
    const QWidget* lastBox = nullptr;
    QTimer ticks;
    ticks.setInterval(kTickMs);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        watch.largestGap = std::max(watch.largestGap, std::chrono::milliseconds(sinceTick.restart()));
        const QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr || box == lastBox) {
            return;
        }
        lastBox = box;
        ++watch.boxesShown;
        if (!OffersAButton(*box)) {
            watch.boxesWithoutStop.emplace_back(box->metaObject()->className());
        }
    });
    sinceTick.start();
    ticks.start();
    command();
    ticks.stop();
    watch.largestGap = std::max(watch.largestGap, std::chrono::milliseconds(sinceTick.elapsed()));
    return watch;
}

}  // namespace platform
