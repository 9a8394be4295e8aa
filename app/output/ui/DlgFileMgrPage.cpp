#include "DlgFileMgrPage.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>
#include <filesystem>

#include "DialogControls.h"
#include "LanguageTexts.h"
#include "NameDocDlgWindow.h"
#include "WindowMessage.h"

namespace output::ui {

namespace {

QString PageText(const char* key) {
    return QString::fromStdString(GetLangText("DlgFileMgr", key));
}

// The list's columns: caption key and share of the width.
struct Column {
    const char* captionKey;
    double widthShare;
};
constexpr std::array<Column, CDlgFileMgr::kColumnCount> kColumns = {{{"3", 0.2}, {"2", 0.3}, {"9", 0.5}}};

// The buttons' caption keys.
struct ButtonText {
    int id;
    const char* key;
};
constexpr std::array<ButtonText, 7> kButtonTexts = {{
    {CDlgFileMgr::kDeleteButton, "4"},
    {CDlgFileMgr::kDeleteAllButton, "5"},
    {CDlgFileMgr::kReadButton, "6"},
    {CDlgFileMgr::kDownloadButton, "7"},
    {CDlgFileMgr::kProcessButton, "8"},
    {CDlgFileMgr::kCalTimeButton, "A"},
    {CDlgFileMgr::kUploadButton, "B"},
}};

// The list is 3 pixels narrower than its window for the columns, as the page always drew it.
constexpr int kListFramePixels = 3;

const QString kJobFileFilter = QStringLiteral("Zint files (*.zint)");
constexpr const char* kJobFileExtension = ".zint";

QTableWidgetItem* CentredItem(const std::string& text) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

}  // namespace

CDlgFileMgr::CDlgFileMgr(QWidget* parent)
    : CDockPage(parent), list_(new QTableWidget(0, kColumnCount, this)) {
    platform::SetControlId(*list_, kDocumentList);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setShowGrid(true);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setSectionsMovable(true);
    list_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(list_, 1);
    auto* buttons = new QGridLayout;
    buttons->addWidget(AddButton(kReadButton, &::CDlgFileMgr::ReadList), 0, 0);
    buttons->addWidget(AddButton(kProcessButton, &::CDlgFileMgr::ProcessDoc), 0, 1);
    buttons->addWidget(AddButton(kDeleteButton, &::CDlgFileMgr::DeleteDoc), 1, 0);
    buttons->addWidget(AddButton(kDeleteAllButton, &::CDlgFileMgr::DeleteAll), 1, 1);
    buttons->addWidget(AddButton(kDownloadButton, &::CDlgFileMgr::DownloadFile), 2, 0);
    buttons->addWidget(AddButton(kUploadButton, &::CDlgFileMgr::UploadFile), 2, 1);
    buttons->addWidget(AddButton(kCalTimeButton, &::CDlgFileMgr::CalcDocTime), 3, 0);
    layout->addLayout(buttons);
    UpdateLanguage();
}

QPushButton* CDlgFileMgr::AddButton(int id, void (::CDlgFileMgr::*operation)()) {
    QPushButton* button = dialogkit::MakeButton(this, id, {});
    connect(button, &QPushButton::clicked, this, [this, operation] { Run(operation); });
    return button;
}

void CDlgFileMgr::UpdateLanguage() {
    for (const ButtonText& button : kButtonTexts) {
        dialogkit::Find<QPushButton>(*this, button.id)->setText(PageText(button.key));
    }
    QStringList captions;
    for (const Column& column : kColumns) {
        captions << PageText(column.captionKey);
    }
    list_->setHorizontalHeaderLabels(captions);
    SetColumnWidths();
}

void CDlgFileMgr::SetColumnWidths() {
    const int width = list_->width() - kListFramePixels;
    for (int column = 0; column < kColumnCount; ++column) {
        list_->setColumnWidth(
            column, static_cast<int>(width * kColumns[static_cast<std::size_t>(column)].widthShare));
    }
}

void CDlgFileMgr::resizeEvent(QResizeEvent* event) {
    CDockPage::resizeEvent(event);
    SetColumnWidths();
}

void CDlgFileMgr::Run(void (::CDlgFileMgr::*operation)()) {
    // The boxes of an operation keep the event loop running; a second click must not start another.
    if (busy_) {
        return;
    }
    busy_ = true;
    const QModelIndexList selected = list_->selectionModel()->selectedRows();
    form_.selectedRow = selected.isEmpty() ? -1 : selected.front().row();
    (form_.*operation)();
    ShowRows();
    if (operation == &::CDlgFileMgr::ReadList && !form_.rows.empty()) {
        list_->setFocus();
    }
    busy_ = false;
}

void CDlgFileMgr::ShowRows() {
    list_->clearSelection();
    list_->setRowCount(static_cast<int>(form_.rows.size()));
    for (int row = 0; row < list_->rowCount(); ++row) {
        const ::CDlgFileMgr::DocumentRow& document = form_.rows[static_cast<std::size_t>(row)];
        list_->setItem(row, 0, CentredItem(document.number));
        list_->setItem(row, 1, CentredItem(document.name));
        list_->setItem(row, 2, CentredItem(document.time));
    }
    if (form_.selectedRow >= 0 && form_.selectedRow < list_->rowCount()) {
        list_->selectRow(form_.selectedRow);
    }
}

void CDlgFileMgr::ShowApplicationMessage(const std::string& text) {
    pageMessages_.ShowMessageBox(text, QApplication::applicationName().toStdString(), platform::kOk);
}

std::optional<std::string> CDlgFileMgr::ChooseFileToDownload() {
    const QString file = QFileDialog::getOpenFileName(this, {}, {}, kJobFileFilter);
    if (file.isEmpty()) {
        return std::nullopt;
    }
    return file.toStdString();
}

std::optional<std::string> CDlgFileMgr::ChooseFileToUpload() {
    const QString file = QFileDialog::getSaveFileName(this, {}, {}, kJobFileFilter);
    if (file.isEmpty()) {
        return std::nullopt;
    }
    // A name typed without an extension is a job file all the same.
    std::filesystem::path path = file.toStdString();
    if (path.extension().empty()) {
        path += kJobFileExtension;
    }
    return path.string();
}

std::optional<std::string> CDlgFileMgr::AskDocumentName(const std::string& proposed) {
    output::ui::CNameDocDlg dialog(this, proposed);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Name();
}

}  // namespace output::ui

namespace {

CDockPage* MakeDocumentPage(QWidget* parent, ShellContext&) {
    return new output::ui::CDlgFileMgr(parent);
}

constexpr DockPageBinding kOutputPages[] = {
    {output::ui::CDlgFileMgr::kTemplateId, &MakeDocumentPage},
};

}  // namespace

void RegisterOutputPages(DockPageRegistry& pages) {
    pages.Register(kOutputPages);
}
