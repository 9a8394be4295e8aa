// Telling the encoding of the parameter library's file, and its bytes in that encoding; see the header.
#include "ParamLibraryText.h"

#include <algorithm>

#include "GbkText.h"
#include "Utf8Reading.h"

namespace param_library_text {
namespace {

// The marks of an encoding a library may carry: the UTF-8 byte order mark, which the writer puts before a
// UTF-8 library that holds more than ASCII (the format's reader takes it, before a header's "[", for
// nothing), and one byte 0xFF after the last line, which earlier versions put after a library in the
// Chinese code page and which is no text in it.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kGbkMark = "\xFF";

bool HoldsOnlyAscii(std::string_view text) {
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return (static_cast<std::uint8_t>(c) & 0x80) != 0; });
}

// The text before an earlier version's GBK mark, and before the line end an editor added after it;
// nothing for a text without the mark.
std::optional<std::string_view> BeforeGbkMark(std::string_view text) {
    for (const std::string_view editorsEnd : {"\r\n", "\n", "\r", ""}) {
        if (text.ends_with(editorsEnd)) {
            const std::string_view marked = text.substr(0, text.size() - editorsEnd.size());
            if (marked.ends_with(kGbkMark)) {
                return marked.substr(0, marked.size() - kGbkMark.size());
            }
        }
    }
    return std::nullopt;
}

// Every line end as the writer writes it, CR LF: a library an editor saved with LF line ends, or with
// CR alone, or with a line end added at its end, is the same library, and so is one into which a set of
// other line ends was pasted. A CR alone ends its line wherever it stands: taken for part of its line, a
// set pasted from an editor of CR line ends would be one line, its keys filed under the set before it.
// The writer never puts a CR or an LF inside a line (names and notes are refused or cleaned of them).
std::string WithCrLf(std::string_view text) {
    std::string lines;
    lines.reserve(text.size() + text.size() / 16);
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\r') {
            lines += "\r\n";
            if (at + 1 < text.size() && text[at + 1] == '\n') {
                ++at;
            }
        } else if (c == '\n') {
            lines += "\r\n";
        } else {
            lines += c;
        }
    }
    return lines;
}

using Text = ParamLibrary::Text;

std::optional<Text> AsUtf8(std::string_view bytes) {
    if (!platform::IsValidUtf8(bytes)) {
        return std::nullopt;
    }
    return Text{WithCrLf(bytes), ParamLibrary::Encoding::Utf8};
}

std::optional<Text> AsGbk(std::string_view bytes) {
    const std::optional<std::string> converted = platform::GbkToUtf8(bytes);
    if (!converted) {
        return std::nullopt;
    }
    return Text{WithCrLf(*converted), ParamLibrary::Encoding::Gbk};
}

std::optional<Text> AsEncoding(ParamLibrary::Encoding encoding, std::string_view bytes) {
    return encoding == ParamLibrary::Encoding::Utf8 ? AsUtf8(bytes) : AsGbk(bytes);
}

// Whether a line reads as UTF-8 text: in a file that does not read as UTF-8 text as a whole, such a line
// is UTF-8 text beside GBK text (a UTF-8 library into which a GBK line was pasted, or the reverse).
bool HasUtf8TextLine(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (platform::ReadAsUtf8(line) == platform::Utf8Reading::Text) {
            return true;
        }
    }
    return false;
}

// An unmarked file beyond ASCII, by what its bytes show (Utf8Reading.h): the UTF-8 reading where it is
// the only one or reads as UTF-8 text, else the GBK reading, unless lines of UTF-8 text stand beside
// lines that are GBK: lines that are no UTF-8, or whose UTF-8 reading speaks against it (a GBK 纸 is
// valid UTF-8, a Hebrew point), as when a set of one encoding was pasted into a library of the other.
std::optional<Text> ByContent(std::string_view bytes) {
    std::optional<Text> utf8 = AsUtf8(bytes);
    std::optional<Text> gbk = AsGbk(bytes);
    if (utf8 && platform::ReadAsUtf8(bytes) == platform::Utf8Reading::Text) {
        return utf8;
    }
    if (gbk && HasUtf8TextLine(bytes)) {
        return std::nullopt;
    }
    return gbk ? std::move(gbk) : std::move(utf8);
}

}  // namespace

