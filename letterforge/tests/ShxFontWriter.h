// Writes small SHX fonts for tests, in the byte layouts the readers expect (the same layouts the shipped
// fonts are generated in): the index layout, the sequential layout of the five double-byte fonts, and
// the big font.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "ShapeFontLayouts.h"

namespace letterforge::testing {

using fontgen::BigFont;
using fontgen::Definition;
using fontgen::IndexLayoutFont;
using fontgen::SequentialLayoutFont;
using fontgen::Shapes;

// Empties the fonts/ folder of the test's program folder of the shipped fonts that seeded it, the first
// time in each test; returns the folder.
std::filesystem::path UseOnlyTestFonts();

// Writes the bytes as fonts/<name> of the program folder and returns the file's path; the shipped fonts
// are removed from the folder first.
std::filesystem::path InstallFont(std::string_view name, const std::vector<std::uint8_t>& bytes);

}  // namespace letterforge::testing
