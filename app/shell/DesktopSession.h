// What the program says when it cannot open a window: no desktop session answers (no display, or one
// that nobody serves). It ends with its own status rather than the toolkit's abort.
#pragma once

#include <filesystem>
#include <string>

// The status the program ends with when no desktop session answers; run.sh ends with the same.
constexpr int kNoDesktopSessionStatus = 3;

// The refusal in the language the program would have spoken: the language of the program folder's
// "config" (the system's when there is none), its built-in text, and the program folder's language file
// over it when one can be read. Reads and writes no other setting and writes no file.
std::string NoDesktopSessionText(const std::filesystem::path& programFolder);
