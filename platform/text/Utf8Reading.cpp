// The content rule of Utf8Reading.h: the UTF-8 reading's characters and words weighed.
#include "Utf8Reading.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace platform {
namespace {

// The ASCII bytes from `index` on, eight at a time: texts of the program's files are almost all ASCII.
std::size_t SkipAscii(std::string_view text, std::size_t index) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    while (index + 8 <= text.size()) {
        std::uint64_t eight = 0;
        for (std::size_t byte = 0; byte < 8; ++byte) {
            eight |= std::uint64_t{static_cast<std::uint8_t>(text[index + byte])} << (8 * byte);
        }
        if ((eight & kHighBits) != 0) {
            break;
        }
        index += 8;
    }
    while (index < text.size() && static_cast<std::uint8_t>(text[index]) < 0x80) {
        ++index;
    }
    return index;
}

constexpr char32_t kInvalid = 0xFFFFFFFF;

// The character whose sequence starts at `index`, and its length; kInvalid for a sequence that is not
// well-formed (RFC 3629).
char32_t DecodeAt(std::string_view text, std::size_t index, std::size_t& length) {
    const std::uint8_t lead = static_cast<std::uint8_t>(text[index]);
    length = 1;
    if (lead < 0x80) {
        return lead;
    }
    std::uint8_t secondLow = 0x80;
    std::uint8_t secondHigh = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        secondHigh = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    } else {
        return kInvalid;
    }
    if (index + length > text.size()) {
        return kInvalid;
    }
    for (std::size_t offset = 1; offset < length; ++offset) {
        const std::uint8_t next = static_cast<std::uint8_t>(text[index + offset]);
        const std::uint8_t low = offset == 1 ? secondLow : 0x80;
        const std::uint8_t high = offset == 1 ? secondHigh : 0xBF;
        if (next < low || next > high) {
            return kInvalid;
        }
        value = (value << 6) | (next & 0x3Fu);
    }
    return value;
}

// The kinds of character a written name holds; anything else (C1 controls, combining marks, IPA and
// modifier letters, Armenian, Hebrew points, Syriac, Thaana, private use, rare ideographs, unassigned
// code points ...) speaks against the UTF-8 reading.
enum class Kind { Other, Latin, Greek, Cyrillic, Hebrew, Arabic, Ideograph, Sign };

struct KindRange {
    char32_t first;
    char32_t last;
    Kind kind;
};

// Sorted, not overlapping. Letters are those of the alphabets names are written in; signs those that
// notes and names use (degree, plus-minus, micro, quotes, dashes, currencies, arrows, emoji ...).
constexpr std::array kKinds = {
    KindRange{0x00A0, 0x00A3, Kind::Sign},      KindRange{0x00A5, 0x00A5, Kind::Sign},
    KindRange{0x00A7, 0x00A7, Kind::Sign},      KindRange{0x00A9, 0x00AB, Kind::Sign},
    KindRange{0x00AE, 0x00AE, Kind::Sign},      KindRange{0x00B0, 0x00B3, Kind::Sign},
    KindRange{0x00B5, 0x00B5, Kind::Sign},      KindRange{0x00B7, 0x00B7, Kind::Sign},
    KindRange{0x00BA, 0x00BF, Kind::Sign},      KindRange{0x00C0, 0x00D6, Kind::Latin},
    KindRange{0x00D7, 0x00D7, Kind::Sign},      KindRange{0x00D8, 0x00F6, Kind::Latin},
    KindRange{0x00F7, 0x00F7, Kind::Sign},      KindRange{0x00F8, 0x017F, Kind::Latin},
    KindRange{0x0218, 0x021B, Kind::Latin},     KindRange{0x0386, 0x0386, Kind::Greek},
    KindRange{0x0388, 0x038A, Kind::Greek},     KindRange{0x038C, 0x038C, Kind::Greek},
    KindRange{0x038E, 0x03A1, Kind::Greek},     KindRange{0x03A3, 0x03CE, Kind::Greek},
    KindRange{0x0400, 0x045F, Kind::Cyrillic},  KindRange{0x0490, 0x0491, Kind::Cyrillic},
    KindRange{0x05D0, 0x05EA, Kind::Hebrew},    KindRange{0x0621, 0x063A, Kind::Arabic},
    KindRange{0x0641, 0x064A, Kind::Arabic},    KindRange{0x1EA0, 0x1EF9, Kind::Latin},
    KindRange{0x2010, 0x2027, Kind::Sign},      KindRange{0x2030, 0x205E, Kind::Sign},
    KindRange{0x20A0, 0x20BF, Kind::Sign},      KindRange{0x2100, 0x23FF, Kind::Sign},
    KindRange{0x2460, 0x24FF, Kind::Sign},      KindRange{0x2500, 0x27BF, Kind::Sign},
    KindRange{0x3000, 0x303F, Kind::Sign},      KindRange{0x3040, 0x30FF, Kind::Ideograph},
    KindRange{0x4E00, 0x9FFF, Kind::Ideograph}, KindRange{0xAC00, 0xD7A3, Kind::Ideograph},
    KindRange{0xFF01, 0xFFEF, Kind::Sign},      KindRange{0x1F300, 0x1FAFF, Kind::Sign},
};

