#include "ProgramFolder.h"
#include "AtomicFile.h"
#include "OwnFilesKeeper.h"
#include "ProgramFolderNames.h"
#include "SafeFiles.h"

#include <unistd.h>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace platform {
namespace {

std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return (value != nullptr && *value != '\0') ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path DefaultProgramFolder() {
    std::filesystem::path home = FromEnvironment("HOME");
    if (home.empty()) {
        home = std::filesystem::temp_directory_path();
    }
    return home / ".local" / "share" / "cutrix";
}

// Copies what the folder lacks of the shipped resources, keeping everything the user already has (and
// never writing through a link of theirs: a linked fonts/ gets no fonts); the writer notes each copy
// with its bytes. Hidden files of the source tree (such as .keep) are not resources.
void SeedFrom(const std::filesystem::path& resources, const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::recursive_directory_iterator entry(resources, error), end;
    for (; !error && entry != end; entry.increment(error)) {
        const std::filesystem::path& source = entry->path();
        if (source.filename().string().starts_with('.')) {
            entry.disable_recursion_pending();
            continue;
        }
        const std::filesystem::path target = folder / source.lexically_relative(resources);
        if (entry->is_directory(error)) {
            MakeFolders(target);
        } else if (folder_walk::KindBelow(folder, target.lexically_relative(folder)) ==
                   folder_walk::EntryKind::kMissing) {
            if (const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(source)) {
                WriteNewFileAtomically(target, *bytes);
            }
        }
        error.clear();
    }
}

bool Prepare(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error)) {
        return false;
    }
    // From here on nothing below the folder is reached through a link.
    ConfineBelow(folder);
    MakeFolders(folder / program_folder::kTempFolder);
    MakeFolders(folder / program_folder::kVendorFolder);
    return true;
}

// An installed program's seed lies in share/cutrix/seed beside its bin/ folder.
std::filesystem::path InstalledResourceFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    const std::filesystem::path seed = program.parent_path().parent_path() / "share" / "cutrix" / "seed";
    return std::filesystem::is_directory(seed, error) ? seed : std::filesystem::path();
}

}  // namespace

std::vector<std::filesystem::path> SeedFolders() {
    if (std::filesystem::path installed = InstalledResourceFolder(); !installed.empty()) {
        return {installed};
    }
    if (std::filesystem::path configured = FromEnvironment("CUTRIX_RESOURCES"); !configured.empty()) {
        return {configured};
    }
    return {CUTRIX_RESOURCE_DIR, CUTRIX_GENERATED_RESOURCE_DIR};
}

std::filesystem::path ResourceFolder() {
    return SeedFolders().front();
}

std::filesystem::path ProgramFolder() {
    // Seeding runs once per folder and run; tests switch $CUTRIX_HOME between folders.
    static std::mutex seedLock;
    static std::set<std::filesystem::path> seededFolders;

    std::filesystem::path folder = FromEnvironment("CUTRIX_HOME");
    if (folder.empty()) {
        folder = DefaultProgramFolder();
    }
    std::lock_guard lock(seedLock);
    if (seededFolders.contains(folder) && std::filesystem::is_directory(folder)) {
        return folder;
    }
    if (!Prepare(folder)) {
        return {};
    }
    KeepOwnFilesOf(folder, SeedFolders());
    for (const std::filesystem::path& resources : SeedFolders()) {
        SeedFrom(resources, folder);
    }
    seededFolders.insert(folder);
    return folder;
}

std::filesystem::path ProgramFile(std::string_view name) {
    std::filesystem::path folder = ProgramFolder();
    return folder.empty() ? std::filesystem::path() : folder / name;
}

std::filesystem::path HandOverFolder() {
    std::filesystem::path folder = FromEnvironment("CUTRIX_HANDOVER");
    if (folder.empty()) {
        std::filesystem::path runtime = FromEnvironment("XDG_RUNTIME_DIR");
        if (runtime.empty()) {
            runtime = std::filesystem::temp_directory_path() / ("cutrix-" + std::to_string(::getuid()));
        }
        folder = runtime / "ZintTemp";
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder;
}

}  // namespace platform
