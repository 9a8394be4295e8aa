// Telling UTF-8 text from text of the Chinese code page (GBK) by its content, for files that carry no
// mark of their encoding.
//
// Every two-byte UTF-8 character is also a valid GBK pair, so a text of one is often valid in the other:
// "Café" in UTF-8 is "Caf茅" in GBK, "Фанера" is "肖邪薪械褉邪"; and 930 of the 6763 hanzi of GB2312 are
// valid UTF-8 alone: 纸 reads as the Hebrew point U+05BD, 皮 as Ƥ, 木 as ľ, 石 as the IPA letter ʯ, 茅 as é.
// Validity alone cannot decide; what the UTF-8 reading shows can:
// - A UTF-8 author writes words: letters of one script in a word, Latin words of mostly plain letters with
//   here and there an accented one, Cyrillic and Greek words of several letters, Chinese, Japanese and
//   Korean characters. That is evidence for UTF-8.
// - GBK bytes read as UTF-8 give what no name holds (C1 controls, combining marks, IPA and modifier
//   letters, Hebrew points, Armenian, Syriac, rare or unassigned code points), or words mixing scripts
//   ("PVC" and a hanzi read as a Cyrillic letter), or single letters that prove nothing.
// So a text is read as UTF-8 when its reading shows words and nothing else speaks against it. Where the
// two cannot be told apart at all, the more frequent reading wins: é after Latin letters ("Café") is a
// French word far more often than 茅 after Latin letters is a Chinese name, while ľ at the end of a Latin
// word ("Woodľ") is a Slovak letter far less often than 木 is wood; so a non-ASCII letter at the edge of
// a Latin word counts only when it is a common accented letter or one whose GBK reading lies outside
// GB2312 (rare in Chinese text), and one inside a word always counts.
#pragma once

#include <string_view>

namespace platform {

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates, nothing
// past U+10FFFF.
bool IsValidUtf8(std::string_view text);

enum class Utf8Reading {
    NotText,    // not valid UTF-8, or read as UTF-8 it holds what no written name holds
    Undecided,  // valid, but nothing in it is evidence for UTF-8 (ASCII, signs, lone accented letters)
    Text        // valid, and it reads as words of UTF-8 text with nothing against them
};

// What the bytes show when read as UTF-8.
Utf8Reading ReadAsUtf8(std::string_view bytes);

}  // namespace platform
