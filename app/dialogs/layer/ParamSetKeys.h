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

// A library as its writer leaves it: empty, or ending with the empty line after its last set, and every
// set with every key the writer writes for it, each with a value (only the note may be empty). A file cut
// anywhere but between two sets, or a set that lost a line, is not whole.
bool IsWholeLibrary(std::string_view text);

}  // namespace param_set_keys
