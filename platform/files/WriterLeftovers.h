// Removing what a killed save left behind: the hidden temporary sibling (".NAME.tmp-XXXXXX") that
// CreateTemporarySibling makes and a finished write renames away. A save that dies before its rename
// leaves it for ever, and a large drawing's leftover costs megabytes, so each start removes those of the
// files the program saves that no running writer still owns.
//
// Who owns a temporary is told by a lock, not by a clock: the writer holds an exclusive lock on its
// temporary from just after making it until it has renamed it, and the system drops the lock when the
// writer's process ends, however it ends. A temporary that can be locked is a dead writer's, whatever
// second it was written in; one that cannot belongs to a save still running, in this process or another.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A name of the writer's own pattern: a dot, the target's name, ".tmp-" and six letters or digits.
bool IsWriterLeftoverName(std::string_view name);

// Locks a temporary the writer has just made as its own, for as long as the descriptor stays open:
// CreateTemporarySibling's callers keep it open until the temporary has been renamed or removed.
// False when another process's cleaner removed it before the lock was taken: the caller makes another.
// A file system without locks cannot tell owners apart; the temporary is then taken as it is.
bool HoldAsWritersTemporary(int descriptor, const std::string& temporaryPath);

// The same for a temporary named `name` in the open folder.
bool HoldAsWritersTemporaryIn(int descriptor, int folder, const std::string& name);

// A program folder's record of its own files (OwnFilesKeeper.h) names every writer's temporary in the
// folder before the temporary is made. There a name of the writer's pattern proves nothing: only a
// leftover the record named is a dead writer's, and a file of the user's that merely bears the pattern
// stays.
struct LeftoverWitness {
    // Told of a temporary before it is made.
    void (*willMake)(const std::filesystem::path& temporary);
    // Nothing for a file in no folder whose record is kept, or of a name no record holds; else whether the
    // record named it.
    std::optional<bool> (*named)(const std::filesystem::path& leftover);
};
// One witness at a time; null for none.
void WitnessLeftovers(const LeftoverWitness* witness);
// The writer tells of a temporary before it makes it.
void NoteWritersTemporary(const std::filesystem::path& temporary);

// Removes, in `folder`, the regular files of the writer's pattern whose target `isSavedHere` accepts,
// that the witness named where it keeps a record, and that no running writer holds. Every other file
// stays: a name of the same pattern for a file the program does not save there, or one no record named,
// is the user's. Returns how many were removed; a folder that cannot be read, or below a confined folder
// one reached through a link (SafeFiles.h), removes nothing.
std::size_t RemoveWriterLeftovers(const std::filesystem::path& folder,
                                  const std::function<bool(std::string_view target)>& isSavedHere);

// The files the writer has saved, kept in a list file so that the next start finds the leftovers of a
// save killed anywhere (a document, a job file, a library or a settings file, wherever the user put it),
// and only of those. Once RecordWriterFoldersIn names the list, a file is added to it, as an absolute
// path, before the first temporary of it is made; the list keeps the files of the newest
// kMostRecordedFolders folders and the newest kMostRecordedNames names in each. An empty path stops the
// recording.
inline constexpr std::size_t kMostRecordedFolders = 64;
inline constexpr std::size_t kMostRecordedNames = 64;
void RecordWriterFoldersIn(const std::filesystem::path& listFile);

// A folder of the list with the names saved in it, oldest first.
struct WriterFolder {
    std::filesystem::path folder;
    std::vector<std::string> names;

    bool operator==(const WriterFolder&) const = default;
};
// The folders of the list, oldest first; nothing when there is no list.
std::vector<WriterFolder> RecordedWriterFolders(const std::filesystem::path& listFile);
// The writer tells of the file before it makes a temporary of it, to the list while one is named.
void NoteWriterTarget(const std::filesystem::path& target);

}  // namespace platform
