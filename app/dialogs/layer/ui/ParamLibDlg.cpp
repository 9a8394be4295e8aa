#include "ParamLibDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "CadLayer.h"
#include "CurrentEditLayer.h"
#include "DialogControls.h"
#include "DialogMessages.h"
#include "LayerPage.h"
#include "ParamLibTexts.h"
#include "ParamNameDlg.h"
#include "SettingsGlobals.h"
#include "SharedLockWaitBox.h"
#include "WindowMessage.h"

namespace {

QPlainTextEdit* MakeReadOnlyBox(QWidget* parent, int id) {
    auto* box = new QPlainTextEdit(parent);
    platform::SetControlId(*box, id);
    box->setReadOnly(true);
    return box;
}

void Warn(QWidget* owner, const std::string& text) {
    dialogkit::ShowDialogMessage(owner, text, platform::kOk | platform::kIconWarning);
}

void Tell(QWidget* owner, const std::string& text) {
    dialogkit::ShowDialogMessage(owner, text, platform::kOk | platform::kIconInformation);
}

// Whether the library holds the change a save or delete made: written, or kept in the list to be
// written again (a file or shared library that could not be written).
bool InList(ParamLibrary::Written written) {
    return written == ParamLibrary::Written::Done || written == ParamLibrary::Written::Failed;
}

bool AskWithNameDialog(QWidget* parent, std::string& name, std::string& note) {
    CParamNameDlg dialog(parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    name = dialog.Name();
    note = dialog.Note();
    return true;
}

}  // namespace

CParamLibDlg::CParamLibDlg(QWidget* parent)
    : QDialog(parent),
      library_(store_, GetParamLibPath()),
      opened_(library_.Open()),
      askName_(AskWithNameDialog) {
    // A save into the shared library that waits for another machine's save waits behind a box with
    // Cancel, never on this window's thread.
    library_.SetSharedLockWaiter([this](SharedLibraryLock& lock) {
        return WaitForSharedLockBehindBox(lock, library_.SharedLibrary().value_or(std::filesystem::path()));
    });
    setWindowTitle(LangText("ParamLib", "1"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(dialogkit::MakeLabel(this, 1076, LangText("ParamLib", "2")), 0, 0);
    list_ = new QListWidget(this);
    platform::SetControlId(*list_, kSetList);
    // A library of thousands of sets opens at once: every row is one line of text in the list's font,
    // so the list measures one row instead of each, and lays out the rows in view first, the rest a
    // batch at a time while the dialog waits for the operator.
    list_->setUniformItemSizes(true);
    list_->setLayoutMode(QListView::Batched);
    grid->addWidget(list_, 1, 0, 2, 1);
    note_ = MakeReadOnlyBox(this, kNoteBox);
    note_->setMaximumHeight(80);
    grid->addWidget(note_, 3, 0);
    summary_ = MakeReadOnlyBox(this, kSummaryBox);
    grid->addWidget(summary_, 1, 1, 1, 2);
    saveAs_ = dialogkit::MakeButton(this, kSaveAsButton, LangText("ParamLib", "3"));
    delete_ = dialogkit::MakeButton(this, kDeleteButton, LangText("ParamLib", "4"));
    grid->addWidget(saveAs_, 2, 1);
    grid->addWidget(delete_, 2, 2);
    load_ = dialogkit::MakeButton(this, kLoadButton, LangText("ParamLib", "5"));
    load_->setDefault(true);
    QPushButton* exit = dialogkit::MakeButton(this, kExitButton, LangText("ItemCommon", "3"));
    grid->addWidget(load_, 3, 1);
    grid->addWidget(exit, 3, 2);
    connect(load_, &QPushButton::clicked, this, &CParamLibDlg::accept);
    connect(exit, &QPushButton::clicked, this, &CParamLibDlg::reject);
    connect(saveAs_, &QPushButton::clicked, this, &CParamLibDlg::SaveLayerToLib);
    connect(delete_, &QPushButton::clicked, this, &CParamLibDlg::OnDelete);
    connect(list_, &QListWidget::currentRowChanged, this, &CParamLibDlg::ShowParamSet);

    FillList();
    saveAs_->setEnabled(library_.Writable());
    delete_->setEnabled(false);
    load_->setEnabled(false);
}

int CParamLibDlg::exec() {
    ReportOpening();
    return QDialog::exec();
}

void CParamLibDlg::ReportOpening() {
    if (!library_.UsersSavingKept().empty()) {
        Tell(this, ParamLibUsersSavingKeptText(library_.UsersSavingKept()));
    }
    switch (opened_) {
        case ParamLibrary::Opened::Unreadable:
            Warn(this, ParamLibLoadFailureText());
            return;
        case ParamLibrary::Opened::Damaged:
        case ParamLibrary::Opened::NotOneEncoding:
        case ParamLibrary::Opened::NotALibrary:
            Warn(this, ParamLibSetAsideText(library_, opened_));
            return;
        case ParamLibrary::Opened::CutShort:
            Warn(this, ParamLibCutShortText(library_));
            return;
        case ParamLibrary::Opened::Empty:
        case ParamLibrary::Opened::Loaded:
            return;
    }
}

void CParamLibDlg::FillList() {
    list_->clear();
    QStringList names;
    for (const std::string& name : library_.Names()) {
        names.push_back(QString::fromStdString(name));
    }
    list_->addItems(names);  // one insertion for the whole list, not one per set
}

// The library was read again after a save that did not go through: the list shows what it holds, and
// the set that was chosen stays chosen while it is there.
void CParamLibDlg::ShowLibraryAsItIs() {
    const QListWidgetItem* chosen = list_->currentItem();
    const QString name = chosen != nullptr ? chosen->text() : QString();
    FillList();
    const QList<QListWidgetItem*> found = list_->findItems(name, Qt::MatchExactly);
    ShowParamSet(name.isEmpty() || found.isEmpty() ? -1 : list_->row(found.front()));
}

void CParamLibDlg::ShowParamSet(int index) {
    if (index < 0 || list_->count() == 0) {
        delete_->setEnabled(false);
        load_->setEnabled(false);
        note_->clear();
        return;
    }
    if (index >= list_->count()) {
        index = 0;
    }
    if (list_->currentRow() != index) {
        list_->setCurrentRow(index);  // shows the set through the selection change
        return;
    }
    delete_->setEnabled(library_.Writable());
    load_->setEnabled(true);
    const std::string name = list_->item(index)->text().toStdString();
    note_->setPlainText(QString::fromStdString(library_.Value(name, "Note")));
    summary_->setPlainText(QString::fromStdString(ParamSetSummary(library_, name)).replace("\r\n", "\n"));
}

void CParamLibDlg::SaveLayerToLib() {
    if (CurrentEditLayer == nullptr || !library_.Writable()) {
        return;
    }
    std::string name;
    std::string note;
    if (!askName_(this, name, note)) {
        return;
    }
    const std::optional<std::string> listed = library_.ListedSpelling(name);
    if (listed &&
        dialogkit::ShowDialogMessage(this, ParamLibDuplicateText(),
                                     platform::kYesNo | platform::kIconQuestion) != platform::kResultYes) {
        return;
    }
    const ParamLibrary::Written written = library_.Save(name, note, *CurrentEditLayer);
    ReportWrite(written);
    if (!InList(written)) {
        return;
    }
    const QString shown = QString::fromStdString(listed.value_or(name));
    if (list_->findItems(shown, Qt::MatchExactly).isEmpty()) {
        list_->addItem(shown);
    }
    ShowParamSet(list_->row(list_->findItems(shown, Qt::MatchExactly).front()));
}

void CParamLibDlg::OnDelete() {
    const int row = list_->currentRow();
    if (row < 0 || !library_.Writable()) {
        return;
    }
    const ParamLibrary::Written written = library_.Delete(list_->item(row)->text().toStdString());
    ReportWrite(written);
    if (!InList(written)) {
        return;
    }
    delete list_->takeItem(row);
    if (list_->count() == 0) {
        ShowParamSet(-1);
        return;
    }
    list_->setCurrentRow(-1);
    ShowParamSet(row);
}

void CParamLibDlg::ReportWrite(ParamLibrary::Written written) {
    switch (written) {
        case ParamLibrary::Written::Failed:
            if (const std::optional<std::filesystem::path> shared = library_.SharedLibrary()) {
                Warn(this, ParamLibSharedSaveFailureText(*shared));
            } else {
                Warn(this, ParamLibSaveFailureText());
            }
            return;
        case ParamLibrary::Written::SharedChanged:
            Warn(this, ParamLibSharedChangedText(library_.SharedLibrary().value_or(std::filesystem::path())));
            FillList();
            ShowParamSet(-1);
            return;
        case ParamLibrary::Written::SharedBusy:
            Warn(this, ParamLibSharedBusyText(library_.SharedLibrary().value_or(std::filesystem::path()),
                                              library_.SharedLockHolder()));
            ShowLibraryAsItIs();
            return;
        case ParamLibrary::Written::WaitStopped:
            ShowLibraryAsItIs();  // the operator's Cancel: nothing more to tell
            return;
        case ParamLibrary::Written::TooLarge:
            Warn(this, ParamLibTooLargeText());
            return;
        case ParamLibrary::Written::RefusedName:
            Warn(this, ParamLibRefusedNameText());
            return;
        case ParamLibrary::Written::Locked:
            Warn(this, ParamLibLoadFailureText());
            return;
        case ParamLibrary::Written::Done:
            if (!library_.KeptBeforeWrite().empty()) {
                Tell(this, ParamLibKeptBeforeSaveText(library_.KeptBeforeWrite()));
            }
            return;
    }
}

void CParamLibDlg::accept() {
    const int row = list_->currentRow();
    if (row < 0 || CurrentEditLayer == nullptr) {
        QDialog::accept();
        return;
    }
    const std::string name = list_->item(row)->text().toStdString();
    const ParamLibrary::Loading loading = library_.Load(name, *CurrentEditLayer);
    switch (loading.outcome) {
        case ParamLibrary::Loading::Outcome::Loaded:
            QDialog::accept();
            return;
        case ParamLibrary::Loading::Outcome::OtherKind: {
            const bool layerIsBitmap = CurrentEditLayer->commonParams.COM_Type == CCadLayer::kBitmapLayer;
            Warn(this, ParamLibKindMismatchText(layerIsBitmap, !layerIsBitmap));
            return;
        }
        case ParamLibrary::Loading::Outcome::KeyRefused:
            Warn(this, ParamLibSetRefusedText(name, loading.refused));
            return;
    }
}
