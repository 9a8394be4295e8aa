// The text dialog's controls, its variable-text panels and OK's checks.
#include "TextDlg.h"

#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "DateTextDlg.h"
#include "DialogControls.h"
#include "DialogMessages.h"
#include "DialogTexts.h"
#include "FontCombos.h"
#include "Numbers.h"
#include "SnTextDlg.h"
#include "TextEdit.h"
#include "TextEntryRules.h"
#include "TrueTypeText.h"

namespace letterforge {
namespace {

constexpr int kHeightLabel = 24016;
constexpr int kWidthLabel = 24017;
constexpr int kCharSpaceLabel = 24018;
constexpr int kLineSpaceLabel = 24019;
// The lists draw their names at this pixel height.
constexpr int kFontListItemHeight = 14;
constexpr int kSerialKind = 1;
// The grid row of the variable-text panels, between the variable-text row and OK and Cancel.
constexpr int kPanelRow = 6;

// The text is shown in a fixed-pitch face so that columns of a multi-line text line up as typed.
constexpr const char* kTextEditFace = "Courier";

QString Caption(int id) {
    return QString::fromStdString(DialogCaption(TextDialog::kText, id, DialogLanguage));
}

// Which field of the working record each decimal edit holds, and the rule that corrects it.
struct DecimalBinding {
    int controlId;
    DecimalEdit rule;
    double CTextParam::*field;
};

constexpr DecimalBinding kDecimalBindings[] = {
    {CTextDlg::kHeightEdit, DecimalEdit::kHeight, &CTextParam::height},
    {CTextDlg::kWidthEdit, DecimalEdit::kWidth, &CTextParam::widthPercent},
    {CTextDlg::kCharSpaceEdit, DecimalEdit::kCharSpace, &CTextParam::charSpace},
    {CTextDlg::kLineSpaceEdit, DecimalEdit::kLineSpace, &CTextParam::lineSpace},
};

const DecimalBinding* BindingOf(const QLineEdit& edit) {
    for (const DecimalBinding& binding : kDecimalBindings) {
        if (edit.objectName() == QString::number(binding.controlId)) {
            return &binding;
        }
    }
    return nullptr;
}

QString ShownNumber(double value) {
    return QString::fromStdString(ShowDecimalEdit(value));
}

// Shows the text in the text box as a newly set one would be: the document is only set again when its
// text differs or it holds steps to undo or redo, which setting it clears; setting the same text
// would otherwise lay the document out anew at every opening. A caret moved over the kept text goes
// back to the start, where setting the text puts it.
void ShowText(QPlainTextEdit& edit, const QString& text) {
    const QTextDocument& document = *edit.document();
    if (!document.isUndoAvailable() && !document.isRedoAvailable() && edit.toPlainText() == text) {
        edit.moveCursor(QTextCursor::Start);
        return;
    }
    edit.setPlainText(text);
}

}  // namespace

CTextDlg::CTextDlg(QWidget* parent) : QDialog(parent) {
    MakeControls();
    trueTypeFonts_->SetItemFontHeight(kFontListItemHeight, false);
    shxFonts_->SetItemFontHeight(kFontListItemHeight, false);
    LoadRecord();

    connect(trueTypeRadio_, &QRadioButton::clicked, this, [this] { ChooseFontKind(false); });
    connect(shxRadio_, &QRadioButton::clicked, this, [this] { ChooseFontKind(true); });
    connect(trueTypeFonts_, &QComboBox::currentIndexChanged, this,
            [this] { EditTextParam.trueTypeFont = trueTypeFonts_->SelectedFontName(); });
    connect(shxFonts_, &QComboBox::currentIndexChanged, this,
            [this] { EditTextParam.shxFont = shxFonts_->SelectedFontName(); });
    for (QLineEdit* edit : {height_, width_, charSpace_, lineSpace_}) {
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { CommitDecimalEdit(*edit); });
    }
    connect(variable_, &QCheckBox::toggled, this, [this](bool on) {
        EditTextParam.varTextOn = on ? 1 : 0;
        ShowVariableText();
    });
}

