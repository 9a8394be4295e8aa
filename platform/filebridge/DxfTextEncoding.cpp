#include "DxfTextEncoding.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "GbkText.h"
#include "Utf8Reading.h"

namespace filebridge {

namespace {

// The first version whose files are UTF-8: its $ACADVER, which later versions follow in order.
constexpr std::string_view kFirstUnicodeVersion = "AC1021";

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

std::string_view WithoutBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    const std::size_t last = text.find_last_not_of(" \t\r");
    return first == std::string_view::npos ? std::string_view() : text.substr(first, last - first + 1);
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

struct NamedCodePage {
    std::string_view dxf, library;
};

// The code pages that DXF headers name by a name of their own rather than by number.
constexpr std::array<NamedCodePage, 6> kNamedCodePages = {{
    {"GB2312", "GBK"},  // GBK holds every character of GB2312, at the same bytes
    {"BIG5", "CP950"},
    {"KSC5601", "CP949"},
    {"JOHAB", "CP1361"},
    {"MACINTOSH", "MACINTOSH"},
    {"MAC-ROMAN", "MACINTOSH"},
}};

// The C library's name of the code page a DXF header names ("ANSI_1251" gives "CP1251", "ANSI_936" the
// Chinese GBK); empty for a name of none, or of UTF-8.
std::string CodePageEncoding(std::string_view dwgCodePage) {
    const std::string name = UpperCase(WithoutBlanks(dwgCodePage));
    for (const NamedCodePage& known : kNamedCodePages) {
        if (name == known.dxf) {
            return std::string(known.library);
        }
    }
    // "ANSI_1251" and "DOS866" by the number of their Windows or DOS code page, "ISO8859-5" as the
    // standard's part; UTF-16 ("ANSI_1200") and UTF-8 are no code page a file's bytes are read in.
    for (const std::string_view prefix : {"ANSI_", "DOS"}) {
        if (name.starts_with(prefix) && name.size() > prefix.size() && name != "ANSI_1200" &&
            std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
            return "CP" + name.substr(prefix.size());
        }
    }
    for (const std::string_view prefix : {"ISO8859-", "ISO8859_"}) {
        if (name.starts_with(prefix) && name.size() > prefix.size()) {
            return "ISO-8859-" + name.substr(prefix.size());
        }
    }
    return {};
}

}  // namespace

void DxfTextEncoding::NoteHeader(std::string_view name, std::string_view value) {
    if (name == "$ACADVER") {
        beforeUnicode_ = UpperCase(WithoutBlanks(value)) < kFirstUnicodeVersion;
    } else if (name == "$DWGCODEPAGE") {
        codePage_ = CodePageEncoding(value);
    }
}

bool DxfTextEncoding::InCodePage() const {
    if (!beforeUnicode_ || codePage_.empty()) {
        return false;
    }
    if (!fileIsUtf8_) {
        fileIsUtf8_ = platform::IsValidUtf8(file_);
    }
    return !*fileIsUtf8_;
}

std::string DxfTextEncoding::Utf8(std::string_view raw) const {
    if (IsAscii(raw) || !InCodePage()) {
        return std::string(raw);
    }
    std::optional<std::string> read = platform::EncodingToUtf8(raw, codePage_.c_str());
    return read ? std::move(*read) : std::string(raw);
}

}  // namespace filebridge
