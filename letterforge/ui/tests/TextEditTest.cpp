// The text dialog kept between openings: whatever an opening left behind, the next one shows, control by
// control, what a dialog built for its record shows, and OK hands back what such a dialog hands back.
#include "TextEdit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogControls.h"
#include "DialogDriving.h"
#include "DialogMessages.h"
#include "ShxFontWriter.h"
#include "SnTextDlg.h"
#include "TextDialogTest.h"
#include "TextDlg.h"

namespace letterforge {
namespace {

using dialogkit::Find;
using testing::Click;
using testing::Type;
using testing::WhenModal;

// The path of a control from the dialog down, by class and id, so that a panel's control and the
// dialog's control of the same id stay apart.
std::string PathOf(const QWidget& control, const QWidget& dialog) {
    std::string path;
    for (const QWidget* at = &control; at != &dialog; at = at->parentWidget()) {
        path = std::string(at->metaObject()->className()) + "#" + at->objectName().toStdString() + "/" + path;
    }
    return path;
}

// The dialog's own controls carry their ids; the panels are ours too. Qt's inner parts of a control are
// left out: where a hidden one was last laid out is none of the operator's business.
bool IsOursToShow(const QWidget& control) {
    bool isId = false;
    control.objectName().toInt(&isId);
    return isId || QString(control.metaObject()->className()).startsWith("letterforge::");
}

std::string ContentOf(const QWidget& control) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) {
        return "text=" + edit->text().toStdString();
    }
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(&control)) {
        // What Undo and Redo would bring back, and where typing would go, belong to the text shown.
        const QTextDocument& document = *text->document();
        const QTextCursor caret = text->textCursor();
        return "text=" + text->toPlainText().toStdString() +
               " undo=" + std::to_string(document.isUndoAvailable()) +
               " redo=" + std::to_string(document.isRedoAvailable()) +
               " caret=" + std::to_string(caret.anchor()) + "-" + std::to_string(caret.position());
    }
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return "text=" + label->text().toStdString();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        return "text=" + button->text().toStdString() + " checked=" + std::to_string(button->isChecked());
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&control)) {
        std::string entries = "current=" + std::to_string(combo->currentIndex()) + " entries=";
        for (int i = 0; i < combo->count(); ++i) {
            entries += combo->itemText(i).toStdString() + (combo->itemIcon(i).isNull() ? "|" : "*|");
        }
        return entries;
    }
    if (const auto* list = qobject_cast<const QListWidget*>(&control)) {
        std::string rows = "current=" + std::to_string(list->currentRow()) + " rows=";
        for (int i = 0; i < list->count(); ++i) {
            rows += list->item(i)->text().toStdString() + "|";
        }
        return rows;
    }
    return {};
}

// What the operator sees of a shown dialog: its caption and size, every control with its place, state
// and content, where the focus is and the order in which Tab visits the controls.
std::vector<std::string> Sight(QDialog& dialog) {
    std::vector<std::string> controls;
    for (const QWidget* control : dialog.findChildren<QWidget*>()) {
        if (!IsOursToShow(*control)) {
            continue;
        }
        const QRect place = control->geometry();
        controls.push_back(
            PathOf(*control, dialog) + " shown=" + std::to_string(control->isVisibleTo(&dialog)) +
            " enabled=" + std::to_string(control->isEnabled()) + " at=" + std::to_string(place.x()) + "," +
            std::to_string(place.y()) + "," + std::to_string(place.width()) + "x" +
            std::to_string(place.height()) + " " + ContentOf(*control));
    }
    std::sort(controls.begin(), controls.end());
    std::vector<std::string> sight = {
        "title=" + dialog.windowTitle().toStdString(),
        "size=" + std::to_string(dialog.width()) + "x" + std::to_string(dialog.height())};
    sight.insert(sight.end(), controls.begin(), controls.end());
    const QWidget* focus = dialog.focusWidget();
    sight.push_back("focus=" + (focus != nullptr ? PathOf(*focus, dialog) : std::string("none")));
    std::string tabOrder = "tab=";
    for (QWidget* next = dialog.nextInFocusChain(); next != &dialog; next = next->nextInFocusChain()) {
        if (next->isVisibleTo(&dialog) && (next->focusPolicy() & Qt::TabFocus)) {
            tabOrder += PathOf(*next, dialog) + " ";
        }
    }
    sight.push_back(tabOrder);
    return sight;
}

std::vector<std::string> SightWhenShown(QDialog& dialog) {
    dialog.show();
    QApplication::processEvents();
    std::vector<std::string> sight = Sight(dialog);
    dialog.hide();
    return sight;
}

