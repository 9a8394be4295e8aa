// Whether a folder may become the program folder; see the header.
#include "ProgramFolderCheck.h"

#include <algorithm>
#include <string>

#include "OwnFilesKeeper.h"
#include "OwnFilesRecord.h"
#include "ProgramFolder.h"
#include "ProgramFolderNames.h"

namespace platform {
namespace {

namespace names = program_folder;

bool IsRealFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(std::filesystem::symlink_status(path, error));
}

bool IsRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error));
}

std::vector<std::filesystem::path> SortedEntries(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> entries;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        entries.push_back(entry->path());
    }
    std::ranges::sort(entries);
    return entries;
}

class Checker {
  public:
    Checker(const std::filesystem::path& folder, std::size_t most)
        : folder_(folder),
          record_(names::OwnFiles::Read(folder, SeededIn(SeedFolders()))),
          seeds_(SeedFolders()),
          most_(most) {}

    std::vector<std::filesystem::path> Foreign() {
        for (const std::filesystem::path& entry : SortedEntries(folder_)) {
            const std::string name = entry.filename().string();
            if (IsReadByTheProgram(entry, name)) {
                continue;
            }
            if (IsRealFolder(entry) &&
                std::ranges::find(names::kWrittenFolders, name) != names::kWrittenFolders.end()) {
                CheckFolder(entry);
            } else if (!IsProvablyOwn(entry)) {
                Add(entry);
            }
        }
        return std::move(foreign_);
    }

  private:
    static bool IsReadByTheProgram(const std::filesystem::path& entry, const std::string& name) {
        if (name == names::kAddOnFolder) {
            return IsRealFolder(entry);
        }
        return (name == names::kSplashPicture || name == names::kWindowIcon ||
                name == names::kOwnFilesRecord) &&
               IsRegularFile(entry);
    }

    void CheckFolder(const std::filesystem::path& folder) {
        for (const std::filesystem::path& entry : SortedEntries(folder)) {
            if (IsRealFolder(entry)) {
                CheckFolder(entry);
            } else if (!IsProvablyOwn(entry)) {
                Add(entry);
            }
        }
    }

    bool IsProvablyOwn(const std::filesystem::path& file) const {
        const std::filesystem::path inside = file.lexically_relative(folder_);
        if (record_.IsOwn(folder_, inside) || record_.NamesWritersTemporary(inside)) {
            return true;
        }
        const std::optional<names::Fingerprint> print = names::FingerprintBelow(folder_, inside);
        return print && std::ranges::any_of(seeds_, [&](const std::filesystem::path& seed) {
                   return names::FingerprintOf(seed / inside) == print;
               });
    }

    void Add(const std::filesystem::path& entry) {
        if (foreign_.size() < most_) {
            foreign_.push_back(entry.lexically_relative(folder_));
        }
    }

    const std::filesystem::path& folder_;
    const names::OwnFiles record_;
    const std::vector<std::filesystem::path> seeds_;
    const std::size_t most_;
    std::vector<std::filesystem::path> foreign_;
};

}  // namespace

std::vector<std::filesystem::path> ForeignEntries(const std::filesystem::path& folder, std::size_t most) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error) || IsRegularFile(folder / names::kInstallationIdFile)) {
        return {};
    }
    return Checker(folder, most).Foreign();
}

}  // namespace platform

namespace platform {

std::vector<std::filesystem::path> LinksInTheProgramsPlaces(const std::filesystem::path& folder) {
    namespace names = program_folder;
    std::vector<std::filesystem::path> links;
    const folder_walk::Descriptor opened = folder_walk::OpenFolderBelow(folder, {});
    if (!opened.Valid()) {
        return links;
    }
    for (const std::string& name : folder_walk::NamesIn(opened.Get())) {
        // A linked parameter library is the shop's shared library, read and saved where the link leads.
        const bool programsName =
            (names::IsSavedFileName({}, name) && name != names::kParamLibraryFile) ||
            std::ranges::find(names::kWrittenFolders, name) != names::kWrittenFolders.end();
        const folder_walk::EntryKind kind = folder_walk::KindOf(opened.Get(), name);
        if (programsName && kind == folder_walk::EntryKind::kLink) {
            links.emplace_back(name);
        }
        if (kind != folder_walk::EntryKind::kFolder ||
            (name != names::kTempFolder && name != names::kVendorFolder)) {
            continue;
        }
        const folder_walk::Descriptor inner = folder_walk::OpenSubfolder(opened.Get(), name, false);
        for (const std::string& entry :
             inner.Valid() ? folder_walk::NamesIn(inner.Get()) : std::vector<std::string>()) {
            if (names::IsWrittenFileName(name, entry) &&
                folder_walk::KindOf(inner.Get(), entry) == folder_walk::EntryKind::kLink) {
                links.push_back(std::filesystem::path(name) / entry);
            }
        }
    }
    std::ranges::sort(links);
    return links;
}

}  // namespace platform
