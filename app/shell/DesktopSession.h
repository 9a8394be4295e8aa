// What the program says when it cannot start in earnest: no desktop session answers (no display, or one
// that nobody serves), and it ends with its own status rather than the toolkit's abort; or the chosen
// program folder holds someone else's files. And what it says when it starts beside links of the user's
// where it keeps its own files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "MessageSink.h"

// The status the program ends with when no desktop session answers; run.sh ends with the same.
constexpr int kNoDesktopSessionStatus = 3;

// The refusal in the language the program would have spoken: the language of the program folder's
// "config" (the system's when there is none, or no program folder is given), its built-in text, and the
// program folder's language file over it when one can be read. Reads and writes no other setting and
// writes no file.
std::string NoDesktopSessionText(const std::filesystem::path& programFolder);

// The refusal of a program folder (`folder`, which $CUTRIX_HOME names) that holds files the program did
// not write, naming it and the first kMostNamedForeignEntries of those entries (by their paths inside
// it; "..." when `entries` holds more). The folder is not the program's: neither settings nor a
// language file are read from it, and the text is the built-in one of the system's language, as a first
// start would speak.
std::string ForeignFolderText(const std::filesystem::path& folder,
                              const std::vector<std::filesystem::path>& entries);

// The links of the user's in the program folder where the program keeps its own files and folders
// (LinksInTheProgramsPlaces), each by its path inside the folder: the program writes nothing through
// them and leaves them as they are. In the program's language; empty when there are none.
std::string LinksInFolderText(const std::filesystem::path& folder,
                              const std::vector<std::filesystem::path>& links);

// Tells the start's word on the program folder's links in a message, and on the error output, when there
// are any.
void TellOfLinksInProgramFolder(platform::MessageSink& messages);
