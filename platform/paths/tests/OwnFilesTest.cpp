// The program folder's record of what the program wrote there, and the start's check that goes by it:
// names alone never make a file the program's; the record, the folder's mark and the seed's bytes do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "OwnFilesKeeper.h"
#include "OwnFilesRecord.h"
#include "ProgramFolder.h"
#include "ProgramFolderCheck.h"
#include "TempHome.h"

using cutrix::testing::TempHome;
namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A seed of one font and one vendor text, named by $CUTRIX_RESOURCES for one test.
class OwnFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        seed_ = TempHome() / "seed";
        Write(seed_ / "fonts" / "SHIPPED.SHX", "shipped strokes");
        Write(seed_ / "Vendor" / "Info_En.txt", "vendor");
        setenv("CUTRIX_RESOURCES", seed_.c_str(), 1);
        home_ = TempHome() / "home";
        setenv("CUTRIX_HOME", home_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("CUTRIX_RESOURCES");
        setenv("CUTRIX_HOME", TempHome().c_str(), 1);
    }

    std::vector<std::string> Foreign(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const fs::path& entry : platform::ForeignEntries(folder)) {
            names.push_back(entry.generic_string());
        }
        return names;
    }

    fs::path seed_;
    fs::path home_;
};

// A folder holding only files of the program's names was taken for the program's at start: the user's
// own "config" was then read as a damaged settings file and removed with the folder by the uninstaller.
// The start now goes by what is provably the program's and names the first few entries that are not;
// what the program only reads from its folder (a shop's splash picture and icon, the add-on folder)
// counts as the program's.
TEST_F(OwnFilesTest, AFolderOfProgramNamesAloneWasTakenForTheProgramsOwn) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // path inside, content
        std::vector<std::string> foreign;
    };
    const Case cases[] = {
        {"empty", {}, {}},
        {"the user's config alone", {{"config", "my own notes"}}, {"config"}},
        {"the user's undo slot", {{"temp/0.tmp", "mine"}}, {"temp/0.tmp"}},
        {"a file manager's note", {{".directory", "[Desktop Entry]"}}, {".directory"}},
        {"a first start cut short: the seed's copies",
         {{"fonts/SHIPPED.SHX", "shipped strokes"}, {"Vendor/Info_En.txt", "vendor"}},
         {}},
        {"a seeded name with the user's bytes", {{"fonts/SHIPPED.SHX", "my strokes"}}, {"fonts/SHIPPED.SHX"}},
        {"what the program reads from its folder",
         {{"Splash.bmp", "BM"}, {"logo.ico", "icon"}, {"CutrixV6/config", "add-on"}},
         {}},
        {"marked by the program, with the user's files", {{"softcheck", "ID"}, {"notes.txt", "x"}}, {}},
        {"many",
         {{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}, {"e", ""}, {"f", ""}},
         {"a", "b", "c", "d", "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = TempHome() / c.what;
        fs::create_directories(folder);
        for (const auto& [inside, content] : c.files) {
            Write(folder / inside, content);
        }
        EXPECT_EQ(Foreign(folder), c.foreign);
    }
    EXPECT_TRUE(platform::ForeignEntries(TempHome() / "missing").empty());
}

// The record names what the seed copied in, with its bytes, and what the writer saved; a file that was
// there before, under a name of the program's, is the user's and may not be written over.
TEST_F(OwnFilesTest, TheRecordKnowsWhatTheProgramWroteAndNotWhatItsNamesCover) {
    Write(home_ / "temp" / "0.tmp", "the user's own");
    ASSERT_EQ(platform::ProgramFolder(), home_);
    ASSERT_TRUE(platform::WriteFileAtomically(home_ / "config", std::string_view("settings")));

    const program_folder::OwnFiles record = program_folder::OwnFiles::Read(home_);
    ASSERT_TRUE(record.Exists());
    EXPECT_TRUE(record.IsOwn(home_, "config"));
    EXPECT_TRUE(record.IsOwn(home_, "fonts/SHIPPED.SHX"));
    EXPECT_TRUE(record.IsOwn(home_, "Vendor/Info_En.txt"));
    EXPECT_FALSE(record.Lists("temp/0.tmp"));
    EXPECT_FALSE(platform::MayWriteOver(home_ / "temp" / "0.tmp"));
    EXPECT_TRUE(platform::MayWriteOver(home_ / "config"));
    EXPECT_TRUE(platform::MayWriteOver(home_ / "temp" / "1.tmp"));

    // A seeded file whose bytes the user changed is theirs from then on.
    Write(home_ / "fonts" / "SHIPPED.SHX", "my strokes");
    EXPECT_FALSE(program_folder::OwnFiles::Read(home_).IsOwn(home_, "fonts/SHIPPED.SHX"));
    EXPECT_FALSE(platform::MayWriteOver(home_ / "fonts" / "SHIPPED.SHX"));
    // The program's marked folder with its record is its own at the next start.
    ASSERT_TRUE(platform::WriteFileAtomically(home_ / "softcheck", std::string_view("ID")));
    EXPECT_TRUE(platform::ForeignEntries(home_).empty());
}

// A folder an earlier version marked has no record: its files of the program's names are the program's,
// as they were, and the seed's copies by their bytes; the rest is the user's.
TEST_F(OwnFilesTest, AnEarlierVersionsFolderKeepsWorkingAsItDid) {
    for (const auto& [inside, content] :
         std::vector<std::pair<std::string, std::string>>{{"softcheck", "ID"},
                                                          {"config", "settings"},
                                                          {"temp/0.tmp", "snapshot"},
                                                          {"temp/21.tmp", "the user's"},
                                                          {"notes.txt", "the user's"},
                                                          {"fonts/SHIPPED.SHX", "shipped strokes"}}) {
        Write(home_ / inside, content);
    }
    ASSERT_EQ(platform::ProgramFolder(), home_);
    const program_folder::OwnFiles record = program_folder::OwnFiles::Read(home_);
    for (const char* own : {"softcheck", "config", "temp/0.tmp", "fonts/SHIPPED.SHX"}) {
        EXPECT_TRUE(record.IsOwn(home_, own)) << own;
    }
    for (const char* users : {"temp/21.tmp", "notes.txt"}) {
        EXPECT_FALSE(record.Lists(users)) << users;
    }
}

}  // namespace
