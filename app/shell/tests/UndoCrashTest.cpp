// An undo step, a step after Undo and the history's start, each ended by a crash at every moment where
// a file takes its name: just before each rename or link that publishes a file, and just after it. The
// next start must find every slot the program's: nothing set aside, nothing said, and Undo working.
//
// The test binary stands in for the system's renameat, renameat2 and linkat (the program's libraries
// call them, and a program's own definitions come before the C library's). At each call, before it and
// after it, the program folder is copied as the disk holds it then, which is what a crash at that moment
// leaves; each copy is then started as the next start would find it.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ProgramFolder.h"
#include "ShellDocumentFixture.h"
#include "TempHome.h"
#include "UndoStore.h"

using cutrix::testing::TempHome;
namespace fs = std::filesystem;

namespace {

// The folder copied at each moment, and the copies made; nothing is copied while `watched` is empty.
fs::path watched;
std::vector<fs::path> moments;
int copiesMade = 0;

// The folder as the disk holds it, into `to`: a file with several names keeps them as names of one file,
// as the undo slots share the snapshot they were started with.
void CopyAsItStands(const fs::path& from, const fs::path& to) {
    std::map<std::pair<dev_t, ino_t>, fs::path> copied;
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / entry.path().lexically_relative(from);
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) != 0) {
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            fs::create_directories(target);
        } else if (const auto key = std::pair(info.st_dev, info.st_ino); copied.contains(key)) {
            fs::create_hard_link(copied[key], target);
        } else {
            fs::copy(entry.path(), target, fs::copy_options::copy_symlinks);
            copied[key] = target;
        }
    }
}

void Moment() {
    if (watched.empty()) {
        return;
    }
    const fs::path copy = TempHome() / ("moment-" + std::to_string(copiesMade++));
    const fs::path folder = std::exchange(watched, fs::path());  // the copy itself publishes nothing
    CopyAsItStands(folder, copy);
    watched = folder;
    moments.push_back(copy);
}

template <typename Function>
Function Real(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
    static const auto real = Real<int (*)(int, const char*, int, const char*)>("renameat");
    Moment();
    const int result = real(fromFolder, from, toFolder, to);
    Moment();
    return result;
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                         unsigned flags) noexcept {
    static const auto real = Real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    Moment();
    const int result = real(fromFolder, from, toFolder, to, flags);
    Moment();
    return result;
}

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) noexcept {
    static const auto real = Real<int (*)(int, const char*, int, const char*, int)>("linkat");
    Moment();
    const int result = real(fromFolder, from, toFolder, to, flags);
    Moment();
    return result;
}

namespace {

class UndoCrashTest : public ShellDocumentFixture {
  protected:
    void SetUp() override {
        ShellDocumentFixture::SetUp();
        // No seed: every copy is a program folder of its own, and the seed would be copied into each.
        fs::create_directories(TempHome() / "seed");
        setenv("CUTRIX_RESOURCES", (TempHome() / "seed").c_str(), 1);
    }
    void TearDown() override { unsetenv("CUTRIX_RESOURCES"); }

    // Starts the program in the folder.
    void UseFolder(const fs::path& folder) {
        setenv("CUTRIX_HOME", folder.c_str(), 1);
        ASSERT_EQ(platform::ProgramFolder(), folder);
    }

    // A program folder whose history has seen two changes and, with `undone`, one Undo; then the step,
    // with the folder copied at each of its moments.
    void RunStep(const std::string& name, bool undone, const std::function<void()>& step) {
        const fs::path folder = TempHome() / name;
        UseFolder(folder);
        manager->DeleteAll();
        history = UndoHistory();
        history.Start(doc);
        for (const double left : {0.0, 10.0}) {
            AddSquare(left, 0, 5);
            history.OnDrawingModified(doc);
        }
        if (undone) {
            ASSERT_TRUE(history.Undo(doc));
        }
        moments.clear();
        watched = folder;
        step();
        watched.clear();
    }

    // The start in the folder a crash left finds nothing to set aside and says nothing, and an undo step
    // then Undo gives the drawing back.
    void ExpectTheNextStartWorks(const fs::path& folder) {
        UseFolder(folder);
        UndoHistory next;
        next.Start(doc);
        EXPECT_TRUE(next.IsWorking()) << next.StatusText();
        EXPECT_EQ(next.StatusText(), "");
        const std::vector<double> before = ElementLefts();
        AddSquare(50, 0, 5);
        next.OnDrawingModified(doc);
        ASSERT_TRUE(next.Undo(doc));
        EXPECT_EQ(ElementLefts(), before);
    }

    UndoHistory history;
};

TEST_F(UndoCrashTest, ACrashAtAnyMomentOfAnUndoStepLeavesUndoWorkingAtTheNextStart) {
    struct Case {
        const char* name;
        bool undone;
        std::function<void()> step;
    };
    const Case cases[] = {
        {"an undo step", false,
         [this] {
             AddSquare(20, 0, 5);
             history.OnDrawingModified(doc);
         }},
        {"a step after Undo, which drops the newer snapshots", true,
         [this] {
             AddSquare(30, 0, 5);
             history.OnDrawingModified(doc);
         }},
        {"the history's start", false, [this] { history.Start(doc); }},
    };
    for (const Case& c : cases) {
        RunStep(c.name, c.undone, c.step);
        const std::vector<fs::path> crashes = moments;
        EXPECT_GT(crashes.size(), 40u) << c.name << ": every slot takes its name once";
        for (std::size_t at = 0; at < crashes.size(); ++at) {
            SCOPED_TRACE(std::string(c.name) + ", moment " + std::to_string(at));
            ExpectTheNextStartWorks(crashes[at]);
            if (HasFailure()) {
                return;
            }
        }
    }
}

}  // namespace
