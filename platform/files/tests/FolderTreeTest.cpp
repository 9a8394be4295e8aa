// Removing a folder tree: everything inside goes, links go as links, and what they point to stays.
#include "FolderTree.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <fstream>

using cutrix::testing::TempHome;
namespace fs = std::filesystem;

namespace {

fs::path Write(const fs::path& file, const char* text = "x") {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
    return file;
}

}  // namespace

TEST(FolderTree, RemovesNestedAndReadOnlyFoldersButNothingALinkPointsTo) {
    const fs::path tree = TempHome() / "tree";
    Write(tree / "a.txt");
    Write(tree / "sub" / "deeper" / "b.txt");
    Write(tree / "locked" / "c.txt");
    fs::permissions(tree / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const fs::path outsideFile = Write(TempHome() / "outside" / "keep.txt", "keep");
    fs::create_directory_symlink(TempHome() / "outside", tree / "folder-link");
    fs::create_symlink(outsideFile, tree / "file-link");

    EXPECT_TRUE(platform::RemoveFolderTree(tree).empty());
    EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
    EXPECT_TRUE(fs::exists(outsideFile));
    EXPECT_TRUE(platform::RemoveFolderTree(tree).empty()) << "a missing folder is nothing to remove";
}

TEST(FolderTree, AFolderThatIsALinkLosesOnlyTheLink) {
    const fs::path outsideFile = Write(TempHome() / "outside" / "keep.txt", "keep");
    const fs::path link = TempHome() / "Vendor";
    fs::create_directory_symlink(TempHome() / "outside", link);

    EXPECT_TRUE(platform::RemoveFolderTree(link).empty());
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    EXPECT_TRUE(fs::exists(outsideFile));
}
