#include "FolderTree.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

bool IsRealFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(fs::symlink_status(path, error));
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// Removes one entry that is not a real folder (a file, a link, a device); records it when it stays.
void RemoveEntry(const fs::path& path, std::vector<fs::path>& stayed) {
    std::error_code error;
    fs::remove(path, error);
    if (Exists(path)) {
        stayed.push_back(path);
    }
}

void RemoveTree(const fs::path& folder, std::vector<fs::path>& stayed) {
    // As clearing the read-only attribute does elsewhere: a folder without write permission keeps its
    // entries from being removed.
    std::error_code ignored;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        entries.push_back(entry->path());
    }
    for (const fs::path& entry : entries) {
        if (IsRealFolder(entry)) {
            RemoveTree(entry, stayed);
        } else {
            RemoveEntry(entry, stayed);
        }
    }
    fs::remove(folder, ignored);
    if (Exists(folder)) {
        stayed.push_back(folder);
    }
}

}  // namespace

std::vector<fs::path> RemoveFolderTree(const fs::path& folder) {
    std::vector<fs::path> stayed;
    if (folder.empty() || !Exists(folder)) {
        return stayed;
    }
    if (IsRealFolder(folder)) {
        RemoveTree(folder, stayed);
    } else {
        RemoveEntry(folder, stayed);
    }
    return stayed;
}

}  // namespace platform
