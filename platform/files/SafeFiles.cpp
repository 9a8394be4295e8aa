// Writing, renaming and removing without following a link below a confined folder; see the header.
#include "SafeFiles.h"

#include <stdio.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace platform {
namespace {

using folder_walk::Descriptor;
using folder_walk::EntryKind;

struct ConfinedFolders {
    std::mutex mutex;
    std::vector<std::filesystem::path> folders;
};

ConfinedFolders& Confined() {
    static ConfinedFolders confined;
    return confined;
}

// Absolute, without "." and "..", and without a trailing separator.
std::filesystem::path Normal(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path normal = std::filesystem::absolute(path, error).lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path()) {
        normal = normal.parent_path();
    }
    return normal;
}

// The path inside `folder`: empty for the folder itself, nothing when it lies elsewhere.
std::optional<std::filesystem::path> InsideOf(const std::filesystem::path& folder,
                                              const std::filesystem::path& path) {
    const std::filesystem::path inside = path.lexically_relative(folder);
    if (inside.empty() || *inside.begin() == "..") {
        return std::nullopt;
    }
    return inside == "." ? std::filesystem::path() : inside;
}

// The innermost confined folder that holds the path (its own choice of folder, when confined folders
// nest) and the path inside it.
std::optional<std::pair<std::filesystem::path, std::filesystem::path>> ConfinedPlaceOf(
    const std::filesystem::path& normal) {
    ConfinedFolders& confined = Confined();
    const std::lock_guard lock(confined.mutex);
    std::optional<std::pair<std::filesystem::path, std::filesystem::path>> found;
    for (const std::filesystem::path& folder : confined.folders) {
        const std::optional<std::filesystem::path> inside = InsideOf(folder, normal);
        if (inside && (!found || folder.native().size() > found->first.native().size())) {
            found.emplace(folder, *inside);
        }
    }
    return found;
}

Descriptor OpenNormalFolder(const std::filesystem::path& normal, bool makeFolders) {
    if (const auto place = ConfinedPlaceOf(normal)) {
        return folder_walk::OpenFolderBelow(place->first, place->second, makeFolders);
    }
    if (makeFolders) {
        std::error_code ignored;
        std::filesystem::create_directories(normal, ignored);
    }
    return Descriptor(::open(normal.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

std::atomic<const WrittenFilesObserver*> observer = nullptr;

}  // namespace

void ConfineBelow(const std::filesystem::path& folder) {
    const std::filesystem::path normal = Normal(folder);
    ConfinedFolders& confined = Confined();
    const std::lock_guard lock(confined.mutex);
    if (std::ranges::find(confined.folders, normal) == confined.folders.end()) {
        confined.folders.push_back(normal);
    }
}

std::optional<EntryPlace> OpenEntryPlace(const std::filesystem::path& entry, bool makeFolders) {
    const std::filesystem::path normal = Normal(entry);
    if (!normal.has_filename() || !normal.has_relative_path()) {
        return std::nullopt;
    }
    EntryPlace place;
    place.name = normal.filename().string();
    if (const auto confined = ConfinedPlaceOf(normal); confined && !confined->second.empty()) {
        place.confined = true;
        place.folder =
            folder_walk::OpenFolderBelow(confined->first, confined->second.parent_path(), makeFolders);
    } else {
        place.folder = OpenNormalFolder(normal.parent_path(), makeFolders);
    }
    if (!place.folder.Valid()) {
        return std::nullopt;
    }
    return place;
}

Descriptor OpenFolder(const std::filesystem::path& folder, bool makeFolders) {
    return OpenNormalFolder(Normal(folder), makeFolders);
}

bool IsBehindALink(const std::filesystem::path& path) {
    const auto confined = ConfinedPlaceOf(Normal(path));
    return confined && !confined->second.empty() &&
           folder_walk::KindBelow(confined->first, confined->second) == EntryKind::kLink;
}

std::optional<std::filesystem::path> WhereALinkLeads(const std::filesystem::path& path) {
    // As many links as the system itself follows before it gives up on a path.
    constexpr int kMostLinksFollowed = 40;
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error)) {
        return std::nullopt;
    }
    std::filesystem::path at = path;
    for (int followed = 0; followed < kMostLinksFollowed && std::filesystem::is_symlink(at, error);
         ++followed) {
        const std::filesystem::path leadsTo = std::filesystem::read_symlink(at, error);
        if (error) {
            return std::nullopt;
        }
        // The folders on the way as the system resolves them: ".." after a linked folder goes where the
        // system goes, not back up the link's own path.
        at = std::filesystem::weakly_canonical(leadsTo.is_absolute() ? leadsTo : at.parent_path() / leadsTo,
                                               error);
        if (error) {
            return std::nullopt;
        }
    }
    if (std::filesystem::is_symlink(at, error)) {
        return std::nullopt;
    }
    return at;
}

bool MakeFolders(const std::filesystem::path& folder) {
    return OpenFolder(folder, true).Valid();
}

bool RenameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    const std::optional<EntryPlace> source = OpenEntryPlace(from);
    const std::optional<EntryPlace> target = OpenEntryPlace(to);
    if (!source || !target) {
        return false;
    }
    if (source->confined && folder_walk::KindOf(source->folder.Get(), source->name) != EntryKind::kFile) {
        return false;
    }
    if (target->confined) {
        const EntryKind kind = folder_walk::KindOf(target->folder.Get(), target->name);
        if (kind != EntryKind::kFile && kind != EntryKind::kMissing) {
            return false;
        }
    }
    TellSameBytes(from, to);
    return ::renameat(source->folder.Get(), source->name.c_str(), target->folder.Get(),
                      target->name.c_str()) == 0;
}

bool LinkFile(const std::filesystem::path& existing, const std::filesystem::path& second) {
    const std::optional<EntryPlace> source = OpenEntryPlace(existing);
    const std::optional<EntryPlace> target = OpenEntryPlace(second);
    if (!source || !target || folder_walk::KindOf(source->folder.Get(), source->name) != EntryKind::kFile) {
        return false;
    }
    // Without AT_SYMLINK_FOLLOW, and the second name must be free: nothing is followed or replaced.
    TellSameBytes(existing, second);
    return ::linkat(source->folder.Get(), source->name.c_str(), target->folder.Get(), target->name.c_str(),
                    0) == 0;
}

bool RemoveFile(const std::filesystem::path& file) {
    const std::optional<EntryPlace> place = OpenEntryPlace(file);
    if (!place) {
        return !IsBehindALink(file);  // a missing folder holds nothing; a linked one is not ours to look in
    }
    const EntryKind kind = folder_walk::KindOf(place->folder.Get(), place->name);
    if (kind == EntryKind::kMissing) {
        return true;
    }
    if (kind == EntryKind::kFolder || (place->confined && kind != EntryKind::kFile)) {
        return false;
    }
    return ::unlinkat(place->folder.Get(), place->name.c_str(), 0) == 0 || errno == ENOENT;
}

void ObserveWrittenFiles(const WrittenFilesObserver* newObserver) {
    observer = newObserver;
}

void TellWritten(const std::filesystem::path& file, int descriptor) {
    if (const WrittenFilesObserver* told = observer.load(); told != nullptr && told->written != nullptr) {
        told->written(file, descriptor);
    }
}

void TellSameBytes(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (const WrittenFilesObserver* told = observer.load(); told != nullptr && told->sameBytes != nullptr) {
        told->sameBytes(from, to);
    }
}

}  // namespace platform
