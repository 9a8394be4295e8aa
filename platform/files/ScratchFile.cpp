// A file of a name of its own for one piece of work; see the header.
#include "ScratchFile.h"

#include <string>

#include "ProgramFolderNames.h"
#include "SafeFiles.h"
#include "TemporarySibling.h"

namespace platform {

ScratchFile::ScratchFile(const std::filesystem::path& folder, std::string_view prefix,
                         std::string_view suffix) {
    if (folder.empty()) {
        return;  // no folder found: never the current one
    }
    const folder_walk::Descriptor opened = OpenFolder(folder, true);
    if (!opened.Valid()) {
        return;
    }
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string name = std::string(prefix) +
                                 RandomLettersOrDigits(program_folder::kTemporaryJobRandomLength) +
                                 std::string(suffix);
        const folder_walk::Descriptor made(
            ::openat(opened.Get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (made.Valid()) {
            path_ = folder / name;
            return;
        }
        if (errno != EEXIST) {
            return;
        }
    }
}

ScratchFile::~ScratchFile() {
    if (!path_.empty()) {
        RemoveFile(path_);
    }
}

}  // namespace platform
