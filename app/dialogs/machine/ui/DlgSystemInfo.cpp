#include "DlgSystemInfo.h"

#include "ConnectSetting.h"
#include "ControllerStepDlg.h"
#include "ControllerSteps.h"
#include "DialogChooser.h"
#include "DialogControls.h"
#include "DialogMessages.h"
#include "LanguageTexts.h"
#include "SystemInfo.h"
#include "WindowMessage.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

// The language keys of the fields' labels, in SystemInfoField order.
constexpr const char* kFieldKeys[kSystemInfoFieldCount] = {"2", "1", "7", "8", "5", "4", "3", "6"};
constexpr int kStatisticsCount = 7;  // every field but the version
constexpr char kSection[] = "DlgSystemInfo";

QString Text(const char* key) {
    return QString::fromStdString(GetLangText(kSection, key));
}

}  // namespace

CDlgSystemInfo::CDlgSystemInfo(QWidget* parent)
    : dialogkit::DialogPage(parent), chooser_(&StandardDialogChooser()) {
    auto* grid = new QGridLayout(this);
    for (int field = 0; field < kSystemInfoFieldCount; ++field) {
        labels_[field] = dialogkit::MakeLabel(this, kFirstFieldId + field + 100, {});
        fields_[field] = dialogkit::MakeEdit(this, kFirstFieldId + field);
        fields_[field]->setReadOnly(true);
        grid->addWidget(labels_[field], field, 0);
        grid->addWidget(fields_[field], field, 1);
    }
    accessLabel_ = dialogkit::MakeLabel(this, kAccessCodeLabel, {});
    accessEdit_ = dialogkit::MakeEdit(this, kAccessCodeEdit);
    accessEdit_->setEchoMode(QLineEdit::Password);
    accessButton_ = dialogkit::MakeButton(this, kAccessCodeButton, {});
    grid->addWidget(accessLabel_, kSystemInfoFieldCount, 0);
    grid->addWidget(accessEdit_, kSystemInfoFieldCount, 1);
    grid->addWidget(accessButton_, kSystemInfoFieldCount, 2);
    progress_ = new QProgressBar(this);
    platform::SetControlId(*progress_, kProgressBar);
    progress_->setRange(0, kUpdateBarFull);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    grid->addWidget(progress_, kSystemInfoFieldCount + 1, 0, 1, 3);
    read_ = dialogkit::MakeButton(this, kReadButton, {});
    upgrade_ = dialogkit::MakeButton(this, kUpgradeButton, {});
    grid->addWidget(read_, kSystemInfoFieldCount + 2, 1);
    grid->addWidget(upgrade_, kSystemInfoFieldCount + 2, 2);

    connect(read_, &QPushButton::clicked, this, [this] { OnRead(); });
    connect(accessButton_, &QPushButton::clicked, this, [this] { OnInput(); });
    connect(upgrade_, &QPushButton::clicked, this, [this] { OnUpgrade(); });
    updateTimer_.setInterval(kUpdateBarStep);
    connect(&updateTimer_, &QTimer::timeout, this, [this] { OnUpdateTick(); });

    LoadLangText();
    ShowUnlockState();
}

CDlgSystemInfo::~CDlgSystemInfo() = default;

void CDlgSystemInfo::LoadLangText() {
    for (int field = 0; field < kSystemInfoFieldCount; ++field) {
        labels_[field]->setText(Text(kFieldKeys[field]));
    }
    read_->setText(Text("9"));
    accessLabel_->setText(Text("a"));
    accessButton_->setText(Text("b"));
    upgrade_->setText(Text("c"));
}

void CDlgSystemInfo::ShowUnlockState() {
    const bool unlocked = StatisticsUnlocked();
    for (int field = 0; field < kStatisticsCount; ++field) {
        labels_[field]->setVisible(unlocked);
        fields_[field]->setVisible(unlocked);
    }
    accessLabel_->setVisible(!unlocked);
    accessEdit_->setVisible(!unlocked);
    accessButton_->setVisible(!unlocked);
}

