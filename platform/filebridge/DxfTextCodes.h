// The codes a DXF text holds besides its characters: MTEXT's inline formatting, the codes for characters
// beyond the file's own code page that every text may hold, "\U+XXXX" (a Unicode character) and
// "\M+NXXXX" (a character of an East Asian code page), and the "%%" codes of the signs a drawing's
// keyboard lacks and of a line's underline and overline.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace filebridge {

// When `text` starts with a code that every text may hold, appends what it shows to `out` in UTF-8 and
// gives the code's length; gives 0 and appends nothing otherwise.
// - "\U+XXXX" is a Unicode code in hexadecimal, a pair of them a character beyond the 16-bit range as
//   UTF-16 does; "\M+NXXXX" is the character of bytes XXXX in the code page numbered N: 1 Japanese (932),
//   2 Traditional Chinese (950), 3 Korean (949), 4 Korean Johab (1361), 5 Simplified Chinese (GBK, 936).
// - "%%d" is the degree sign, "%%c" the diameter sign, "%%p" plus-minus, "%%%" a percent sign and "%%nnn"
//   the character of decimal code nnn; "%%u", "%%o" and "%%k" switch underline, overline and strike
//   through on and off and show nothing. The letters may be capitals.
std::size_t AppendTextCode(std::string_view text, std::string& out);

// A single-line text (TEXT, ATTRIB, ATTDEF) as it shows, its codes read; a code that stands for no
// character stays as it is.
std::string SingleLinePlainText(std::string_view text);

// MTEXT's text without its inline codes: "\P" breaks the line, "\~" is a space, the codes of
// AppendTextCode are read, stacked fractions keep their parts, and font, height, colour and other codes
// up to their ";" are dropped with the braces.
std::string MtextPlainText(std::string_view text);

}  // namespace filebridge
