// The three file layouts of shape fonts that the text engine reads: the index layout of the single-byte
// fonts, the sequential layout of the five double-byte fonts' single-byte part, and the big font of
// their double-byte characters. Definitions go in as they are; only the layout is written here.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace letterforge::fontgen {

using Definition = std::vector<std::uint8_t>;
using Shapes = std::map<std::uint16_t, Definition>;

// Header text, u16 count, (code, length) index in ascending code order, the definitions.
std::vector<std::uint8_t> IndexLayoutFont(const Shapes& shapes);
// Signature block, two unused words, font information, then (code, length, definition) records.
std::vector<std::uint8_t> SequentialLayoutFont(const Shapes& shapes);
// Signature block, header word 8, count, one range, then (code, length, offset) entries and the
// definitions.
std::vector<std::uint8_t> BigFont(const Shapes& shapes);

}  // namespace letterforge::fontgen
