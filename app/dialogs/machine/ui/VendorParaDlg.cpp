#include "VendorParaDlg.h"

#include "AxisParaDlg.h"
#include "ConnectSetting.h"
#include "DialogChooser.h"
#include "DialogControls.h"
#include "DialogMessages.h"
#include "LaserParaDlg.h"
#include "MachineParaFiles.h"
#include "MachineStatusDlg.h"
#include "MachineTexts.h"
#include "MessageSink.h"
#include "OtherParaDlg.h"

#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

namespace {

QString DlgMachineText(const char* key) {
    return MachineText("DlgMachine", key);
}

void ShowMessage(QWidget* owner, const std::string& text) {
    dialogkit::ShowDialogMessage(owner, text);
}

constexpr char kVendorFileFilter[] = "Zint vendor setting files (*.ZintVSet)";
constexpr char kVendorFileSuffix[] = "ZintVSet";

}  // namespace

// The save chooser is a local file dialog until the program's dialog chooser can ask for a file to save.
std::optional<std::filesystem::path> CVendorParaDlg::AskVendorFile(QWidget* parent, bool forSaving) {
    if (!forSaving) {
        const std::optional<QString> chosen =
            StandardDialogChooser().ChooseOpenFile(parent, DlgMachineText("1"), kVendorFileFilter, QString());
        return chosen ? std::optional(std::filesystem::path(chosen->toStdString())) : std::nullopt;
    }
    QFileDialog dialog(parent, DlgMachineText("2"), QString(), kVendorFileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(kVendorFileSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

CVendorParaDlg::CVendorParaDlg(QWidget* parent, FileQuestion askFile)
    : DialogPage(parent), askFile_(std::move(askFile)) {
    auto* layout = new QGridLayout(this);
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QString::number(kPageTree));
    tree_->setHeaderHidden(true);
    for (int at = 0; at < 3; ++at) {
        items_[at] = new QTreeWidgetItem(tree_, QStringList(DlgMachineText(std::array{"29", "30", "31"}[at])));
    }
    layout->addWidget(tree_, 0, 0);
    frame_ = new QFrame(this);
    auto* pages = new QGridLayout(frame_);
    axisPage_ = new CAxisParaDlg(frame_);
    laserPage_ = new CLaserParaDlg(frame_);
    otherPage_ = new COtherParaDlg(frame_);
    for (QWidget* page : std::initializer_list<QWidget*>{axisPage_, laserPage_, otherPage_}) {
        pages->addWidget(page, 0, 0);
    }
    layout->addWidget(frame_, 0, 1);
    auto* buttons = new QHBoxLayout;
    open_ = dialogkit::MakeButton(this, kOpenButton, DlgMachineText("1"));
    save_ = dialogkit::MakeButton(this, kSaveButton, DlgMachineText("2"));
    read_ = dialogkit::MakeButton(this, kReadButton, DlgMachineText("3"));
    write_ = dialogkit::MakeButton(this, kWriteButton, DlgMachineText("4"));
    for (QPushButton* button : {open_, save_, read_, write_}) {
        buttons->addWidget(button);
    }
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QString::number(kProgressBar));
    progress_->setRange(0, kProgressSteps);
    progress_->setTextVisible(false);
    layout->addWidget(progress_, 1, 0, 1, 2);
    layout->addLayout(buttons, 2, 0, 1, 2);
    connect(open_, &QPushButton::clicked, this, &CVendorParaDlg::OnOpen);
    connect(save_, &QPushButton::clicked, this, &CVendorParaDlg::OnSave);
    connect(read_, &QPushButton::clicked, this, &CVendorParaDlg::OnRead);
    connect(write_, &QPushButton::clicked, this, &CVendorParaDlg::OnWrite);
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        const auto found = std::find(items_.begin(), items_.end(), item);
        if (found != items_.end() && static_cast<int>(found - items_.begin()) != page_) {
            ShowPage(static_cast<int>(found - items_.begin()));
        }
    });
    Refresh();
    ShowProgress(0);
    EnableButtons();
}

