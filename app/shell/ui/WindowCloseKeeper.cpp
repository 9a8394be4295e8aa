#include "WindowCloseKeeper.h"

#include <QWidget>
#include <QWindow>

#include <utility>

WindowCloseKeeper::WindowCloseKeeper(QWidget& window, std::function<bool()> keep,
                                     std::function<void()> closeLater)
    : window_(window), keep_(std::move(keep)), closeLater_(std::move(closeLater)) {
    QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
}

WindowCloseKeeper::~WindowCloseKeeper() {
    QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this);
}

bool WindowCloseKeeper::sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* event) {
    if (event->type == QWindowSystemInterfacePrivate::Close) {
        const auto* close = static_cast<QWindowSystemInterfacePrivate::CloseEvent*>(event);
        if (close->window != nullptr && close->window == window_.windowHandle() && keep_()) {
            closeLater_();
            event->eventAccepted = false;  // the window stays until the close runs
            return true;
        }
    }
    return QWindowSystemEventHandler::sendEvent(event);
}
