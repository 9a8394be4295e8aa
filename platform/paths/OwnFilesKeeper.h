// Keeping the program folder's record of the files the program made there (OwnFilesRecord.h): begun
// when the folder is prepared, and added to by every write of the program's into the folder, each with
// the fingerprint of the bytes it wrote.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OwnFilesRecord.h"

namespace platform {

// The files of the seed folders, by their path inside a program folder ("fonts/BIG.SHX").
program_folder::SeededPath SeededIn(const std::vector<std::filesystem::path>& seedFolders);

// Begins keeping the record of the program folder `folder`. A folder without a record gets one now,
// naming only what is provably the program's: the files whose bytes are those of the seed's copy. Names
// never make a file the program's, not even in a folder an earlier version marked without a record: its
// files stay the user's until the program writes them again. A damaged record keeps the entries it could
// read, takes the seed's copies again and is written anew without the rest. From then on every file the
// writers save, rename or keep aside in the folder is noted with its bytes' fingerprint before it takes
// its name (SafeFiles.h), and every writer's temporary before it is made (WriterLeftovers.h); the record
// names nothing but the files the program writes and those the seed copies in.
void KeepOwnFilesOf(const std::filesystem::path& folder,
                    const std::vector<std::filesystem::path>& seedFolders);

// Notes a file the program has just written into a program folder whose record is kept, with the
// fingerprint of its bytes as they are now. A file elsewhere, a missing one and a link are no concern of
// the record. The writers of platform/files note what they publish themselves.
void NoteOwnFile(const std::filesystem::path& file);

// The same for a text, with the name of the encoding it was written in (a short word such as "UTF-8" or
// "GBK"; any other is not kept).
void NoteWrittenText(const std::filesystem::path& file, std::string_view encoding);

// The encoding noted when the program last wrote the file, while the file still holds exactly the bytes
// it wrote then; nothing when it is missing, changed, was never noted with one, or is a link.
std::optional<std::string> WrittenTextEncoding(const std::filesystem::path& file);

// Whether the program may write over the file: it is missing, or the record of its program folder names
// it with the bytes it holds now (or, in a record from before fingerprints, names it at all), or it lies
// in no program folder whose record is kept. A file of the user's under one of the program's names, a
// file the user wrote over, and a link at the name or on the way are never written over.
bool MayWriteOver(const std::filesystem::path& file);
// The first of the files the program may not write over; a file held under several names is read once.
std::optional<std::filesystem::path> FirstNotToWriteOver(const std::vector<std::filesystem::path>& files);
// Every one of them, in the order given.
std::vector<std::filesystem::path> AllNotToWriteOver(const std::vector<std::filesystem::path>& files);

// Whether the record of its program folder names the file with the bytes it holds now (those of its
// newest line, or of the line before): the program wrote it, and nobody has written over it since. A
// missing file, a link, a file a record from before fingerprints names, and one in no folder whose record
// is kept are not.
bool IsOwnFile(const std::filesystem::path& file);
// Removes the file while IsOwnFile holds for it, judged on the very file that goes: a file of the user's
// under the same name, one the user wrote over, and a link stay. True when it was removed.
bool RemoveOwnFile(const std::filesystem::path& file);

}  // namespace platform
