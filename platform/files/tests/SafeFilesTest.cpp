// Below a confined folder (the program folder) no write, rename, second name, removal or folder made
// goes through a symbolic link, neither one at the entry's own name nor one standing for a folder on the
// way: the operation fails, the link stays, and what it points to keeps its bytes.
#include "AtomicFile.h"
#include "AtomicFileStream.h"
#include "KeepAside.h"
#include "ProgramFolderNames.h"
#include "SafeFiles.h"
#include "ScratchFile.h"
#include "TempHome.h"
#include "WriterLeftovers.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>

using cutrix::testing::TempHome;
namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string Content(const fs::path& file) {
    const auto bytes = platform::ReadWholeFile(file);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

// Every entry below the folder with its bytes ("/" for a folder, "->" and the target for a link).
std::map<std::string, std::string> Tree(const fs::path& folder) {
    std::map<std::string, std::string> tree;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string inside = entry.path().lexically_relative(folder).string();
        tree[inside] = entry.is_symlink()     ? "-> " + fs::read_symlink(entry.path()).string()
                       : entry.is_directory() ? "/"
                                              : Content(entry.path());
    }
    return tree;
}

// A confined program folder holding a file of the program's, beside the user's folder outside it with a
// thesis and a folder of their own files.
class SafeFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Write(outside_ / "thesis.txt", "706 bytes of a thesis");
        Write(outside_ / "docs" / "3.tmp", "the user's 3.tmp");
        Write(outside_ / "docs" / ".3.tmp.tmp-Ab12Cd", "the user's look-alike");
        Write(home_ / "source", "the program's");
        platform::ConfineBelow(home_);
    }

    const fs::path home_ = TempHome() / "home";
    const fs::path outside_ = TempHome() / "outside";
};

// The link stands at the entry's own name ("config" links to the thesis) or for the folder on the way
// ("temp" links to the user's folder, and the entry is "temp/3.tmp").
TEST_F(SafeFilesTest, ALinkAtTheNameOrOnTheWayIsNeverWrittenThroughRenamedOverOrRemoved) {
    struct Placement {
        const char* what;
        fs::path link;
        fs::path pointsTo;
        fs::path target;
    };
    const Placement placements[] = {
        {"a link at the name", home_ / "config", outside_ / "thesis.txt", home_ / "config"},
        {"a linked folder on the way", home_ / "temp", outside_ / "docs", home_ / "temp" / "3.tmp"},
    };
    struct Operation {
        const char* what;
        std::function<bool(const fs::path& target)> act;
    };
    const fs::path source = home_ / "source";
    const Operation operations[] = {
        {"a whole-file write",
         [](const fs::path& target) {
             return platform::WriteFileAtomically(target, std::string_view("the program's"));
         }},
        {"a streamed write",
         [](const fs::path& target) {
             platform::AtomicFileStream stream(target, platform::Durability::kWhileRunning);
             return stream.File() != nullptr && std::fputs("the program's", stream.File()) >= 0 &&
                    stream.Commit();
         }},
        {"a new file's write",
         [](const fs::path& target) {
             return platform::WriteNewFileAtomically(target, std::vector<std::uint8_t>{'x'});
         }},
        {"a rename over it",
         [&source](const fs::path& target) { return platform::RenameFile(source, target); }},
        {"a rename of it",
         [this](const fs::path& target) { return platform::RenameFile(target, home_ / "moved"); }},
        {"a second name of it",
         [this](const fs::path& target) { return platform::LinkFile(target, home_ / "second"); }},
        {"a removal", [](const fs::path& target) { return platform::RemoveFile(target); }},
        {"keeping it aside",
         [](const fs::path& target) { return platform::KeepAside(target, ".damaged").has_value(); }},
        {"a temporary beside it",
         [](const fs::path& target) {
             std::string temporary;
             const int descriptor = platform::CreateTemporarySibling(target, temporary);
             if (descriptor >= 0) {
                 ::close(descriptor);
             }
             return descriptor >= 0;
         }},
    };
    for (const Placement& placement : placements) {
        for (const Operation& operation : operations) {
            SCOPED_TRACE(std::string(placement.what) + ", " + operation.what);
            fs::remove(placement.link);
            fs::create_symlink(placement.pointsTo, placement.link);
            const auto outside = Tree(outside_);
            const auto home = Tree(home_);

            EXPECT_FALSE(operation.act(placement.target));
            EXPECT_EQ(Tree(outside_), outside);
            EXPECT_EQ(Tree(home_), home) << "the link or the program's own file changed";
        }
    }
}

