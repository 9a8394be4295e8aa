#include "HatchDlg.h"

#include "EditDialogParts.h"

namespace dialogs::edit::ui {

CHatchDlg::CHatchDlg(QWidget* parent, std::uint32_t proposedDpi)
    : RecordDialog(parent, HatchForm(), HatchRecord{static_cast<double>(proposedDpi)}, nullptr) {
    setWindowTitle(Text("HatchDlg", "1"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(dialogkit::MakeLabel(this, 1163, Text("HatchDlg", "2")), 0, 0);
    QLineEdit* edit = dialogkit::MakeEdit(this, kHatchResolutionEdit);
    grid->addWidget(edit, 0, 1);
    grid->addWidget(new QLabel(QString::fromLatin1(kHatchDpiUnit), this), 0, 2);
    AddOkCancel(*this, *grid, 1);
    BindControls();
    // Leaving the edit shows the resolution the hatch will take.
    connect(edit, &QLineEdit::editingFinished, this, [edit] {
        if (const std::optional<double> typed = dialogkit::ReadNumber(*edit);
            typed && kTypedHatchDpi.Contains(*typed)) {
            dialogkit::ShowNumber(*edit, HatchResolution(*typed), 0);
        }
    });
}

}  // namespace dialogs::edit::ui
