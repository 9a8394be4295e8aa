// Reading the Hershey fonts as Debian ships them (hershey-fonts-data, *.jhf): one glyph per printable
// ASCII character from the space on, each with its left and right edges and its strokes, in the
// font's own units with y pointing down.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "SDPoint.h"

namespace letterforge::fontgen {

struct HersheyGlyph {
    int left = 0;
    int right = 0;
    std::vector<std::vector<SDPoint>> strokes;
};

// Glyphs by character code, 0x20 for the file's first glyph and on in file order.
using HersheyFont = std::map<char, HersheyGlyph>;

// The glyphs of the text of a .jhf file; nothing when a glyph record is malformed or cut short.
std::optional<HersheyFont> ParseHersheyFont(const std::string& text);
std::optional<HersheyFont> ReadHersheyFont(const std::filesystem::path& file);

}  // namespace letterforge::fontgen
