#include "ProcessCtrlDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ComSelDlg.h"
#include "ConnectSetting.h"
#include "ControllerProbe.h"
#include "DialogChooser.h"
#include "DialogControls.h"
#include "DialogMessages.h"
#include "LanguageTexts.h"
#include "MachineParaRecords.h"
#include "MachineReach.h"
#include "NameDocDlgWindow.h"
#include "OtherMachine.h"
#include "ScaleSettingDlg.h"
#include "SettingsGlobals.h"
#include "SettingsRecords.h"
#include "StateLine.h"
#include "WindowMessage.h"

#include <chrono>

namespace {

QString Text(const char* section, const char* key) {
    return QString::fromStdString(GetLangText(section, key));
}

QString PanelText(const char* key) {
    return Text("WorkPlatDlg", key);
}

// The panel's questions answered with the program's dialogs, over the panel.
class PanelWindowUi final : public ProcessCtrlUi {
  public:
    explicit PanelWindowUi(QWidget& panel) : panel_(panel), messages_(&panel) {}

    platform::MessageSink& Messages() override { return messages_; }

    // The frame is held to the travel the program last read from the controller.
    bool EditFrameSettings(ProcessCtrlSettings& settings, std::uint32_t withLaser) override {
        const auto limits = dialogs::layer::FrameLimits::OfMachine(KnownMachineTravel(), gVendorPara);
        dialogs::layer::ui::CScaleSettingDlg dialog(
            &panel_, withLaser, settings, limits,
            [&settings](dialogs::layer::ScaleSettingForm& form) { form.Apply(settings); });
        return dialog.exec() == QDialog::Accepted;
    }

