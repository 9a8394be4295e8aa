// The DXF parser sizes its vertex, knot, control and fit point arrays from the counts a file states,
// trusting them, and reads a damaged number as 0. This looks at the groups first, reading each code line
// as the parser does: each count must be a whole number that the bytes after it could hold, all counts
// together no more than the file holds, and each real value a finite number. Every section must end, and
// the file must end with its EOF group: a file cut short is refused, not half read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace filebridge {

// The fewest bytes one counted item takes: a group code line and a value line.
inline constexpr std::size_t kMinBytesPerDxfItem = 4;

// Why a file is refused whose `entity` declares a `count` of items that its bytes cannot hold.
std::string DxfCountRefusal(std::string_view count, std::string_view entity);

// The group code the parser takes from a code line (see DxfGroupCheck.cpp).
unsigned DxfParserGroupCode(std::string_view line);

// Empty when every count and real value is sound; otherwise why the file is refused.
std::string CheckDxfGroups(std::string_view text);

}  // namespace filebridge