bool Carries(ParamLibrary::Encoding encoding, const std::string& text) {
    return encoding == ParamLibrary::Encoding::Utf8 || platform::Utf8ToGbk(text).has_value();
}

std::string CarriedNote(ParamLibrary::Encoding encoding, const std::string& note) {
    if (Carries(encoding, note)) {
        return note;
    }
    std::string carried;
    for (std::size_t start = 0; start < note.size();) {
        std::size_t next = start + 1;
        while (next < note.size() && (static_cast<std::uint8_t>(note[next]) & 0xC0) == 0x80) {
            ++next;
        }
        const std::string character = note.substr(start, next - start);
        if (Carries(encoding, character)) {
            carried += character;
        }
        start = next;
    }
    return carried;
}

std::string_view AsChars(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The store writes UTF-8 without a mark. A library read in the Chinese code page is written back in it,
// so that the sets the user did not touch keep their bytes, and without a mark wherever its content
// alone reads back as the same text: every byte of it then stays text in GBK, for a text editor, iconv
// and earlier versions alike. Names whose bytes read as other words in UTF-8 ("Caf茅" is "Café") keep
// the earlier versions' mark after the last line: a copy on another computer, or the shop's shared
// library behind a link, has no record of the program folder to tell it, and the mark decides wherever
// the file goes. A UTF-8 library is marked when it holds more than ASCII.
std::optional<std::string> FileBytes(ParamLibrary::Encoding encoding, std::string_view utf8) {
    if (encoding == ParamLibrary::Encoding::Utf8) {
        return HoldsOnlyAscii(utf8) ? std::string(utf8) : std::string(kUtf8Mark) + std::string(utf8);
    }
    std::optional<std::string> bytes = platform::Utf8ToGbk(utf8);
    if (!bytes) {
        return std::nullopt;
    }
    const std::optional<ParamLibrary::Text> unmarked = ParamLibrary::ReadText(*bytes, std::nullopt);
    if (!unmarked || unmarked->encoding != ParamLibrary::Encoding::Gbk || unmarked->utf8 != utf8) {
        bytes->append(kGbkMark);
    }
    return bytes;
}

}  // namespace param_library_text

using namespace param_library_text;

std::string_view ParamLibrary::EncodingWord(Encoding encoding) {
    return encoding == Encoding::Utf8 ? "UTF-8" : "GBK";
}

std::optional<ParamLibrary::Encoding> ParamLibrary::EncodingOfWord(std::string_view word) {
    for (const Encoding encoding : {Encoding::Utf8, Encoding::Gbk}) {
        if (word == EncodingWord(encoding)) {
            return encoding;
        }
    }
    return std::nullopt;
}

std::optional<ParamLibrary::Text> ParamLibrary::ReadText(std::string_view bytes,
                                                         std::optional<Encoding> lastWritten) {
    const bool utf8Marked = bytes.starts_with(kUtf8Mark);
    if (utf8Marked) {
        bytes.remove_prefix(kUtf8Mark.size());
    }
    if (lastWritten) {
        if (std::optional<Text> text = AsEncoding(*lastWritten, bytes)) {
            return text;
        }
    }
    if (utf8Marked) {
        return AsUtf8(bytes);
    }
    if (const std::optional<std::string_view> beforeMark = BeforeGbkMark(bytes)) {
        return AsGbk(*beforeMark);
    }
    if (HoldsOnlyAscii(bytes)) {
        return Text{WithCrLf(bytes), Encoding::Utf8};
    }
    return ByContent(bytes);
}
