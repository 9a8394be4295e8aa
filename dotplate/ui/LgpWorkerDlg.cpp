#include "LgpWorkerDlg.h"

#include <functional>
#include <optional>
#include <stop_token>

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "DialogControls.h"
#include "DialogMessages.h"
#include "LgpControllerJobs.h"
#include "LgpWindowTexts.h"
#include "ProgramEnd.h"
#include "TextProgressCtrl.h"
#include "WaitDots.h"
#include "WindowMessage.h"

namespace dotplate::ui {

namespace {

constexpr int kWaitTextId = 1070;
constexpr int kProgressId = 1071;
constexpr int kCancelButtonId = 1072;
constexpr int kTickMs = 100;
constexpr int kProgressSteps = 10000;

// Names the file, after the text that says it is not a whole job and that nothing went.
void ShowNotWholeJob(QWidget* parent, const std::filesystem::path& jobFile) {
    dialogkit::ShowDialogMessage(parent,
                                 Text("MsgInfo", "NotWholeJob").toStdString() + "\n" + jobFile.string());
}

}  // namespace

bool CheckJobFileBehindBox(QWidget* parent, jobscan::CheckedJobFile& job) {
    CLgpStepDlg box(parent, Text("Process", "CheckWait"), [&job](std::stop_token stop, LgpWorkerStatus&) {
        const bool whole = job.Check();
        if (stop.stop_requested()) {
            return kLgpStopped;
        }
        return whole ? kLgpDone : kLgpFailed;
    });
    box.exec();
    if (box.Result() == kLgpStopped) {
        dialogkit::ShowDialogMessage(parent, Text("MsgInfo", "Stopped").toStdString());
        return false;
    }
    if (box.Result() != kLgpDone) {
        ShowNotWholeJob(parent, job.Path());
        return false;
    }
    return true;
}

CLgpWorkerDlg::CLgpWorkerDlg(QWidget* parent, bool withProgress, bool withCancel)
    : QDialog(parent), withCancel_(withCancel) {
    auto* layout = new QVBoxLayout(this);
    text_ = dialogkit::MakeLabel(this, kWaitTextId, QString());
    text_->setMinimumWidth(320);
    layout->addWidget(text_);
    if (withProgress) {
        bar_ = new CTextProgressCtrl(this);
        platform::SetControlId(*bar_, kProgressId);
        bar_->SetRange(0, kProgressSteps);
        bar_->SetPos(0);
        bar_->SetBarColors(platform::Rgb(0, 0, 255), platform::Rgb(0, 0, 0x28));
        bar_->setMinimumHeight(22);
        layout->addWidget(bar_);
    }
    if (withCancel) {
        QPushButton* cancel = dialogkit::MakeButton(this, kCancelButtonId, "取消(Cancel)");
        layout->addWidget(cancel);
        connect(cancel, &QPushButton::clicked, this, [this] { RequestStop(); });
    }
    timer_ = new QTimer(this);
    timer_->setInterval(kTickMs);
    connect(timer_, &QTimer::timeout, this, &CLgpWorkerDlg::Tick);
}

int CLgpWorkerDlg::exec() {
    // Nobody may be there to answer what the box leads to, and what it would ask of the machine must
    // not go.
    if (platform::ProgramEnding()) {
        worker_.EndUnstarted(kLgpStopped);
        return QDialog::Rejected;
    }
    const platform::BoxUp up;
    worker_.Start(Work());
    std::optional<std::stop_callback<std::function<void()>>> stoppedByProgramEnd;
    if (withCancel_) {
        stoppedByProgramEnd.emplace(platform::ProgramEndToken(), [this] { RequestStop(); });
    }
    ShowWaitText();
    timer_->start();
    return QDialog::exec();
}

void CLgpWorkerDlg::ShowWaitText() {
    const std::string said = worker_.Status().WaitText();
    text_->setText(
        QString::fromStdString(WaitTextWithDots(said.empty() ? firstWaitText_ : said, dotCounter_)));
}

void CLgpWorkerDlg::reject() {
    // Escape and the close box only ask: the dialog ends when the worker has stopped.
    if (worker_.IsRunning()) {
        RequestStop();
        return;
    }
    QDialog::reject();
}

void CLgpWorkerDlg::Tick() {
    if (bar_ != nullptr) {
        bar_->SetPos(static_cast<std::int32_t>(worker_.Status().LgpProgressRatio.load() * kProgressSteps));
    }
    ShowWaitText();
    if (worker_.IsRunning()) {
        return;
    }
    timer_->stop();
    worker_.Join();
    if (worker_.Result() == 0) {
        accept();
    } else {
        QDialog::reject();
    }
}

LgpWorker::Body CLgpWaitDlg::Work() {
    return [this](std::stop_token stop, LgpWorkerStatus& status) {
        return ReadMachineState(Designer().link, Designer().languageIndex, state_, status, stop);
    };
}

CLgpStepDlg::CLgpStepDlg(QWidget* parent, const QString& waitText, LgpWorker::Body step)
    : CLgpWorkerDlg(parent, false, true), waitText_(waitText.toStdString()), step_(std::move(step)) {
    SayFromTheStart(waitText_);
}

// The wait text is set before the step runs, so that the box says what it waits for from its first tick.
LgpWorker::Body CLgpStepDlg::Work() {
    return [this](std::stop_token stop, LgpWorkerStatus& status) {
        status.SetWaitText(waitText_);
        return step_(stop, status);
    };
}

CLgpProcessingDlg::CLgpProcessingDlg(QWidget* parent, std::filesystem::path jobFile)
    : CLgpWorkerDlg(parent, true, jobFile.empty()),
      jobFile_(std::move(jobFile)),
      job_(Designer().MakeDotJob()) {}

CLgpProcessingDlg::CLgpProcessingDlg(QWidget* parent, IntoTemporaryFile)
    : CLgpWorkerDlg(parent, true, false), intoTemporaryFile_(true), job_(Designer().MakeDotJob()) {}

std::filesystem::path CLgpProcessingDlg::JobFile() const {
    return temporary_ ? temporary_->Path() : jobFile_;
}

LgpWorker::Body CLgpProcessingDlg::Work() {
    return [this](std::stop_token stop, LgpWorkerStatus& status) {
        if (intoTemporaryFile_) {
            jobFile_ = temporary_.emplace().Path();
            if (jobFile_.empty()) {
                return kLgpFailed;
            }
        }
        return ProcessDotJob(Designer().link, job_, jobFile_.empty() ? nullptr : &jobFile_,
                             Designer().languageIndex, stop, status);
    };
}

bool CLgpDownloadDlg::SetTarget(const std::filesystem::path& jobFile, const std::string& documentName) {
    if (jobFile.empty() || documentName.empty()) {
        return false;
    }
    std::error_code error;
    if (!std::filesystem::exists(jobFile, error)) {
        dialogkit::ShowDialogMessage(parentWidget(), Text("MsgInfo", "O").toStdString());
        return false;
    }
    if (!CheckJobFileBehindBox(parentWidget(), job_.emplace(jobFile))) {
        job_.reset();
        return false;
    }
    documentName_ = documentName;
    return true;
}

LgpWorker::Body CLgpDownloadDlg::Work() {
    return [this](std::stop_token stop, LgpWorkerStatus& status) {
        if (!job_) {
            return kLgpFailed;
        }
        return DownloadJobFile(Designer().link, *job_, documentName_, Designer().languageIndex, stop, status);
    };
}

CLgpDownFileDlg::CLgpDownFileDlg(QWidget* parent, std::filesystem::path jobFile)
    : CLgpWorkerDlg(parent, true, true), job_(std::move(jobFile)) {}

int CLgpDownFileDlg::exec() {
    if (!IsJobFilePath(job_.Path())) {
        dialogkit::ShowDialogMessage(parentWidget(), Text("MsgInfo", "P").toStdString());
        return QDialog::Rejected;
    }
    if (!CheckJobFileBehindBox(parentWidget(), job_)) {
        return QDialog::Rejected;
    }
    return CLgpWorkerDlg::exec();
}

LgpWorker::Body CLgpDownFileDlg::Work() {
    return [this](std::stop_token stop, LgpWorkerStatus& status) {
        return SendJobFileToController(Designer().link, job_, Designer().languageIndex, stop, status);
    };
}

CLgpSearchDlg::CLgpSearchDlg(QWidget* parent) : CLgpWorkerDlg(parent, false, true) {
    setWindowTitle(Text("ComDlg", "3"));
    SayFromTheStart(Text("Process", "J").toStdString());
}

// The box says what it does from its first paint; the worker, which has no access to the texts (they
// belong to the window thread), says nothing more.
LgpWorker::Body CLgpSearchDlg::Work() {
    return [](std::stop_token stop, LgpWorkerStatus&) {
        const int found = Designer().link.Search({}, stop);
        return found != kLgpDone && stop.stop_requested() ? kLgpStopped : found;
    };
}

}  // namespace dotplate::ui
