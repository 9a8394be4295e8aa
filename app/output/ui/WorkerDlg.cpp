#include "WorkerDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "DialogControls.h"
#include "Progress.h"
#include "TextProgressCtrl.h"
#include "WaitDots.h"

namespace {

// The bar's two colours, as colour references (0x00BBGGRR).
constexpr platform::ColorRef kBarStartColor = 0xFF0000;
constexpr platform::ColorRef kBarEndColor = 0x280000;

}  // namespace

CWorkerDlg::CWorkerDlg(WorkerTask& task, QWidget* parent) : QDialog(parent), task_(task) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const WorkerBoxLayout layout = task.Layout();
    setWindowTitle(QString::fromStdString(layout.caption));
    auto* column = new QVBoxLayout(this);
    text_ = dialogkit::MakeLabel(this, layout.textId, QString());
    text_->setMinimumWidth(260);
    column->addWidget(text_);
    if (layout.progressId != 0) {
        progress_ = new CTextProgressCtrl(this);
        progress_->setObjectName(QString::number(layout.progressId));
        progress_->SetRange(0, kProgressSteps);
        progress_->SetBarColors(kBarStartColor, kBarEndColor);
        progress_->setMinimumHeight(18);
        column->addWidget(progress_);
    }
    if (layout.stopButtonId != 0) {
        stop_ = dialogkit::MakeButton(this, layout.stopButtonId, QString::fromStdString(layout.stopText));
        connect(stop_, &QPushButton::clicked, this, [this] { task_.RequestStop(); });
        column->addWidget(stop_, 0, Qt::AlignRight);
    }
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &CWorkerDlg::OnTimer);
    firstWaitText_ = layout.waitText;
}

CWorkerDlg::~CWorkerDlg() {
    task_.Join();
}

int CWorkerDlg::exec() {
    // The box says what it does with its bar at the start from its first paint, not from its first tick:
    // neither an empty box nor what an earlier box said and how far it got.
    WaitText.Set(firstWaitText_);
    ProgressRatio = 0.0;
    ShowProgress();
    // The notice comes from the worker's thread: it posts a last display to the box's own thread, where
    // it ends the box. Posted to a box already gone, it is dropped.
    task_.Start([this] { QMetaObject::invokeMethod(this, &CWorkerDlg::OnTimer, Qt::QueuedConnection); });
    timer_->start(kTickMs);
    return QDialog::exec();
}

void CWorkerDlg::reject() {
    if (!task_.threadHandle) {
        Finish();
        return;
    }
    if (stop_ != nullptr) {
        task_.RequestStop();
    }
}

void CWorkerDlg::OnTimer() {
    ShowProgress();
    if (!task_.threadHandle) {
        Finish();
    }
}

void CWorkerDlg::ShowProgress() {
    if (progress_ != nullptr) {
        // Truncated, so that 0.99999 never shows as done.
        progress_->SetPos(static_cast<std::int32_t>(ProgressRatio.load() * kProgressSteps));
    }
    text_->setText(QString::fromStdString(WaitTextWithDots(WaitText.Get(), task_.DotCounter())));
    // A worker may say more later than it did at first (the controller checking what it took): the box
    // grows to show it whole.
    if (text_->sizeHint().width() > text_->width()) {
        adjustSize();
    }
}

void CWorkerDlg::Finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    timer_->stop();
    task_.Join();
    done(task_.Result());
}

int WorkerDlgRunner::Run(WorkerTask& task) {
    CWorkerDlg box(task, parent_);
    return box.exec();
}
