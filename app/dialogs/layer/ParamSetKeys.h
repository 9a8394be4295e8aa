// The keys of a parameter set, listed once: the layer field each carries, how its value is written and
// read back, which keys a set of each kind and mode holds, and what a whole library holds.
#pragma once

#include <string>
#include <string_view>

class CCadLayer;
class CLoaderHolder;

namespace param_set_keys {

// Stores COM_Type, the common block and the block of the layer's kind or mode (a vector layer of an
// unknown mode gets no block, not even COM_WorkType) from the edit copy of the layer.
void WriteSet(CLoaderHolder& store, const std::string& section, const CCadLayer& layer);
// Reads the common block and the block of the layer's kind or of the set's mode into the edit copy of a
// layer of the set's kind; a missing key gives 0, and every value passes the entry rule of its field.
void ReadSet(CLoaderHolder& store, const std::string& section, CCadLayer& layer);

// How the item store reads a library's text (CR LF line ends), judged by what the store's next save
// would give back of it.
enum class LibraryShape {
    // The store reads every set and every key of a set as the file gives it: empty sets, sets with fewer
    // keys than the writer writes (a missing key reads as 0), lines that are no key (comments, blanks, a
    // line of one character), text before the first set or after a header's "]", blanks the store drops
    // and a missing empty line after the last set lose nothing of the sets.
    Whole,
    // What the store would merge, drop or file under another set: a set or a key given twice, a header
    // without its "]", or a file cut short (its last line cut in a header or a value, or ending its last
    // set before the keys the writer writes for it).
    Damaged,
    // Text without any set.
    NoSet
};
struct LibraryReading {
    LibraryShape shape = LibraryShape::Whole;
    // A whole library's sets with their keys in the form the store writes them: what the store is given
    // to hold. It equals the text when the store's next save gives the file back as it stands; otherwise
    // the file also holds lines the store does not keep, which that save would drop or rewrite.
    std::string held;
};
LibraryReading ReadLibrary(std::string_view text);

}  // namespace param_set_keys
