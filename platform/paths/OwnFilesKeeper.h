// Keeping the program folder's record of the files the program made there (OwnFilesRecord.h): begun
// when the folder is prepared, and added to by every write of the program's into the folder.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "OwnFilesRecord.h"

namespace platform {

// Begins keeping the record of the program folder `folder`. A folder without one gets it now, naming
// what is already provably the program's: the files whose bytes are those of the seed's copy (a start
// that ended before it was marked left no others), and in a folder an earlier version marked with the
// installation identifier, whose files that version did not record, the files of the names the program
// writes as well, so that the folder works as it did. From then on every file the program's writer
// saves in the folder is noted.
void KeepOwnFilesOf(const std::filesystem::path& folder,
                    const std::vector<std::filesystem::path>& seedFolders);

// Notes a file the program makes or the seed copies in (with the bytes it copied) in a program folder
// whose record is kept; a file elsewhere is no concern of the record.
void NoteOwnFile(const std::filesystem::path& file,
                 const std::optional<program_folder::Fingerprint>& seeded = {});

// Whether the program may write over the file: it is missing, or the record of its program folder names
// it as the program's (for a seeded file, with the seed's bytes still in it), or it lies in no program
// folder whose record is kept. A file of the user's under one of the program's names is never written
// over.
bool MayWriteOver(const std::filesystem::path& file);

}  // namespace platform
