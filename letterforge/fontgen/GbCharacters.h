// The double-byte characters of GB2312 (rows 0xA1 to 0xF7, columns 0xA1 to 0xFE), by their big-font
// code (the two bytes read big-endian) and their Unicode code point.
#pragma once

#include <cstdint>
#include <vector>

namespace letterforge::fontgen {

struct GbCharacter {
    std::uint16_t code = 0;
    char32_t unicode = 0;
};

// In code order; codes that GB2312 leaves unassigned are left out.
std::vector<GbCharacter> Gb2312Characters();

}  // namespace letterforge::fontgen