CTextParam PlainText(const char* text, const char* trueTypeFont, double height) {
    CTextParam params;
    params.text = text;
    params.trueTypeFont = trueTypeFont;
    params.height = height;
    return params;
}

CTextParam ShxText(const char* text, const char* shxFont, const char* trueTypeFont = "DejaVu Sans") {
    CTextParam params = PlainText(text, trueTypeFont, 8);
    params.fontKind = CTextParam::kShxFont;
    params.shxFont = shxFont;
    return params;
}

CTextParam SerialText(const char* prefix, const char* current) {
    CTextParam params = PlainText("", "DejaVu Sans", 8);
    params.varTextOn = 1;
    params.varKind = 1;
    params.snPrefix = prefix;
    params.snCurrent = current;
    return params;
}

CTextParam DateText(std::uint16_t format) {
    CTextParam params = PlainText("", "DejaVu Serif", 8);
    params.varTextOn = 1;
    params.varKind = 0;
    params.dateFormat = format;
    return params;
}

// Confirms; a dialog that refuses is cancelled, so that the test fails instead of waiting for ever.
void PressOk(QWidget& dialog) {
    Click(dialog, CTextDlg::kOkButton);
    if (dialog.isVisible()) {
        ADD_FAILURE() << "OK refused the text";
        Click(dialog, dialogkit::kCancelButton);
    }
}

void PressCancel(QWidget& dialog) {
    Click(dialog, dialogkit::kCancelButton);
}

// Turns variable text on, picks the serial kind, types into its panel and the height, and cancels.
void TryASerialAndCancel(QWidget& dialog) {
    Find<QCheckBox>(dialog, CTextDlg::kVariableCheck)->click();
    Find<QComboBox>(dialog, CTextDlg::kKindCombo)->setCurrentIndex(1);
    Type(dialog, CSnTextDlg::kPrefixEdit, "LEFT-");
    Type(dialog, CTextDlg::kHeightEdit, "33");
    PressCancel(dialog);
}

// Types a text over the shown one, as the keyboard would, and cancels.
void TypeOverTheTextAndCancel(QWidget& dialog) {
    auto* text = Find<QPlainTextEdit>(dialog, CTextDlg::kTextEdit);
    text->selectAll();
    text->insertPlainText("CD");
    PressCancel(dialog);
}

// Selects the end of the text shown, as a click and a drag would, and cancels.
void SelectTheTextEndAndCancel(QWidget& dialog) {
    auto* text = Find<QPlainTextEdit>(dialog, CTextDlg::kTextEdit);
    text->moveCursor(QTextCursor::End);
    text->moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
    PressCancel(dialog);
}

// Picks the other font kind and another face, types a text and confirms.
void PickOtherFontsAndOk(QWidget& dialog) {
    Find<QAbstractButton>(dialog, CTextDlg::kShxRadio)->click();
    auto* trueType = Find<QComboBox>(dialog, CTextDlg::kTrueTypeCombo);
    trueType->setCurrentIndex(trueType->findText("Cantarell"));
    Find<QPlainTextEdit>(dialog, CTextDlg::kTextEdit)->setPlainText("typed");
    PressOk(dialog);
}

struct ReopeningCase {
    const char* left;  // what the first opening leaves behind
    CTextParam first;
    std::function<void(QWidget&)> drive;
    CTextParam second;
    int secondLanguage;
};

class TextEditTest : public testing::TextDialogTest {
  protected:
    TextEditTest() {
        InstallShx("FS.SHX");
        InstallShx("ROMANS.SHX");
        window->show();
    }
    ~TextEditTest() override { QApplication::setActiveWindow(nullptr); }

    // Opens the dialog as the program does, over the active window: the test's window, or none. The
    // dialog the drive saw is kept in opened.
    short Open(CTextParam& params, int language, std::function<void(QWidget&)> drive,
               bool overWindow = true) {
        QApplication::setActiveWindow(overWindow ? window.get() : nullptr);
        WhenModal([this, drive = std::move(drive)](QWidget& dialog) {
            opened = &dialog;
            drive(dialog);
        });
        return _text_edit(&params, language);
    }

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QWidget* opened = nullptr;
};

