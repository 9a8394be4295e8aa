#include "TransPanel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "CadMgr.h"
#include "IconButton.h"
#include "ShellContext.h"
#include "TransIcons.h"
#include "TransPages.h"
#include "WindowMessage.h"

namespace dialogs::edit::ui {

namespace {

enum PageIndex { kMove, kRotate, kScale, kSize, kSkew };

CDockPage* MakeTransPanel(QWidget* parent, ShellContext& shell) {
    return new CTransPanel(parent, shell.Manager(), [&shell] { shell.OnDataChanged(); });
}

constexpr DockPageBinding kEditPages[] = {{CTransPanel::kDialogTemplate, MakeTransPanel}};

}  // namespace

CTransPanel::CTransPanel(QWidget* parent, CCadMgr& manager, std::function<void()> drawingChanged)
    : CDockPage(parent), stack_(new QStackedLayout) {
    platform::SetControlId(*this, static_cast<int>(kDialogTemplate));
    auto* layout = new QVBoxLayout(this);
    auto* buttonRow = new QHBoxLayout;
    for (int index = 0; index < kPageCount; ++index) {
        auto* button = new CIconButton(this);
        platform::SetControlId(*button, kPageButtons[static_cast<std::size_t>(index)]);
        button->setFixedSize(38, 38);
        connect(button, &QPushButton::clicked, this, [this, index] { ShowPage(index); });
        buttons_[static_cast<std::size_t>(index)] = button;
        buttonRow->addWidget(button);
    }
    buttonRow->addStretch(1);
    layout->addLayout(buttonRow);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    layout->addLayout(stack_, 1);

    pages_ = {new CTransMove(this, manager), new CTransRotate(this, manager), new CTransMirror(this, manager),
              new CTransSize(this, manager), new CTransSkew(this, manager)};
    const std::function<void()> afterApply =
        drawingChanged ? std::move(drawingChanged) : std::function<void()>([this] { UpdateFromSelection(); });
    for (CTransPage* page : pages_) {
        page->SetAfterApply(afterApply);
        stack_->addWidget(page);
    }
    ShowPage(kMove);
}

CTransPage& CTransPanel::Page(int index) const {
    return *pages_[static_cast<std::size_t>(std::clamp(index, 0, kPageCount - 1))];
}

void CTransPanel::ShowPage(int index) {
    current_ = std::clamp(index, 0, kPageCount - 1);
    for (int page = 0; page < kPageCount; ++page) {
        buttons_[static_cast<std::size_t>(page)]->SetIconHandles(TransPageIcon(page, page == current_), {});
        buttons_[static_cast<std::size_t>(page)]->update();
        pages_[static_cast<std::size_t>(page)]->setEnabled(page == current_);
    }
    stack_->setCurrentIndex(current_);
    Page(current_).setFocus();
}

void CTransPanel::UpdateLanguage() {
    for (const int page : {kMove, kScale, kSize, kSkew, kRotate}) {
        Page(page).UpdateLanguage();
    }
    update();
}

void CTransPanel::UpdateFromSelection() {
    for (const int page : {kMove, kScale, kRotate, kSkew, kSize}) {
        Page(page).UpdateFromSelection();
    }
}

void CTransPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    CDockPage::keyPressEvent(event);
}

void RegisterEditPages(DockPageRegistry& registry) {
    registry.Register(kEditPages);
}

}  // namespace dialogs::edit::ui
