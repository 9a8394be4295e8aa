#include "LgpProcessPanel.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "ComDlg.h"
#include "DialogControls.h"
#include "DialogMessages.h"
#include "LgpControllerJobs.h"
#include "LgpMachineControl.h"
#include "LgpNameDocDlg.h"
#include "LgpScaleDlg.h"
#include "LgpWindowTexts.h"
#include "LgpWorkerDlg.h"
#include "ProgramEnd.h"
#include "SendOutcome.h"
#include "Simscope.h"
#include "SysDlg.h"
#include "WindowMessage.h"

namespace dotplate::ui {

namespace {

constexpr int kPositionLabel = 1203;
constexpr char kJobFilter[] = "Morvane Files (*.zint)";

QString ProcessText(const char* key) {
    return Text("Process", key);
}

}  // namespace

CLgpProcessPanel::CLgpProcessPanel(QWidget* parent) : QWidget(parent) {
    BuildControls();
    RefreshConnectionCaption();
}

void CLgpProcessPanel::BuildControls() {
    auto* grid = new QGridLayout(this);
    const auto add = [this, grid](int id, const QString& text, int row, int column, auto handler) {
        QPushButton* button = dialogkit::MakeButton(this, id, text);
        grid->addWidget(button, row, column);
        connect(button, &QPushButton::clicked, this, handler);
    };
    QPushButton* device = dialogkit::MakeButton(this, kFindDevice, ProcessText("1"));
    grid->addWidget(device, 0, 0, 1, 2);
    connect(device, &QPushButton::clicked, this, &CLgpProcessPanel::FindDevice);
    grid->addWidget(dialogkit::MakeLabel(this, kPositionLabel, ProcessText("3")), 1, 0);
    auto* position = new QComboBox(this);
    platform::SetControlId(*position, kPosition);
    for (const char* key : {"4", "5", "6"}) {
        position->addItem(ProcessText(key));
    }
    position->setCurrentIndex(std::clamp<int>(Designer().config.laser.referencePointMode, 0, 2));
    connect(position, &QComboBox::activated, this, [](int index) {
        Designer().config.laser.referencePointMode = static_cast<std::int16_t>(std::max(0, index));
    });
    grid->addWidget(position, 1, 1);
    add(kStart, ProcessText("7"), 2, 0, &CLgpProcessPanel::Start);
    add(kPauseContinue, ProcessText("8"), 2, 1, &CLgpProcessPanel::PauseContinue);
    add(kStop, ProcessText("9"), 3, 0, &CLgpProcessPanel::Stop);
    add(kSaveJob, ProcessText("A"), 3, 1, &CLgpProcessPanel::SaveJob);
    add(kSendJob, ProcessText("B"), 4, 0, &CLgpProcessPanel::SendJob);
    add(kDownload, ProcessText("C"), 4, 1, &CLgpProcessPanel::Download);
    add(kGoFrame, ProcessText("D"), 5, 0, [this] { RunFrame(false); });
    add(kCutFrame, ProcessText("E"), 5, 1, [this] { RunFrame(true); });
    add(kPreview, ProcessText("F"), 6, 0, &CLgpProcessPanel::Preview);
    add(kCreate, ProcessText("G"), 6, 1, &CLgpProcessPanel::Create);
    QPushButton* exportButton = dialogkit::MakeButton(this, kExport, ProcessText("H"));
    grid->addWidget(exportButton, 7, 0, 1, 2);
    connect(exportButton, &QPushButton::clicked, this, [this] { ExportDesignAndFinish(*this, false); });
}

void CLgpProcessPanel::RefreshConnectionCaption() {
    dialogkit::Find<QPushButton>(*this, kFindDevice)->setText(ConnectionCaption());
}

void CLgpProcessPanel::MessageInfo(const char* key) {
    dialogkit::ShowDialogMessage(this, Text("MsgInfo", key).toStdString());
}

void CLgpProcessPanel::WorkerFailureInfo(const CLgpWorkerDlg& worker, const char* key) {
    switch (worker.Result()) {
        case kLgpOffMachine:
            MessageInfo("JobNotSentOffMachine");
            return;
        case kLgpLargerThanMachine:
            MessageInfo("JobLargerThanMachine");
            return;
        case kLgpRunsAsAsked:
            MessageInfo("OutcomeRuns");
            return;
        case kLgpRanAsAsked:
            MessageInfo("OutcomeRan");
            return;
        case kLgpStoppedAsAsked:
            MessageInfo("OutcomeStopped");
            return;
        case kLgpStoredAsAsked:
            MessageInfo("OutcomeStored");
            return;
        case kLgpAnotherRunsAsAsked:
            MessageInfo("OutcomeAnotherRuns");
            return;
        case kLgpLinkLost:
            MessageInfo("OutcomeLinkLost");
            return;
        case kLgpOutcomeUnknown:
            MessageInfo("OutcomeUnknown");
            return;
        case kLgpNoDots:
            MessageInfo("NoDots");
            return;
        default:
            MessageInfo(key);
    }
}

bool CLgpProcessPanel::MaySendAfterUnknownOutcome() {
    return motionlink::MaySendAfterUnknownOutcome(Designer().link.Target(), [this] {
        return dialogkit::ShowDialogMessage(this, Text("MsgInfo", "SendAfterUnknown").toStdString(),
                                            platform::kYesNo | platform::kIconWarning) ==
               platform::kResultYes;
    });
}

bool CLgpProcessPanel::PlateHasDots() {
    if (Designer().plate.HasDots()) {
        return true;
    }
    MessageInfo("NoDots");
    return false;
}

std::optional<std::array<std::uint8_t, 5>> CLgpProcessPanel::CheckMachine(const char* stoppedKey) {
    CLgpWaitDlg wait(this);
    if (wait.exec() != QDialog::Accepted) {
        MessageInfo(wait.Result() == kLgpStopped ? stoppedKey : "4");
        return std::nullopt;
    }
    return wait.MachineState();
}

std::optional<std::array<std::uint8_t, 5>> CLgpProcessPanel::CheckMachineIdle(const char* stoppedKey) {
    const auto state = CheckMachine(stoppedKey);
    if (state && (*state)[0] != 0) {
        MessageInfo("6");
        return std::nullopt;
    }
    return state;
}

int CLgpProcessPanel::RunStep(const char* waitKey, const std::function<int(std::stop_token)>& step) {
    CLgpStepDlg box(this, ProcessText(waitKey),
                    [&step](std::stop_token stop, LgpWorkerStatus&) { return step(stop); });
    box.exec();
    return box.Result();
}

int CLgpProcessPanel::RunGatedStep(const char* waitKey, bool& stopCameTooLate,
                                   const std::function<int(platform::CommitGate&)>& step) {
    const std::string tooLateText = ProcessText("TooLateWait").toStdString();
    // Written by the worker before it ends; read once the box has ended.
    bool tooLate = false;
    CLgpStepDlg box(this, ProcessText(waitKey), [&](std::stop_token stop, LgpWorkerStatus& status) {
        platform::CommitGate gate(stop, [&status, &tooLateText] { status.SetWaitText(tooLateText); });
        const int result = step(gate);
        tooLate = gate.StopCameTooLate();
        return result;
    });
    box.exec();
    stopCameTooLate = tooLate;
    return box.Result();
}

void CLgpProcessPanel::FindDevice() {
    CComDlg dialog(this);
    dialog.exec();
    RefreshConnectionCaption();
}

void CLgpProcessPanel::Start() {
    if (!PlateHasDots() || !CheckMachineIdle("Stopped") || !MaySendAfterUnknownOutcome()) {
        return;
    }
    CLgpProcessingDlg processing(this, std::filesystem::path());
    if (processing.exec() != QDialog::Accepted) {
        WorkerFailureInfo(processing, "F");
    }
}

void CLgpProcessPanel::PauseContinue() {
    const auto state = CheckMachine("PauseNotSent");
    if (!state || (*state)[0] == 0) {
        return;
    }
    const bool paused = (*state)[1] != 0;
    bool tooLate = false;
    const auto result = static_cast<LgpControlResult>(
        RunGatedStep("PauseWait", tooLate, [paused](platform::CommitGate& gate) {
            return static_cast<int>(PauseOrResume(Designer().link, paused, gate));
        }));
    switch (result) {
        case LgpControlResult::kCommunicationError:
            MessageInfo("4");
            break;
        case LgpControlResult::kFailed:
            MessageInfo(paused ? "7" : "8");
            break;
        case LgpControlResult::kNotSent:
            MessageInfo("PauseNotSent");
            break;
        case LgpControlResult::kDone:
            if (tooLate) {
                MessageInfo("TooLate");
            }
            break;
        case LgpControlResult::kOffMachine:  // only a frame moves the head
        case LgpControlResult::kStoppedPartWay:
        case LgpControlResult::kStopFailed:
            break;
    }
}

// The box's Cancel holds the stop request back only until it went, and then says that it did not go;
// pressed after it went, it says that it came too late.
void CLgpProcessPanel::Stop() {
    const auto state = CheckMachine("StopNotSent");
    if (!state || (*state)[0] == 0) {
        return;
    }
    bool tooLate = false;
    const auto result =
        static_cast<LgpControlResult>(RunGatedStep("StopWait", tooLate, [](platform::CommitGate& gate) {
            return static_cast<int>(StopProcessing(Designer().link, gate));
        }));
    switch (result) {
        case LgpControlResult::kCommunicationError:
            MessageInfo("4");
            break;
        case LgpControlResult::kFailed:
            MessageInfo("9");
            break;
        case LgpControlResult::kNotSent:
            MessageInfo("StopNotSent");
            break;
        case LgpControlResult::kDone:
            if (tooLate) {
                MessageInfo("TooLate");
            }
            break;
        case LgpControlResult::kOffMachine:  // only a frame moves the head
        case LgpControlResult::kStoppedPartWay:
        case LgpControlResult::kStopFailed:
            break;
    }
}

void CLgpProcessPanel::SaveJob() {
    if (!PlateHasDots()) {
        return;
    }
    QString path = QFileDialog::getSaveFileName(this, "Save as...", "default.zint", kJobFilter);
    if (path.isEmpty()) {
        return;
    }
    if (!path.endsWith(".zint", Qt::CaseInsensitive)) {
        path += ".zint";
    }
    CLgpProcessingDlg processing(this, path.toStdString());
    if (processing.exec() == QDialog::Accepted) {
        MessageInfo("G");
    } else {
        WorkerFailureInfo(processing, "H");
    }
}

void CLgpProcessPanel::SendJob() {
    const QString path = QFileDialog::getOpenFileName(this, ProcessText("I"), QString(), kJobFilter);
    if (path.isEmpty() || !CheckMachineIdle("Stopped") || !MaySendAfterUnknownOutcome()) {
        return;
    }
    CLgpDownFileDlg sending(this, path.toStdString());
    if (sending.exec() == QDialog::Accepted) {
        MessageInfo("I");
    } else {
        WorkerFailureInfo(sending, "J");
    }
}

void CLgpProcessPanel::Download() {
    if (!PlateHasDots() || !CheckMachineIdle("Stopped") || !MaySendAfterUnknownOutcome()) {
        return;
    }
    CLgpNameDocDlg naming(this, "DEFAULT");
    if (naming.exec() != QDialog::Accepted) {
        return;
    }
    const std::string name = naming.Name();
    // Read once the box has ended, after its worker's last write.
    LgpDocumentNameCheck check = LgpDocumentNameCheck::kCommunicationError;
    RunStep("NamesWait", [&name, &check](std::stop_token stop) {
        check = CheckNewDocumentName(Designer().link, name, stop);
        return check == LgpDocumentNameCheck::kFree ? kLgpDone : kLgpFailed;
    });
    switch (check) {
        case LgpDocumentNameCheck::kStopped:
            MessageInfo("Stopped");
            return;
        case LgpDocumentNameCheck::kCommunicationError:
            MessageInfo("4");
            return;
        case LgpDocumentNameCheck::kReadNameFailure:
            MessageInfo("K");
            return;
        case LgpDocumentNameCheck::kDuplicate:
            MessageInfo("L");
            return;
        case LgpDocumentNameCheck::kFree:
            break;
    }
    // The job is written to a file of its own, so that no name typed here can replace another file.
    CLgpProcessingDlg processing(this, CLgpProcessingDlg::IntoTemporaryFile{});
    if (processing.exec() != QDialog::Accepted) {
        WorkerFailureInfo(processing, "H");
        return;
    }
    CLgpDownloadDlg download(this);
    if (!download.SetTarget(processing.JobFile(), name)) {
        return;
    }
    if (download.exec() == QDialog::Accepted) {
        MessageInfo("M");
    } else {
        WorkerFailureInfo(download, "N");
    }
}

void CLgpProcessPanel::RunFrame(bool cut) {
    if (!CheckMachineIdle("FrameStopped")) {
        return;
    }
    LgpDesigner& designer = Designer();
    CLgpScaleDlg settings(this, designer.frameSettings, cut);
    if (settings.exec() != QDialog::Accepted) {
        return;
    }
    designer.frameSettings = settings.Settings();
    const LgpBox plate = designer.plate.OutlineBox();
    const auto result = static_cast<LgpControlResult>(RunStep("FrameWait", [&designer, plate,
                                                                            cut](std::stop_token stop) {
        return static_cast<int>(dotplate::RunFrame(designer.link, plate, designer.frameSettings,
                                                   designer.originCorner, designer.headPosition, cut, stop));
    }));
    switch (result) {
        case LgpControlResult::kCommunicationError:
            MessageInfo("4");
            break;
        case LgpControlResult::kOffMachine:
            MessageInfo("FrameOffMachine");
            break;
        case LgpControlResult::kNotSent:
            MessageInfo("FrameStopped");
            break;
        case LgpControlResult::kStoppedPartWay:
            MessageInfo("FramePartStopped");
            break;
        case LgpControlResult::kStopFailed:
            MessageInfo("FrameStopFailed");
            break;
        case LgpControlResult::kDone:
        case LgpControlResult::kFailed:
            break;
    }
}

void CLgpProcessPanel::Preview() {
    const LgpTemporaryJob job;
    if (job.Path().empty()) {
        return;
    }
    CLgpProcessingDlg processing(this, job.Path());
    const bool written = processing.exec() == QDialog::Accepted;
    // The writing box has no Cancel, so the program's end lets it finish; the preview is a next step,
    // which does not start any more.
    if (platform::ProgramEnding()) {
        return;
    }
    Zint_SimuDlg(written ? job.Path().c_str() : "", Designer().languageIndex, Designer().originCorner, 1);
}

void CLgpProcessPanel::Create() {
    LgpDesigner& designer = Designer();
    designer.plate.Generate(designer.config.dot, designer.config.shape);
    emit plateChanged(false);
}

}  // namespace dotplate::ui
