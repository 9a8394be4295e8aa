#include "ProgramFolder.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

using cutrix::testing::TempHome;

namespace {

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream stream(file);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// Points $CUTRIX_RESOURCES at a fresh folder for one test.
class ProgramFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resources_ = TempHome() / "shipped";
        setenv("CUTRIX_RESOURCES", resources_.c_str(), 1);
        home_ = TempHome() / "home";
        setenv("CUTRIX_HOME", home_.c_str(), 1);
    }
    void TearDown() override { unsetenv("CUTRIX_RESOURCES"); }

    std::filesystem::path resources_;
    std::filesystem::path home_;
};

}  // namespace

TEST_F(ProgramFolderTest, IsCreatedWithItsSubfoldersAndSeededOnFirstUse) {
    WriteText(resources_ / "Lang_eng.ini", "[Main]\r\n");
    WriteText(resources_ / "Vendor" / "Info_En.txt", "vendor");
    EXPECT_EQ(platform::ProgramFolder(), home_);
    EXPECT_TRUE(std::filesystem::is_directory(home_ / "temp"));
    EXPECT_EQ(ReadText(home_ / "Lang_eng.ini"), "[Main]\r\n");
    EXPECT_EQ(ReadText(home_ / "Vendor" / "Info_En.txt"), "vendor");
}

TEST_F(ProgramFolderTest, SeedingNeverReplacesTheUsersFiles) {
    WriteText(resources_ / "config", "shipped");
    WriteText(home_ / "config", "edited by the user");
    EXPECT_EQ(platform::ProgramFile("config"), home_ / "config");
    EXPECT_EQ(ReadText(home_ / "config"), "edited by the user");
}

// A link of the user's where the seed copies its files, or where the program makes its folders, led the
// copies into the user's own folder. The seed now writes through no link, and the links stay.
TEST_F(ProgramFolderTest, SeedingWritesThroughNoLinkOfTheUsers) {
    WriteText(resources_ / "Lang_eng.ini", "[Main]\r\n");
    WriteText(resources_ / "fonts" / "SHIPPED.SHX", "strokes");
    const std::filesystem::path users = TempHome() / "users";
    WriteText(users / "thesis.txt", "the thesis");
    std::filesystem::create_directories(users / "fonts");
    std::filesystem::create_directories(users / "temp");
    std::filesystem::create_directories(home_);
    std::filesystem::create_symlink(users / "thesis.txt", home_ / "Lang_eng.ini");
    std::filesystem::create_directory_symlink(users / "fonts", home_ / "fonts");
    std::filesystem::create_directory_symlink(users / "temp", home_ / "temp");

    EXPECT_EQ(platform::ProgramFolder(), home_);
    EXPECT_EQ(ReadText(users / "thesis.txt"), "the thesis");
    EXPECT_TRUE(std::filesystem::is_empty(users / "fonts"));
    EXPECT_TRUE(std::filesystem::is_empty(users / "temp"));
    for (const char* link : {"Lang_eng.ini", "fonts", "temp"}) {
        EXPECT_TRUE(std::filesystem::is_symlink(home_ / link)) << link;
    }
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::symlink_status(home_ / "Vendor")));
}

TEST_F(ProgramFolderTest, AFolderThatCannotBeCreatedGivesNothing) {
    WriteText(TempHome() / "a-file", "x");
    setenv("CUTRIX_HOME", (TempHome() / "a-file" / "below").c_str(), 1);
    EXPECT_TRUE(platform::ProgramFolder().empty());
    EXPECT_TRUE(platform::ProgramFile("config").empty());
}

TEST(HandOverFolder, FollowsTheEnvironmentAndIsCreated) {
    const auto folder = TempHome() / "handover";
    setenv("CUTRIX_HANDOVER", folder.c_str(), 1);
    EXPECT_EQ(platform::HandOverFolder(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    unsetenv("CUTRIX_HANDOVER");
}
