// The lock beside the shop's shared parameter library: another save's lock waited for or told, one left
// behind cleared (also one of this computer whose process number another program holds since), the
// leftovers of killed saves cleared, and the wait's Cancel, which saves nothing whatever its moment.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "DamagedFiles.h"
#include "ParamLibraryFixture.h"
#include "ParamLibraryLock.h"
#include "RecordingMessageSink.h"
#include "SharedLockWaitBox.h"
#include "WorkerTask.h"

namespace param_library_testing {
namespace {

namespace fs = std::filesystem;

// This computer's name, as its locks give it.
std::string ThisComputerName() {
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

// This computer's name and installation, as a lock of its program names them; a lock of an earlier
// version of the program names no boot and no start time.
std::string LockOfThisComputer(pid_t process) {
    std::string machine = ReadText("/etc/machine-id");
    while (!machine.empty() && machine.back() == '\n') {
        machine.pop_back();
    }
    return "computer=" + ThisComputerName() + "\nmachine=" + machine +
           "\nprocess=" + std::to_string(process) + "\ntoken=0123456789abcdef\n";
}

// A program started from the test: ended at once, or running until the test ends it.
class OtherProgram {
  public:
    explicit OtherProgram(bool keepsRunning) {
        char sleep[] = "/bin/sleep";
        char seconds[] = "600";
        char ends[] = "/bin/true";
        char* runs[] = {sleep, seconds, nullptr};
        char* endsAtOnce[] = {ends, nullptr};
        char** arguments = keepsRunning ? runs : endsAtOnce;
        if (::posix_spawn(&process_, arguments[0], nullptr, nullptr, arguments, environ) != 0) {
            process_ = 0;
        }
        if (!keepsRunning) {
            Reap();
        }
    }
    ~OtherProgram() {
        if (process_ != 0 && !reaped_) {
            ::kill(process_, SIGKILL);
            Reap();
        }
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    pid_t Process() const { return process_; }

  private:
    void Reap() {
        int status = 0;
        ::waitpid(process_, &status, 0);
        reaped_ = true;
    }
    pid_t process_ = 0;
    bool reaped_ = false;
};

// A lock text with another process number in place of the one it names.
std::string WithProcess(std::string lock, pid_t process) {
    const std::size_t at = lock.find("process=") + 8;
    return lock.replace(at, lock.find('\n', at) - at, std::to_string(process));
}

const std::string kOtherComputer = "computer=cutter-2\nmachine=5f3e\nprocess=4242\ntoken=feedc0de\n";

// The lock beside the shared library. Another machine's save under way (its lock fresh, or being made
// and still empty, or one of this computer's program that still runs) keeps a save from writing: it is
// told with that computer's name, or that the lock names none (it was told as "Another computer (?)"),
// or, for this computer's, with its process (it was told as another computer under this computer's name);
// nothing is written and the list shows the shared library as it is (it listed the set as if saved). A
// lock left by a save that stopped is cleared and the save goes through at once, and no lock is left
// after it: its program gone from this computer, or its process number another program's since (a
// restart after a crash: such a lock refused every save here for 10 minutes), made long ago, or left
// empty longer than a lock takes to be made.
TEST_F(SharedLibraryTest, SaveWaitsOutAnotherMachinesLockAndClearsOneLeftBehind) {
    SaveSharedSets({"Acrylic"});
    LinkTo(shared);
    const fs::path lock = fs::weakly_canonical(shared) += ".lock";
    const std::string ours = [&] {
        const SharedLibraryLock taken(fs::weakly_canonical(shared));
        return ReadText(lock);
    }();
    ASSERT_NE(ours.find("\nstarted="), std::string::npos) << ours;
    const OtherProgram running(true);
    const OtherProgram ended(false);
    const std::string thisProcess = std::to_string(::getpid());
    struct Case {
        const char* what;
        std::string lockText;
        std::chrono::minutes age;
        bool saves;
        LockHolder holder;
    };
    const Case cases[] = {
        {"another computer saving now",
         kOtherComputer,
         std::chrono::minutes(0),
         false,
         {"cutter-2", "", false}},
        {"a lock being made, still empty", "", std::chrono::minutes(0), false, {}},
        {"this computer's program still running",
         ours,
         std::chrono::minutes(0),
         false,
         {ThisComputerName(), thisProcess, true}},
        {"an earlier version's lock of this computer's program still running",
         LockOfThisComputer(::getpid()),
         std::chrono::minutes(0),
         false,
         {ThisComputerName(), thisProcess, true}},
        {"this computer's program gone",
         LockOfThisComputer(ended.Process()),
         std::chrono::minutes(0),
         true,
         {}},
        {"this computer's process number another program's since",
         WithProcess(ours, running.Process()),
         std::chrono::minutes(0),
         true,
         {}},
        {"an earlier version's lock whose number another program holds",
         LockOfThisComputer(running.Process()),
         std::chrono::minutes(0),
         true,
         {}},
        {"another computer's lock of an hour ago", kOtherComputer, std::chrono::minutes(60), true, {}},
        {"an empty lock of an hour ago", "", std::chrono::minutes(60), true, {}},
        {"an empty lock of a minute ago", "", std::chrono::minutes(1), true, {}},
    };
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    int saved = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(platform::WriteFileAtomically(lock, c.lockText));
        fs::last_write_time(lock, fs::file_time_type::clock::now() - c.age);
        ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
        const std::string before = ReadText(shared);
        library.SetSharedLockWait(std::chrono::milliseconds(0));
        const std::string name = "Plywood " + std::to_string(saved + 1);
        const ParamLibrary::Written written = library.Save(name, "", vector);
        if (c.saves) {
            ASSERT_EQ(written, ParamLibrary::Written::Done);
            ++saved;
            EXPECT_EQ(SharedNames().back(), name);
            EXPECT_FALSE(fs::exists(lock));
            EXPECT_EQ(Entries(shop), std::vector<std::string>{"materials.lib"});
            continue;
        }
        ASSERT_EQ(written, ParamLibrary::Written::SharedBusy);
        EXPECT_TRUE(ReadText(shared) == before) << "nothing written";
        EXPECT_EQ(ReadText(lock), c.lockText) << "another's lock stays as it is";
        EXPECT_EQ(library.Names(), SharedNames()) << "the set is not listed as saved";
        EXPECT_EQ(library.SharedLockHolder(), c.holder);
        const std::string told = ParamLibSharedBusyText(*library.SharedLibrary(), library.SharedLockHolder());
        const std::string waitSays =
            ParamLibSharedWaitText(*library.SharedLibrary(), library.SharedLockHolder());
        EXPECT_TRUE(
            waitSays.starts_with(c.holder.thisComputer       ? "Process " + thisProcess + " on this computer "
                                 : c.holder.computer.empty() ? std::string("A save whose lock names no ")
                                                             : std::string("Another computer (cutter-2) ")))
            << waitSays;
        const std::string again =
            "so nothing was saved: the list shows the shared library as it is, save "
            "again in a moment. ";
        const std::string sharedLibrary = "Shared library: " + library.SharedLibrary()->string();
        if (c.holder.thisComputer) {
            EXPECT_EQ(told, "Process " + thisProcess +
                                " on this computer is saving into the shared parameters "
                                "lib, " +
                                again + "Its lock (" + lock.string() +
                                ") is cleared as soon as that process has ended. " + sharedLibrary);
        } else if (c.holder.computer.empty()) {
            EXPECT_EQ(told, "A save into the shared parameters lib holds its lock (" + lock.string() +
                                "), which does not say which computer made it, " + again +
                                "A lock that a stopped save left behind is cleared 10 minutes after it was "
                                "made, an empty one after 30 seconds. " +
                                sharedLibrary);
        } else {
            EXPECT_EQ(told, "Another computer (cutter-2) is saving into the shared parameters lib, " + again +
                                "A lock that a stopped save left behind (" + lock.string() +
                                ") is cleared 10 minutes after it was made. " + sharedLibrary);
        }
        fs::remove(lock);
    }
}

// A save that finds another computer's lock waits through the library's waiter, which a window sets to
// wait behind a box: a wait the operator stopped saves nothing and the list shows the shared library as
// it is; a wait that ends with the lock taken saves. The lock this program makes holds its text from the
// moment it has its name (a save killed as it made its lock left it empty), and no draft of it stays.
TEST_F(SharedLibraryTest, SaveWaitsForAnotherComputersLockThroughTheWaiterAndItsLockIsNeverEmpty) {
    SaveSharedSets({"Acrylic"});
    LinkTo(shared);
    const fs::path lock = fs::weakly_canonical(shared) += ".lock";
    ASSERT_TRUE(platform::WriteFileAtomically(lock, "computer=cutter-2\nmachine=5f3e\nprocess=4242\n"));
    ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
    const std::string before = ReadText(shared);
    std::string waitedFor;
    library.SetSharedLockWaiter([&waitedFor](SharedLibraryLock& held) {
        waitedFor = held.Holder().computer;
        return true;  // Cancel
    });
    EXPECT_EQ(library.Save("Plywood", "", vector), ParamLibrary::Written::WaitStopped);
    EXPECT_EQ(waitedFor, "cutter-2");
    EXPECT_TRUE(ReadText(shared) == before) << "nothing written";
    EXPECT_EQ(library.Names(), std::vector<std::string>{"Acrylic"});

    std::string lockWhileHeld;
    library.SetSharedLockWaiter([&](SharedLibraryLock& held) {
        fs::remove(lock);  // the other computer's save ends
        EXPECT_TRUE(held.WaitFor(SharedLibraryLock::kNoEnd));
        lockWhileHeld = ReadText(lock);
        return false;
    });
    EXPECT_EQ(library.Save("Plywood", "", vector), ParamLibrary::Written::Done);
    EXPECT_EQ(SharedNames(), (std::vector<std::string>{"Acrylic", "Plywood"}));
    EXPECT_NE(lockWhileHeld.find("process=" + std::to_string(::getpid()) + "\n"), std::string::npos)
        << lockWhileHeld;
    EXPECT_EQ(Entries(shop), std::vector<std::string>{"materials.lib"});
}

// A save killed as it took the shared library's lock left the lock's draft (NAME.lock.new-...) for ever,
// one killed as it cleared a lock left behind left that lock under the name it moved it to
// (NAME.lock.left-...), and one killed as it wrote the shared library left its temporary
// (.NAME.tmp-...). The next save clears each whose program is gone: this computer's ended program's,
// another computer's older than any save takes, and every temporary of the shared library, which only a
// save holding the lock writes. What a save under way made stays.
TEST_F(SharedLibraryTest, NextSaveClearsWhatKilledSavesLeftBesideTheSharedLibrary) {
    SaveSharedSets({"Acrylic"});
    LinkTo(shared);
    const OtherProgram ended(false);
    struct Leftover {
        const char* name;
        std::string text;
        std::chrono::minutes age;
        bool cleared;
    };
    const Leftover leftovers[] = {
        {"materials.lib.lock.new-0123456789abcdef", LockOfThisComputer(ended.Process()),
         std::chrono::minutes(0), true},
        {"materials.lib.lock.new-feedc0de00000001", kOtherComputer, std::chrono::minutes(60), true},
        {"materials.lib.lock.left-feedc0de00000002", kOtherComputer, std::chrono::minutes(60), true},
        {"materials.lib.lock.new-feedc0de00000003", "", std::chrono::minutes(5), true},
        {".materials.lib.tmp-Ab12Cd", "[Acrylic]\r\nNote=", std::chrono::minutes(0), true},
        {"materials.lib.lock.new-feedc0de00000004", kOtherComputer, std::chrono::minutes(0), false},
        {"materials.lib.lock.new-0123456789abcde0", LockOfThisComputer(::getpid()), std::chrono::minutes(0),
         false},
        {".materials.lib.tmp-mine", "a file of the shop's", std::chrono::minutes(0), false},
    };
    for (const Leftover& leftover : leftovers) {
        ASSERT_TRUE(platform::WriteFileAtomically(shop / leftover.name, leftover.text));
        fs::last_write_time(shop / leftover.name, fs::file_time_type::clock::now() - leftover.age);
    }
    ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
    ASSERT_EQ(library.Save("Plywood", "", vector), ParamLibrary::Written::Done);
    EXPECT_EQ(SharedNames(), (std::vector<std::string>{"Acrylic", "Plywood"}));
    for (const Leftover& leftover : leftovers) {
        SCOPED_TRACE(leftover.name);
        EXPECT_EQ(fs::exists(shop / leftover.name), !leftover.cleared);
    }
}

// Runs a box as the program's window does, and cancels its wait at a moment of the test's choosing, as the
// operator's Cancel (or a signal that ends the program) stops it; it keeps what the box came to.
class CancellingRunner final : public ModalRunner {
  public:
    explicit CancellingRunner(std::function<void(WorkerTask&)> cancel) : cancel_(std::move(cancel)) {}
    int Run(WorkerTask& task) override {
        task.Start();
        cancel_(task);
        task.Join();
        cancelled = task.StopRequested();
        result = task.Result();
        return result;
    }
    int result = -1;
    bool cancelled = false;  // the Cancel came while the box's wait ran (after its end it does nothing)

  private:
    std::function<void(WorkerTask&)> cancel_;
};

// Waits, within a generous limit, until the file holds the text.
bool FileComesToHold(const fs::path& file, const std::string& text) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ReadText(file).find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Cancel in the box that waits for another computer's lock wrote the cancelled set into the program
// folder's Param.lib.damaged, and the next start told of a save that "stopped before it was written";
// a Cancel that came as the other computer's lock went was followed by one more try, which could take the
// lock and save after the box had said nothing would be. Whatever the moment of the Cancel, a box that
// ends cancelled now leaves the shared library, its folder and the program folder as they were, and the
// next start tells nothing; a box that ends with the lock taken saves.
TEST_F(SharedLibraryTest, CancelOfTheLockWaitAtAnyMomentSavesNothingAndLeavesNothing) {
    SaveSharedSets({"Acrylic"});
    LinkTo(shared);
    const fs::path lock = fs::weakly_canonical(shared) += ".lock";
    const std::string thisProcess = "process=" + std::to_string(::getpid()) + "\n";
    struct Case {
        const char* what;
        std::function<void(WorkerTask&)> cancel;
        bool surelyCancelled;  // the Cancel came while the wait could not have ended
    };
    const Case cases[] = {
        {"as the box opens", [](WorkerTask& box) { box.RequestStop(); }, true},
        {"the instant before the other computer's lock goes",
         [&](WorkerTask& box) {
             box.RequestStop();
             fs::remove(lock);
         },
         true},
        {"the instant after the other computer's lock went",
         [&](WorkerTask& box) {
             fs::remove(lock);
             box.RequestStop();
         },
         false},
        {"once this save's own lock stands",
         [&](WorkerTask& box) {
             fs::remove(lock);
             EXPECT_TRUE(FileComesToHold(lock, thisProcess));
             box.RequestStop();
         },
         false},
    };
    const fs::path folder = file.parent_path();
    platform::RecordingMessageSink messages;
    TellOfDamagedFiles(folder, messages);  // what earlier tests noted
    messages.Clear();
    for (int round = 0; round < 5; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            ASSERT_TRUE(platform::WriteFileAtomically(lock, kOtherComputer));
            ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
            const std::string sharedBefore = ReadText(shared);
            const std::vector<std::string> folderBefore = Entries(folder);
            CancellingRunner runner(c.cancel);
            SetModalRunner(&runner);
            library.SetSharedLockWaiter([this](SharedLibraryLock& held) {
                return WaitForSharedLockBehindBox(held, *library.SharedLibrary());
            });
            const ParamLibrary::Written written = library.Save("Plywood", "", vector);
            SetModalRunner(nullptr);
            if (c.surelyCancelled) {
                EXPECT_TRUE(runner.cancelled);
            }
            EXPECT_EQ(runner.result == platform::kResultCancel, runner.cancelled)
                << "a box cancelled while it waited says nothing was saved, whatever came after";
            if (runner.result == platform::kResultOk) {
                EXPECT_EQ(written, ParamLibrary::Written::Done);
                EXPECT_EQ(SharedNames(), (std::vector<std::string>{"Acrylic", "Plywood"}));
                ASSERT_EQ(library.Delete("Plywood"), ParamLibrary::Written::Done);
                continue;
            }
            EXPECT_EQ(written, ParamLibrary::Written::WaitStopped);
            EXPECT_TRUE(ReadText(shared) == sharedBefore) << "nothing written";
            EXPECT_EQ(library.Names(), std::vector<std::string>{"Acrylic"});
            EXPECT_EQ(ReadText(lock).find(thisProcess), std::string::npos) << "no lock of this save stays";
            EXPECT_EQ(Entries(folder), folderBefore) << "nothing left in the program folder";
            ParamLibrary::FinishInterruptedSave(file);  // the next start
            TellOfDamagedFiles(folder, messages);
            EXPECT_TRUE(messages.Shown().empty()) << messages.Shown().front().text;
            EXPECT_EQ(Entries(folder), folderBefore);
            EXPECT_TRUE(ReadText(shared) == sharedBefore);
            fs::remove(lock);
        }
    }
}

}  // namespace
}  // namespace param_library_testing
