// One built-in text read straight from the tables, without the language store: for a program that runs
// without the settings library (the uninstaller removes it) or before the language is chosen.
#pragma once

#include <cstdint>
#include <string_view>

// The built-in text of the key in the section for the language index: Simplified Chinese for index 0,
// English for every other, as the store is filled. Empty when the tables hold no such key.
std::string_view BuiltInText(std::string_view section, std::string_view key, std::uint16_t languageIndex);