void CDlgSystemInfo::ShowMessage(const std::string& text) {
    dialogkit::ShowDialogMessage(this, text);
}

// The read waits on the controller behind a box with Stop. Each value arrives on the box's worker and is
// handed to its field through the event queue as it comes; every value is set once more when the box has
// ended, so that the fields hold all that was read whatever the order of the queued events. A stop asks
// nothing more and says nothing: the fields keep what came before it.
void CDlgSystemInfo::OnRead() {
    if (updating_) {
        return;
    }
    std::vector<std::pair<SystemInfoField, std::string>> arrived;
    const StepOutcome outcome = RunControllerStep("SystemInfo", "CheckStop", [&](std::stop_token stop) {
        const bool read = ReadSystemInfo(
            ConnectSetting,
            [&](SystemInfoField field, const std::string& text) {
                arrived.emplace_back(field, text);
                QLineEdit* edit = fields_[static_cast<int>(field)];
                QMetaObject::invokeMethod(
                    edit, [edit, shown = QString::fromStdString(text)] { edit->setText(shown); },
                    Qt::QueuedConnection);
            },
            stop);
        if (stop.stop_requested()) {
            return StepOutcome::kStopped;
        }
        return read ? StepOutcome::kDone : StepOutcome::kFailed;
    });
    for (const auto& [field, text] : arrived) {
        fields_[static_cast<int>(field)]->setText(QString::fromStdString(text));
    }
    if (outcome == StepOutcome::kFailed) {
        ShowMessage(SystemInfoReadFailureText());
    }
}

void CDlgSystemInfo::OnInput() {
    if (!IsVendorAccessCode(accessEdit_->text().toStdString())) {
        ShowMessage(AccessCodeErrorText());
        return;
    }
    UnlockStatistics();
    ShowUnlockState();
}

void CDlgSystemInfo::OnUpgrade() {
    if (updating_) {
        return;
    }
    dialogkit::DialogMessageSink messages(this);
    if (!MachineIdleOrShow(messages)) {
        return;
    }
    const std::optional<QString> chosen = chooser_->ChooseOpenFile(
        this, QString::fromStdString(SelectUpdateFileTitle()), QStringLiteral("*.bin (*.bin);;*.hex (*.hex)"), {});
    if (!chosen) {
        return;
    }
    const std::string path = chosen->toStdString();
    if (const std::optional<std::string> problem = FirmwareFileProblem(path)) {
        ShowMessage(*problem);
        return;
    }
    if (!update_.Start(path)) {
        return;
    }
    updating_ = true;
    EnableButtons(false);
    barPosition_ = 0;
    updateTimer_.start();
}

void CDlgSystemInfo::OnUpdateTick() {
    if (update_.IsRunning()) {
        barPosition_ = NextUpdateBarPosition(barPosition_);
        progress_->setValue(barPosition_);
        return;
    }
    if (updateEndedAt_ == std::chrono::steady_clock::time_point{}) {
        update_.Join();
        progress_->setValue(kUpdateBarFull);
        updateEndedAt_ = std::chrono::steady_clock::now();
        if (update_.Result() != 0) {
            FinishUpdate();
        }
        return;
    }
    // The controller restarts with its new firmware: the success is told once it had a moment.
    if (std::chrono::steady_clock::now() - updateEndedAt_ >= kUpdateSettlePause) {
        FinishUpdate();
    }
}

void CDlgSystemInfo::FinishUpdate() {
    updateTimer_.stop();
    updateEndedAt_ = {};
    const bool taken = update_.Result() == 0;
    ShowMessage(taken ? UpdateSuccessText() : UpdateFailureText(update_.Result()));
    progress_->setValue(0);
    updating_ = false;
    EnableButtons(true);
}

void CDlgSystemInfo::EnableButtons(bool enabled) {
    read_->setEnabled(enabled);
    upgrade_->setEnabled(enabled);
    accessButton_->setEnabled(enabled);
}

void CDlgSystemInfo::closeEvent(QCloseEvent* event) {
    if (updating_) {
        event->ignore();
        return;
    }
    dialogkit::DialogPage::closeEvent(event);
}
