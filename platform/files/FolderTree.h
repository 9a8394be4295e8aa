// Removing a folder with everything in it, by what each entry is itself: a symbolic link is removed as a
// link and never followed, and every folder is emptied through its own descriptor, so nothing outside the
// folder is touched even when a folder inside is swapped for a link meanwhile. Kept in the header so that
// the uninstaller, which must still run once the installed libraries are gone, holds its own copy.
#pragma once

#include <filesystem>
#include <vector>

#include "FolderWalk.h"

namespace platform {
namespace folder_tree {

inline bool IsRealFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(std::filesystem::symlink_status(path, error));
}

inline bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// Removes one entry that is not a real folder (a file, a link, a device); records it when it stays.
inline void RemoveEntry(const std::filesystem::path& path, std::vector<std::filesystem::path>& stayed) {
    std::error_code error;
    std::filesystem::remove(path, error);
    if (Exists(path)) {
        stayed.push_back(path);
    }
}

}  // namespace folder_tree

// Removes the folder's entries and then the folder, making read-only folders writable first and going
// on past entries that cannot be removed. A path that is itself a symbolic link loses only the link.
// Returns the paths that could not be removed (the folder itself among them when it stayed); a missing
// path is nothing to remove.
inline std::vector<std::filesystem::path> RemoveFolderTree(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> stayed;
    std::filesystem::path whole = folder.lexically_normal();
    if (!whole.has_filename()) {
        whole = whole.parent_path();  // "fonts/" is the folder "fonts"
    }
    if (whole.empty() || !whole.has_filename() || !folder_tree::Exists(whole)) {
        return stayed;
    }
    const folder_walk::Descriptor parent(::open(whole.has_parent_path() ? whole.parent_path().c_str() : ".",
                                                O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent.Valid()) {
        stayed.push_back(folder);
        return stayed;
    }
    folder_walk::RemoveTreeAt(parent.Get(), whole.filename().string(), folder, stayed);
    return stayed;
}

}  // namespace platform
