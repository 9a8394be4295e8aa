// Removing a folder with everything in it, by what each entry is itself: a symbolic link is removed as a
// link and never followed, so nothing outside the folder is touched.
#pragma once

#include <filesystem>
#include <vector>

namespace platform {

// Removes the folder's entries and then the folder, making read-only folders writable first and going
// on past entries that cannot be removed. A path that is itself a symbolic link loses only the link.
// Returns the paths that could not be removed (the folder itself among them when it stayed); a missing
// path is nothing to remove.
std::vector<std::filesystem::path> RemoveFolderTree(const std::filesystem::path& folder);

}  // namespace platform
