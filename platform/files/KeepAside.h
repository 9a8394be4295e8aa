// Keeping a damaged file's bytes before the file is written anew: the file gets a second name of its
// own beside it, so that nothing the operator or the vendor put into it is lost.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// Gives the file's content a free name in the same folder: the file name with the suffix
// ("vpara" -> "vpara.damaged"), then with "-2", "-3" and so on after it. An existing file of that name
// is never replaced. The file itself stays where it is, so a failed rewrite afterwards still leaves
// the old bytes in place. Returns the new name, or nothing when no name could be given or the file is
// not a regular file (a link keeps its place, and what it points to is never touched). The names are
// tried from the `firstNumber`-th on (1 the suffix alone, 2 "-2" ...).
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, std::string_view suffix,
                                               int firstNumber = 1);

// The same for the bytes read through a link at `file` (the shared library a shop links to), which the
// link leads to and which stay there: they are written under the first free name as KeepAside gives it,
// beside the link. A copy there that holds the same bytes already is named instead of a new one, so that
// a damaged file seen at every opening is kept once.
std::optional<std::filesystem::path> KeepCopyAside(const std::filesystem::path& file, std::string_view bytes,
                                                   std::string_view suffix);

}  // namespace platform
