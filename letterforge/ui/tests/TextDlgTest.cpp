// The text dialog driven by control id: what OK, Apply and Cancel leave in the caller's record, the
// variable-text panels, the serial extension and the messages that keep the dialog open.
#include "TextDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

#include "DateText.h"
#include "DateTextDlg.h"
#include "DialogControls.h"
#include "DialogDriving.h"
#include "DialogMessages.h"
#include "Letterforge.h"
#include "ShxFontWriter.h"
#include "SnExtendDlg.h"
#include "SnTextDlg.h"
#include "TextDialogTest.h"
#include "TextEdit.h"

namespace letterforge {
namespace {

using dialogkit::Find;
using testing::Click;
using testing::Type;
using testing::WhenModal;

LocalTime Day(int year, int month, int day) {
    LocalTime time;
    time.year = static_cast<std::int16_t>(year);
    time.month = static_cast<std::int16_t>(month);
    time.day = static_cast<std::int16_t>(day);
    time.hour = 14;
    time.minute = 7;
    time.second = 9;
    return time;
}

void Leave(QWidget& window, int id, const QString& text) {
    QLineEdit* edit = Find<QLineEdit>(window, id);
    edit->setText(text);
    emit edit->editingFinished();
}

// The control that Tab reaches after this one.
QWidget* NextFocusable(QWidget& from) {
    QWidget* next = from.nextInFocusChain();
    while (next != &from && !(next->isVisibleTo(from.window()) && (next->focusPolicy() & Qt::TabFocus))) {
        next = next->nextInFocusChain();
    }
    return next;
}

class TextDlgTest : public testing::TextDialogTest {
  protected:
    TextDlgTest() {
        DialogLanguage = 1;
        testing::InstallFont("BIG.SHX", testing::BigFont({{0x8140, {0x0}}}));
        InstallShx("FS.SHX");
        InstallShx("ROMANS.SHX");
        record.trueTypeFont = "DejaVu Sans";
    }

    short Edit(std::function<void(QWidget&)> drive, int language = 1) {
        WhenModal(std::move(drive));
        return _text_edit(&record, language);
    }

    static CTextParam DateRecord(std::uint16_t unit, std::int16_t offset) {
        CTextParam params;
        params.trueTypeFont = "DejaVu Sans";
        params.varTextOn = 1;
        params.varKind = 0;
        params.dateFormat = 0;
        params.dateOffsetUnit = unit;
        params.dateOffset = offset;
        return params;
    }