TEST_F(TextEditTest, ReopenedDialogShowsAndHandsBackWhatANewDialogDoes) {
    const ReopeningCase cases[] = {
        {"OK", PlainText("AB", "DejaVu Sans", 5), PressOk, PlainText("XYZ\nW", "DejaVu Serif", 20), 1},
        {"Cancel", PlainText("AB", "DejaVu Sans", 5), PressCancel, PlainText("Q", "DejaVu Sans", 8), 1},
        {"a serial tried and cancelled", PlainText("AB", "DejaVu Sans", 5), TryASerialAndCancel,
         PlainText("CD", "DejaVu Sans", 5), 1},
        {"a text typed and cancelled, then the typed text", PlainText("AB", "DejaVu Sans", 5),
         TypeOverTheTextAndCancel, PlainText("CD", "DejaVu Sans", 5), 1},
        {"the text's end selected and cancelled, then the same text", PlainText("AB", "DejaVu Sans", 5),
         SelectTheTextEndAndCancel, PlainText("AB", "DejaVu Sans", 5), 1},
        {"a serial text", SerialText("N-", "0007"), PressOk, SerialText("", "12"), 1},
        {"a serial text, then a date", SerialText("N-", "0007"), PressOk, DateText(3), 1},
        {"a serial text, then plain", SerialText("N-", "0007"), PressOk, PlainText("EF", "DejaVu Sans", 5),
         1},
        {"a plain text, then a serial", PlainText("AB", "DejaVu Sans", 5), PressOk, SerialText("S", "9"), 1},
        {"an SHX text", ShxText("AB", "ROMANS.SHX"), PressOk, PlainText("GH", "DejaVu Serif", 5), 1},
        {"other fonts picked", PlainText("AB", "DejaVu Sans", 5), PickOtherFontsAndOk,
         ShxText("IJ", "FS.SHX"), 1},
        {"fonts the lists lack", ShxText("AB", "GONE.SHX", "No Such Face"), PressOk,
         PlainText("KL", "DejaVu Sans", 5), 1},
        {"fonts the lists have, then lack", PlainText("AB", "DejaVu Sans", 5), PressOk,
         ShxText("MN", "ALSO GONE.SHX"), 1},
        {"English captions, then Chinese", PlainText("AB", "DejaVu Sans", 5), PressOk,
         PlainText("OP", "DejaVu Sans", 5), 0},
    };
    for (const ReopeningCase& c : cases) {
        CTextParam first = c.first;
        Open(first, 1, c.drive);
        ASSERT_NE(opened, nullptr) << c.left;

        DialogLanguage = static_cast<short>(c.secondLanguage);
        EditTextParam = c.second;
        CTextDlg* kept = KeptTextDialog(window.get());
        ASSERT_NE(kept, nullptr) << c.left;
        if (c.secondLanguage == 1) {
            EXPECT_EQ(kept, opened) << c.left << ": the dialog is kept";
        }
        const CTextParam keptRecord = EditTextParam;
        const std::vector<std::string> reopened = SightWhenShown(*kept);

        EditTextParam = c.second;
        CTextDlg fresh(window.get());
        const CTextParam freshRecord = EditTextParam;
        EXPECT_EQ(reopened, SightWhenShown(fresh)) << "after " << c.left;
        EXPECT_EQ(keptRecord, freshRecord) << "after " << c.left;

        // OK on the kept dialog and on a new one (none is kept without a window) hand back the same.
        CTextParam throughKept = c.second;
        EXPECT_EQ(Open(throughKept, c.secondLanguage, PressOk), 0) << c.left;
        EXPECT_EQ(opened, kept) << c.left;
        CTextParam throughNew = c.second;
        EXPECT_EQ(Open(throughNew, c.secondLanguage, PressOk, false), 0) << c.left;
        EXPECT_NE(opened, kept) << c.left;
        EXPECT_EQ(throughKept, throughNew) << "after " << c.left;
    }
}

TEST_F(TextEditTest, KeptDialogGoesWithItsWindowAndANewWindowGetsItsOwn) {
    EditTextParam = PlainText("AB", "DejaVu Sans", 5);
    QPointer<CTextDlg> kept = KeptTextDialog(window.get());
    ASSERT_NE(kept, nullptr);
    window.reset();
    EXPECT_EQ(kept, nullptr);
    QWidget other;
    CTextDlg* next = KeptTextDialog(&other);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->parentWidget(), &other);
    EXPECT_EQ(KeptTextDialog(nullptr), nullptr);
}

// A text dialog opened while the kept one is open (from within it) gets a dialog of its own, and leaves
// the open one as it is.
TEST_F(TextEditTest, OpeningWhileTheKeptDialogIsOpenBuildsAnotherDialog) {
    EditTextParam = PlainText("AB", "DejaVu Sans", 5);
    CTextDlg* kept = KeptTextDialog(window.get());
    ASSERT_NE(kept, nullptr);
    kept->show();
    EditTextParam = PlainText("CD", "DejaVu Sans", 5);
    EXPECT_EQ(KeptTextDialog(window.get()), nullptr);
    EXPECT_EQ(Find<QPlainTextEdit>(*kept, CTextDlg::kTextEdit)->toPlainText(), "AB");
    kept->hide();
}

}  // namespace
}  // namespace letterforge
