#include "DlgMachine.h"

#include "ConnectSetting.h"
#include "ControllerSteps.h"
#include "DialogControls.h"
#include "DialogMessages.h"
#include "LanguageTexts.h"
#include "MachineParaFiles.h"
#include "Progress.h"
#include "PropertyList.h"
#include "SettingsGlobals.h"
#include "TextProgressCtrl.h"
#include "UserCutDlg.h"
#include "WindowMessage.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kProgressSteps = 10000;
constexpr std::chrono::milliseconds kProgressTick{100};
constexpr char kSection[] = "DlgMachine";
constexpr char kFileFilter[] = "ZintSetting files (*.ZintUSet)";

QString Text(const char* key) {
    return QString::fromStdString(GetLangText(kSection, key));
}

std::optional<std::filesystem::path> AskUserSettingsFile(QWidget* parent, bool save) {
    const QString file = save ? QFileDialog::getSaveFileName(parent, QStringLiteral("Save as..."), {}, kFileFilter)
                              : QFileDialog::getOpenFileName(parent, QStringLiteral("Open"), {}, kFileFilter);
    if (file.isEmpty()) {
        return std::nullopt;
    }
    std::filesystem::path path = file.toStdString();
    if (save && path.extension().empty()) {
        path += ".ZintUSet";
    }
    return path;
}

std::optional<int> AskPreset(QWidget* parent) {
    CUserCutDlg dialog(parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.PresetIndex();
}

}  // namespace

CDlgMachine::CDlgMachine(QWidget* parent)
    : CDockPage(parent), working_(gUserPara), askFile_(AskUserSettingsFile), askPreset_(AskPreset) {
    auto* grid = new QGridLayout(this);
    list_ = new CPropertyList(this);
    platform::SetControlId(*list_, kPropertyList);
    grid->addWidget(list_, 0, 0, 1, 4);
    progress_ = new CTextProgressCtrl(this);
    platform::SetControlId(*progress_, kProgressBar);
    progress_->SetRange(0, kProgressSteps);
    grid->addWidget(progress_, 1, 0, 1, 4);
    open_ = dialogkit::MakeButton(this, kOpenButton, {});
    save_ = dialogkit::MakeButton(this, kSaveButton, {});
    read_ = dialogkit::MakeButton(this, kReadButton, {});
    write_ = dialogkit::MakeButton(this, kWriteButton, {});
    grid->addWidget(open_, 2, 0);
    grid->addWidget(save_, 2, 1);
    grid->addWidget(read_, 2, 2);
    grid->addWidget(write_, 2, 3);
    connect(open_, &QPushButton::clicked, this, [this] { OnOpen(); });
    connect(save_, &QPushButton::clicked, this, [this] { OnSaveAs(); });
    connect(read_, &QPushButton::clicked, this, [this] { OnRead(); });
    connect(write_, &QPushButton::clicked, this, [this] { OnWrite(); });
    timer_.setInterval(kProgressTick);
    connect(&timer_, &QTimer::timeout, this, [this] { OnTimer(); });

    CreateRows();
    LoadLangText();
    FillList();
    EnableButtons();
}

CDlgMachine::~CDlgMachine() {
    worker_.Join();
}

void CDlgMachine::CreateRows() {
    for (int number = 0; number < kUserRowCount; ++number) {
        const UserRow& row = UserMachineRows()[static_cast<std::size_t>(number)];
        const bool header = row.kind == UserRowKind::kHeader;
        const std::int32_t kind = header                             ? kPropertyText
                                  : row.kind == UserRowKind::kChoice ? kPropertyChoice
                                  : row.kind == UserRowKind::kButton ? kPropertyButton
                                                                     : kPropertyText;
        rows_[static_cast<std::size_t>(number)] =
            std::make_unique<CPropertyItem>(std::string{}, std::string{}, kind, std::string{}, header, header, row.group);
    }
}

void CDlgMachine::LoadLangText() {
    open_->setText(Text("1"));
    save_->setText(Text("2"));
    read_->setText(Text("3"));
    write_->setText(Text("4"));
    for (int number = 0; number < kUserRowCount; ++number) {
        const UserRow& row = UserMachineRows()[static_cast<std::size_t>(number)];
        rows_[static_cast<std::size_t>(number)]->name = UserRowName(row);
        rows_[static_cast<std::size_t>(number)]->options = UserRowOptions(row);
    }
    FillValues();
}

void CDlgMachine::FillValues() {
    for (int number = 0; number < kUserRowCount; ++number) {
        rows_[static_cast<std::size_t>(number)]->value =
            UserRowValueText(UserMachineRows()[static_cast<std::size_t>(number)], working_);
    }
    list_->viewport()->update();
}

void CDlgMachine::FillList() {
    list_->ResetContent();
    for (int number = 0; number < kListedUserRows; ++number) {
        CPropertyItem& row = *rows_[static_cast<std::size_t>(number)];
        row.expanded = true;
        list_->AddItem(&row);
    }
    list_->viewport()->update();
}

