#include "DockPlatDlg.h"

#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "CommandTable.h"
#include "LanguageTexts.h"
#include "WindowMessage.h"

namespace {

constexpr int kWorkPageIndex = 0;

// The pages are made in this order (work, axis test, transform, user machine, output, documents), so
// that the pages which depend on the others' records find them ready.
constexpr std::array<int, CDockPlatDlg::kPageCount> kCreationOrder = {0, 4, 5, 3, 1, 2};

// A page scrolls inside its tab when the panel is lower than the page needs, instead of making the
// whole window that high: on a laptop's screen the panel below would otherwise leave the screen. The
// panel stays as wide as its widest page, so only the height scrolls while the screen is wide enough.
QScrollArea* Scrolling(QWidget* page, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setMinimumWidth(std::max(page->minimumWidth(), page->minimumSizeHint().width()));
    area->setWidget(page);
    return area;
}

QLabel* MakePlaceholder(QWidget* parent) {
    auto* placeholder = new QLabel(parent);
    placeholder->setAlignment(Qt::AlignCenter);
    placeholder->setWordWrap(true);
    return placeholder;
}

}  // namespace

CDockPlatDlg::CDockPlatDlg(QWidget* parent) : QWidget(parent), tabs_(new QTabWidget(this)) {
    OnInitDialog(nullptr, nullptr);
}

CDockPlatDlg::CDockPlatDlg(const DockPageRegistry& pages, ShellContext& shell, QWidget* parent)
    : QWidget(parent), tabs_(new QTabWidget(this)) {
    OnInitDialog(&pages, &shell);
}

void CDockPlatDlg::OnInitDialog(const DockPageRegistry* pages, ShellContext* shell) {
    platform::SetControlId(*tabs_, kTabControlId);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    for (const int index : kCreationOrder) {
        const std::uint32_t dialogTemplate = kPages[static_cast<std::size_t>(index)].dialogTemplate;
        const DockPageFactory make = pages == nullptr ? nullptr : pages->Find(dialogTemplate);
        CDockPage* page = make == nullptr ? nullptr : make(tabs_, *shell);
        dockPages_[static_cast<std::size_t>(index)] = page;
        pages_[static_cast<std::size_t>(index)] =
            page != nullptr ? static_cast<QWidget*>(page) : MakePlaceholder(tabs_);
    }
    for (int index = 0; index < kPageCount; ++index) {
        tabs_->addTab(Scrolling(Page(index), tabs_),
                      QString::fromUtf8(kPages[static_cast<std::size_t>(index)].builtInCaption));
        tabs_->setTabEnabled(index, !IsPlaceholder(index));
    }
    UpdateTexts();
    UpdatePages();
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0) {
            ShowPage(index);
        }
    });
    ShowPage(0);
}

void CDockPlatDlg::UpdateTexts() {
    const QString later = QString::fromStdString(LaterCommandStatusText());
    for (int index = 0; index < kPageCount; ++index) {
        const std::string caption =
            GetLangText("DockPlat", kPages[static_cast<std::size_t>(index)].captionKey);
        if (!caption.empty()) {
            tabs_->setTabText(index, QString::fromStdString(caption));
        }
        if (IsPlaceholder(index)) {
            auto* placeholder = static_cast<QLabel*>(Page(index));
            placeholder->setText(later);
            placeholder->setStatusTip(later);
            tabs_->setTabToolTip(index, later);
        }
    }
}

void CDockPlatDlg::ShowPage(int index) {
    index = std::clamp(index, 0, kPageCount - 1);
    for (int other = 0; other < kPageCount; ++other) {
        Page(other)->setEnabled(other == index && !IsPlaceholder(other));
    }
    tabs_->setCurrentIndex(index);
    Page(index)->setFocus();
}

int CDockPlatDlg::CurrentPage() const {
    return tabs_->currentIndex();
}

QWidget* CDockPlatDlg::Page(int index) const {
    return index >= 0 && index < kPageCount ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

CDockPage* CDockPlatDlg::DockPage(int index) const {
    return index >= 0 && index < kPageCount ? dockPages_[static_cast<std::size_t>(index)] : nullptr;
}

void CDockPlatDlg::UpdatePages() {
    for (CDockPage* page : dockPages_) {
        if (page != nullptr) {
            page->UpdateLanguage();
            page->Refresh();
        }
    }
}

void CDockPlatDlg::OnRedrawNotify() {
    for (CDockPage* page : dockPages_) {
        if (page != nullptr) {
            page->OnRedrawNotify();
        }
    }
}

void CDockPlatDlg::OnPanelKey(std::uintptr_t wParam, std::intptr_t lParam) {
    if (CDockPage* work = DockPage(kWorkPageIndex); work != nullptr) {
        work->OnPanelKey(wParam, lParam);
    }
}

bool CDockPlatDlg::IsBusy() const {
    return std::ranges::any_of(dockPages_, [](const CDockPage* page) { return page != nullptr && page->IsBusy(); });
}
