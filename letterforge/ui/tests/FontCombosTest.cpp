// The font lists: the SHX fonts of a fonts/ folder with their marks and the big-font message, and the
// TrueType list of the test fonts with its row height.
#include "FontCombos.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>

#include "LetterforgeIcons.h"
#include "ShxFontWriter.h"
#include "TextDialogTest.h"
#include "TextEdit.h"

namespace letterforge {
namespace {

class FontCombosTest : public testing::TextDialogTest {
  protected:
    FontCombosTest() { DialogLanguage = 1; }

    static QImage IconPicture(const QIcon& icon) { return icon.pixmap(kFontIconSize).toImage(); }

    static std::vector<std::string> Names(const QComboBox& combo) {
        std::vector<std::string> names;
        for (int i = 0; i < combo.count(); ++i) {
            names.push_back(combo.itemText(i).toStdString());
        }
        return names;
    }
};

TEST_F(FontCombosTest, ShxListNamesTheFilesAsFoundAndMarksTheStrokeFontsIgnoringCase) {
    InstallShx("ROMANS.SHX");
    InstallShx("FS.SHX");
    InstallShx("fs.shx");
    InstallShx("BIG.SHX");
    CShxFontCombo combo;
    combo.SetItemFontHeight(14, true);
    ASSERT_EQ(Names(combo), (std::vector<std::string>{"BIG.SHX", "FS.SHX", "ROMANS.SHX", "fs.shx"}));
    const QImage strokeMark = IconPicture(ShxFontIcon(true));
    const QImage plainMark = IconPicture(ShxFontIcon(false));
    EXPECT_EQ(IconPicture(combo.itemIcon(1)), strokeMark);
    EXPECT_EQ(IconPicture(combo.itemIcon(3)), strokeMark);
    EXPECT_EQ(IconPicture(combo.itemIcon(2)), plainMark);
    EXPECT_NE(strokeMark, plainMark);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(FontCombosTest, MissingBigFontIsToldAtEachFillingAndTheListIsFilledAllTheSame) {
    InstallShx("ROMANS.SHX");
    for (int opening = 1; opening <= 2; ++opening) {
        CShxFontCombo combo;
        combo.SetItemFontHeight(14, true);
        EXPECT_EQ(combo.count(), 1);
        ASSERT_EQ(messages.Shown().size(), static_cast<std::size_t>(opening));
        EXPECT_EQ(messages.Shown().back().text, "Not find shx font file BIG.SHX!");
    }
    DialogLanguage = 0;
    CShxFontCombo chinese;
    chinese.SetItemFontHeight(14, true);
    EXPECT_EQ(messages.Shown().back().text, "未找到字体BIG.SHX文件");
}

TEST_F(FontCombosTest, ShxListIsEmptyWithoutFontFiles) {
    testing::UseOnlyTestFonts();
    CShxFontCombo combo;
    combo.SetItemFontHeight(14, true);
    EXPECT_EQ(combo.count(), 0);
    combo.SelectFontName("");
    EXPECT_EQ(combo.SelectedFontName(), "");
}

TEST_F(FontCombosTest, TrueTypeListHoldsTheTestFamiliesMarkedAndRowsOfFontHeightPlusFour) {
    CTrueTypeFontCombo combo;
    EXPECT_EQ(combo.count(), 0);  // filled when the dialog sets its height
    combo.SetItemFontHeight(14, true);
    ASSERT_EQ(Names(combo), (std::vector<std::string>{"Cantarell", "DejaVu Sans", "DejaVu Serif"}));
    combo.showPopup();  // the rows are those of the dropped list
    for (int i = 0; i < combo.count(); ++i) {
        EXPECT_TRUE(combo.itemData(i).toBool()) << i;
        EXPECT_EQ(combo.view()->sizeHintForRow(i), 18) << i;
    }
    combo.hidePopup();
    EXPECT_EQ(combo.ItemFont("DejaVu Serif").family(), "DejaVu Serif");
    EXPECT_EQ(combo.ItemFont("DejaVu Serif").pixelSize(), 14);
}

TEST_F(FontCombosTest, ANameTheListLacksIsKeptAsAnEntryOfItsOwnAndAKnownOneIsFoundIgnoringCase) {
    CTrueTypeFontCombo combo;
    combo.SetItemFontHeight(14, true);
    combo.SelectFontName("dejavu serif");
    EXPECT_EQ(combo.SelectedFontName(), "DejaVu Serif");
    combo.SelectFontName("Tahoma");
    EXPECT_EQ(combo.SelectedFontName(), "Tahoma");
    EXPECT_EQ(combo.count(), 4);
}

// The closed list is as wide as the dialog lays it out, not as its longest name: a machine with many or
// long family names neither widens the dialog nor measures every name at each opening.
TEST_F(FontCombosTest, ClosedListWidthIsTheSameWhateverTheNames) {
    CTrueTypeFontCombo empty;
    CTrueTypeFontCombo filled;
    filled.SetItemFontHeight(14, true);
    filled.SelectFontName("A Family Name Far Longer Than Any Width The Dialog Gives Its Font List");
    ASSERT_GT(filled.count(), 3);
    EXPECT_EQ(filled.sizeHint(), empty.sizeHint());
    EXPECT_EQ(filled.minimumSizeHint(), empty.minimumSizeHint());
}

// The dropped list, with its view and frame, is made when the operator first drops it; filling, selecting
// and laying out the closed list must not make it.
TEST_F(FontCombosTest, FillingAndLayingOutMakeNoDroppedList) {
    InstallShx("ROMANS.SHX");
    CTrueTypeFontCombo trueType;
    CShxFontCombo shx;
    for (FontListCombo* combo : std::initializer_list<FontListCombo*>{&trueType, &shx}) {
        combo->SetItemFontHeight(14, true);
        combo->SelectFontName("GONE");
        combo->sizeHint();
        combo->minimumSizeHint();
        EXPECT_EQ(combo->findChild<QAbstractItemView*>(), nullptr) << combo->metaObject()->className();
    }
}

}  // namespace
}  // namespace letterforge
