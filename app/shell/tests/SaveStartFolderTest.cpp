// Where the save chooser starts: beside the document, else where a document was last opened or saved
// (across runs, through the recent files' store), else the user's documents folder.
#include "SaveStartFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramFolder.h"
#include "RecentFileList.h"

namespace {

std::filesystem::path Folder(const char* name) {
    const std::filesystem::path folder = platform::ProgramFile(name);
    std::filesystem::create_directories(folder);
    return folder;
}

TEST(SaveStartFolderTest, StartsBesideTheDocumentElseWhereADocumentWasLastKeptElseInTheDocumentsFolder) {
    const std::filesystem::path opened = Folder("opened");
    const std::filesystem::path lastKept = Folder("last kept");
    const std::filesystem::path documents = Folder("Documents");
    const std::filesystem::path gone = platform::ProgramFile("gone");
    const std::filesystem::path store = platform::ProgramFile("RecentFiles");
    {
        CRecentFileList recent(store);
        recent.Add(gone / "older.lcx");
        recent.Add(lastKept / "saved.lcx");
        ASSERT_TRUE(recent.Save());
    }
    const CRecentFileList nextRun(store);  // the program started again
    const CRecentFileList none(platform::ProgramFile("no store"));
    CRecentFileList lastGone(platform::ProgramFile("no store"));
    lastGone.Add(gone / "moved.lcx");
    struct Case {
        const char* name;
        std::filesystem::path document;
        const CRecentFileList& recent;
        std::filesystem::path starts;
    };
    const Case cases[] = {
        {"a document opened from a folder", opened / "part.lcx", nextRun, opened},
        {"a new document", {}, nextRun, lastKept},
        {"a document whose folder is gone", gone / "part.lcx", nextRun, lastKept},
        {"a new document, nothing kept before", {}, none, documents},
        {"a new document, the last folder gone", {}, lastGone, documents},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveStartFolder(c.document, c.recent, documents), c.starts) << c.name;
    }
}

}  // namespace
