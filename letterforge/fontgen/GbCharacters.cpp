// GB2312 is the part of GBK whose two bytes both lie from 0xA1 up; the platform's GBK converter gives
// each code's character.
#include "GbCharacters.h"

#include <optional>
#include <string>

#include "GbkText.h"

namespace letterforge::fontgen {
namespace {

constexpr int kFirstRow = 0xA1;
constexpr int kLastRow = 0xF7;
constexpr int kFirstColumn = 0xA1;
constexpr int kLastColumn = 0xFE;

// The code point of a UTF-8 text that holds exactly one character of two to four bytes.
std::optional<char32_t> SingleCodePoint(const std::string& utf8) {
    const auto lead = static_cast<unsigned char>(utf8.empty() ? 0 : utf8[0]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || utf8.size() != length) {
        return std::nullopt;
    }
    char32_t value = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        value = value << 6 | (static_cast<unsigned char>(utf8[k]) & 0x3F);
    }
    return value;
}

}  // namespace

std::vector<GbCharacter> Gb2312Characters() {
    std::vector<GbCharacter> characters;
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        for (int column = kFirstColumn; column <= kLastColumn; ++column) {
            const std::string bytes = {static_cast<char>(row), static_cast<char>(column)};
            const std::optional<std::string> utf8 = platform::GbkToUtf8(bytes);
            const std::optional<char32_t> unicode = utf8 ? SingleCodePoint(*utf8) : std::nullopt;
            if (unicode) {
                characters.push_back({static_cast<std::uint16_t>(row << 8 | column), *unicode});
            }
        }
    }
    return characters;
}

}  // namespace letterforge::fontgen
