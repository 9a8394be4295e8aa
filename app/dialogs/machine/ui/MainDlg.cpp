#include "MainDlg.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "DialogControls.h"
#include "DlgGeneral.h"
#include "DlgSystemInfo.h"
#include "LanguageTexts.h"
#include "WindowMessage.h"

namespace {

constexpr int kGeneralPage = 0;
constexpr int kSystemInfoPage = 1;

QString MainDlgText(const char* key) {
    return QString::fromStdString(GetLangText("MainDlg", key));
}

}  // namespace

MainDlgPage MakeSystemInfoPage(QWidget* tabs) {
    auto* page = new CDlgSystemInfo(tabs);
    return {page, [page] { return page->IsBusy(); }};
}

CMainDlg::CMainDlg(QWidget* parent, CCadMgr& drawing, const MainDlgPageFactory& makeSystemInfo)
    : QDialog(parent), tabs_(new QTabWidget(this)), close_(dialogkit::MakeButton(this, kCloseButton, {})) {
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    platform::SetControlId(*tabs_, kTabControlId);
    close_->setAutoDefault(false);
    auto* column = new QVBoxLayout(this);
    column->addWidget(tabs_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close_);
    column->addLayout(buttons);

    pages_[kGeneralPage] = {new CDlgGeneral(tabs_, drawing), nullptr};
    pages_[kSystemInfoPage] = makeSystemInfo(tabs_);
    for (int index = 0; index < kPageCount; ++index) {
        tabs_->addTab(Page(index), {});
    }
    SetTexts();
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0) {
            ShowPage(index);
        }
    });
    connect(close_, &QPushButton::clicked, this, &CMainDlg::reject);
    ShowPage(kGeneralPage);
}

void CMainDlg::SetTexts() {
    setWindowTitle(MainDlgText("1"));
    tabs_->setTabText(kGeneralPage, MainDlgText("3"));
    tabs_->setTabText(kSystemInfoPage, MainDlgText("6"));
    close_->setText(MainDlgText("8"));
}

void CMainDlg::ShowPage(int index) {
    index = std::clamp(index, 0, kPageCount - 1);
    for (int other = 0; other < kPageCount; ++other) {
        const MainDlgPage& page = pages_[static_cast<std::size_t>(other)];
        if (page.window != nullptr) {
            page.window->setEnabled(other == index);
        }
    }
    tabs_->setCurrentIndex(index);
    if (QWidget* shown = Page(index)) {
        shown->setFocus();
    }
}

int CMainDlg::CurrentPage() const {
    return tabs_->currentIndex();
}

QWidget* CMainDlg::Page(int index) const {
    return index >= 0 && index < kPageCount ? pages_[static_cast<std::size_t>(index)].window : nullptr;
}

bool CMainDlg::IsBusy() const {
    return std::ranges::any_of(pages_, [](const MainDlgPage& page) { return page.isBusy && page.isBusy(); });
}

void CMainDlg::reject() {
    // A page busy with the controller runs its transfer under its own handlers: freeing it now would
    // pull the page out from under them.
    if (IsBusy()) {
        return;
    }
    // The pointers are cleared before the windows go: removing a tab switches to the other page.
    std::array<QWidget*, kPageCount> windows{};
    for (int index = 0; index < kPageCount; ++index) {
        windows[static_cast<std::size_t>(index)] =
            std::exchange(pages_[static_cast<std::size_t>(index)], {}).window;
    }
    for (QWidget* window : windows) {
        delete window;
    }
    QDialog::reject();
}

void CMainDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}
