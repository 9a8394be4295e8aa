// Watches a window while a file is read behind the reading box with a hanging decoder: once the decoder
// has started it asks the window to repaint, and once the window has painted with the box still up, it
// presses the box's Stop button. A window that is not painted while the decoder hangs leaves it unpressed.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTimer>

#include "HangingHelper.h"
#include "ImportFileTask.h"
#include "WorkerDlg.h"

namespace cutrix::testing {

// Counts the paint events a widget is given.
class PaintCounter : public QObject {
  public:
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// What the watcher of a reading box saw before it pressed Stop.
struct StoppedReading {
    bool stopped = false;
    QString caption;
    filebridge::testing::HangingHelper::Report helper;
};

class ReadingStopper {
  public:
    ReadingStopper(const filebridge::testing::HangingHelper& helper, QWidget& window)
        : helper_(helper), window_(window) {
        window.installEventFilter(&paints_);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start(10);
    }

    StoppedReading seen;

  private:
    void Look() {
        if (!helper_.Started()) {
            return;
        }
        if (paintsAtStart_ < 0) {
            paintsAtStart_ = paints_.count;
            window_.update();
            return;
        }
        auto* box = qobject_cast<CWorkerDlg*>(QApplication::activeModalWidget());
        if (paints_.count == paintsAtStart_ || box == nullptr) {
            return;
        }
        timer_.stop();
        seen = {true, box->windowTitle(), helper_.Read()};
        box->findChild<QPushButton*>(QString::number(ImportFileTask::kStopButtonId))->click();
    }

    const filebridge::testing::HangingHelper& helper_;
    QWidget& window_;
    PaintCounter paints_;
    int paintsAtStart_ = -1;
    QTimer timer_;
};

}  // namespace cutrix::testing
