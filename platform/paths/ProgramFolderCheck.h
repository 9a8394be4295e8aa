// Whether a folder may become the program folder. A folder holding files the program did not write is
// someone else's (the user's home, when $CUTRIX_HOME names it): the program never writes there, since
// neither it nor its uninstaller could later tell its files from theirs. Names do not prove a file the
// program's; the folder's mark, the record of what the program wrote and the seed's bytes do.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace platform {

// How many of a foreign folder's entries the refusal names.
inline constexpr std::size_t kMostNamedForeignEntries = 5;

// The entries of the folder that keep the program from making it its program folder, by their path
// inside it ("notes.txt", "temp/0.tmp"), sorted, at most `most` of them. None when the folder is missing
// or empty, holds the installation identifier (the program's own, of this version or an earlier one),
// or holds nothing but what is provably the program's: files its record names with the bytes they hold
// now, files with the bytes of the seed's copy of the same name (a first start that ended
// before the mark), the program's folders holding only such files, and what the program reads from its
// folder without writing it (Splash.bmp, logo.ico, the add-on folder CutrixV6/).
std::vector<std::filesystem::path> ForeignEntries(const std::filesystem::path& folder,
                                                  std::size_t most = kMostNamedForeignEntries);

// The symbolic links of a program folder where the program writes its own files or folders ("config",
// "temp", "temp/5.tmp"), by their path inside it, sorted. They are the user's: the program writes
// nothing through them and leaves them as they are, so what it would keep there is not kept. A linked
// "Param.lib" is none of them: it is the shop's shared parameter library, which the program reads and
// saves where the link leads.
std::vector<std::filesystem::path> LinksInTheProgramsPlaces(const std::filesystem::path& folder);

}  // namespace platform
