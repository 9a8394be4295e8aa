// Reaching an entry below a folder without following a symbolic link: the folder itself is opened as
// given (it is the one someone chose), every folder on the way below it is opened by its descriptor with
// links refused, and the entry at the end is looked at, opened, renamed or removed relative to the
// descriptor of the folder that holds it, so that no link swapped in on the way can lead anywhere else.
// Kept in the header so that the uninstaller, which must still run once the installed libraries are
// gone, holds its own copy.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::folder_walk {

// A file descriptor that closes itself.
class Descriptor {
  public:
    Descriptor() = default;
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() { Reset(); }
    Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            Reset();
            descriptor_ = std::exchange(other.descriptor_, -1);
        }
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return descriptor_; }
    bool Valid() const { return descriptor_ >= 0; }
    // Gives the descriptor away: the caller closes it.
    int Release() { return std::exchange(descriptor_, -1); }

  private:
    void Reset() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
            descriptor_ = -1;
        }
    }

    int descriptor_ = -1;
};

// The names of a path inside a folder, one a level; nothing when the path is empty or absolute, or
// names "." or "..", which could lead out of the folder.
inline std::optional<std::vector<std::string>> NamesInside(const std::filesystem::path& inside) {
    if (inside.empty() || inside.is_absolute()) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const std::filesystem::path& part : inside) {
        const std::string name = part.string();
        if (name == "." || name == "..") {
            return std::nullopt;
        }
        if (!name.empty()) {
            names.push_back(name);
        }
    }
    return names.empty() ? std::nullopt : std::optional(std::move(names));
}

// The folder `name` in the open folder, refused when it is a link or no folder; made first when missing
// and `create` is set.
inline Descriptor OpenSubfolder(int folder, const std::string& name, bool create) {
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int descriptor = ::openat(folder, name.c_str(), kFlags);
    if (descriptor < 0 && errno == ENOENT && create) {
        // Made without following anything: mkdirat never follows a link at its last name.
        if (::mkdirat(folder, name.c_str(), 0755) == 0 || errno == EEXIST) {
            descriptor = ::openat(folder, name.c_str(), kFlags);
        }
    }
    return Descriptor(descriptor);
}

// Opens `root` as the system resolves it, then each folder of `inside` (a path inside it, or empty for
// the root itself) without following a link. Invalid when one is missing (and not to be made), a link or
// no folder.
inline Descriptor OpenFolderBelow(const std::filesystem::path& root, const std::filesystem::path& inside,
                                  bool create = false) {
    Descriptor folder(::open(root.empty() ? "." : root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid() || inside.empty()) {
        return folder;
    }
    const std::optional<std::vector<std::string>> names = NamesInside(inside);
    if (!names) {
        return Descriptor();
    }
    for (const std::string& name : *names) {
        folder = OpenSubfolder(folder.Get(), name, create);
        if (!folder.Valid()) {
            break;
        }
    }
    return folder;
}

// What an entry is, looked at without following it.
enum class EntryKind { kMissing, kFile, kFolder, kLink, kOther };

inline EntryKind KindOf(int folder, const std::string& name) {
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT ? EntryKind::kMissing : EntryKind::kOther;
    }
    if (S_ISLNK(info.st_mode)) {
        return EntryKind::kLink;
    }
    if (S_ISDIR(info.st_mode)) {
        return EntryKind::kFolder;
    }
    return S_ISREG(info.st_mode) ? EntryKind::kFile : EntryKind::kOther;
}

// The kind of the entry at `inside` below `root`: kLink as well when a link, or anything but a folder,
// stands on the way to it; kMissing when only the entry itself, or a folder on the way, is missing.
inline EntryKind KindBelow(const std::filesystem::path& root, const std::filesystem::path& inside) {
    const std::optional<std::vector<std::string>> names = NamesInside(inside);
    if (!names) {
        return EntryKind::kOther;
    }
    Descriptor folder(::open(root.empty() ? "." : root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid()) {
        return EntryKind::kMissing;
    }
    for (std::size_t at = 0; at + 1 < names->size(); ++at) {
        const EntryKind kind = KindOf(folder.Get(), (*names)[at]);
        if (kind != EntryKind::kFolder) {
            return kind == EntryKind::kMissing ? EntryKind::kMissing : EntryKind::kLink;
        }
        folder = OpenSubfolder(folder.Get(), (*names)[at], false);
        if (!folder.Valid()) {
            return EntryKind::kLink;  // swapped for something else meanwhile
        }
    }
    return KindOf(folder.Get(), names->back());
}

// Opens the regular file `inside` below `root` for reading, refusing a link at it or on the way, and
// anything but a regular file (a pipe would wait for a writer).
inline Descriptor OpenFileBelow(const std::filesystem::path& root, const std::filesystem::path& inside) {
    Descriptor folder = OpenFolderBelow(root, inside.parent_path());
    if (!folder.Valid() || !inside.has_filename()) {
        return Descriptor();
    }
    Descriptor file(
        ::openat(folder.Get(), inside.filename().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!file.Valid() || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return Descriptor();
    }
    return file;
}

// The names in the open folder, without "." and "..", read through a descriptor of its own so that the
// folder's stays usable.
inline std::vector<std::string> NamesIn(int folder) {
    std::vector<std::string> names;
    const int own = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0) {
        return names;
    }
    DIR* listing = ::fdopendir(own);
    if (listing == nullptr) {
        ::close(own);
        return names;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    ::closedir(listing);
    return names;
}

// Whether the entry `name` of the folder is the same file as the open descriptor.
inline bool NamesTheSameFile(int folder, const std::string& name, int descriptor) {
    struct stat held {};
    struct stat named {};
    return ::fstat(descriptor, &held) == 0 &&
           ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// Removes the entry `name` of the open folder with whatever it holds: a link or a file is unlinked, a
// folder made writable for its owner (as clearing the read-only attribute does elsewhere), emptied through
// its own descriptor and removed. `path` names the entry for the list of what stayed.
inline void RemoveTreeAt(int folder, const std::string& name, const std::filesystem::path& path,
                         std::vector<std::filesystem::path>& stayed) {
    const EntryKind kind = KindOf(folder, name);
    if (kind == EntryKind::kMissing) {
        return;
    }
    if (kind == EntryKind::kFolder) {
        // A folder without the owner's permissions keeps its entries; a link is never changed.
        struct stat info {};
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode)) {
            ::fchmodat(folder, name.c_str(), (info.st_mode & 07777) | S_IRWXU, AT_SYMLINK_NOFOLLOW);
        }
        const Descriptor inner = OpenSubfolder(folder, name, false);
        if (inner.Valid()) {
            for (const std::string& entry : NamesIn(inner.Get())) {
                RemoveTreeAt(inner.Get(), entry, path / entry, stayed);
            }
        }
    }
    if (::unlinkat(folder, name.c_str(), kind == EntryKind::kFolder ? AT_REMOVEDIR : 0) != 0 &&
        KindOf(folder, name) != EntryKind::kMissing) {
        stayed.push_back(path);
    }
}

}  // namespace platform::folder_walk
