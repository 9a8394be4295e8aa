// The codes inside a DXF text: MTEXT's formatting, the codes of characters beyond the file's own code
// page, each against the character its code page's table gives it, and the "%%" codes of signs and of
// underlining.
#include <gtest/gtest.h>

#include <string>

#include "DxfTextCodes.h"

namespace filebridge::testing {
namespace {

struct CodeCase {
    const char* text;
    const char* plain;
};

TEST(DxfTextCodesTest, ParagraphCodesLeaveThePlainText) {
    const CodeCase cases[] = {
        {"{\\fArial|b1;Bold} plain", "Bold plain"},
        {"one\\Ptwo", "one\ntwo"},
        {"\\LUnder\\l and \\H2.5x;tall", "Under and tall"},
        {"1\\S1/2; inch", "11/2 inch"},
        {"a\\~b \\\\ c", "a b \\ c"},
    };
    for (const CodeCase& c : cases) {
        EXPECT_EQ(MtextPlainText(c.text), c.plain) << c.text;
    }
}

// A paragraph text's Unicode codes were shown as "+041b+0438+0441+0442." for "Лист.": the backslash and
// the letter were dropped as a formatting code, and the digits kept. Each code is its character, and
// one of a code page is the character that page's table holds at its bytes.
TEST(DxfTextCodesTest, CharacterCodesAreTheirCharacters) {
    const CodeCase cases[] = {
        {"\\U+041b\\U+0438\\U+0441\\U+0442.", "Лист."},
        {"\\U+00D8 20 \\U+00b1\\U+0030.1", "Ø 20 ±0.1"},
        {"\\U+D83D\\U+DE00", "\U0001F600"},       // beyond 16 bits: a pair, as UTF-16 writes it
        {"\\M+5D6D0\\M+5CEC4", "中文"},           // GBK D6D0, CEC4
        {"\\M+182A0", "あ"},                      // Shift-JIS (932) 82A0
        {"\\M+2A4A4", "中"},                      // Big5 (950) A4A4
        {"\\M+3B0A1", "가"},                      // Korean (949) B0A1
        {"\\M+48861", "가"},                      // Johab (1361) 8861
        {"{\\fSimSun|b0;\\U+041b}\\Pa", "Л\na"},  // inside formatting, before a line break
        {"\\\\U+0041", "\\U+0041"},               // a backslash written as a backslash starts no code
    };
    for (const CodeCase& c : cases) {
        EXPECT_EQ(MtextPlainText(c.text), c.plain) << c.text;
    }
}

// A code that stands for no character is shown as the file holds it, and nothing breaks on it.
TEST(DxfTextCodesTest, CodesOfNoCharacterStayAsTheFileHoldsThem) {
    for (const char* text : {
             "\\U+ZZZZ",   // no hexadecimal number
             "\\U+04",     // too short, at the end
             "\\U+0000",   // no character, and would end the text for C-string readers
             "\\U+D800x",  // half of a pair alone
             "\\U+DC00",   // the second half of a pair first
             "\\M+9ABCD",  // no such code page
             "\\M+5FFFF",  // no character of GBK
             "\\M+50000",  // a zero byte
             "\\M+5D6",    // too short
             "\\M+",
             "\\U",
         }) {
        EXPECT_EQ(MtextPlainText(text), text) << text;
        EXPECT_EQ(SingleLinePlainText(text), text) << text;
    }
}

// A single-line text holds character codes too, and no formatting: its other backslashes are letters.
TEST(DxfTextCodesTest, SingleLineTextsReadOnlyCharacterCodes) {
    const CodeCase cases[] = {
        {"\\U+041b\\U+0438\\U+0441\\U+0442", "Лист"},
        {"C:\\Parts\\M+5D6D0", "C:\\Parts中"},
        {"{\\P}", "{\\P}"},
    };
    for (const CodeCase& c : cases) {
        EXPECT_EQ(SingleLinePlainText(c.text), c.plain) << c.text;
    }
}

// A dimension's "%%c10" was drawn and named as "%%c10": the "%%" codes came in raw, in single-line and
// paragraph texts alike. Each is the sign it stands for, in capitals too; the underline, overline and
// strike-through switches show nothing; a code of no sign stays as the file holds it.
TEST(DxfTextCodesTest, PercentCodesAreTheSignsTheyStandFor) {
    const CodeCase cases[] = {
        {"%%c10", "\u230010"},
        {"20%%d %%p0.1 %%C5 %%D %%P", "20\u00B0 \u00B10.1 \u23005 \u00B0 \u00B1"},
        {"100%%%", "100%"},
        {"%%uUNDER%%u %%oOVER%%O %%kSTRUCK%%K", "UNDER OVER STRUCK"},
        {"%%176 %%065%%0660", "\u00B0 AB0"},  // decimal codes: three digits, no more
        {"50% off, %%z, %%", "50% off, %%z, %%"},
        {"%%010 %%127 %%159 %%000 %%12", "%%010 %%127 %%159 %%000 %%12"},  // controls, and too short
        {"%%c\\U+00B1", "\u2300\u00B1"},  // beside a character code
    };
    for (const CodeCase& c : cases) {
        EXPECT_EQ(SingleLinePlainText(c.text), c.plain) << c.text;
        EXPECT_EQ(MtextPlainText(c.text), c.plain) << c.text;
    }
    EXPECT_EQ(MtextPlainText("{\\fArial|b1;%%c}8\\P%%p1"), "\u23008\n\u00B11");
}

}  // namespace
}  // namespace filebridge::testing
