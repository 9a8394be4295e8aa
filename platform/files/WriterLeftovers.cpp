#include "WriterLeftovers.h"
#include "ProgramFolderNames.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <string>

#include "AtomicFile.h"
#include "SafeFiles.h"

namespace platform {

namespace {

// The list's file and the files in it, shared by every thread that writes.
struct TargetRecord {
    std::mutex mutex;
    std::filesystem::path listFile;
    std::vector<std::filesystem::path> targets;  // noted by this process: the list holds them already
};

TargetRecord& Record() {
    static TargetRecord record;
    return record;
}

// Writing the list is itself a write through a temporary: that write must not note its file again.
thread_local bool writingTheList = false;

std::atomic<const LeftoverWitness*> witness = nullptr;

// Whether the witness lets the leftover go: it named it, or it keeps no record of its folder.
bool WitnessLetsGo(const std::filesystem::path& leftover) {
    const LeftoverWitness* asked = witness.load();
    if (asked == nullptr || asked->named == nullptr) {
        return true;
    }
    return asked->named(leftover).value_or(true);
}

std::string ListText(const std::vector<std::filesystem::path>& targets) {
    std::string text;
    for (const std::filesystem::path& target : targets) {
        text += target.string();
        text += '\n';
    }
    return text;
}

// The list's lines, oldest first: each an absolute path.
std::vector<std::filesystem::path> ListedTargets(const std::filesystem::path& listFile) {
    constexpr std::uintmax_t kMostListBytes = 1u << 20;
    const LimitedRead read = ReadWholeFileWithin(listFile, kMostListBytes);
    std::vector<std::filesystem::path> targets;
    if (read.status != ReadStatus::kRead) {
        return targets;
    }
    std::string_view text(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.front() == '/') {
            targets.emplace_back(line);
        }
    }
    return targets;
}

// Keeps the newest names of the newest target's folder, and the newest folders.
void KeepNewest(std::vector<std::filesystem::path>& targets) {
    const std::filesystem::path newestFolder = targets.back().parent_path();
    const auto inNewestFolder = [&newestFolder](const std::filesystem::path& target) {
        return target.parent_path() == newestFolder;
    };
    while (static_cast<std::size_t>(std::ranges::count_if(targets, inNewestFolder)) > kMostRecordedNames) {
        targets.erase(std::ranges::find_if(targets, inNewestFolder));
    }
    std::vector<std::filesystem::path> folders;
    for (const std::filesystem::path& target : targets) {
        if (std::ranges::find(folders, target.parent_path()) == folders.end()) {
            folders.push_back(target.parent_path());
        }
    }
    for (std::size_t oldest = 0; oldest + kMostRecordedFolders < folders.size(); ++oldest) {
        std::erase_if(targets, [&](const std::filesystem::path& target) {
            return target.parent_path() == folders[oldest];
        });
    }
}

// Removes the temporary `name` of the open folder when no writer holds it. It is locked while it is
// removed, so that a writer that made it a moment ago waits for the lock, then finds its name gone and
// makes another.
bool RemoveUnlessHeld(int folder, const std::string& name) {
    // Opened for writing: where locks are emulated over the network, an exclusive lock needs it.
    const folder_walk::Descriptor temporary(
        ::openat(folder, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!temporary.Valid()) {
        return false;
    }
    struct stat info {};
    return ::fstat(temporary.Get(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::flock(temporary.Get(), LOCK_EX | LOCK_NB) == 0 &&
           folder_walk::NamesTheSameFile(folder, name, temporary.Get()) &&
           ::unlinkat(folder, name.c_str(), 0) == 0;
}

}  // namespace

void RecordWriterFoldersIn(const std::filesystem::path& listFile) {
    TargetRecord& record = Record();
    const std::lock_guard lock(record.mutex);
    record.listFile = listFile;
    record.targets.clear();
}

std::vector<WriterFolder> RecordedWriterFolders(const std::filesystem::path& listFile) {
    std::vector<WriterFolder> folders;
    for (const std::filesystem::path& target : ListedTargets(listFile)) {
        const std::filesystem::path folder = target.parent_path();
        auto listed = std::ranges::find(folders, folder, &WriterFolder::folder);
        if (listed == folders.end()) {
            listed = folders.insert(folders.end(), WriterFolder{folder, {}});
        }
        listed->names.push_back(target.filename().string());
    }
    return folders;
}

void NoteWriterTarget(const std::filesystem::path& target) {
    if (writingTheList) {
        return;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(target, error).lexically_normal();
    const std::string name = absolute.string();
    if (error || !absolute.has_filename() || name.find('\n') != std::string::npos) {
        return;  // a name the list cannot hold on one line
    }
    TargetRecord& record = Record();
    const std::lock_guard lock(record.mutex);
    if (record.listFile.empty() || std::ranges::find(record.targets, absolute) != record.targets.end()) {
        return;  // noted already by this process
    }
    record.targets.push_back(absolute);
    // The list on disk is taken afresh, so that what another process listed since is kept.
    std::vector<std::filesystem::path> listed = ListedTargets(record.listFile);
    if (std::ranges::find(listed, absolute) != listed.end()) {
        return;
    }
    listed.push_back(absolute);
    KeepNewest(listed);
    writingTheList = true;
    WriteFileAtomically(record.listFile, std::string_view(ListText(listed)));
    writingTheList = false;
}

void WitnessLeftovers(const LeftoverWitness* newWitness) {
    witness = newWitness;
}

void NoteWritersTemporary(const std::filesystem::path& temporary) {
    if (const LeftoverWitness* told = witness.load(); told != nullptr && told->willMake != nullptr) {
        told->willMake(temporary);
    }
}

bool IsWriterLeftoverName(std::string_view name) {
    return !program_folder::WriterTemporaryTarget(name).empty();
}

bool HoldAsWritersTemporaryIn(int descriptor, int folder, const std::string& name) {
    while (::flock(descriptor, LOCK_EX) != 0) {
        if (errno != EINTR) {
            return true;  // no locks here: nobody can tell owners apart, nor take it away
        }
    }
    return folder_walk::NamesTheSameFile(folder, name, descriptor);
}

bool HoldAsWritersTemporary(int descriptor, const std::string& temporaryPath) {
    const std::optional<EntryPlace> place = OpenEntryPlace(temporaryPath);
    return place && HoldAsWritersTemporaryIn(descriptor, place->folder.Get(), place->name);
}

std::size_t RemoveWriterLeftovers(const std::filesystem::path& folder,
                                  const std::function<bool(std::string_view target)>& isSavedHere) {
    const folder_walk::Descriptor opened = OpenFolder(folder);
    if (!opened.Valid()) {
        return 0;
    }
    std::size_t removed = 0;
    for (const std::string& name : folder_walk::NamesIn(opened.Get())) {
        const std::string_view target = program_folder::WriterTemporaryTarget(name);
        if (!target.empty() && isSavedHere(target) && WitnessLetsGo(folder / name) &&
            RemoveUnlessHeld(opened.Get(), name)) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace platform