bool IsAsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

Kind KindOf(char32_t c) {
    if (c < 0x80) {
        return IsAsciiLetter(c) ? Kind::Latin : Kind::Sign;
    }
    const auto found =
        std::upper_bound(kKinds.begin(), kKinds.end(), c,
                         [](char32_t value, const KindRange& range) { return value < range.first; });
    if (found == kKinds.begin() || c > std::prev(found)->last) {
        return Kind::Other;
    }
    return std::prev(found)->kind;
}

bool IsLetter(Kind kind) {
    return kind == Kind::Latin || kind == Kind::Greek || kind == Kind::Cyrillic || kind == Kind::Hebrew ||
           kind == Kind::Arabic;
}

// Letter case where the script has one; a letter without case is neither.
bool IsUpper(char32_t c) {
    if (c < 0x80) {
        return c >= 'A' && c <= 'Z';
    }
    if (c <= 0xDE) {
        return c >= 0xC0;
    }
    if (c >= 0x100 && c <= 0x17F) {
        // Pairs upper then lower, shifted by one between U+0139 and U+0148 and from U+0179 on.
        if (c == 0x130 || c == 0x178) {
            return true;
        }
        if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) {
            return false;
        }
        const bool shifted = (c >= 0x139 && c <= 0x148) || c >= 0x179;
        return (c % 2 == 1) == shifted;
    }
    if (c >= 0x218 && c <= 0x21B) {
        return c % 2 == 0;
    }
    if (c >= 0x386 && c <= 0x3AB) {
        return c != 0x390;
    }
    if (c >= 0x400 && c <= 0x42F) {
        return true;
    }
    if (c == 0x490 || (c >= 0x1EA0 && c <= 0x1EF9 && c % 2 == 0)) {
        return true;
    }
    return false;
}
bool IsLower(char32_t c) {
    const Kind kind = KindOf(c);
    return (kind == Kind::Latin || kind == Kind::Greek || kind == Kind::Cyrillic) && !IsUpper(c);
}

// The accented letters common in the languages written in Latin letters, which stand at the end or start
// of many words: "Café", "Ölfarbe", "już".
bool IsCommonAccentedLetter(char32_t c) {
    constexpr std::u32string_view kCommon =
        U"àáâäãåæçèéêëìíîïñòóôöõøùúûüýßÀÁÂÄÃÅÆÇÈÉÊËÌÍÎÏÑÒÓÔÖÕØÙÚÛÜÝšžźżŠŽŹŻ";
    return kCommon.find(c) != std::u32string_view::npos;
}

// Whether a letter at the edge of a Latin word is evidence: a common accented letter, a letter of three
// bytes (Vietnamese), or one whose two bytes read in GBK as a character outside GB2312 (trail byte below
// 0xA1), which Chinese text seldom holds.
bool CountsAtWordEdge(char32_t c) {
    return IsCommonAccentedLetter(c) || c >= 0x800 || (c & 0x3F) < 0x21;
}

struct Letter {
    char32_t code;
    Kind kind;
};

enum class WordVerdict { Against, Nothing, Evidence };