    CTextParam record;
};

TEST_F(TextDlgTest, CancelAfterEditsAndApplyLeavesTheRecordEqual) {
    record.varTextOn = 1;
    const CTextParam original = record;
    EXPECT_EQ(Edit([](QWidget& dialog) {
                  Leave(dialog, CTextDlg::kHeightEdit, "20");
                  Find<QListWidget>(dialog, CDateTextDlg::kFormatList)->setCurrentRow(5);
                  Click(dialog, CTextDlg::kApplyButton);
                  Click(dialog, dialogkit::kCancelButton);
              }),
              1);
    EXPECT_EQ(record, original);
}

// The default face is missing on most machines: the dialog showed "Tahoma" and kept it, while every
// text was drawn in another family. A face chosen by the operator stays as chosen, installed or not.
TEST_F(TextDlgTest, DefaultFaceThatIsNotInstalledIsShownAndKeptAsTheFamilyThatDrawsIt) {
    struct Case {
        std::string stored;
        std::string shownAndKept;
    };
    const Case cases[] = {
        {CTextParam::kDefaultTrueTypeFont, "DejaVu Sans"},  // the test fonts' match for the missing default
        {"DejaVu Serif", "DejaVu Serif"},
        {"A Family Only The Author Had", "A Family Only The Author Had"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        record.trueTypeFont = c.stored;
        std::string shown;
        EXPECT_EQ(Edit([&shown](QWidget& dialog) {
                      shown = Find<QComboBox>(dialog, CTextDlg::kTrueTypeCombo)->currentText().toStdString();
                      Click(dialog, CTextDlg::kOkButton);
                  }),
                  0);
        EXPECT_EQ(shown, c.shownAndKept);
        EXPECT_EQ(record.trueTypeFont, c.shownAndKept);
    }
}

TEST_F(TextDlgTest, OkCorrectsEveryEditWithoutLeavingIt) {
    EXPECT_EQ(Edit([](QWidget& dialog) {
                  Type(dialog, CTextDlg::kHeightEdit, "12.34567");
                  Type(dialog, CTextDlg::kWidthEdit, "123.46");
                  Type(dialog, CTextDlg::kCharSpaceEdit, "nan");
                  Type(dialog, CTextDlg::kLineSpaceEdit, "-4");
                  Find<QPlainTextEdit>(dialog, CTextDlg::kTextEdit)->setPlainText("AB\nC");
                  Click(dialog, CTextDlg::kOkButton);
              }),
              0);
    EXPECT_DOUBLE_EQ(record.height, 12.346);
    EXPECT_DOUBLE_EQ(record.widthPercent, 123.5);
    EXPECT_EQ(record.charSpace, 0.0);
    EXPECT_EQ(record.lineSpace, 0.0);
    EXPECT_EQ(record.text, "AB\nC");
}

TEST_F(TextDlgTest, LeavingAnEditShowsItsCorrection) {
    CTextDlg dialog(nullptr);
    Leave(dialog, CTextDlg::kHeightEdit, "0.2");
    Leave(dialog, CTextDlg::kWidthEdit, "0.5");
    EXPECT_EQ(Find<QLineEdit>(dialog, CTextDlg::kHeightEdit)->text(), "0.500");
    EXPECT_EQ(Find<QLineEdit>(dialog, CTextDlg::kWidthEdit)->text(), "1.000");
}

// The panels sit on the frame, and at most the one of the chosen kind shows; a panel the operator has
// not needed yet may not exist at all.
TEST_F(TextDlgTest, KindComboShowsOnePanelOnTheFrame) {
    EditTextParam = CTextParam();
    EditTextParam.varTextOn = 1;
    CTextDlg dialog(nullptr);
    auto* frame = Find<QFrame>(dialog, CTextDlg::kPanelFrame);
    const auto shownPanels = [&] {
        QStringList shown;
        for (const CDateTextDlg* date : dialog.findChildren<CDateTextDlg*>()) {
            EXPECT_EQ(date->parentWidget(), frame);
            if (!date->isHidden()) {
                shown << "date";
            }
        }
        for (const CSnTextDlg* serial : dialog.findChildren<CSnTextDlg*>()) {
            EXPECT_EQ(serial->parentWidget(), frame);
            if (!serial->isHidden()) {
                shown << "serial";
            }
        }
        return shown;
    };
    EXPECT_EQ(shownPanels(), QStringList{"date"});
    Find<QComboBox>(dialog, CTextDlg::kKindCombo)->setCurrentIndex(1);
    EXPECT_EQ(shownPanels(), QStringList{"serial"});
    Find<QComboBox>(dialog, CTextDlg::kKindCombo)->setCurrentIndex(0);
    EXPECT_EQ(shownPanels(), QStringList{"date"});
    Find<QCheckBox>(dialog, CTextDlg::kVariableCheck)->click();
    EXPECT_EQ(shownPanels(), QStringList{});
    EXPECT_TRUE(Find<QPushButton>(dialog, CTextDlg::kApplyButton)->isHidden());
}

// The serial panel is made only when the operator turns to it; what is typed there still reaches the
// record on OK.
TEST_F(TextDlgTest, SerialPanelOpenedAfterTheDialogCommitsItsEditsOnOk) {
    record.varTextOn = 1;
    record.varKind = 0;
    EXPECT_EQ(Edit([](QWidget& dialog) {
                  Find<QComboBox>(dialog, CTextDlg::kKindCombo)->setCurrentIndex(1);
                  Type(dialog, CSnTextDlg::kPrefixEdit, "SN-");
                  Click(dialog, CTextDlg::kOkButton);
              }),
              0);
    EXPECT_EQ(record.varKind, 1);
    EXPECT_EQ(record.snPrefix, "SN-");
    EXPECT_EQ(record.text.rfind("SN-", 0), 0u) << record.text;
}

// A text opened plain has no kind list yet; turning variable text on shows the record's kind, its panel
// and Apply, in tab order after the check box.
TEST_F(TextDlgTest, VariableTextTurnedOnInTheDialogShowsTheRecordsKindAndApplies) {
    record.varTextOn = 0;
    record.varKind = 1;
    record.snCurrent = "0042";
    EXPECT_EQ(Edit([](QWidget& dialog) {
                  auto* variable = Find<QCheckBox>(dialog, CTextDlg::kVariableCheck);
                  variable->click();
                  auto* kind = Find<QComboBox>(dialog, CTextDlg::kKindCombo);
                  auto* apply = Find<QPushButton>(dialog, CTextDlg::kApplyButton);
                  EXPECT_EQ(kind->currentIndex(), 1);
                  EXPECT_TRUE(kind->isVisible());
                  EXPECT_TRUE(apply->isVisible());
                  ASSERT_EQ(dialog.findChildren<CSnTextDlg*>().size(), 1);
                  EXPECT_TRUE(dialog.findChild<CSnTextDlg*>()->isVisible());
                  EXPECT_EQ(variable->nextInFocusChain(), kind);
                  EXPECT_EQ(kind->nextInFocusChain(), apply);
                  EXPECT_EQ(NextFocusable(*apply)->objectName(), QString::number(CSnTextDlg::kStartEdit));
                  apply->click();
                  EXPECT_EQ(Find<QPlainTextEdit>(dialog, CTextDlg::kTextEdit)->toPlainText(), "0042");
                  Click(dialog, CTextDlg::kOkButton);
              }),
              0);
    EXPECT_EQ(record.varTextOn, 1);
    EXPECT_EQ(record.varKind, 1);
    EXPECT_EQ(record.text, "0042");
}

// The dialog has no angle edit: the angle comes back exactly as it went in, never rounded to an edit's
// decimals.
TEST_F(TextDlgTest, AngleComesBackUnchangedThroughOk) {
    record.angle = 12.345678;
    EXPECT_EQ(Edit([](QWidget& dialog) { Click(dialog, CTextDlg::kOkButton); }), 0);
    EXPECT_EQ(record.angle, 12.345678);
}

TEST_F(TextDlgTest, KindBeyondSerialShowsTheDateAndIsStoredAsDate) {
    record.varTextOn = 1;
    record.varKind = 5;
    EXPECT_EQ(Edit([](QWidget& dialog) {
                  EXPECT_EQ(Find<QComboBox>(dialog, CTextDlg::kKindCombo)->currentIndex(), 0);
                  Click(dialog, CTextDlg::kOkButton);
              }),
              0);
    EXPECT_EQ(record.varKind, 0);
}

TEST_F(TextDlgTest, DatePanelShowsTheStoredUnitAndOffsetSoOkKeepsThem) {
    SetClock([] { return Day(2026, 3, 5); });
    record = DateRecord(kOffsetMonths, -2);
    EXPECT_EQ(Edit([](QWidget& dialog) {
                  EXPECT_EQ(Find<QComboBox>(dialog, CDateTextDlg::kUnitCombo)->currentText(), "Month");
                  EXPECT_EQ(Find<QLineEdit>(dialog, CDateTextDlg::kOffsetEdit)->text(), "-2");
                  Click(dialog, CTextDlg::kOkButton);
              }),
              0);
    EXPECT_EQ(record.dateOffsetUnit, kOffsetMonths);
    EXPECT_EQ(record.dateOffset, -2);
    EXPECT_EQ(record.text, "20260105");
}

struct OffsetCase {
    LocalTime today;
    int unit;
    const char* typed;
    const char* text;
    std::int16_t storedOffset;
};

TEST_F(TextDlgTest, OffsetsTypedIntoThePanelShiftByTheCalendar) {
    const OffsetCase cases[] = {
        {Day(2024, 3, 31), kOffsetMonths, "-1", "20240229", -1},
        {Day(2026, 1, 1), kOffsetDays, "-1", "20251231", -1},
        {Day(2026, 1, 1), kOffsetDays, "150", "20260531", 150},
        {Day(2024, 2, 29), kOffsetYears, "1", "20250228", 1},
        {Day(2026, 1, 1), kOffsetDays, "99999", "", 32767},
    };
    for (const OffsetCase& c : cases) {
        SetClock([today = c.today] { return today; });
        record = DateRecord(kOffsetDays, 0);
        std::string applied;
        EXPECT_EQ(Edit([&](QWidget& dialog) {
                      Find<QComboBox>(dialog, CDateTextDlg::kUnitCombo)->setCurrentIndex(c.unit);
                      Type(dialog, CDateTextDlg::kOffsetEdit, c.typed);
                      Click(dialog, CTextDlg::kApplyButton);
                      applied =
                          Find<QPlainTextEdit>(dialog, CTextDlg::kTextEdit)->toPlainText().toStdString();
                      Click(dialog, CTextDlg::kOkButton);
                  }),
                  0)
            << c.typed;
        if (*c.text != '\0') {
            EXPECT_EQ(applied, c.text) << c.typed;
            EXPECT_EQ(record.text, c.text) << c.typed;
        }
        EXPECT_EQ(record.dateOffset, c.storedOffset) << c.typed;
        EXPECT_EQ(record.dateOffsetUnit, c.unit) << c.typed;
    }
}

TEST_F(TextDlgTest, DateListShowsFifteenSamplesAtTheClock) {
    SetClock([] { return Day(2026, 3, 5); });
    EditTextParam = DateRecord(kOffsetDays, 0);
    CTextDlg dialog(nullptr);
    auto* list = Find<QListWidget>(dialog, CDateTextDlg::kFormatList);
    ASSERT_EQ(list->count(), 15);
    EXPECT_EQ(list->item(9)->text(), "European Date Time[05/03/2026p]");
}

struct RefusalCase {
    std::uint16_t fontKind;
    const char* shxFont;
    const char* text;
    const char* message;  // empty when OK closes the dialog
};

TEST_F(TextDlgTest, OkRefusesWhatTheFontCannotDrawAndStaysOpen) {
    const RefusalCase cases[] = {
        {CTextParam::kShxFont, "ROMANS.SHX", "中文", "Exist not support character!"},
        {CTextParam::kShxFont, "ROMANS.SHX", "\x7f", "Exist not support character!"},
        {CTextParam::kShxFont, "FS.SHX", "中文", ""},
        {CTextParam::kTrueTypeFont, "ROMANS.SHX", "中文", ""},
        {CTextParam::kTrueTypeFont, "FS.SHX", "", "No text!"},
    };
    for (const RefusalCase& c : cases) {
        messages.Clear();
        EditTextParam = CTextParam();
        EditTextParam.fontKind = c.fontKind;
        EditTextParam.shxFont = c.shxFont;
        EditTextParam.text = c.text;
        CTextDlg dialog(nullptr);
        dialog.accept();
        const bool refused = *c.message != '\0';
        EXPECT_EQ(dialog.result(), refused ? QDialog::Rejected : QDialog::Accepted) << c.shxFont << c.text;
        ASSERT_EQ(messages.Shown().size(), refused ? 1u : 0u) << c.shxFont << c.text;
        if (refused) {
            EXPECT_EQ(messages.Shown()[0].text, c.message);
        }
    }
}

TEST_F(TextDlgTest, ChineseCaptionsForLanguageZero) {
    record.text = "";
    EXPECT_EQ(Edit(
                  [this](QWidget& dialog) {
                      EXPECT_EQ(dialog.windowTitle(), "文字");
                      EXPECT_EQ(Find<QPushButton>(dialog, CTextDlg::kOkButton)->text(), "确定");
                      Click(dialog, CTextDlg::kOkButton);
                      ASSERT_EQ(messages.Shown().size(), 1u);
                      EXPECT_EQ(messages.Shown()[0].text, "文字不能为空!");
                      Click(dialog, dialogkit::kCancelButton);
                  },
                  0),
              1);
}

TEST_F(TextDlgTest, FontsTheListsLackStayTheTextsFonts) {
    record.trueTypeFont = "No Such Face";
    record.shxFont = "GONE.SHX";
    EXPECT_EQ(Edit([](QWidget& dialog) { Click(dialog, CTextDlg::kOkButton); }), 0);
    EXPECT_EQ(record.trueTypeFont, "No Such Face");
    EXPECT_EQ(record.shxFont, "GONE.SHX");
}

TEST_F(TextDlgTest, PickedFontsAndKindAreStored) {
    EXPECT_EQ(Edit([](QWidget& dialog) {
                  Find<QRadioButton>(dialog, CTextDlg::kShxRadio)->click();
                  auto* shx = Find<QComboBox>(dialog, CTextDlg::kShxCombo);
                  shx->setCurrentIndex(shx->findText("ROMANS.SHX"));
                  auto* trueType = Find<QComboBox>(dialog, CTextDlg::kTrueTypeCombo);
                  trueType->setCurrentIndex(trueType->findText("DejaVu Serif"));
                  Click(dialog, CTextDlg::kOkButton);
              }),
              0);
    EXPECT_EQ(record.fontKind, CTextParam::kShxFont);
    EXPECT_EQ(record.shxFont, "ROMANS.SHX");
    EXPECT_EQ(record.trueTypeFont, "DejaVu Serif");
}

TEST_F(TextDlgTest, SerialTextShowsItsCurrentNumberAfterApplyThriceAndOk) {
    record.varTextOn = 1;
    record.varKind = 1;
    record.snCurrent = "0007";
    EXPECT_EQ(Edit([](QWidget& dialog) {
                  for (int apply = 0; apply < 3; ++apply) {
                      Click(dialog, CTextDlg::kApplyButton);
                  }
                  EXPECT_EQ(Find<QPlainTextEdit>(dialog, CTextDlg::kTextEdit)->toPlainText(), "0007");
                  Click(dialog, CTextDlg::kOkButton);
              }),
              0);
    EXPECT_EQ(record.snCurrent, "0007");
    EXPECT_EQ(record.text, "0007");
}

TEST_F(TextDlgTest, SerialEditsAreStoredAndATypedIncrementSaturates) {
    record.varTextOn = 1;
    record.varKind = 1;
    EXPECT_EQ(Edit([](QWidget& dialog) {
                  Type(dialog, CSnTextDlg::kPrefixEdit, "N");
                  Type(dialog, CSnTextDlg::kCurrentEdit, "0042");
                  Type(dialog, CSnTextDlg::kIncrementEdit, "99999999999");
                  Type(dialog, CSnTextDlg::kSuffixEdit, "-B");
                  Click(dialog, CTextDlg::kOkButton);
              }),
              0);
    EXPECT_EQ(record.snIncrement, 2147483647);
    EXPECT_EQ(record.text, "N0042-B");
}

// Opens the serial extension from the panel, drives it, and returns once both dialogs are closed.
short EditExtension(CTextParam& params, std::function<void(QWidget&)> driveExtension, int okOrCancel) {
    params.varTextOn = 1;
    params.varKind = 1;
    WhenModal([driveExtension, okOrCancel](QWidget& dialog) {
        WhenModal([driveExtension, okOrCancel](QWidget& extension) {
            driveExtension(extension);
            Click(extension, okOrCancel);
        });
        Click(dialog, CSnTextDlg::kExtendButton);
        Click(dialog, CTextDlg::kOkButton);
    });
    return _text_edit(&params, 1);
}

void ChangeEverySetting(QWidget& extension) {
    Find<QCheckBox>(extension, CSnExtendDlg::kResetCheck)->click();
    Find<QCheckBox>(extension, CSnExtendDlg::kLeadingZerosCheck)->click();
    Find<QCheckBox>(extension, CSnExtendDlg::kArrayCheck)->click();
    Type(extension, CSnExtendDlg::kCountXEdit, "0");
    Type(extension, CSnExtendDlg::kCountYEdit, "-3");
    Type(extension, CSnExtendDlg::kSpacingXEdit, "-20000");
    Type(extension, CSnExtendDlg::kSpacingYEdit, "2.0006");
    Click(extension, CSnExtendDlg::kDirectionXButton);
    Click(extension, CSnExtendDlg::kDirectionYButton);
}

TEST_F(TextDlgTest, ExtensionCancelKeepsResetZerosAndArray) {
    const CTextParam before = record;
    EXPECT_EQ(EditExtension(record, ChangeEverySetting, dialogkit::kCancelButton), 0);
    EXPECT_EQ(record.snResetOn, before.snResetOn);
    EXPECT_EQ(record.snKeepZeros, before.snKeepZeros);
    EXPECT_EQ(record.snArrayOn, before.snArrayOn);
    EXPECT_EQ(record.snArrayCount1, before.snArrayCount1);
    EXPECT_EQ(record.auxWord2, before.auxWord2);
}

TEST_F(TextDlgTest, ExtensionOkStoresCorrectedCountsSpacingsAndDirections) {
    const CTextParam before = record;
    EXPECT_EQ(EditExtension(record, ChangeEverySetting, dialogkit::kOkButton), 0);
    EXPECT_EQ(record.snResetOn, 1 - before.snResetOn);
    EXPECT_EQ(record.snKeepZeros, 1 - before.snKeepZeros);
    EXPECT_EQ(record.snArrayOn, 1 - before.snArrayOn);
    EXPECT_EQ(record.snArrayCount1, 1);
    EXPECT_EQ(record.snArrayCount2, 1000);
    EXPECT_EQ(record.snArraySpacing1, -10000.0);
    EXPECT_DOUBLE_EQ(record.snArraySpacing2, 2.001);
    EXPECT_EQ(record.auxWord2, 1);
    EXPECT_EQ(record.auxWord3, 1);
    EXPECT_EQ(record.skipRules, before.skipRules);
}

}  // namespace
}  // namespace letterforge
