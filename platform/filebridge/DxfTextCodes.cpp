#include "DxfTextCodes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>

#include "GbkText.h"

namespace filebridge {

namespace {

constexpr std::size_t kHexDigits = 4;
constexpr std::size_t kUnicodeCodeLength = 3 + kHexDigits;    // "\U+XXXX"
constexpr std::size_t kMultibyteCodeLength = 4 + kHexDigits;  // "\M+NXXXX"
constexpr std::uint32_t kHighSurrogates = 0xD800, kLowSurrogates = 0xDC00, kSurrogatesEnd = 0xE000;
constexpr std::size_t kPercentCodeLength = 3;    // "%%d"
constexpr std::size_t kPercentNumberLength = 5;  // "%%nnn"
constexpr std::uint32_t kFirstPrintable = 0x20, kDelete = 0x7F, kNoBreakSpace = 0xA0;

// The value of exactly four hexadecimal digits at the start of `text`.
std::optional<std::uint32_t> HexValue(std::string_view text) {
    if (text.size() < kHexDigits) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    const char* end = text.data() + kHexDigits;
    const auto [stop, error] = std::from_chars(text.data(), end, value, 16);
    return error == std::errc() && stop == end ? std::optional(value) : std::nullopt;
}

void AppendUtf8(std::uint32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The value of "\U+XXXX" at the start of `text`.
std::optional<std::uint32_t> UnicodeCode(std::string_view text) {
    if (text.size() < kUnicodeCodeLength || !text.starts_with("\\U+")) {
        return std::nullopt;
    }
    return HexValue(text.substr(3));
}

std::size_t AppendUnicode(std::string_view text, std::string& out) {
    const std::optional<std::uint32_t> code = UnicodeCode(text);
    // A zero would end the text for every reader that takes it as a C string.
    if (!code || *code == 0 || (*code >= kLowSurrogates && *code < kSurrogatesEnd)) {
        return 0;
    }
    if (*code < kHighSurrogates || *code >= kSurrogatesEnd) {
        AppendUtf8(*code, out);
        return kUnicodeCodeLength;
    }
    const std::optional<std::uint32_t> low = UnicodeCode(text.substr(kUnicodeCodeLength));
    if (!low || *low < kLowSurrogates || *low >= kSurrogatesEnd) {
        return 0;
    }
    AppendUtf8(0x10000 + ((*code - kHighSurrogates) << 10) + (*low - kLowSurrogates), out);
    return 2 * kUnicodeCodeLength;
}

// The C library's name of each code page a "\M+N" code may name, by N.
constexpr std::array<const char*, 5> kCodePages = {"CP932", "CP950", "CP949", "CP1361", "CP936"};

std::size_t AppendMultibyte(std::string_view text, std::string& out) {
    if (text.size() < kMultibyteCodeLength || !text.starts_with("\\M+") || text[3] < '1' ||
        text[3] > '0' + static_cast<int>(kCodePages.size())) {
        return 0;
    }
    const std::optional<std::uint32_t> code = HexValue(text.substr(4));
    if (!code) {
        return 0;
    }
    // A character of one byte is written with a leading zero byte.
    const std::array<char, 2> pair = {static_cast<char>(*code >> 8), static_cast<char>(*code & 0xFF)};
    const std::string_view bytes =
        pair[0] == '\0' ? std::string_view(&pair[1], 1) : std::string_view(pair.data(), 2);
    const std::optional<std::string> character = platform::EncodingToUtf8(bytes, kCodePages[text[3] - '1']);
    // A zero would end the text for every reader that takes it as a C string.
    if (!character || character->empty() || character->find('\0') != std::string::npos) {
        return 0;
    }
    out += *character;
    return kMultibyteCodeLength;
}

// When `text` starts with a "%%" code, appends what it shows and gives its length.
std::size_t AppendPercentCode(std::string_view text, std::string& out) {
    if (text.size() < kPercentCodeLength || !text.starts_with("%%")) {
        return 0;
    }
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.size() >= kPercentNumberLength &&
        std::all_of(text.begin() + 2, text.begin() + kPercentNumberLength, isDigit)) {
        std::uint32_t code = 0;
        for (const char digit : text.substr(2, 3)) {
            code = code * 10 + static_cast<std::uint32_t>(digit - '0');
        }
        // A control code shows nothing a reader could name, and a zero would end the text for every
        // reader that takes it as a C string.
        if (code < kFirstPrintable || (code >= kDelete && code < kNoBreakSpace)) {
            return 0;
        }
        AppendUtf8(code, out);
        return kPercentNumberLength;
    }
    switch (std::tolower(static_cast<unsigned char>(text[2]))) {
        case 'd':
            out += "\u00B0";
            break;
        case 'c':
            out += "\u2300";
            break;
        case 'p':
            out += "\u00B1";
            break;
        case '%':
            out += '%';
            break;
        case 'u':
        case 'o':
        case 'k':
            break;  // underline, overline and strike through switched: no character
        default:
            return 0;
    }
    return kPercentCodeLength;
}

}  // namespace

std::size_t AppendTextCode(std::string_view text, std::string& out) {
    if (text.starts_with('%')) {
        return AppendPercentCode(text, out);
    }
    if (const std::size_t length = AppendUnicode(text, out); length != 0) {
        return length;
    }
    return AppendMultibyte(text, out);
}

std::string SingleLinePlainText(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (const std::size_t length = AppendTextCode(text.substr(at), plain); length != 0) {
            at += length - 1;
            continue;
        }
        plain += text[at];
    }
    return plain;
}

std::string MtextPlainText(std::string_view text) {
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (const std::size_t length = AppendTextCode(text.substr(at), plain); length != 0) {
            at += length - 1;
            continue;
        }
        const char c = text[at];
        if (c == '{' || c == '}') {
            continue;
        }
        if (c != '\\' || at + 1 >= text.size()) {
            plain += c;
            continue;
        }
        const char code = text[++at];
        if (code == 'P' || code == 'n') {
            plain += '\n';
        } else if (code == '~') {
            plain += ' ';
        } else if (code == '\\' || code == '{' || code == '}') {
            plain += code;
        } else if (code == 'U' || code == 'M') {
            // A character code that stands for no character is shown as the file holds it.
            plain.append({'\\', code});
        } else if (code == 'S') {
            // A stacked fraction "\S1/2;" or "\S1^2;" reads as its parts side by side.
            const std::size_t end = text.find(';', at);
            const std::string_view stacked =
                text.substr(at + 1, end == std::string_view::npos ? end : end - at - 1);
            for (const char part : stacked) {
                plain += part == '^' || part == '#' ? '/' : part;
            }
            at = end == std::string_view::npos ? text.size() : end;
        } else if (std::strchr("LlOoKk", code) != nullptr) {
            continue;  // underline, overline and strike switches
        } else if (std::strchr("ACFHQTWfcp", code) != nullptr) {
            const std::size_t end = text.find(';', at);
            at = end == std::string_view::npos ? text.size() : end;
        }
    }
    return plain;
}

}  // namespace filebridge