WordVerdict JudgeWord(const std::vector<Letter>& word) {
    const Kind script = word.front().kind;
    std::size_t asciiLetters = 0;
    for (const Letter& letter : word) {
        if (letter.kind != script) {
            return WordVerdict::Against;  // scripts mixed inside one word
        }
        asciiLetters += letter.code < 0x80 ? 1 : 0;
    }
    if (asciiLetters == word.size()) {
        return WordVerdict::Nothing;
    }
    for (std::size_t index = 1; index < word.size(); ++index) {
        if (IsLower(word[index - 1].code) && IsUpper(word[index].code)) {
            return WordVerdict::Nothing;  // "aB": not a word's shape, though brand names have it
        }
    }
    if (script != Kind::Latin) {
        // Two letters are too often two hanzi of one row of the code page: 小写 reads as "Сд".
        return word.size() >= 3 ? WordVerdict::Evidence : WordVerdict::Nothing;
    }
    // A letter inside a Latin word ("gebürstet", "Łódź") is the word's own; one at its edge may be a
    // hanzi written beside Latin letters, and counts only beside two plain letters: "été" proves as
    // little as "茅t茅".
    for (std::size_t index = 0; index < word.size(); ++index) {
        const bool inside = index > 0 && index + 1 < word.size();
        const bool counts = inside || (asciiLetters >= 2 && CountsAtWordEdge(word[index].code));
        if (word[index].code >= 0x80 && asciiLetters > 0 && counts) {
            return WordVerdict::Evidence;
        }
    }
    return WordVerdict::Nothing;
}

// A sign where a UTF-8 text has it: 45°, m², cm³ after a letter or digit, ±0.1 before a digit, µm
// before a letter. The hanzi of the same bytes (掳, 虏, 鲁, 卤, 碌) seldom stand so.
bool SignInPlace(const std::vector<char32_t>& text, std::size_t index) {
    const char32_t c = text[index];
    const char32_t before = index > 0 ? text[index - 1] : 0;
    const char32_t after = index + 1 < text.size() ? text[index + 1] : 0;
    switch (c) {
        case 0xB0:
        case 0xB2:
        case 0xB3:
            return IsAsciiLetter(before) || IsAsciiDigit(before);
        case 0xB1:
            return IsAsciiDigit(after);
        case 0xB5:
            return IsAsciiLetter(after);
        default:
            return false;
    }
}

bool IsApostrophe(char32_t c) {
    return c == U'\'' || c == 0x2019;
}

// What one line of decoded characters shows.
Utf8Reading ReadLine(const std::vector<char32_t>& text) {
    bool evidence = false;
    std::vector<Letter> word;
    const auto endWord = [&]() {
        if (word.empty()) {
            return true;
        }
        const WordVerdict verdict = JudgeWord(word);
        word.clear();
        evidence = evidence || verdict == WordVerdict::Evidence;
        return verdict != WordVerdict::Against;
    };
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char32_t c = text[index];
        const Kind kind = KindOf(c);
        if (kind == Kind::Other) {
            return Utf8Reading::NotText;
        }
        evidence = evidence || kind == Kind::Ideograph || SignInPlace(text, index);
        if (IsLetter(kind)) {
            word.push_back({c, kind});
            continue;
        }
        // "cos'è", "Ам'єн": one word across its apostrophe.
        const bool joins =
            IsApostrophe(c) && !word.empty() && index + 1 < text.size() && IsLetter(KindOf(text[index + 1]));
        if (!joins && !endWord()) {
            return Utf8Reading::NotText;
        }
    }
    if (!endWord()) {
        return Utf8Reading::NotText;
    }
    return evidence ? Utf8Reading::Text : Utf8Reading::Undecided;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    std::size_t index = 0;
    while ((index = SkipAscii(text, index)) < text.size()) {
        std::size_t length = 0;
        if (DecodeAt(text, index, length) == kInvalid) {
            return false;
        }
        index += length;
    }
    return true;
}

Utf8Reading ReadAsUtf8(std::string_view bytes) {
    Utf8Reading reading = Utf8Reading::Undecided;
    std::vector<char32_t> line;
    std::size_t index = 0;
    // Line by line, and only the lines beyond ASCII: no word runs across a line end, and a library of
    // megabytes is almost all ASCII.
    while ((index = SkipAscii(bytes, index)) < bytes.size()) {
        const std::size_t previousEnd = bytes.rfind('\n', index);
        const std::size_t lineStart = previousEnd == std::string_view::npos ? 0 : previousEnd + 1;
        const std::size_t lineEnd = std::min(bytes.find('\n', index), bytes.size());
        line.clear();
        for (std::size_t at = lineStart; at < lineEnd;) {
            std::size_t length = 0;
            const char32_t c = DecodeAt(bytes, at, length);
            if (c == kInvalid) {
                return Utf8Reading::NotText;
            }
            line.push_back(c);
            at += length;
        }
        const Utf8Reading lineReading = ReadLine(line);
        if (lineReading == Utf8Reading::NotText) {
            return Utf8Reading::NotText;
        }
        if (lineReading == Utf8Reading::Text) {
            reading = Utf8Reading::Text;
        }
        index = lineEnd;
    }
    return reading;
}

}  // namespace platform
