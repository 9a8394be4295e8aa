// Telling UTF-8 text from text of the Chinese code page (GBK) by its content, for files that carry no
// mark of their encoding.
//
// Every two-byte UTF-8 character is also a valid GBK pair, so a text of one is often valid in the other:
// "Café" in UTF-8 is "Caf茅" in GBK, "Фанера" is "肖邪薪械褉邪"; and 930 of the 6763 hanzi of GB2312 are
// valid UTF-8 alone: 纸 reads as the Hebrew point U+05BD, 皮 as Ƥ, 木 as ľ, 石 as the IPA letter ʯ, 茅 as é.
// Validity alone cannot decide; what the UTF-8 reading shows can. A UTF-8 author writes words; GBK bytes
// read as UTF-8 give what no name holds (C1 controls, combining marks, IPA and modifier letters, Hebrew
// points, Armenian, rare or unassigned code points), words that mix scripts ("PVC" with a hanzi read as
// Cyrillic), or stray letters. So:
// - any character outside the alphabets and signs names are written in, or a word mixing two scripts,
//   speaks against UTF-8;
// - evidence for it is a Chinese, Japanese or Korean character; a Cyrillic, Greek, Hebrew or Arabic word
//   of three letters or more (two are too often two hanzi of one row: 小写 reads as "Сд"); a Latin word
//   with a non-ASCII letter inside it ("gebürstet"), or at its edge beside at least two plain letters when
//   that letter is a common accented one or one whose GBK reading lies outside GB2312, which Chinese text
//   seldom holds; a sign where UTF-8 text has it (45°, m², ±0.1, µm);
// - a word whose case runs lower then upper ("aB") proves nothing.
// Where the two readings are the same bytes, the more frequent one wins: "Café" is taken for the French
// word, not for 茅 after Latin letters, while "Woodľ2" is taken for 木 beside Latin letters, not for a
// Slovak letter. Over every GB2312 hanzi alone and in pairs, none reads as UTF-8 text; of the words of
// French, German, Spanish, Italian, Portuguese, Polish, Swedish, Russian, Ukrainian, Bulgarian and Greek
// dictionaries, fewer than 0.25 % in each fail to (one- and two-letter words, "aB" brand names).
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
