// The text dialog as the program calls it, with the one dialog it keeps between openings.
#include "TextEdit.h"

#include <QApplication>
#include <QPointer>

#include <memory>

#include "TextDlg.h"

namespace letterforge {

CTextParam EditTextParam;
short DialogLanguage = 0;

namespace {

// The kept dialog and the caption language it was built in. It is a child of the window it opens over
// and goes with that window.
QPointer<CTextDlg> keptDialog;
short keptLanguage = 0;

}  // namespace

CTextDlg* KeptTextDialog(QWidget* parent) {
    if (parent == nullptr) {
        return nullptr;  // nothing to tie its life to
    }
    if (keptDialog != nullptr && keptDialog->isVisible()) {
        return nullptr;  // an opening from within the open dialog gets a dialog of its own
    }
    if (keptDialog != nullptr && (keptDialog->parentWidget() != parent || keptLanguage != DialogLanguage)) {
        delete keptDialog;
    }
    if (keptDialog == nullptr) {
        keptDialog = new CTextDlg(parent);
        keptLanguage = DialogLanguage;
        return keptDialog;
    }
    keptDialog->LoadRecord();
    return keptDialog;
}

}  // namespace letterforge

short _text_edit(CTextParam* params, int language) {
    if (params == nullptr) {
        return 1;
    }
    letterforge::DialogLanguage = static_cast<short>(language);
    letterforge::EditTextParam = *params;
    QWidget* parent = QApplication::activeWindow();
    std::unique_ptr<letterforge::CTextDlg> ownDialog;
    letterforge::CTextDlg* dialog = letterforge::KeptTextDialog(parent);
    if (dialog == nullptr) {
        ownDialog = std::make_unique<letterforge::CTextDlg>(parent);
        dialog = ownDialog.get();
    }
    if (dialog->exec() != QDialog::Accepted) {
        return 1;
    }
    *params = letterforge::EditTextParam;
    return 0;
}
