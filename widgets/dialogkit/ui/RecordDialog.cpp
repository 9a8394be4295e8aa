#include "RecordDialog.h"

#include <QPushButton>

#include "DialogControls.h"
#include "DialogMessages.h"

namespace dialogkit {

RecordDialogBase::RecordDialogBase(QWidget* parent) : QDialog(parent) {}

void RecordDialogBase::ConnectOkCancel() {
    if (QPushButton* ok = Find<QPushButton>(*this, kOkButton)) {
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &RecordDialogBase::accept);
    }
    if (QPushButton* cancel = Find<QPushButton>(*this, kCancelButton)) {
        connect(cancel, &QPushButton::clicked, this, &RecordDialogBase::reject);
    }
}

void RecordDialogBase::accept() {
    CommitFocusedEdit(*this);
    if (Submit()) {
        QDialog::accept();
    }
}

void RecordDialogBase::ReportProblem(const FormProblem& problem) {
    ShowProblem(binder_.Control(problem.controlId), problem);
}

}  // namespace dialogkit
