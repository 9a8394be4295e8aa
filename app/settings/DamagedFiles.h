// Settings, language and parameter files that were found damaged: their bytes are kept aside under a
// name of their own before the program writes the file anew, and the operator is told once, through
// the message sink, which files they were and where the old bytes are.
//
// What is to be told lives in a notice file ("DamagedFiles.txt") in the program folder, for files in it
// or in its folders, else beside the damaged file; one line per file: its path within the notice's
// folder, a tab and the path its old bytes were kept under (empty when the file was left as it was),
// and for a save of the shared parameter library that was kept rather than finished, a tab and
// kSharedSaveKeptMark. The notice outlives the run, since files are kept aside at exit and at the start,
// and told at the start.
#pragma once

#include "MessageSink.h"
#include "ProgramFolderNames.h"

#include <filesystem>
#include <string_view>

constexpr std::string_view kDamagedSuffix = program_folder::kDamagedSuffix;
constexpr std::string_view kDamagedNoticeFile = program_folder::kDamagedNoticeFile;
constexpr std::string_view kSharedSaveKeptMark = "shared-save";

// Gives the damaged file's bytes a name of their own beside it ("vpara.damaged", never replacing an
// earlier one) and notes it. True when the file may now be written over; false, with nothing to be
// written, when its bytes could not be kept.
bool KeepAsideBeforeRewrite(const std::filesystem::path& file);
// Notes a damaged file that stays as it is, unread and unwritten.
void NoteDamagedFileLeftInPlace(const std::filesystem::path& file);
// Notes a save into the shared parameter library that Param.lib (`link`) leads to, which a kill stopped
// before it reached the shared library and which was not finished later, since other machines may have
// saved there meanwhile: what it was to write is kept as `aside`.
void NoteSharedLibrarySaveKeptAside(const std::filesystem::path& link, const std::filesystem::path& aside);

// One message naming every damaged file noted in the folder since the last time, and one naming every
// shared library save kept aside, then the notice is removed; nothing when there is none.
void TellOfDamagedFiles(const std::filesystem::path& folder, platform::MessageSink& messages);
// The same for the program folder.
void TellOfDamagedFiles(platform::MessageSink& messages);