    std::optional<std::string> ChooseJobFileToSave() override {
        QFileDialog dialog(&panel_, QString::fromStdString(GetLangText("ProcessPanel", "5")), QString(),
                           QStringLiteral("*.zint"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("zint"));
        dialog.selectFile(QStringLiteral("default.zint"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return dialog.selectedFiles().front().toStdString();
    }

    std::optional<std::string> ChooseJobFileToSend() override {
        const std::optional<QString> chosen = StandardDialogChooser().ChooseOpenFile(
            &panel_, QString::fromStdString(GetLangText("ProcessPanel", "8")), QStringLiteral("*.zint"),
            QString());
        if (!chosen) {
            return std::nullopt;
        }
        return chosen->toStdString();
    }

    std::optional<std::string> AskDocumentName(const std::string& proposed) override {
        output::ui::CNameDocDlg dialog(&panel_, proposed);
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        return dialog.Name();
    }

    void ChooseConnection() override {
        CComSelDlg dialog(&panel_);
        dialog.exec();
    }

  private:
    QWidget& panel_;
    dialogkit::DialogMessageSink messages_;
};

}  // namespace

CProcessCtrlDlg::CProcessCtrlDlg(CCadMgr& manager, QWidget* parent, std::unique_ptr<ProcessCtrlUi> ui)
    : QWidget(parent),
      ui_(ui != nullptr ? std::move(ui) : std::make_unique<PanelWindowUi>(*this)),
      panel_(manager, *ui_) {
    MakeControls();
    UpdateTexts();
    WatchMachine();
    stateWatch_->start();
}

// The looks under way end within a resend's wait once stopped; their futures wait for them as they go.
CProcessCtrlDlg::~CProcessCtrlDlg() {
    DropProbe();
}

void CProcessCtrlDlg::MakeControls() {
    // Tight spacing: the panel keeps its whole height on a laptop's screen, beside the docking panel.
    constexpr int kSpacing = 3;
    constexpr int kMargin = 4;
    constexpr int kButtonColumns = 3;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kSpacing);
    QGroupBox* device = dialogkit::MakeGroup(this, kDeviceGroup, {});
    auto* deviceLayout = new QHBoxLayout(device);
    deviceLayout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    connection_ = dialogkit::MakeButton(device, kConnectionButton, {});
    // The button keeps the width of its words; the state line takes the rest of the panel's width.
    deviceLayout->addWidget(connection_);
    machineState_ = new CStateLine(device);
    platform::SetControlId(*machineState_, kMachineStateLabel);
    deviceLayout->addWidget(machineState_, 1);
    layout->addWidget(device);

    QGroupBox* work = dialogkit::MakeGroup(this, kLaserWorkGroup, {});
    auto* grid = new QGridLayout(work);
    grid->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    grid->setSpacing(kSpacing);
    struct Command {
        int id;
        void (ProcessCtrl::*run)();
    };
    const Command commands[] = {
        {kGoScaleButton, &ProcessCtrl::GoScale},      {kCutScaleButton, &ProcessCtrl::CutScale},
        {kStartButton, &ProcessCtrl::Start},          {kDownloadButton, &ProcessCtrl::Download},
        {kPauseButton, &ProcessCtrl::PauseContinue},  {kStopButton, &ProcessCtrl::Stop},
        {kSaveFileButton, &ProcessCtrl::SaveJobFile}, {kSendFileButton, &ProcessCtrl::SendJobFile},
    };
    int at = 0;
    for (const Command& command : commands) {
        QPushButton* button = dialogkit::MakeButton(work, command.id, {});
        grid->addWidget(button, at / kButtonColumns, at % kButtonColumns);
        connect(button, &QPushButton::clicked, this, [this, run = command.run] { RunCommand(run); });
        ++at;
    }
    pause_ = dialogkit::Find<QPushButton>(*work, kPauseButton);
    pause_->setCheckable(true);
    stateWatch_ = new QTimer(this);
    stateWatch_->setInterval(kStateWatchMs);
    connect(stateWatch_, &QTimer::timeout, this, &CProcessCtrlDlg::WatchMachine);
    int row = (at + kButtonColumns - 1) / kButtonColumns;
    QCheckBox* selectedOnly = dialogkit::MakeCheck(work, kSelectedOnlyCheck, {});
    QCheckBox* optimise = dialogkit::MakeCheck(work, kPathOptimiseCheck, {});
    grid->addWidget(selectedOnly, row, 0, 1, 2);
    grid->addWidget(optimise, row++, 2);
    connect(selectedOnly, &QCheckBox::clicked, this,
            [](bool checked) { gProcessCtrlSettings.outputSelectedOnly = checked ? 1 : 0; });
    connect(optimise, &QCheckBox::clicked, this,
            [](bool checked) { gProcessCtrlSettings.pathOptimise = checked ? 1 : 0; });

    grid->addWidget(dialogkit::MakeLabel(work, kPositionLabel, {}), row, 0);
    position_ = new QComboBox(work);
    platform::SetControlId(*position_, kPositionList);
    grid->addWidget(position_, row++, 1, 1, 2);
    connect(position_, &QComboBox::activated, this, [](int index) {
        gProcessCtrlSettings.positionChoice = static_cast<std::uint16_t>(std::max(index, 0));
    });

    QPushButton* previous = dialogkit::MakeButton(work, kPreviousTimeButton, {});
    grid->addWidget(previous, row, 0);
    previousTime_ = dialogkit::MakeEdit(work, kPreviousTimeEdit);
    previousTime_->setReadOnly(true);
    grid->addWidget(previousTime_, row, 1, 1, 2);
    connect(previous, &QPushButton::clicked, this, [this] {
        DropProbe();
        panel_.ReadPreviousTime();
        previousTime_->setText(QString::fromStdString(panel_.previousTimeText));
    });
    connect(connection_, &QPushButton::clicked, this, [this] {
        RunCommand(&ProcessCtrl::ChooseConnection);
        connection_->setText(QString::fromStdString(ProcessCtrl::ConnectionText(ConnectSetting)));
    });
    layout->addWidget(work);
    layout->addStretch(1);
}

void CProcessCtrlDlg::RunCommand(void (ProcessCtrl::*command)()) {
    DropProbe();
    (panel_.*command)();
    ShowMachineState();
    emit DrawingChanged();
}

void CProcessCtrlDlg::ShowMachineState() {
    const bool lookFoundMore = panel_.machineState == RunState::kLost && !lookFound_.empty();
    machineState_->SetLine(QString::fromStdString(
        lookFoundMore ? lookFound_ : ProcessCtrl::MachineStateText(panel_.machineState)));
    pause_->setChecked(panel_.machineState == RunState::kPaused);
}

std::string CProcessCtrlDlg::PortHeldStateText(std::uint16_t comPort, bool markedOnly) {
    return GetLangText("ProcessPanel", "O") + " " +
           WithPortNames(GetLangText("ProcessPanel", markedOnly ? "PortMarked" : "PortHeld"), {comPort});
}

std::string CProcessCtrlDlg::LookFoundText(const motionlink::link::MachineStatusLook& look) {
    using Outcome = motionlink::link::MachineStatusLook::Outcome;
    switch (look.outcome) {
        case Outcome::kPortHeld:
            return PortHeldStateText(look.busyPort,
                                     look.refusal == motionlink::link::PortRefusal::kMarkedUnlocked);
        case Outcome::kOtherMachine:
            return GetLangText("ProcessPanel", "O") + " " + OtherMachineStateText(OtherMachineOfLook(look));
        case Outcome::kRead:
        case Outcome::kNoAnswer:
        case Outcome::kConnectionHeld:
        case Outcome::kStopped:
            break;
    }
    return {};
}

void CProcessCtrlDlg::WatchMachine() {
    ReapDroppedLooks();
    if (QApplication::activeModalWidget() != nullptr) {
        return;
    }
    if (look_.answer.valid()) {
        if (look_.answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return;
        }
        TakeLook(look_.answer.get());
    }
    look_.stop = std::stop_source();
    look_.answer =
        std::async(std::launch::async, LookAtMachine, ConnectSetting.CurrentTarget(), look_.stop.get_token());
}

void CProcessCtrlDlg::TakeLook(const motionlink::link::MachineStatusLook& look) {
    using Outcome = motionlink::link::MachineStatusLook::Outcome;
    if (look.outcome == Outcome::kConnectionHeld || look.outcome == Outcome::kStopped) {
        return;
    }
    lookFound_ = LookFoundText(look);
    panel_.TakeMachineStatus(look.outcome == Outcome::kRead ? std::optional(look.status) : std::nullopt);
    ShowMachineState();
}

void CProcessCtrlDlg::DropProbe() {
    if (look_.answer.valid()) {
        look_.stop.request_stop();
        droppedLooks_.push_back(std::move(look_.answer));
        look_ = {};
    }
}

void CProcessCtrlDlg::ReapDroppedLooks() {
    std::erase_if(droppedLooks_, [](const std::future<motionlink::link::MachineStatusLook>& look) {
        return look.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

void CProcessCtrlDlg::UpdateTexts() {
    struct Label {
        int id;
        const char* key;
    };
    constexpr Label kLabels[] = {
        {kGoScaleButton, "7"},  {kCutScaleButton, "8"}, {kStartButton, "A"},
        {kDownloadButton, "9"}, {kPauseButton, "B"},    {kStopButton, "C"},
        {kSaveFileButton, "E"}, {kSendFileButton, "D"}, {kPreviousTimeButton, "P"},
    };
    for (const Label& label : kLabels) {
        dialogkit::Find<QPushButton>(*this, label.id)->setText(PanelText(label.key));
    }
    dialogkit::Find<QGroupBox>(*this, kDeviceGroup)->setTitle(PanelText("1"));
    dialogkit::Find<QGroupBox>(*this, kLaserWorkGroup)->setTitle(PanelText("6"));
    dialogkit::Find<QCheckBox>(*this, kSelectedOnlyCheck)->setText(PanelText("J"));
    dialogkit::Find<QCheckBox>(*this, kPathOptimiseCheck)->setText(PanelText("K"));
    dialogkit::Find<QLabel>(*this, kPositionLabel)->setText(PanelText("W"));
    connection_->setText(QString::fromStdString(ProcessCtrl::ConnectionText(ConnectSetting)));
    position_->clear();
    position_->addItems({PanelText("X"), PanelText("Y"), PanelText("Z")});
    panel_.previousTimeText = ProcessCtrl::NoWorkTimeText();
    previousTime_->setText(QString::fromStdString(panel_.previousTimeText));
    ShowMachineState();
    ApplySettings();
}

void CProcessCtrlDlg::ApplySettings() {
    position_->setCurrentIndex(std::min<int>(gProcessCtrlSettings.positionChoice, position_->count() - 1));
    dialogkit::Find<QCheckBox>(*this, kSelectedOnlyCheck)
        ->setChecked(gProcessCtrlSettings.outputSelectedOnly != 0);
    dialogkit::Find<QCheckBox>(*this, kPathOptimiseCheck)->setChecked(gProcessCtrlSettings.pathOptimise != 0);
}