// A second name, work made in a folder, and the start's removal of what killed saves left, find a linked
// folder in the folder's place and do nothing there.
TEST_F(SafeFilesTest, ALinkedFolderGetsNoScratchFileNoFoldersAndLosesNoLookAlikes) {
    fs::create_directory_symlink(outside_ / "docs", home_ / "temp");
    const auto outside = Tree(outside_);

    EXPECT_TRUE(platform::ScratchFile(home_ / "temp", "download-", ".zint").Path().empty());
    EXPECT_FALSE(platform::LinkFile(home_ / "source", home_ / "temp" / "second"));
    EXPECT_FALSE(platform::MakeFolders(home_ / "temp" / "sub"));
    EXPECT_EQ(platform::RemoveWriterLeftovers(home_ / "temp", [](std::string_view) { return true; }), 0u);
    EXPECT_TRUE(platform::IsBehindALink(home_ / "temp" / "3.tmp"));
    EXPECT_TRUE(platform::IsBehindALink(home_ / "temp"));
    EXPECT_EQ(Tree(outside_), outside);
}

// What is no link works as before, below the confined folder as well as in a folder reached through a
// link elsewhere, and a confined folder that is itself a link (the folder someone chose) is taken.
TEST_F(SafeFilesTest, RealFilesAndFoldersAndAChosenLinkedFolderWorkAsBefore) {
    ASSERT_TRUE(platform::MakeFolders(home_ / "temp" / "deep"));
    ASSERT_TRUE(platform::WriteFileAtomically(home_ / "temp" / "0.tmp", std::string_view("snapshot")));
    ASSERT_TRUE(platform::RenameFile(home_ / "temp" / "0.tmp", home_ / "temp" / "1.tmp"));
    ASSERT_TRUE(platform::LinkFile(home_ / "temp" / "1.tmp", home_ / "temp" / "2.tmp"));
    EXPECT_EQ(Content(home_ / "temp" / "2.tmp"), "snapshot");
    EXPECT_TRUE(platform::RemoveFile(home_ / "temp" / "1.tmp"));
    EXPECT_TRUE(platform::RemoveFile(home_ / "temp" / "1.tmp")) << "a missing file is removed already";
    {
        const platform::ScratchFile job(home_ / "temp", "download-", ".zint");
        ASSERT_FALSE(job.Path().empty());
        EXPECT_TRUE(fs::is_regular_file(job.Path()));
        EXPECT_TRUE(program_folder::IsTemporaryJobName(job.Path().filename().string())) << job.Path();
    }
    EXPECT_EQ(Tree(home_ / "temp"),
              (std::map<std::string, std::string>{{"2.tmp", "snapshot"}, {"deep", "/"}}));

    // Not confined: a document saved through the user's own linked folder.
    fs::create_directory_symlink(outside_ / "docs", TempHome() / "documents");
    EXPECT_TRUE(
        platform::WriteFileAtomically(TempHome() / "documents" / "drawing.lcx", std::string_view("drawing")));
    EXPECT_EQ(Content(outside_ / "docs" / "drawing.lcx"), "drawing");

    // A confined folder named through a link of someone's choosing.
    fs::create_directory_symlink(home_, TempHome() / "chosen");
    platform::ConfineBelow(TempHome() / "chosen");
    EXPECT_TRUE(
        platform::WriteFileAtomically(TempHome() / "chosen" / "config", std::string_view("settings")));
    EXPECT_EQ(Content(home_ / "config"), "settings");
}

}  // namespace
