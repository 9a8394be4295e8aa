#include "DlgMachine.h"

#include "ConnectSetting.h"
#include "ControllerSteps.h"
#include "DialogControls.h"
#include "DialogMessages.h"
#include "LanguageTexts.h"
#include "MachineParaFiles.h"
#include "OtherMachine.h"
#include "PropertyList.h"
#include "SettingsGlobals.h"
#include "TextProgressCtrl.h"
#include "UserCutDlg.h"
#include "WindowMessage.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QPushButton>

namespace {

constexpr int kProgressSteps = 10000;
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

    CreateRows();
    LoadLangText();
    FillList();
    EnableButtons();
}

CDlgMachine::~CDlgMachine() = default;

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

template <typename Transfer>
auto CDlgMachine::Transferring(Transfer transfer) {
    transferring_ = true;
    progress_->SetPos(0);
    EnableButtons();
    const auto end = transfer();
    transferring_ = false;
    return end;
}

void CDlgMachine::OnRead() {
    if (IsBusy()) {
        return;
    }
    CUserPara read;
    const TransferOutcome outcome = Transferring([&read] { return ReadUserBehindBox(read); });
    if (outcome == TransferOutcome::kNoDevice) {
        // Another machine may answer where the one meant does not: the operator says whether to read it.
        dialogkit::DialogMessageSink messages(this);
        switch (AskToTakeOtherMachine(messages)) {
            case OtherMachineChoice::kTaken:
                OnRead();
                return;
            case OtherMachineChoice::kDeclined:
                ShowTransferEnd(TransferOutcome::kStopped, TransferKind::kRead);  // nothing more to say
                return;
            case OtherMachineChoice::kNoneFound:
                break;
        }
    }
    if (outcome == TransferOutcome::kDone) {
        readDone_ = true;
        gUserPara = read;
        working_ = read;
        RefreshRows();
    }
    ShowTransferEnd(outcome, TransferKind::kRead);
}

void CDlgMachine::OnWrite() {
    if (IsBusy() || !readDone_) {
        return;
    }
    dialogkit::DialogMessageSink messages(this);
    if (!MachineIdleOrShow(messages)) {
        return;
    }
    const CUserPara written = working_;
    const WriteEnd end = Transferring([&written] { return WriteUserBehindBox(written); });
    if (end.outcome == TransferOutcome::kDone) {
        gUserPara = written;
    }
    ShowTransferEnd(end.outcome, TransferKind::kWrite, end.stopCameTooLate);
}

void CDlgMachine::ShowTransferEnd(TransferOutcome outcome, TransferKind kind, bool stopCameTooLate) {
    progress_->SetPos(outcome == TransferOutcome::kDone ? kProgressSteps : 0);
    EnableButtons();
    const std::string text = outcome == TransferOutcome::kDone && stopCameTooLate
                                 ? WriteStopTooLateText()
                                 : TransferFailureText(outcome, kind);
    if (!text.empty()) {
        dialogkit::ShowDialogMessage(this, text);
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