CVendorParaDlg::~CVendorParaDlg() {
    gVendorPara = snapshot_;
}

void CVendorParaDlg::Refresh() {
    snapshot_ = gVendorPara;
    axisPage_->Refresh();
    laserPage_->Refresh();
    otherPage_->Refresh();
    ShowPage(page_);
}

void CVendorParaDlg::ShowPage(int index) {
    page_ = index;
    const std::array<QWidget*, 3> pages{axisPage_, laserPage_, otherPage_};
    for (int at = 0; at < 3; ++at) {
        pages[at]->setEnabled(at == index);
        pages[at]->setVisible(at == index);
    }
    tree_->setFocus();
    tree_->setCurrentItem(items_[index]);
}

void CVendorParaDlg::EnableButtons() {
    const bool idle = !IsBusy();
    open_->setEnabled(idle);
    save_->setEnabled(idle);
    read_->setEnabled(idle);
    write_->setEnabled(idle && writeAllowed_);
    // The pages rest while the controller is read or written: a read replaces what they show.
    tree_->setEnabled(idle);
    frame_->setEnabled(idle);
}

void CVendorParaDlg::ShowProgress(int position) {
    progress_->setValue(position);
}

void CVendorParaDlg::OnOpen() {
    if (IsBusy()) {
        return;
    }
    const std::optional<std::filesystem::path> file = askFile_(this, false);
    if (!file || ImportVendorParaFile(*file) == 0) {
        return;
    }
    Refresh();
    ShowMessage(this, GetLangText("DlgMachine", "4G"));
}

void CVendorParaDlg::OnSave() {
    if (IsBusy()) {
        return;
    }
    const std::optional<std::filesystem::path> file = askFile_(this, true);
    if (!file || ExportVendorParaFile(*file) == 0) {
        return;
    }
    snapshot_ = gVendorPara;
    ShowMessage(this, GetLangText("DlgMachine", "4H"));
}

template <typename Transfer>
auto CVendorParaDlg::Transferring(Transfer transfer) {
    transferring_ = true;
    ShowProgress(0);
    EnableButtons();
    const auto end = transfer();
    transferring_ = false;
    return end;
}

void CVendorParaDlg::OnRead() {
    if (IsBusy()) {
        return;
    }
    CVendorPara read;
    const TransferOutcome outcome = Transferring([&read] { return ReadVendorBehindBox(read); });
    if (outcome == TransferOutcome::kDone) {
        writeAllowed_ = true;
        gVendorPara = read;
        Refresh();
    }
    ShowTransferEnd(outcome, TransferKind::kRead);
}

void CVendorParaDlg::OnWrite() {
    if (IsBusy() || !writeAllowed_) {
        return;
    }
    CMachineStatusDlg status;
    if (status.DoModal() != platform::kResultOk) {
        if (!status.Stopped()) {
            ShowMessage(this, GetLangText("MsgInfo", "4"));
        }
        return;
    }
    if (status.status[0] != 0) {
        ShowMessage(this, GetLangText("MsgInfo", "6"));
        return;
    }
    const CVendorPara written = gVendorPara;
    const WriteEnd end = Transferring([&written] { return WriteVendorBehindBox(written); });
    if (end.outcome == TransferOutcome::kDone) {
        snapshot_ = written;
    }
    ShowTransferEnd(end.outcome, TransferKind::kWrite, end.stopCameTooLate);
}

void CVendorParaDlg::ShowTransferEnd(TransferOutcome outcome, TransferKind kind, bool stopCameTooLate) {
    ShowProgress(outcome == TransferOutcome::kDone ? kProgressSteps : 0);
    EnableButtons();
    const std::string text = outcome == TransferOutcome::kDone && stopCameTooLate
                                 ? WriteStopTooLateText()
                                 : TransferFailureText(outcome, kind);
    if (!text.empty()) {
        ShowMessage(this, text);
    }
}