void CDlgMachine::RefreshRows() {
    FillValues();
    FillList();
}

int CDlgMachine::RowNumber(const CPropertyItem* row) const {
    for (int number = 0; number < kUserRowCount; ++number) {
        if (rows_[static_cast<std::size_t>(number)].get() == row) {
            return number;
        }
    }
    return -1;
}

bool CDlgMachine::event(QEvent* event) {
    if (event->type() != platform::WindowMessageEvent::EventType()) {
        return CDockPage::event(event);
    }
    const auto* message = static_cast<platform::WindowMessageEvent*>(event);
    auto* row = reinterpret_cast<CPropertyItem*>(message->WParam());
    if (message->Message() == platform::kPropertyChangedMessage && message->LParam() != 0) {
        OnPropertyChanged(row, *reinterpret_cast<const std::string*>(message->LParam()));
    } else if (message->Message() == platform::kPropertyButtonMessage) {
        OnPropertyButton(row);
    }
    return true;
}

void CDlgMachine::OnPropertyChanged(CPropertyItem* row, const std::string& text) {
    const int number = RowNumber(row);
    if (number < 0 || IsBusy()) {
        return;
    }
    TakeUserRowText(UserMachineRows()[static_cast<std::size_t>(number)], text, working_);
}

void CDlgMachine::OnPropertyButton(CPropertyItem* row) {
    if (row == nullptr || RowNumber(row) != kKeySettingRow || IsBusy()) {
        return;
    }
    if (const std::optional<int> preset = askPreset_(this)) {
        ApplyCutPreset(*preset, working_);
        FillValues();
    }
}

void CDlgMachine::OnOpen() {
    if (IsBusy()) {
        return;
    }
    const std::optional<std::filesystem::path> file = askFile_(this, false);
    if (!file || ImportUserParaFile(*file) == 0) {
        return;
    }
    working_ = gUserPara;
    RefreshRows();
    dialogkit::ShowDialogMessage(this, GetLangText(kSection, "4G"));
}

void CDlgMachine::OnSaveAs() {
    if (IsBusy() || !readDone_) {
        return;
    }
    const std::optional<std::filesystem::path> file = askFile_(this, true);
    if (!file) {
        return;
    }
    gUserPara = working_;
    if (ExportUserParaFile(*file) != 0) {
        dialogkit::ShowDialogMessage(this, GetLangText(kSection, "4H"));
    }
}

void CDlgMachine::OnRead() {
    if (IsBusy()) {
        return;
    }
    readRecord_ = CUserPara{};
    StartTransfer(TransferKind::kRead, [this] { return ReadUserFromController(ConnectSetting, readRecord_); });
}

void CDlgMachine::OnWrite() {
    if (IsBusy() || !readDone_) {
        return;
    }
    dialogkit::DialogMessageSink messages(this);
    if (!MachineIdleOrShow(messages)) {
        return;
    }
    writtenRecord_ = working_;
    StartTransfer(TransferKind::kWrite,
                  [record = writtenRecord_] { return WriteUserToController(ConnectSetting, record); });
}

void CDlgMachine::StartTransfer(TransferKind kind, std::function<TransferOutcome()> operation) {
    transferKind_ = kind;
    ProgressRatio = 0.0;
    progress_->SetPos(0);
    if (!worker_.Start(std::move(operation))) {
        return;
    }
    timer_.start();
    EnableButtons();
}

void CDlgMachine::OnTimer() {
    const double ratio = ProgressRatio.load();
    progress_->SetPos(static_cast<int>((ratio > 0.99 ? 1.0 : std::max(ratio, 0.0)) * kProgressSteps));
    if (!worker_.IsRunning()) {
        FinishTransfer();
    }
}

void CDlgMachine::FinishTransfer() {
    worker_.Join();
    timer_.stop();
    const TransferOutcome outcome = worker_.Outcome();
    if (outcome == TransferOutcome::kDone) {
        if (transferKind_ == TransferKind::kRead) {
            readDone_ = true;
            gUserPara = readRecord_;
            working_ = readRecord_;
            RefreshRows();
        } else {
            gUserPara = writtenRecord_;
        }
        progress_->SetPos(kProgressSteps);
    } else {
        progress_->SetPos(0);
    }
    EnableButtons();
    if (outcome != TransferOutcome::kDone) {
        dialogkit::ShowDialogMessage(this, TransferFailureText(outcome, transferKind_));
    }
}

void CDlgMachine::EnableButtons() {
    const bool idle = !IsBusy();
    open_->setEnabled(idle);
    read_->setEnabled(idle);
    save_->setEnabled(idle && readDone_);
    write_->setEnabled(idle && readDone_);
    list_->setEnabled(idle);
}
