// The text dialog: the text, its font (a TrueType face or an SHX font), height, width and spacings,
// and whether it is a variable date or serial number, edited in the working record.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace letterforge {

class CDateTextDlg;
class CShxFontCombo;
class CSnTextDlg;
class CTrueTypeFontCombo;

class CTextDlg final : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kHeightEdit = 24001;
    static constexpr int kTrueTypeRadio = 24002;
    static constexpr int kShxRadio = 24003;
    static constexpr int kTrueTypeCombo = 24004;
    static constexpr int kShxCombo = 24005;
    static constexpr int kWidthEdit = 24006;
    static constexpr int kCharSpaceEdit = 24007;
    static constexpr int kLineSpaceEdit = 24008;
    static constexpr int kTextEdit = 24010;
    static constexpr int kVariableCheck = 24014;
    static constexpr int kKindCombo = 24015;
    static constexpr int kPanelFrame = 24021;
    static constexpr int kOkButton = 24022;
    static constexpr int kApplyButton = 24028;

    // Shows the working record EditTextParam.
    explicit CTextDlg(QWidget* parent);

    // Shows the working record EditTextParam again, exactly as a dialog built for it would: the lists
    // filled anew, the record's fonts, kind and texts, the variable-text controls made only if the record
    // needs them, and the focus on the text. Lets the program keep one dialog between openings.
    void LoadRecord();

    // With variable text on, fills the text edit with the visible kind's text; the number of a serial
    // text is not advanced.
    void OnApply();
    // Corrects every edit as leaving it would, applies, checks and, when the text passes, stores it and
    // closes; otherwise tells the operator why and stays open.
    void accept() override;

  private:
    void MakeControls();
    void ShowRecord();
    void ChooseFontKind(bool shx);
    void ShowVariableText();
    void CommitEdits();
    void CommitDecimalEdit(QLineEdit& edit);
    // The variable-text controls (kind, Apply, the panel frame and the panels) are made when first shown or
    // used: most texts are plain, and these controls would otherwise cost as much as the rest of the dialog
    // at every opening.
    void MakeVariableControls();
    // Removes the variable-text controls, so that the next opening makes them as a new dialog would.
    void DropVariableControls();
    // Called only while variable text is on, when the frame and Apply exist.
    CDateTextDlg& DatePanel();
    CSnTextDlg& SerialPanel();
    void PlaceOnFrame(QWidget& panel);

    CTrueTypeFontCombo* trueTypeFonts_;
    CShxFontCombo* shxFonts_;
    QRadioButton* trueTypeRadio_;
    QRadioButton* shxRadio_;
    QLineEdit* height_;
    QLineEdit* width_;
    QLineEdit* charSpace_;
    QLineEdit* lineSpace_;
    QPlainTextEdit* text_;
    QCheckBox* variable_;
    QHBoxLayout* variableRow_;
    QComboBox* kind_ = nullptr;     // null until variable text is first on
    QPushButton* apply_ = nullptr;  // null until variable text is first on
    QFrame* panelFrame_ = nullptr;  // null until variable text is first on
    QGridLayout* grid_;
    CDateTextDlg* datePanel_ = nullptr;  // null until first needed
    CSnTextDlg* serialPanel_ = nullptr;  // null until first needed
};

}  // namespace letterforge
