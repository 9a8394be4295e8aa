#include "AtomicFile.h"
#include "TempHome.h"
#include "WriterLeftovers.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using cutrix::testing::TempHome;

namespace {

// A save killed between writing its temporary sibling and renaming it: a child process writes and is
// killed, as a crash or a power cut would stop the program.
void KilledSave(const std::filesystem::path& target) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string temporary;
        const int fd = platform::CreateTemporarySibling(target, temporary);
        const std::vector<char> bytes(1 << 20, 'x');
        if (fd >= 0 && ::write(fd, bytes.data(), bytes.size()) > 0) {
            ::raise(SIGKILL);
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(WriterLeftovers, OnlyTheWritersOwnPatternIsALeftover) {
    const std::pair<const char*, bool> cases[] = {
        {".drawing.lcx.tmp-a1B2c3", true},
        {".config.tmp-XyZ009", true},
        {"drawing.lcx.tmp-a1B2c3", false},
        {".drawing.lcx.tmp-a1B2c", false},
        {".drawing.lcx.tmp-a1B2c!", false},
        {".tmp-a1B2c3", false},
        {".drawing.lcx", false},
        {".drawing.lcx.tmp-a1B2c3.bak", false},
    };
    for (const auto& [name, leftover] : cases) {
        EXPECT_EQ(platform::IsWriterLeftoverName(name), leftover) << name;
    }
}

// A save still running in another process: its temporary is made and held open until the returned
// pipe's write end closes, then the writer dies without renaming it.
struct RunningSave {
    pid_t writer = -1;
    int release = -1;
};

RunningSave StartSaveThatHangs(const std::filesystem::path& target) {
    int ready[2];
    int release[2];
    EXPECT_EQ(::pipe(ready), 0);
    EXPECT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        std::string temporary;
        const int fd = platform::CreateTemporarySibling(target, temporary);
        char byte = fd >= 0 ? 'y' : 'n';
        (void)!::write(ready[1], &byte, 1);
        ::close(release[1]);
        (void)!::read(release[0], &byte, 1);  // returns once the parent closes its end
        ::raise(SIGKILL);
    }
    ::close(ready[1]);
    ::close(release[0]);
    char byte = 'n';
    EXPECT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'y') << "the hanging save could not make its temporary";
    ::close(ready[0]);
    return RunningSave{child, release[1]};
}

void EndSave(const RunningSave& save) {
    ::close(save.release);
    int status = 0;
    ASSERT_EQ(::waitpid(save.writer, &status, 0), save.writer);
}

bool IsDrawing(std::string_view target) {
    return target == "drawing.lcx";
}

// The next start removes what the killed save left the moment it was left, and nothing else: a
// temporary that a running writer still holds stays until that writer is gone, and so do names of the
// pattern for a file the program does not save there, a folder and a link.
TEST(WriterLeftovers, AKilledSavesLeftoverIsGoneAtOnceAndARunningSavesStays) {
    const std::filesystem::path folder = TempHome() / "documents";
    std::filesystem::create_directories(folder);
    for (const char* name :
         {"drawing.lcx", ".hidden-notes", "drawing.lcx.tmp-abcdef", ".x.tmp-abc", ".notes.txt.tmp-Ab12Cd"}) {
        std::ofstream(folder / name) << "kept";
    }
    std::filesystem::create_directory(folder / ".drawing.lcx.tmp-folder");
    std::filesystem::create_symlink(folder / "drawing.lcx", folder / ".drawing.lcx.tmp-Linked");
    const std::vector<std::string> kept = Names(folder);
    KilledSave(folder / "drawing.lcx");
    const RunningSave running = StartSaveThatHangs(folder / "drawing.lcx");
    ASSERT_EQ(Names(folder).size(), kept.size() + 2);

    EXPECT_EQ(platform::RemoveWriterLeftovers(folder, IsDrawing), 1u);
    EXPECT_EQ(Names(folder).size(), kept.size() + 1) << "the running save's temporary went";
    EndSave(running);
    EXPECT_EQ(platform::RemoveWriterLeftovers(folder, IsDrawing), 1u);
    EXPECT_EQ(Names(folder), kept);
}

// A temporary taken by a cleaner between its making and its lock is not written into: the writer finds
// its name gone and makes another, so the save still lands.
TEST(WriterLeftovers, AWriterWhoseTemporaryACleanerTookMakesAnother) {
    const std::filesystem::path target = TempHome() / "config";
    std::string temporary;
    const int fd = platform::CreateTemporarySibling(target, temporary);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(platform::HoldAsWritersTemporary(fd, temporary));
    std::filesystem::remove(temporary);
    EXPECT_FALSE(platform::HoldAsWritersTemporary(fd, temporary));
    ::close(fd);
    ASSERT_TRUE(platform::WriteFileAtomically(target, std::string_view("settings")));
    EXPECT_EQ(Names(TempHome()), std::vector<std::string>{"config"});
}