void CTextDlg::MakeControls() {
    setWindowTitle(Caption(kWindowTitle));
    // Captions and numbers in Latin or Chinese read the same unshaped, and shaping each one when it is
    // measured and drawn would cost a good part of every opening; scripts that need shaping still get it.
    QFont captions = font();
    captions.setStyleStrategy(QFont::PreferNoShaping);
    setFont(captions);
    trueTypeRadio_ = dialogkit::MakeRadio(this, kTrueTypeRadio, Caption(kTrueTypeRadio));
    shxRadio_ = dialogkit::MakeRadio(this, kShxRadio, Caption(kShxRadio));
    trueTypeFonts_ = new CTrueTypeFontCombo(this);
    trueTypeFonts_->setObjectName(QString::number(kTrueTypeCombo));
    shxFonts_ = new CShxFontCombo(this);
    shxFonts_->setObjectName(QString::number(kShxCombo));
    height_ = dialogkit::MakeEdit(this, kHeightEdit);
    width_ = dialogkit::MakeEdit(this, kWidthEdit);
    charSpace_ = dialogkit::MakeEdit(this, kCharSpaceEdit);
    lineSpace_ = dialogkit::MakeEdit(this, kLineSpaceEdit);
    // The angle has no edit: it is carried in the record, never shown or changed here.
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QString::number(kTextEdit));
    text_->setFont(QFont(kTextEditFace));
    text_->setTabChangesFocus(true);  // Enter starts a new line; Tab leaves for the other controls
    variable_ = dialogkit::MakeCheck(this, kVariableCheck, Caption(kVariableCheck));
    QPushButton* ok = dialogkit::MakeButton(this, kOkButton, Caption(kOkButton));
    QPushButton* cancel =
        dialogkit::MakeButton(this, dialogkit::kCancelButton, Caption(dialogkit::kCancelButton));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CTextDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CTextDlg::reject);

    grid_ = new QGridLayout(this);
    grid_->addWidget(trueTypeRadio_, 0, 0);
    grid_->addWidget(trueTypeFonts_, 0, 1, 1, 3);
    grid_->addWidget(shxRadio_, 1, 0);
    grid_->addWidget(shxFonts_, 1, 1, 1, 3);
    grid_->addWidget(dialogkit::MakeLabel(this, kHeightLabel, Caption(kHeightLabel)), 2, 0);
    grid_->addWidget(height_, 2, 1);
    grid_->addWidget(dialogkit::MakeLabel(this, kWidthLabel, Caption(kWidthLabel)), 2, 2);
    grid_->addWidget(width_, 2, 3);
    grid_->addWidget(dialogkit::MakeLabel(this, kCharSpaceLabel, Caption(kCharSpaceLabel)), 3, 0);
    grid_->addWidget(charSpace_, 3, 1);
    grid_->addWidget(dialogkit::MakeLabel(this, kLineSpaceLabel, Caption(kLineSpaceLabel)), 3, 2);
    grid_->addWidget(lineSpace_, 3, 3);
    grid_->addWidget(text_, 4, 0, 1, 4);
    variableRow_ = new QHBoxLayout;
    variableRow_->addWidget(variable_);
    variableRow_->addStretch();
    grid_->addLayout(variableRow_, 5, 0, 1, 4);
    // The panel frame's row stays empty until variable text is first on.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid_->addLayout(buttons, kPanelRow + 1, 0, 1, 4);
}

void CTextDlg::LoadRecord() {
    // The lists and the check box would otherwise write their passing states into the record, such as
    // the empty name of a list being filled.
    const QSignalBlocker trueTypeQuiet(trueTypeFonts_);
    const QSignalBlocker shxQuiet(shxFonts_);
    const QSignalBlocker variableQuiet(variable_);
    DropVariableControls();
    trueTypeFonts_->Refill();
    shxFonts_->Refill();
    // The program's default face is shown as what the text is drawn in; a face the operator chose is kept
    // as chosen, so that a drawing made on a machine that has it is drawn in it there again.
    if (EditTextParam.trueTypeFont == CTextParam::kDefaultTrueTypeFont) {
        EditTextParam.trueTypeFont = DrawnFamily(EditTextParam.trueTypeFont);
    }
    trueTypeFonts_->SelectFontName(EditTextParam.trueTypeFont);
    shxFonts_->SelectFontName(EditTextParam.shxFont);
    ChooseFontKind(EditTextParam.fontKind == CTextParam::kShxFont);
    EditTextParam.varKind = DialogVarKind(EditTextParam.varKind);
    variable_->setChecked(EditTextParam.varTextOn != 0);
    ShowRecord();
    ShowVariableText();
    text_->setFocus();  // the dialog is opened to type a text
}

void CTextDlg::ShowRecord() {
    height_->setText(ShownNumber(EditTextParam.height));
    width_->setText(ShownNumber(EditTextParam.widthPercent));
    charSpace_->setText(ShownNumber(EditTextParam.charSpace));
    lineSpace_->setText(ShownNumber(EditTextParam.lineSpace));
    ShowText(*text_, QString::fromStdString(EditTextParam.text));
}

void CTextDlg::ChooseFontKind(bool shx) {
    shxRadio_->setChecked(shx);
    trueTypeRadio_->setChecked(!shx);
    shxFonts_->setEnabled(shx);
    trueTypeFonts_->setEnabled(!shx);
    EditTextParam.fontKind = shx ? CTextParam::kShxFont : CTextParam::kTrueTypeFont;
}

void CTextDlg::ShowVariableText() {
    const bool on = variable_->isChecked();
    if (on) {
        MakeVariableControls();
    }
    if (kind_ == nullptr) {
        return;  // variable text has never been on: nothing to show or hide
    }
    kind_->setVisible(on);
    apply_->setVisible(on);
    const bool serial = kind_->currentIndex() == kSerialKind;
    if (on && serial) {
        SerialPanel();
    } else if (on) {
        DatePanel();
    }
    if (datePanel_ != nullptr) {
        datePanel_->setVisible(on && !serial);
    }
    if (serialPanel_ != nullptr) {
        serialPanel_->setVisible(on && serial);
    }
    panelFrame_->setVisible(on);
}

