#include "TransPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <charconv>

#include "CadMgr.h"
#include "DialogControls.h"
#include "DialogMessages.h"
#include "EditDialogParts.h"
#include "FormProblem.h"
#include "TypedAngle.h"

namespace dialogs::edit::ui {

namespace {

// A plain decimal of up to 15 significant digits, whatever the user's locale.
QString PlainNumber(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15).ptr;
    return QString::fromLatin1(text, static_cast<int>(end - text));
}

}  // namespace

CTransPage::CTransPage(QWidget* parent, CCadMgr& manager, const char* section, int firstAnchorId)
    : DialogPage(parent), manager_(manager), section_(section), firstAnchorId_(firstAnchorId) {}

void CTransPage::Open() {
    UpdateLanguage();
    SetAnchor(5);
}

QString CTransPage::Text(const char* key) const {
    return ui::Text(section_, key);
}

void CTransPage::SetTexts(std::initializer_list<std::pair<int, const char*>> texts) {
    for (const auto& [id, key] : texts) {
        if (auto* label = dialogkit::Find<QLabel>(*this, id); label != nullptr) {
            label->setText(Text(key));
        } else if (auto* button = dialogkit::Find<QAbstractButton>(*this, id); button != nullptr) {
            button->setText(Text(key));
        }
    }
}

QLineEdit* CTransPage::AddFieldRow(QGridLayout& layout, int row, int labelId, int editId, const QString& unit,
                                   int unitId) {
    layout.addWidget(dialogkit::MakeLabel(this, labelId, {}), row, 0, 1, 2);
    QLineEdit* edit = dialogkit::MakeEdit(this, editId);
    layout.addWidget(edit, row, 2);
    layout.addWidget(dialogkit::MakeLabel(this, unitId, unit), row, 3);
    return edit;
}

bool CTransPage::HasSelection() const {
    return !manager_.selectionList.IsEmpty();
}

void CTransPage::SetAnchor(int index) {
    Anchor() = index;
    for (int at = 0; at < 9; ++at) {
        anchors_[static_cast<std::size_t>(at)]->setChecked(at + 1 == index);
    }
    UpdateFromSelection();
}

void CTransPage::AddAnchorGrid(QGridLayout& layout, int row, int column, int rowSpan, int columnSpan) {
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    for (int at = 0; at < 9; ++at) {
        const int id = firstAnchorId_ + at;
        QAbstractButton* box = at == 4 ? static_cast<QAbstractButton*>(dialogkit::MakeRadio(this, id, {}))
                                       : static_cast<QAbstractButton*>(dialogkit::MakeCheck(this, id, {}));
        box->setAutoExclusive(false);  // the page ticks one box at a time itself
        connect(box, &QAbstractButton::clicked, this, [this, at] { SetAnchor(at + 1); });
        anchors_[static_cast<std::size_t>(at)] = box;
        grid->addWidget(box, at / 3, at % 3, Qt::AlignCenter);
    }
    // Kept at its own size: spread over the page's width, the boxes no longer read as a box's corners.
    layout.addLayout(grid, row, column, rowSpan, columnSpan, Qt::AlignHCenter);
}

void CTransPage::AddApplyButtons(QGridLayout& layout, int row, int copyId) {
    QPushButton* copy = dialogkit::MakeButton(this, copyId, {});
    QPushButton* apply = dialogkit::MakeButton(this, kApplyButton, {});
    connect(copy, &QPushButton::clicked, this, [this] { Apply(true); });
    connect(apply, &QPushButton::clicked, this, [this] { Apply(false); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy, 1);
    buttons->addWidget(apply, 1);
    layout.addLayout(buttons, row, 0, 1, 4);
}

void CTransPage::EnableInputs(bool enabled) {
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        edit->setEnabled(enabled);
    }
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        button->setEnabled(enabled);
    }
}

void CTransPage::EnableAnchors(bool enabled) {
    for (QAbstractButton* box : anchors_) {
        box->setEnabled(enabled);
    }
}

QLineEdit& CTransPage::Edit(int id) const {
    return *dialogkit::Find<QLineEdit>(*this, id);
}

bool CTransPage::IsChecked(int id) const {
    return dialogkit::Find<QAbstractButton>(*this, id)->isChecked();
}

void CTransPage::SetChecked(int id, bool checked) {
    dialogkit::Find<QAbstractButton>(*this, id)->setChecked(checked);
}

std::optional<double> CTransPage::ReadField(int id) {
    QLineEdit& edit = Edit(id);
    const std::optional<double> number = dialogkit::ReadNumber(edit);
    if (!number) {
        dialogkit::ShowDialogMessage(this, dialogkit::ProblemText({id, dialogkit::kNoNumberMessage, {}}));
        edit.setFocus();
        edit.selectAll();
    }
    return number;
}

std::optional<double> CTransPage::ReadAngleField(int id) {
    const std::optional<double> number = ReadField(id);
    if (!number) {
        return std::nullopt;
    }
    const FieldInfo angle{"", "\u00b0", typed_angle::kRangeDeg, 3, id};
    const std::optional<dialogkit::FormProblem> problem = dialogkit::CheckFieldNumber(angle, number);
    if (problem) {
        dialogkit::ShowDialogMessage(this, dialogkit::ProblemText(*problem));
        Edit(id).setFocus();
        Edit(id).selectAll();
        return std::nullopt;
    }
    return number;
}

void CTransPage::ShowField(int id, double value) {
    Edit(id).setText(PlainNumber(value));
}

void CTransPage::Finish(TransOutcome outcome) {
    if (outcome == TransOutcome::kApplied && afterApply_) {
        afterApply_();
    }
}

}  // namespace dialogs::edit::ui
