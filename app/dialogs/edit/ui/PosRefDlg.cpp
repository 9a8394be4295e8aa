#include "PosRefDlg.h"

#include "EditDialogParts.h"

namespace dialogs::edit::ui {
namespace {

constexpr int kGridSide = 3;

}  // namespace

CPosRefDlg::CPosRefDlg(QWidget* parent, int position)
    : QDialog(parent), position_(position >= 1 && position <= 9 ? position : kReferenceCentre) {
    setWindowTitle(Text("OtherDlg", "7"));
    auto* grid = new QGridLayout(this);
    // The boxes sit on every other cell; the cells between them hold the lines that join them.
    for (int index = 0; index < kGridSide * kGridSide; ++index) {
        const int boxPosition = index + 1;
        const int id = kFirstReferenceBox + index;
        QAbstractButton* box = boxPosition == kReferenceCentre ? static_cast<QAbstractButton*>(dialogkit::MakeRadio(this, id, {}))
                                                               : dialogkit::MakeCheck(this, id, {});
        box->setAutoExclusive(false);
        connect(box, &QAbstractButton::clicked, this, [this, boxPosition] { Tick(boxPosition); });
        boxes_[index] = box;
        const int row = index / kGridSide * 2, column = index % kGridSide * 2;
        grid->addWidget(box, row, column, Qt::AlignCenter);
        if (column + 1 < kGridSide * 2 - 1) {
            auto* line = new QLabel(QStringLiteral("—"), this);
            line->setEnabled(false);
            grid->addWidget(line, row, column + 1, Qt::AlignCenter);
        }
        if (row + 1 < kGridSide * 2 - 1) {
            auto* line = new QLabel(QStringLiteral("|"), this);
            line->setEnabled(false);
            grid->addWidget(line, row + 1, column, Qt::AlignCenter);
        }
    }
    auto* buttons = new QGridLayout;
    AddOkCancel(*this, *buttons, 0);
    grid->addLayout(buttons, kGridSide * 2, 0, 1, kGridSide * 2);
    connect(dialogkit::Find<QPushButton>(*this, dialogkit::kOkButton), &QPushButton::clicked, this, &QDialog::accept);
    connect(dialogkit::Find<QPushButton>(*this, dialogkit::kCancelButton), &QPushButton::clicked, this,
            &QDialog::reject);
    Tick(position_);
}

// Clicking the ticked box leaves it ticked: one box is always the chosen one.
void CPosRefDlg::Tick(int position) {
    position_ = position;
    for (int index = 0; index < kGridSide * kGridSide; ++index) boxes_[index]->setChecked(index + 1 == position);
}

}  // namespace dialogs::edit::ui
