#include "TransPages.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "CadMgr.h"
#include "DialogControls.h"
#include "DialogMessages.h"
#include "ImageButton.h"
#include "LanguageTexts.h"
#include "TransIcons.h"
#include "WindowMessage.h"

namespace dialogs::edit::ui {

namespace {

constexpr int kStaticId = -1;  // the id of labels nothing looks up
const QString kMm = QStringLiteral("mm");

MachineFrame CurrentFrame(const CCadMgr& manager) {
    return MachineFrame::Current(manager);
}

}  // namespace

// ---- Move ----

CTransMove::CTransMove(QWidget* parent, CCadMgr& manager) : CTransPage(parent, manager, "TransMove", 1283) {
    auto* grid = new QGridLayout(this);
    grid->addWidget(dialogkit::MakeLabel(this, 1294, {}), 0, 0, 1, 4);
    AddFieldRow(*grid, 1, 1083, kHEdit, kMm, 1281);
    AddFieldRow(*grid, 2, 1084, kVEdit, kMm, 1282);
    auto* relative = dialogkit::MakeCheck(this, kRelativeBox, {});
    connect(relative, &QAbstractButton::clicked, this, [this] { UpdateFromSelection(); });
    grid->addWidget(relative, 3, 0, 1, 4);
    AddAnchorGrid(*grid, 4, 0, 1, 4);
    AddApplyButtons(*grid, 5);
    grid->setRowStretch(6, 1);
    Open();
}

void CTransMove::UpdateLanguage() {
    SetTexts({{1294, "1"}, {1083, "5"}, {1084, "6"}, {kRelativeBox, "2"}, {kApplyToCopyButton, "3"},
              {kApplyButton, "4"}});
}

void CTransMove::UpdateFromSelection() {
    form_.relative = IsChecked(kRelativeBox);
    const bool selected = form_.Refresh(manager_, CurrentFrame(manager_));
    EnableInputs(selected);
    if (selected) {
        ShowField(kHEdit, form_.h);
        ShowField(kVEdit, form_.v);
    }
}

void CTransMove::Apply(bool toCopy) {
    const std::optional<double> h = ReadField(kHEdit);
    const std::optional<double> v = h ? ReadField(kVEdit) : std::nullopt;
    if (!v) {
        return;
    }
    form_.h = *h;
    form_.v = *v;
    form_.relative = IsChecked(kRelativeBox);
    Finish(form_.Apply(manager_, CurrentFrame(manager_), toCopy));
}

// ---- Rotate ----

CTransRotate::CTransRotate(QWidget* parent, CCadMgr& manager)
    : CTransPage(parent, manager, "TransRotate", 1296) {
    auto* grid = new QGridLayout(this);
    grid->addWidget(dialogkit::MakeLabel(this, 1072, {}), 0, 0, 1, 4);
    AddFieldRow(*grid, 1, 1085, kAngleEdit, QStringLiteral("°"), kStaticId);
    grid->addWidget(dialogkit::MakeLabel(this, 1295, {}), 2, 0, 1, 4);
    AddFieldRow(*grid, 3, 1083, kHEdit, kMm, kStaticId);
    AddFieldRow(*grid, 4, 1084, kVEdit, kMm, kStaticId);
    auto* lock = dialogkit::MakeCheck(this, kLockBox, {});
    connect(lock, &QAbstractButton::clicked, this, [this] { OnLockClicked(); });
    grid->addWidget(lock, 5, 0, 1, 4);
    auto* relative = dialogkit::MakeCheck(this, kRelativeBox, {});
    connect(relative, &QAbstractButton::clicked, this, [this] { UpdateFromSelection(); });
    grid->addWidget(relative, 6, 0, 1, 4);
    AddAnchorGrid(*grid, 7, 0, 1, 4);
    AddApplyButtons(*grid, 8, kCopyButton);
    grid->setRowStretch(9, 1);
    ShowField(kAngleEdit, form_.angleDeg);
    Open();
}

void CTransRotate::UpdateLanguage() {
    SetTexts({{1072, "1"}, {1085, "9"}, {1295, "2"}, {1083, "7"}, {1084, "8"}, {kLockBox, "3"},
              {kRelativeBox, "4"}, {kCopyButton, "5"}, {kApplyButton, "6"}});
}

void CTransRotate::UpdateFromSelection() {
    form_.relative = IsChecked(kRelativeBox);
    form_.lock = IsChecked(kLockBox);
    const bool selected = form_.Refresh(manager_, CurrentFrame(manager_));
    SetChecked(kLockBox, form_.lock);
    EnableInputs(selected);
    if (selected) {
        ShowField(kHEdit, form_.h);
        ShowField(kVEdit, form_.v);
    }
}

// The centre locked is the one the fields hold, as typed.
void CTransRotate::OnLockClicked() {
    const bool locked = IsChecked(kLockBox);
    if (locked) {
        const std::optional<double> h = ReadField(kHEdit);
        const std::optional<double> v = h ? ReadField(kVEdit) : std::nullopt;
        if (!v) {
            SetChecked(kLockBox, false);
            return;
        }
        form_.h = *h;
        form_.v = *v;
    }
    form_.relative = IsChecked(kRelativeBox);
    form_.LockChanged(locked, manager_, CurrentFrame(manager_));
}

void CTransRotate::Apply(bool toCopy) {
    const std::optional<double> angle = ReadAngleField(kAngleEdit);
    const std::optional<double> h = angle ? ReadField(kHEdit) : std::nullopt;
    const std::optional<double> v = h ? ReadField(kVEdit) : std::nullopt;
    if (!v) {
        return;
    }
    form_.angleDeg = *angle;
    form_.h = *h;
    form_.v = *v;
    form_.relative = IsChecked(kRelativeBox);
    form_.lock = IsChecked(kLockBox);
    Finish(form_.Apply(manager_, CurrentFrame(manager_), toCopy));
}

// ---- Scale and mirror ----

CTransMirror::CTransMirror(QWidget* parent, CCadMgr& manager)
    : CTransPage(parent, manager, "TransMirror", 1271), images_(MirrorToggleImages()) {
    auto* grid = new QGridLayout(this);
    grid->addWidget(dialogkit::MakeLabel(this, 1268, {}), 0, 0, 1, 4);
    const std::pair<int, TransField> edits[] = {{kHEdit, TransField::kHorizontal}, {kVEdit, TransField::kVertical}};
    AddFieldRow(*grid, 1, 1083, kHEdit, QStringLiteral("%"), kStaticId);
    AddFieldRow(*grid, 2, 1084, kVEdit, QStringLiteral("%"), kStaticId);
    for (const auto& [id, field] : edits) {
        connect(&Edit(id), &QLineEdit::textEdited, this, [this, field = field] { typed_ = field; });
        connect(&Edit(id), &QLineEdit::editingFinished, this, [this, field = field] { CheckPercentages(field); });
    }
    grid->addWidget(dialogkit::MakeLabel(this, 1269, {}), 3, 0, 1, 2);
    auto* toggles = new QHBoxLayout;
    for (const int id : {kHMirrorButton, kVMirrorButton}) {
        auto* toggle = new CImageButton(this);
        platform::SetControlId(*toggle, id);
        toggle->SetImageList(&images_);
        toggle->setFixedSize(31, 31);
        connect(toggle, &QAbstractButton::clicked, this, [this, id] {
            bool& flag = id == kHMirrorButton ? form_.hMirror : form_.vMirror;
            flag = !flag;
            ShowMirrorImages();
        });
        toggles->addWidget(toggle);
    }
    toggles->addStretch(1);
    grid->addLayout(toggles, 3, 2, 1, 2);
    grid->addWidget(dialogkit::MakeCheck(this, kDisproportionateBox, {}), 4, 0, 1, 4);
    AddAnchorGrid(*grid, 5, 0, 1, 4);
    AddApplyButtons(*grid, 6);
    grid->setRowStretch(7, 1);
    ShowField(kHEdit, form_.hPercent);
    ShowField(kVEdit, form_.vPercent);
    ShowMirrorImages();
    Open();
}

void CTransMirror::UpdateLanguage() {
    SetTexts({{1268, "1"}, {1083, "6"}, {1084, "7"}, {1269, "2"}, {kDisproportionateBox, "3"},
              {kApplyToCopyButton, "4"}, {kApplyButton, "5"}});
}

void CTransMirror::ShowMirrorImages() {
    // Images 0 and 2 are the horizontal toggle off and on, 1 and 3 the vertical one.
    auto* horizontal = dialogkit::Find<CImageButton>(*this, kHMirrorButton);
    auto* vertical = dialogkit::Find<CImageButton>(*this, kVMirrorButton);
    horizontal->SetImage(form_.hMirror ? 2 : 0);
    vertical->SetImage(form_.vMirror ? 3 : 1);
    horizontal->update();
    vertical->update();
}

void CTransMirror::UpdateFromSelection() {
    EnableInputs(HasSelection());
}

void CTransMirror::CheckPercentages(TransField left) {
    typed_.reset();
    if (const std::optional<double> h = dialogkit::ReadNumber(Edit(kHEdit))) {
        form_.hPercent = *h;
    }
    if (const std::optional<double> v = dialogkit::ReadNumber(Edit(kVEdit))) {
        form_.vPercent = *v;
    }
    form_.disproportionate = IsChecked(kDisproportionateBox);
    form_.CheckPercentages(left);
    ShowField(kHEdit, form_.hPercent);
    ShowField(kVEdit, form_.vPercent);
}

void CTransMirror::Apply(bool toCopy) {
    if (typed_) {
        CheckPercentages(*typed_);
    }
    Finish(form_.Apply(manager_, toCopy));
}

// ---- Size ----

CTransSize::CTransSize(QWidget* parent, CCadMgr& manager) : CTransPage(parent, manager, "TransSize", 1283) {
    auto* grid = new QGridLayout(this);
    grid->addWidget(dialogkit::MakeLabel(this, 1308, {}), 0, 0, 1, 4);
    AddFieldRow(*grid, 1, 1083, kWidthEdit, kMm, 1281);
    AddFieldRow(*grid, 2, 1084, kHeightEdit, kMm, 1282);
    const std::pair<int, TransField> edits[] = {{kWidthEdit, TransField::kHorizontal},
                                                {kHeightEdit, TransField::kVertical}};
    for (const auto& [id, field] : edits) {
        connect(&Edit(id), &QLineEdit::textEdited, this, [this, field = field] { typed_ = field; });
        connect(&Edit(id), &QLineEdit::editingFinished, this, [this, field = field] { CheckSize(field); });
    }
    grid->addWidget(dialogkit::MakeCheck(this, kDisproportionateBox, {}), 3, 0, 1, 4);
    AddAnchorGrid(*grid, 4, 0, 1, 4);
    AddApplyButtons(*grid, 5);
    grid->setRowStretch(6, 1);
    Open();
}

void CTransSize::UpdateLanguage() {
    SetTexts({{1308, "1"}, {1083, "5"}, {1084, "6"}, {kDisproportionateBox, "2"}, {kApplyToCopyButton, "3"},
              {kApplyButton, "4"}});
}

void CTransSize::UpdateFromSelection() {
    const bool selected = form_.Refresh(manager_);
    EnableInputs(selected);
    if (selected) {
        typed_.reset();
        ShowField(kWidthEdit, form_.widthMm);
        ShowField(kHeightEdit, form_.heightMm);
    }
}

// False, with the field focused, when a field holds no number.
bool CTransSize::CheckSize(TransField left) {
    typed_.reset();
    if (!HasSelection()) {
        return false;
    }
    const std::optional<double> width = ReadField(kWidthEdit);
    const std::optional<double> height = width ? ReadField(kHeightEdit) : std::nullopt;
    if (!height) {
        return false;
    }
    form_.widthMm = *width;
    form_.heightMm = *height;
    form_.disproportionate = IsChecked(kDisproportionateBox);
    form_.CheckSize(manager_, left);
    ShowField(kWidthEdit, form_.widthMm);
    ShowField(kHeightEdit, form_.heightMm);
    return true;
}

void CTransSize::Apply(bool toCopy) {
    if (typed_ && !CheckSize(*typed_)) {
        return;
    }
    const std::optional<double> width = ReadField(kWidthEdit);
    const std::optional<double> height = width ? ReadField(kHeightEdit) : std::nullopt;
    if (!height) {
        return;
    }
    form_.widthMm = *width;
    form_.heightMm = *height;
    Finish(form_.Apply(manager_, toCopy));
}

// ---- Skew ----

CTransSkew::CTransSkew(QWidget* parent, CCadMgr& manager) : CTransPage(parent, manager, "TransSkew", 1283) {
    auto* grid = new QGridLayout(this);
    grid->addWidget(dialogkit::MakeLabel(this, 1313, {}), 0, 0, 1, 4);
    AddFieldRow(*grid, 1, 1083, kHEdit, {}, 1309);
    AddFieldRow(*grid, 2, 1084, kVEdit, {}, 1310);
    auto* useAnchor = dialogkit::MakeCheck(this, kUseAnchorBox, {});
    connect(useAnchor, &QAbstractButton::clicked, this, [this] { UpdateFromSelection(); });
    grid->addWidget(useAnchor, 3, 0, 1, 4);
    AddAnchorGrid(*grid, 4, 0, 1, 4);
    AddApplyButtons(*grid, 5);
    grid->setRowStretch(6, 1);
    Open();
}

void CTransSkew::UpdateLanguage() {
    SetTexts({{1313, "1"}, {1083, "6"}, {1084, "7"}, {1309, "2"}, {1310, "2"}, {kUseAnchorBox, "3"},
              {kApplyToCopyButton, "4"}, {kApplyButton, "5"}});
}

void CTransSkew::UpdateFromSelection() {
    const bool selected = HasSelection();
    EnableInputs(selected);
    form_.useAnchor = IsChecked(kUseAnchorBox);
    EnableAnchors(selected && form_.useAnchor);
    if (selected) {
        ShowField(kHEdit, form_.hAngleDeg);
        ShowField(kVEdit, form_.vAngleDeg);
    }
}

void CTransSkew::Apply(bool toCopy) {
    const std::optional<double> h = ReadAngleField(kHEdit);
    const std::optional<double> v = h ? ReadAngleField(kVEdit) : std::nullopt;
    if (!v) {
        return;
    }
    form_.hAngleDeg = *h;
    form_.vAngleDeg = *v;
    form_.useAnchor = IsChecked(kUseAnchorBox);
    const TransOutcome outcome = form_.Apply(manager_, toCopy);
    ShowField(kHEdit, form_.hAngleDeg);
    ShowField(kVEdit, form_.vAngleDeg);
    if (outcome == TransOutcome::kRefused) {
        dialogkit::ShowDialogMessage(this, GetLangText(section_, "8"));
        Edit(kHEdit).setFocus();
        return;
    }
    Finish(outcome);
}

}  // namespace dialogs::edit::ui
