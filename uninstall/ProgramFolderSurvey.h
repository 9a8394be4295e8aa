// Which entries of the per-user program folder are the program's and which are the user's. The folder
// may be one the user keeps files of their own in (their home, when $CUTRIX_HOME names it), and the
// program's own folders in it (temp/, fonts/, Vendor/) may hold the user's files too: a font of their
// own beside the shipped ones, a list in temp/, a "temp/0.tmp" of theirs. Only a file whose bytes prove
// it the program's is the program's: the folder's record names it with the bytes it holds now, or it
// holds the bytes of the seed's copy, or it is a writer's temporary the record named before it was made.
// A name proves nothing, with a record or without one (a folder an earlier version marked, a record
// deleted or damaged), a record proves nothing of a path the program never writes, and a link is never
// the program's. Everything else is the user's and stays. The copies the program kept aside of its files that
// it could not read may be the only copy of the user's settings or sets: they go only when the user agrees.
#pragma once

#include <filesystem>
#include <set>
#include <string_view>
#include <vector>

struct ProgramFolderSurvey {
    // The program's files, then the program's folders that hold nothing else, the deepest first, in the
    // order they go; the installation identifier last.
    std::vector<std::filesystem::path> going;
    // The folders the program made or the seed brought that hold the user's files as well: emptied of
    // the program's files, they stay.
    std::vector<std::filesystem::path> emptied;
    // The program's folders that hold nothing but copies kept aside once the rest has gone: they go
    // after the copies, when the copies go.
    std::vector<std::filesystem::path> goWithCopies;
    // What stays that a reader might take for the program's: every entry of the user's inside the
    // program's folders (a folder of theirs as one entry), and entries of the folder itself that bear a
    // name of the program's or of its patterns (a ".NAME.tmp-XXXXXX", a folder named "config", a
    // "config" the program did not write, the user's "Splash.bmp"), and whatever the record names that
    // the program never writes ("mydrawing.lcx").
    std::vector<std::filesystem::path> kept;
    // The copies kept aside ("NAME.damaged", "NAME.damaged-N", in temp/ "N.tmp.unrecognised") that the
    // record names, and their note "DamagedFiles.txt".
    std::vector<std::filesystem::path> keptAside;
};

// Whether a name of the program folder is that of a copy the program kept aside, or of their note.
bool IsKeptAsideName(std::string_view name);

// Whether the file holds an installation identifier as the program makes one: forty letters and digits
// ('A'..'Z', '1'..'9'). A folder the program marked before it kept a record knows its mark by that.
bool HoldsAnInstallationIdentifier(const std::filesystem::path& folder, const std::filesystem::path& inside);

// The seed's files by their path inside a program folder ("fonts/BIG.SHX"), as the install manifest at
// the prefix lists them under share/cutrix/seed; whether they still exist does not matter.
std::set<std::filesystem::path> SeededFiles(const std::filesystem::path& prefix);

// The survey of a folder the program marked as its own; `seedFolder` holds the seed's copies of the
// seeded files. A link is an entry of its own, never followed, and the user's wherever it stands.
ProgramFolderSurvey SurveyProgramFolder(const std::filesystem::path& folder,
                                        const std::set<std::filesystem::path>& seeded,
                                        const std::filesystem::path& seedFolder);

// For a folder the program never marked as its own, nothing is the program's: what the survey would
// take, and what it found kept aside, stays and is named with the rest of what is kept.
// An entry of the program's inside one of its folders is named by that folder ("temp/").
ProgramFolderSurvey KeepEverything(ProgramFolderSurvey survey, const std::filesystem::path& folder);
