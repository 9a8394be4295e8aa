// The run's names, its lock, and the other runs found in the program folder.
#include "RunFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <set>
#include <sstream>

#include "AtomicFile.h"
#include "FolderWalk.h"
#include "OwnFilesKeeper.h"
#include "ProgramFolder.h"
#include "ProgramFolderNames.h"
#include "SafeFiles.h"

namespace {

std::filesystem::path TempFolder() {
    return platform::ProgramFolder() / program_folder::kTempFolder;
}

// The first line of a small system file; empty when it cannot be read.
std::string FirstLineOf(const char* file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// The moment the process began, in clock ticks since the boot: the 22nd field of its stat line, counted
// after the command's name, which may hold spaces and parentheses of its own.
std::string ProcessStartTicks() {
    const std::string stat = FirstLineOf("/proc/self/stat");
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) {
        return "0";
    }
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string field;
    constexpr int kStartTimeAfterName = 20;  // fields 3 (the state) to 22
    for (int at = 0; at < kStartTimeAfterName && fields >> field; ++at) {
    }
    return !field.empty() && std::ranges::all_of(field, [](char c) { return c >= '0' && c <= '9'; }) ? field
                                                                                                     : "0";
}

// The boot's identity, its first eight hexadecimal digits: enough to tell the boots of one machine apart.
std::string BootName() {
    std::string boot;
    for (const char c : FirstLineOf("/proc/sys/kernel/random/boot_id")) {
        if (program_folder::IsLetterOrDigit(c) && boot.size() < 8) {
            boot += c;
        }
    }
    return boot.empty() ? "0" : boot;
}

std::optional<RunFiles>& NamedRun() {
    static std::optional<RunFiles> run;
    return run;
}

std::unique_ptr<RunLock>& ThisRunsLock() {
    static std::unique_ptr<RunLock> lock;
    return lock;
}

}  // namespace

RunFiles RunFiles::Before() {
    return RunFiles(std::string());
}

RunFiles RunFiles::Named(std::string name) {
    return RunFiles(std::move(name));
}

namespace {

std::filesystem::path RunFile(const std::string& run, std::string_view file) {
    return TempFolder() / (std::string(program_folder::kRunFilePrefix) + run + '.' + std::string(file));
}

}  // namespace

std::filesystem::path RunFiles::Lock() const {
    // The run before held no lock: starts of this build share one, so that only one of them offers it.
    return RunFile(IsBefore() ? std::string("before") : name_, program_folder::kRunLockFile);
}

std::filesystem::path RunFiles::Note() const {
    return IsBefore() ? platform::ProgramFile(program_folder::kUnsavedDrawingNote)
                      : RunFile(name_, program_folder::kRunNoteFile);
}

std::filesystem::path RunFiles::Kept() const {
    return IsBefore() ? platform::ProgramFile(program_folder::kKeptDrawingFile)
                      : RunFile(name_, program_folder::kRunKeptFile);
}

std::filesystem::path RunFiles::Layers() const {
    return IsBefore() ? TempFolder() / program_folder::kUndoLayersFile
                      : RunFile(name_, program_folder::kRunLayersFile);
}

std::filesystem::path RunFiles::Place() const {
    return IsBefore() ? std::filesystem::path() : RunFile(name_, program_folder::kRunPlaceFile);
}

std::filesystem::path RunFiles::Slot(int index) const {
    const std::string slot = std::to_string(index) + std::string(program_folder::kUndoSlotSuffix);
    return IsBefore() ? TempFolder() / slot : RunFile(name_, slot);
}

std::vector<std::filesystem::path> RunFiles::All() const {
    std::vector<std::filesystem::path> files = {Note(), Kept(), Layers()};
    if (!IsBefore()) {
        files.push_back(Place());
    }
    for (int index = 0; index <= program_folder::kLastUndoSlot; ++index) {
        files.push_back(Slot(index));
    }
    files.push_back(Lock());
    return files;
}

std::unique_ptr<RunLock> RunLock::Take(const RunFiles& run, bool make) {
    const std::filesystem::path file = run.Lock();
    if (make && !std::filesystem::exists(std::filesystem::symlink_status(file)) &&
        (!platform::MakeFolders(file.parent_path()) ||
         !platform::WriteFileAtomically(file, std::string_view(), platform::Durability::kWhileRunning))) {
        return nullptr;
    }
    // Never through a link: the lock file is the program's own.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) {
        return nullptr;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<RunLock>(new RunLock(descriptor));
}

RunLock::~RunLock() {
    ::close(descriptor_);
}

bool RunLives(const RunFiles& run) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(run.Lock(), error)) &&
           RunLock::Take(run, false) == nullptr;
}

std::string ThisProcessRunName() {
    return std::to_string(::getpid()) + '-' + BootName() + '-' + ProcessStartTicks();
}

const RunFiles& ThisRun() {
    std::optional<RunFiles>& run = NamedRun();
    if (!run) {
        run = RunFiles::Named(ThisProcessRunName());
    }
    return *run;
}

bool HoldThisRun() {
    std::unique_ptr<RunLock>& lock = ThisRunsLock();
    if (!lock) {
        lock = RunLock::Take(ThisRun(), true);
    }
    return lock != nullptr;
}

void EndThisRun() {
    const RunFiles& run = ThisRun();
    std::error_code error;
    const bool keeps = std::filesystem::exists(std::filesystem::symlink_status(run.Note(), error)) ||
                       std::filesystem::exists(std::filesystem::symlink_status(run.Kept(), error));
    if (!keeps) {
        for (const std::filesystem::path& file : run.All()) {
            platform::RemoveOwnFile(file);
        }
    }
    ThisRunsLock().reset();
}

std::vector<RunFiles> OtherRuns() {
    std::set<std::string> names;
    const platform::folder_walk::Descriptor folder = platform::OpenFolder(TempFolder());
    if (folder.Valid()) {
        for (const std::string& name : platform::folder_walk::NamesIn(folder.Get())) {
            if (const std::optional<program_folder::RunFileName> file =
                    program_folder::SplitRunFileName(name);
                file && file->run != "before" && file->run != ThisRun().Name()) {
                names.emplace(file->run);
            }
        }
    }
    std::vector<RunFiles> runs;
    const RunFiles before = RunFiles::Before();
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(before.Note(), error)) ||
        std::filesystem::exists(std::filesystem::symlink_status(before.Kept(), error)) ||
        std::filesystem::exists(std::filesystem::symlink_status(before.Slot(0), error))) {
        runs.push_back(before);
    }
    for (const std::string& name : names) {
        runs.push_back(RunFiles::Named(name));
    }
    return runs;
}

ScopedRun::ScopedRun(std::string name) : before_(NamedRun()), lockBefore_(std::move(ThisRunsLock())) {
    NamedRun() = RunFiles::Named(std::move(name));
}

ScopedRun::~ScopedRun() {
    NamedRun() = before_;
    ThisRunsLock() = std::move(lockBefore_);
}
