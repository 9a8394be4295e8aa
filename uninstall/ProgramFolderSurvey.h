// Which entries of the per-user program folder are the program's and which are the user's. The folder
// may be one the user keeps files of their own in (their home, when $CUTRIX_HOME names it), and the
// program's own folders in it (temp/, fonts/, Vendor/) may hold the user's files too: a font of their
// own beside the shipped ones, a list in temp/. Only the names the program writes and the files the seed
// copies in are the program's; everything else is the user's and stays.
#pragma once

#include <filesystem>
#include <set>
#include <vector>

struct ProgramFolderSurvey {
    // The program's files, then the program's folders that hold nothing else, the deepest first, in the
    // order they go; the installation identifier last.
    std::vector<std::filesystem::path> going;
    // The folders the program made or the seed brought that hold the user's files as well: emptied of
    // the program's files, they stay.
    std::vector<std::filesystem::path> emptied;
    // What stays that a reader might take for the program's: every entry of the user's inside the
    // program's folders (a folder of theirs as one entry), and entries of the folder itself that bear a
    // name of the program's or of its patterns (a ".NAME.tmp-XXXXXX", a folder named "config").
    std::vector<std::filesystem::path> kept;
};

// The seed's files by their path inside a program folder ("fonts/BIG.SHX"), as the install manifest at
// the prefix lists them under share/cutrix/seed; whether they still exist does not matter.
std::set<std::filesystem::path> SeededFiles(const std::filesystem::path& prefix);

// The survey of a folder the program marked as its own. A link is an entry of its own, never followed:
// one named as a file of the program's goes as a link, one named as a folder of the program's is the
// user's.
ProgramFolderSurvey SurveyProgramFolder(const std::filesystem::path& folder,
                                        const std::set<std::filesystem::path>& seeded);

// For a folder the program never marked as its own, nothing is the program's: what the survey would
// take stays and is named with the rest of what is kept.
// An entry of the program's inside one of its folders is named by that folder ("temp/").
ProgramFolderSurvey KeepEverything(ProgramFolderSurvey survey, const std::filesystem::path& folder);
