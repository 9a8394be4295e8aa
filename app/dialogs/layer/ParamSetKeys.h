// The keys of a parameter set, listed once: the layer field each carries, how its value is written and
// read back, which keys a set of each kind and mode holds, and what a whole library holds.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

class CCadLayer;
class CLoaderHolder;

namespace param_set_keys {

// Stores COM_Type, the common block and the block of the layer's kind or mode (a vector layer of an
// unknown mode gets no block, not even COM_WorkType) from the edit copy of the layer.
void WriteSet(CLoaderHolder& store, const std::string& section, const CCadLayer& layer);
// A set's value of a key as the library holds it; nothing when the set lacks the key.
using HeldValue = std::function<std::optional<std::string>(const std::string& key)>;
// The key that keeps a set from loading, and the text it holds; no text when the set lacks the key.
struct RefusedKey {
    std::string key;
    std::optional<std::string> text;
    bool operator==(const RefusedKey&) const = default;
};
// COM_Type when it holds a word other than "Vector" or "Bmp" (letter case aside): which kind of layer the
// set was saved from cannot be told. A set without it is a vector set.
std::optional<RefusedKey> RefusedType(const HeldValue& valueOf);
// Reads the common block and the block of the layer's kind or of the set's mode into the edit copy of a
// layer of the set's kind, every value passing the entry rule of its field. A value that cannot be read
// for its key (empty, no number, a mode word or Yes/No the program does not know), or a speed or power
// the set lacks, refuses the whole set: it is returned and the layer stays as it was. Any other key the
// set lacks (one an earlier version did not write) gives 0, and a set without COM_WorkType is a cut set.
std::optional<RefusedKey> ReadSet(const HeldValue& valueOf, CCadLayer& layer);

// How the item store reads a library's text (CR LF line ends), judged by what the store's next save
// would give back of it.
enum class LibraryShape {
    // The store reads every set and every key of a set as the file gives it: empty sets, sets with fewer
    // keys than the writer writes (a missing key is judged at loading), lines that are no key (comments,
    // blanks, a line of one character), text before the first set or after a header's "]", blanks before
    // a key, around its "=" and after its value (read as a person reads them: no part of key or value)
    // and a missing empty line after the last set lose nothing of the sets. A file cut short is whole
    // too, but for its last set, which is left out (cutSet).
    Whole,
    // What the store would merge, drop or file under another set: a set or a key given twice, or a header
    // without its "]" that is not where the text stops.
    Damaged,
    // Text without any set, or whose sets hold keys and none that the writer writes (another program's
    // file of sections and keys).
    NoSet
};
struct LibraryReading {
    LibraryShape shape = LibraryShape::Whole;
    // A whole library's sets with their keys in the form the store writes them: what the store is given
    // to hold. It equals the text when the store's next save gives the file back as it stands; otherwise
    // the file also holds lines the store does not keep, which that save would drop or rewrite, or keys
    // and values with blanks around them, which the store is given without.
    std::string held;
    // The keys whose value the file leaves empty, by set: the store holds them as it holds a missing key.
    std::set<std::pair<std::string, std::string>> emptied;
    // The name of the set where the text stops early, as a file cut short leaves its last set: it stops
    // inside a line (a header without its "]", a key of the writer's cut before its "=" or inside its
    // value), or lacks a tail of its kind and mode's key order as the writer writes it, and no empty line
    // closes the text after it as the writer closes every library (a set so closed is whole, whatever it
    // lacks). It is no part of `held`: loaded, it would give 0, No or Cut for what the cut took.
    std::optional<std::string> cutSet;
};
// `writtenHere`: the program folder's record knows the text's bytes as the program's own last write, which
// no cut has shortened since.
LibraryReading ReadLibrary(std::string_view text, bool writtenHere);

}  // namespace param_set_keys
