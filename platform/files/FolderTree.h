// Removing a folder with everything in it, by what each entry is itself: a symbolic link is removed as a
// link and never followed, so nothing outside the folder is touched. Kept in the header so that the
// uninstaller, which must still run once the installed libraries are gone, holds its own copy.
#pragma once

#include <filesystem>
#include <vector>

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

inline void RemoveTree(const std::filesystem::path& folder, std::vector<std::filesystem::path>& stayed) {
    // As clearing the read-only attribute does elsewhere: a folder without write permission keeps its
    // entries from being removed.
    std::error_code ignored;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::vector<std::filesystem::path> entries;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        entries.push_back(entry->path());
    }
    for (const std::filesystem::path& entry : entries) {
        if (IsRealFolder(entry)) {
            RemoveTree(entry, stayed);
        } else {
            RemoveEntry(entry, stayed);
        }
    }
    std::filesystem::remove(folder, ignored);
    if (Exists(folder)) {
        stayed.push_back(folder);
    }
}

}  // namespace folder_tree

// Removes the folder's entries and then the folder, making read-only folders writable first and going
// on past entries that cannot be removed. A path that is itself a symbolic link loses only the link.
// Returns the paths that could not be removed (the folder itself among them when it stayed); a missing
// path is nothing to remove.
inline std::vector<std::filesystem::path> RemoveFolderTree(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> stayed;
    if (folder.empty() || !folder_tree::Exists(folder)) {
        return stayed;
    }
    if (folder_tree::IsRealFolder(folder)) {
        folder_tree::RemoveTree(folder, stayed);
    } else {
        folder_tree::RemoveEntry(folder, stayed);
    }
    return stayed;
}

}  // namespace platform
