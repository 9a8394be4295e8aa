// The text of the parameter library in the encoding its file is in: which encoding a file's bytes are
// read in (ParamLibrary::ReadText), and the bytes a library's text is written as.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ParamLibrary.h"

namespace param_library_text {

// The file's bytes for the library's text (UTF-8 with CR LF line ends) in the encoding: GBK, unmarked
// unless its content alone would read back as other text; UTF-8 with the byte order mark when it holds
// more than ASCII. Nothing when a character cannot be written in the encoding.
std::optional<std::string> FileBytes(ParamLibrary::Encoding encoding, std::string_view utf8);

// Whether every character of the text can be written in the encoding.
bool Carries(ParamLibrary::Encoding encoding, const std::string& text);
// The note with the characters the encoding cannot carry left out; each character is tried alone, so
// that everything else of the note stays.
std::string CarriedNote(ParamLibrary::Encoding encoding, const std::string& note);

std::string_view AsChars(const std::vector<std::uint8_t>& bytes);

}  // namespace param_library_text
