#include "VenToolDlg.h"

#include "ClearInfoDlg.h"
#include "DialogControls.h"
#include "LogoDlg.h"
#include "MachineTexts.h"
#include "StationkeepExports.h"
#include "WaitDots.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString VenToolText(const char* key) {
    return MachineText("VenTool", key);
}

}  // namespace

CVenToolDlg::CVenToolDlg(QWidget* parent)
    : CVenToolDlg(parent, CVendorParaDlg::AskVendorFile, &stationkeep::AskVendorPass) {}

CVenToolDlg::CVenToolDlg(QWidget* parent, CVendorParaDlg::FileQuestion askFile, VendorPasswordPrompt passwordPrompt)
    : QDialog(parent) {
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QString::number(kTabControl));
    vendorPage_ = new CVendorParaDlg(tabs_, std::move(askFile));
    pages_ = {vendorPage_.data(), new CClearInfoDlg(tabs_, passwordPrompt), new CLogoDlg(tabs_, passwordPrompt)};
    const char* tabKeys[] = {"1", "2", "3"};
    for (int at = 0; at < 3; ++at) {
        tabs_->addTab(pages_[at], VenToolText(tabKeys[at]));
    }
    layout->addWidget(tabs_);
    QPushButton* exit = dialogkit::MakeButton(this, kExitButton, QString::fromStdString(GetLangText("ItemCommon", "3")));
    layout->addWidget(exit, 0, Qt::AlignRight);
    connect(exit, &QPushButton::clicked, this, &CVenToolDlg::reject);
    setWindowTitle(VenToolText("4"));
    ShowPage(kVendorTab);
}

void CVenToolDlg::ShowPage(int index) {
    tabs_->setCurrentIndex(std::clamp(index, 0, 2));
}

bool CVenToolDlg::IsBusy() const {
    return vendorPage_ && vendorPage_->IsBusy();
}

void CVenToolDlg::accept() {
    // Enter does nothing here: the pages' own buttons act, and only Exit ends the dialog.
}

void CVenToolDlg::reject() {
    if (IsBusy()) {
        return;
    }
    DestroyPages();
    QDialog::reject();
}

void CVenToolDlg::closeEvent(QCloseEvent* event) {
    if (IsBusy()) {
        event->ignore();
        return;
    }
    DestroyPages();
    QDialog::closeEvent(event);
}

void CVenToolDlg::DestroyPages() {
    for (QPointer<QWidget>& page : pages_) {
        delete page.data();
        page = nullptr;
    }
}

CWaitTextDlg::CWaitTextDlg(QWidget* parent, std::string baseText, int tickMs)
    : QDialog(parent), baseText_(std::move(baseText)) {
    auto* layout = new QVBoxLayout(this);
    text_ = dialogkit::MakeLabel(this, kTextControl, QString::fromStdString(baseText_));
    layout->addWidget(text_);
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &CWaitTextDlg::OnTick);
    timer_->start(tickMs);
}

void CWaitTextDlg::OnTick() {
    // One counter for every wait window, as their dots share one cycle.
    static int tickCounter = 0;
    text_->setText(QString::fromStdString(WaitTextWithDots(baseText_, tickCounter)));
}
