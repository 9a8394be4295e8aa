// The window system's close requests of one window, kept rather than lost while a long operation holds
// the drawing. The toolkit drops a close request of a window that a modal box blocks, so the close box
// of the main window pressed during a long edit would do nothing, and nobody would be asked about the
// unsaved drawing afterwards. While `keep` says so, the request goes to `closeLater` instead (which
// queues the close behind the operation); otherwise the toolkit handles it as ever.
#pragma once

#include <functional>

#include <qpa/qwindowsysteminterface_p.h>

class QWidget;

class WindowCloseKeeper final : public QWindowSystemEventHandler {
  public:
    // Installed for its lifetime; one keeper at a time.
    WindowCloseKeeper(QWidget& window, std::function<bool()> keep, std::function<void()> closeLater);
    ~WindowCloseKeeper() override;
    WindowCloseKeeper(const WindowCloseKeeper&) = delete;
    WindowCloseKeeper& operator=(const WindowCloseKeeper&) = delete;

    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* event) override;

  private:
    QWidget& window_;
    std::function<bool()> keep_;
    std::function<void()> closeLater_;
};
