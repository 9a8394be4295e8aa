// The SHX font list of the program's fonts/ folder.
#include "ShxFontList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ProgramFolder.h"
#include "ShxFontWriter.h"

namespace letterforge {
namespace {

using testing::IndexLayoutFont;
using testing::InstallFont;

TEST(ShxFontListTest, EmptyWithoutFontFolder) {
    std::filesystem::remove_all(platform::ProgramFolder() / "fonts");
    EXPECT_TRUE(ListShxFonts().empty());
    EXPECT_TRUE(IsBigShxFontMissing(ListShxFonts()));
}

// A fresh program folder is seeded with the fonts the build made, the big font among them.
TEST(ShxFontListTest, FreshProgramFolderListsTheShippedFonts) {
    const std::vector<std::string> fonts = ListShxFonts();
    EXPECT_EQ(fonts, (std::vector<std::string>{"BIG.SHX", "FS.SHX", "HERSHEY_COMPLEX.SHX", "HERSHEY_DUPLEX.SHX",
                                               "HERSHEY_GOTHIC.SHX", "HERSHEY_SCRIPT.SHX", "HERSHEY_SIMPLEX.SHX"}));
    EXPECT_FALSE(IsBigShxFontMissing(fonts));
}

TEST(ShxFontListTest, ListsShxFilesAsSpelledAndSkipsOtherFiles) {
    const std::vector<std::uint8_t> font = IndexLayoutFont({{65, {0x0}}});
    InstallFont("ROMANS.SHX", font);
    InstallFont("fs.shx", font);
    InstallFont("Txt.Shx", font);
    std::ofstream(platform::ProgramFolder() / "fonts" / "readme.txt") << "not a font";
    std::filesystem::create_directories(platform::ProgramFolder() / "fonts" / "OLD.SHX");
    EXPECT_EQ(ListShxFonts(), (std::vector<std::string>{"ROMANS.SHX", "Txt.Shx", "fs.shx"}));
}

TEST(ShxFontListTest, BigFontFoundIgnoringCase) {
    InstallFont("big.shx", testing::BigFont({{0x8140, {0x0}}}));
    EXPECT_FALSE(IsBigShxFontMissing(ListShxFonts()));
}

// A folder bearing the big font's name holds no font: the operator is told the font is missing.
TEST(ShxFontListTest, BigFontMissingWhenOnlyAFolderBearsItsName) {
    InstallFont("ROMANS.SHX", IndexLayoutFont({{65, {0x0}}}));
    std::filesystem::create_directories(platform::ProgramFolder() / "fonts" / "BIG.SHX");
    EXPECT_TRUE(IsBigShxFontMissing(ListShxFonts()));
}

}  // namespace
}  // namespace letterforge