void CTextDlg::MakeVariableControls() {
    if (kind_ != nullptr) {
        return;
    }
    kind_ = new QComboBox(this);
    kind_->setObjectName(QString::number(kKindCombo));
    kind_->addItem(QString::fromStdString(DialogWordText(DialogWord::kKindDate, DialogLanguage)));
    kind_->addItem(QString::fromStdString(DialogWordText(DialogWord::kKindSerial, DialogLanguage)));
    // The kind cannot change while the combo is not there: the record still holds the opening one.
    kind_->setCurrentIndex(EditTextParam.varKind);
    apply_ = dialogkit::MakeButton(this, kApplyButton, Caption(kApplyButton));
    variableRow_->insertWidget(1, kind_);
    variableRow_->addWidget(apply_);
    // Made late, they would otherwise come last when tabbing.
    QWidget::setTabOrder(variable_, kind_);
    QWidget::setTabOrder(kind_, apply_);
    connect(kind_, &QComboBox::currentIndexChanged, this, [this](int kind) {
        EditTextParam.varKind = static_cast<std::uint16_t>(kind == kSerialKind ? kSerialKind : 0);
        ShowVariableText();
    });
    connect(apply_, &QPushButton::clicked, this, &CTextDlg::OnApply);
    panelFrame_ = new QFrame(this);
    panelFrame_->setObjectName(QString::number(kPanelFrame));
    auto* panels = new QVBoxLayout(panelFrame_);
    panels->setContentsMargins(0, 0, 0, 0);
    grid_->addWidget(panelFrame_, kPanelRow, 0, 1, 4);
}

void CTextDlg::DropVariableControls() {
    if (kind_ == nullptr) {
        return;
    }
    // The panels are the frame's children and go with it.
    delete panelFrame_;
    delete apply_;
    delete kind_;
    panelFrame_ = nullptr;
    apply_ = nullptr;
    kind_ = nullptr;
    datePanel_ = nullptr;
    serialPanel_ = nullptr;
}

CDateTextDlg& CTextDlg::DatePanel() {
    if (datePanel_ == nullptr) {
        datePanel_ = new CDateTextDlg(panelFrame_);
        PlaceOnFrame(*datePanel_);
    }
    return *datePanel_;
}

CSnTextDlg& CTextDlg::SerialPanel() {
    if (serialPanel_ == nullptr) {
        serialPanel_ = new CSnTextDlg(panelFrame_);
        PlaceOnFrame(*serialPanel_);
    }
    return *serialPanel_;
}

void CTextDlg::PlaceOnFrame(QWidget& panel) {
    panelFrame_->layout()->addWidget(&panel);
    // Made late, the panel's controls would otherwise come last when tabbing: they follow Apply. The
    // panel itself takes no focus, so each control is placed after the one before.
    std::vector<QWidget*> controls;
    for (QWidget* next = panel.nextInFocusChain(); panel.isAncestorOf(next);
         next = next->nextInFocusChain()) {
        if (next->focusPolicy() & Qt::TabFocus) {
            controls.push_back(next);
        }
    }
    QWidget* previous = apply_;
    for (QWidget* control : controls) {
        QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void CTextDlg::CommitDecimalEdit(QLineEdit& edit) {
    const DecimalBinding* binding = BindingOf(edit);
    if (binding == nullptr) {
        return;
    }
    const double value = CorrectDecimalEdit(binding->rule, edit.text().toStdString());
    EditTextParam.*(binding->field) = value;
    edit.setText(ShownNumber(value));
}

void CTextDlg::CommitEdits() {
    for (QLineEdit* edit : {height_, width_, charSpace_, lineSpace_}) {
        CommitDecimalEdit(*edit);
    }
    // A panel never made shows nothing the operator could have changed.
    if (datePanel_ != nullptr) {
        datePanel_->CommitOffset();
    }
    if (serialPanel_ != nullptr) {
        serialPanel_->CommitEdits();
    }
}

void CTextDlg::OnApply() {
    if (EditTextParam.varTextOn == 0) {
        return;
    }
    const std::string text =
        EditTextParam.varKind == kSerialKind ? SerialPanel().GetSnText() : DatePanel().GetDateText();
    ShowText(*text_, QString::fromStdString(text));
    ShowRecord();
}

void CTextDlg::accept() {
    CommitEdits();
    OnApply();
    EditTextParam.text = text_->toPlainText().toStdString();
    EditTextParam.trueTypeFont = trueTypeFonts_->SelectedFontName();
    EditTextParam.shxFont = shxFonts_->SelectedFontName();
    if (const std::optional<TextProblem> problem = CheckTextForOk(EditTextParam)) {
        const DialogWord word =
            *problem == TextProblem::kNoText ? DialogWord::kNoText : DialogWord::kUnsupportedCharacter;
        dialogkit::ShowDialogMessage(this, DialogWordText(word, DialogLanguage));
        return;
    }
    QDialog::accept();
}

}  // namespace letterforge