namespace {

std::vector<std::filesystem::path> FoldersOf(const std::vector<platform::WriterFolder>& listed) {
    std::vector<std::filesystem::path> folders;
    for (const platform::WriterFolder& written : listed) {
        folders.push_back(written.folder);
    }
    return folders;
}

// A save into a folder nobody lists (a job file beside the user's drawings) left its leftover where no
// start looked. The writer now notes each file before its first temporary, so that a save killed in any
// folder is found, and only the temporaries of the files it saved; the list keeps the newest folders,
// and notes nothing once stopped.
TEST(WriterFolderListTest, EveryFileTheWriterSavesIsListedBeforeItsTemporaryExists) {
    const std::filesystem::path list = TempHome() / "WriterFolders";
    const std::filesystem::path jobs = TempHome() / "list-jobs", drawings = TempHome() / "list-drawings";
    std::filesystem::create_directories(jobs);
    std::filesystem::create_directories(drawings);
    platform::RecordWriterFoldersIn(list);
    KilledSave(jobs / "sign.zint");  // the kill leaves the folder listed all the same
    ASSERT_TRUE(platform::WriteFileAtomically(drawings / "sign.lcx", std::string_view("drawing")));
    ASSERT_TRUE(platform::WriteFileAtomically(drawings / "other.lcx", std::string_view("drawing")));
    ASSERT_TRUE(platform::WriteFileAtomically(TempHome() / "config", std::string_view("settings")));
    const std::vector<platform::WriterFolder> expected = {
        {jobs, {"sign.zint"}}, {drawings, {"sign.lcx", "other.lcx"}}, {TempHome(), {"config"}}};
    EXPECT_EQ(platform::RecordedWriterFolders(list), expected);

    // Beyond the bound the oldest go.
    for (std::size_t index = 0; index < platform::kMostRecordedFolders; ++index) {
        const std::filesystem::path folder = TempHome() / ("list-" + std::to_string(index));
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(platform::WriteFileAtomically(folder / "f", std::string_view("x")));
    }
    const std::vector<platform::WriterFolder> listed = platform::RecordedWriterFolders(list);
    ASSERT_EQ(listed.size(), platform::kMostRecordedFolders);
    EXPECT_EQ(FoldersOf(listed).front(), TempHome() / "list-0");

    // Beyond the bound of one folder's names its oldest go.
    const std::filesystem::path many = TempHome() / "list-63";
    for (std::size_t index = 0; index < platform::kMostRecordedNames; ++index) {
        ASSERT_TRUE(platform::WriteFileAtomically(many / std::to_string(index), std::string_view("x")));
    }
    const std::vector<platform::WriterFolder> crowded = platform::RecordedWriterFolders(list);
    ASSERT_EQ(crowded.back().folder, many);
    EXPECT_EQ(crowded.back().names.size(), platform::kMostRecordedNames);
    EXPECT_EQ(crowded.back().names.front(), "0");
    EXPECT_EQ(FoldersOf(crowded), FoldersOf(listed));

    platform::RecordWriterFoldersIn({});
    const std::filesystem::path later = TempHome() / "list-later";
    std::filesystem::create_directories(later);
    ASSERT_TRUE(platform::WriteFileAtomically(later / "f", std::string_view("x")));
    EXPECT_EQ(platform::RecordedWriterFolders(list), crowded);
}

}  // namespace

namespace {

// A witness of the writers' temporaries in one folder, as a program folder's record is.
std::filesystem::path witnessedFolder;
std::vector<std::filesystem::path> toldOf;
bool existedWhenTold = false;

void WillMake(const std::filesystem::path& temporary) {
    toldOf.push_back(temporary);
    existedWhenTold = existedWhenTold || std::filesystem::exists(std::filesystem::symlink_status(temporary));
}

std::optional<bool> Named(const std::filesystem::path& leftover) {
    if (leftover.parent_path() != witnessedFolder) {
        return std::nullopt;
    }
    return std::ranges::find(toldOf, leftover) != toldOf.end();
}

constexpr platform::LeftoverWitness kWitness{WillMake, Named};

}  // namespace

// A file of the user's that bears the writer's pattern beside a file of the program's (".config.tmp-abc123"
// beside "config") was removed by its name alone. Where a witness keeps a record, the writer tells it of
// each temporary before the temporary exists, and only what it was told of goes; elsewhere the pattern
// and the caller's names still decide.
TEST(WriterLeftovers, InAWitnessedFolderOnlyTheTemporariesItWasToldOfGo) {
    witnessedFolder = TempHome() / "program";
    const std::filesystem::path elsewhere = TempHome() / "documents";
    std::filesystem::create_directories(witnessedFolder);
    std::filesystem::create_directories(elsewhere);
    platform::WitnessLeftovers(&kWitness);
    std::vector<std::string> killed;
    for (const std::filesystem::path& target : {witnessedFolder / "config", elsewhere / "drawing.lcx"}) {
        std::string temporary;
        const int descriptor = platform::CreateTemporarySibling(target, temporary);
        ASSERT_GE(descriptor, 0);
        ::close(descriptor);  // the writer is gone: its lock with it
        killed.push_back(std::filesystem::path(temporary).filename().string());
    }
    std::ofstream(witnessedFolder / ".config.tmp-abc123") << "the user's own";
    std::ofstream(elsewhere / ".drawing.lcx.tmp-abc123") << "a dead save's";

    const auto anyName = [](std::string_view) { return true; };
    EXPECT_EQ(platform::RemoveWriterLeftovers(witnessedFolder, anyName), 1u);
    EXPECT_EQ(platform::RemoveWriterLeftovers(elsewhere, anyName), 2u);
    platform::WitnessLeftovers(nullptr);

    EXPECT_EQ(Names(witnessedFolder), std::vector<std::string>{".config.tmp-abc123"});
    EXPECT_TRUE(Names(elsewhere).empty());
    EXPECT_FALSE(existedWhenTold) << "a temporary was told of only once it existed";
    ASSERT_EQ(toldOf.size(), 2u);
    EXPECT_EQ(toldOf[0].filename().string(), killed[0]);
}
