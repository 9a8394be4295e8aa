// The one way the program makes folders and writes, renames and removes files. Below a folder confined
// with ConfineBelow (the program folder), a path is reached without following a symbolic link, neither at
// its end nor at any folder on the way (FolderWalk.h): a link found there is the user's, is left alone,
// and what would have gone through it fails instead. Elsewhere (a document where the user chose to save
// it) a path is taken as the system resolves it. The writers tell what they published (the program
// folder's record of its own files listens). One file is written through a link of the user's on purpose:
// the parameter library a shop links to its shared library (ParamLibraryFile.cpp, WhereALinkLeads).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "FolderWalk.h"

namespace platform {

// From now on, the folder and everything below it is reached without following a link below it. The
// folder itself is taken as the system resolves it: it is the one someone chose.
void ConfineBelow(const std::filesystem::path& folder);

// The folder that holds an entry, open, and the entry's name in it.
struct EntryPlace {
    folder_walk::Descriptor folder;
    std::string name;
    bool confined = false;  // below a confined folder: a link at the name is never followed either
};

// Nothing when the entry's folder cannot be reached: it is missing (and not to be made), or below a
// confined folder a link, or no folder, stands on the way. Missing folders are made with `makeFolders`.
std::optional<EntryPlace> OpenEntryPlace(const std::filesystem::path& entry, bool makeFolders = false);
// The folder itself, opened the same way; invalid when it cannot be reached.
folder_walk::Descriptor OpenFolder(const std::filesystem::path& folder, bool makeFolders = false);

// Whether the path lies below a confined folder with a link (or anything but a folder) on the way to it
// or at it: the program neither reads its own files there nor writes.
bool IsBehindALink(const std::filesystem::path& path);

// The file a link at `path` leads to, followed link after link and taken as the system resolves it (the
// file need not exist yet); nothing when no link stands at `path`, or the links go round in a circle. For
// the one file the program writes through a link, on the user's word; see above.
std::optional<std::filesystem::path> WhereALinkLeads(const std::filesystem::path& path);

// Makes the folder and those above it that are missing; false when it cannot be reached.
bool MakeFolders(const std::filesystem::path& folder);

// Renames a regular file over `to`. Below a confined folder, `from` must be a regular file and `to` a
// regular file or nothing: a link at either stays as it is and the rename fails. A link that appears at
// `to` in the instant between the look and the rename is replaced as a name, never written through.
bool RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);
// Gives the regular file `existing` the second name `second`, which must be free.
bool LinkFile(const std::filesystem::path& existing, const std::filesystem::path& second);
// Removes a file; below a confined folder only a regular file, never a link or a folder there. True
// when nothing is left under the name (it was missing already, or is removed).
bool RemoveFile(const std::filesystem::path& file);

// What the writers tell of the files they publish, told just before the rename or link that publishes
// them: whoever keeps track of them is never behind the disk, and a crash between the two leaves the
// file holding what it held before.
struct WrittenFilesObserver {
    // `file` is to hold the bytes the descriptor reads, from its start.
    void (*written)(const std::filesystem::path& file, int descriptor);
    // `to` is to hold the bytes `from` holds: a rename, or a second name for them.
    void (*sameBytes)(const std::filesystem::path& from, const std::filesystem::path& to);
};
// One observer at a time; null for none.
void ObserveWrittenFiles(const WrittenFilesObserver* observer);
void TellWritten(const std::filesystem::path& file, int descriptor);
void TellSameBytes(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace platform
