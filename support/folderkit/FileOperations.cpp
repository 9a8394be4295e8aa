// Testing, copying, renaming and removing files and folders.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "AtomicFile.h"
#include "FolderWalk.h"
#include "PathExports.h"
#include "SafeFiles.h"

namespace fs = std::filesystem;

std::uint16_t _path_IsFileExist(const std::string& path) {
    // Non-blocking, so that a named pipe without a writer answers at once instead of hanging.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return 1;
    }
    struct stat status {};
    const bool isFile = ::fstat(fd, &status) == 0 && !S_ISDIR(status.st_mode);
    ::close(fd);
    return isFile ? 0 : 1;
}

std::uint16_t _path_IsFolderExist(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::exists(path, error) ? 0 : 1;
}

std::uint16_t _path_CopyFile(const std::string& source, const std::string& folder, int quiet) {
    if (source.empty() || folder.empty()) {
        return 1;
    }
    if (_path_IsFolderExist(folder) != 0) {
        return quiet != 0 ? 0 : 2;
    }
    if (_path_IsFileExist(source) != 0) {
        return quiet != 0 ? 0 : 3;
    }
    std::string target = folder;
    if (!target.ends_with('/')) {
        target += '/';
    }
    target += source.substr(source.rfind('/') + 1);  // npos + 1 is 0: the whole name
    const auto bytes = platform::ReadWholeFile(source);
    return bytes && platform::WriteFileAtomically(target, *bytes) ? 0 : 4;
}

// The removals and the rename go the program's one way (SafeFiles.h): in the program folder no link is
// followed, neither at the path's end nor on the way to it.

std::uint16_t _path_RemoveFile(const std::string& path) {
    if (_path_IsFileExist(path) == 0) {
        platform::RemoveFile(path);
    }
    return 0;
}

std::uint16_t _path_RemoveFolder(const std::string& path) {
    if (_path_IsFolderExist(path) != 0) {
        return 1;
    }
    const std::optional<platform::EntryPlace> place = platform::OpenEntryPlace(path);
    if (place && platform::folder_walk::KindOf(place->folder.Get(), place->name) ==
                     platform::folder_walk::EntryKind::kFolder) {
        std::vector<fs::path> stayed;
        platform::folder_walk::RemoveTreeAt(place->folder.Get(), place->name, path, stayed);
    }
    return 0;
}

std::uint16_t _path_RenameFile(const std::string& oldPath, const std::string& newPath) {
    if (_path_IsFileExist(oldPath) != 0 || newPath.empty() || _path_IsFolderExist(newPath) == 0) {
        return 1;
    }
    return platform::RenameFile(oldPath, newPath) ? 0 : 1;
}
