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
        // A name taken is never told as the program's, not even for the moment of a try.
        if (folder_walk::KindOf(opened.Get(), name) != folder_walk::EntryKind::kMissing) {
            continue;
        }
        // Published empty under its name like every file the program writes: the temporary is named
        // before it is made and the file told before the rename gives it its name, so that whatever a
        // kill leaves is known for the program's and the next start can take it away.
        TemporarySibling empty(folder / name);
        if (!empty.Valid()) {
            return;
        }
        if (empty.Publish(false)) {
            path_ = folder / name;
            return;
        }
        if (folder_walk::KindOf(opened.Get(), name) == folder_walk::EntryKind::kMissing) {
            return;  // the name was free, and still no file could take it
        }
    }
}

ScratchFile::~ScratchFile() {
    if (!path_.empty()) {
        RemoveFile(path_);
    }
}

}  // namespace platform
