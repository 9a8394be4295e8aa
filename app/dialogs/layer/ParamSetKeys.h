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

// What a library's text (CR LF line ends) holds, told by the item store's own line rules.
enum class LibraryShape {
    // Empty, or as its writer leaves it: nothing but sets, each a header "[name]" of a name no other set
    // has, then key=value lines of keys it holds once, then an empty line; every set with every key the
    // writer writes for it, each with a value (only the note may be empty).
    Whole,
    // A library, but not whole: cut anywhere but between two sets, a set that lost a line, or a line that is
    // neither a header, a key=value line of its set nor empty (a header whose "]" another encoding's
    // character took), a key or a name given twice. The store would merge, drop or rename what such
    // lines hold, and the next save would write the library back with less than it held.
    Damaged,
    // Text without a set, nor a line that starts as a set's header does: no parameter library at all (a
    // letter, a list of name=value lines).
    NoSet
};
LibraryShape ShapeOfLibrary(std::string_view text);

}  // namespace param_set_keys
