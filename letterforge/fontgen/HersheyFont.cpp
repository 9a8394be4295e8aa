// The .jhf record: five columns of glyph number, three of vertex count (the edge pair counted), then
// the vertices as pairs of letters, each coordinate its letter's distance from 'R'; " R" lifts the pen.
// A long record continues on the following lines.
#include "HersheyFont.h"

#include <fstream>
#include <sstream>

namespace letterforge::fontgen {
namespace {

constexpr char kFirstCharacter = 0x20;
constexpr char kLastCharacter = 0x7E;
constexpr std::size_t kNumberColumns = 5;
constexpr std::size_t kCountColumns = 3;

// The text's characters with line ends removed from inside a record; the record's end is where its
// vertex count says.
class RecordReader {
  public:
    explicit RecordReader(const std::string& source) : text(source) {}

    bool AtEnd() {
        SkipLineEnds();
        return at >= text.size();
    }

    std::optional<std::string> Take(std::size_t count) {
        std::string taken;
        while (taken.size() < count) {
            if (at >= text.size()) {
                return std::nullopt;
            }
            const char c = text[at++];
            if (c != '\n' && c != '\r') {
                taken.push_back(c);
            }
        }
        return taken;
    }

  private:
    void SkipLineEnds() {
        while (at < text.size() && (text[at] == '\n' || text[at] == '\r')) {
            ++at;
        }
    }

    const std::string& text;
    std::size_t at = 0;
};

std::optional<int> ParseCount(const std::string& field) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(field, &used);
        return value >= 1 ? std::optional<int>(value) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<HersheyGlyph> ParseGlyph(RecordReader& reader) {
    if (!reader.Take(kNumberColumns)) {
        return std::nullopt;
    }
    const std::optional<std::string> countField = reader.Take(kCountColumns);
    const std::optional<int> count = countField ? ParseCount(*countField) : std::nullopt;
    const std::optional<std::string> pairs =
        count ? reader.Take(2 * static_cast<std::size_t>(*count)) : std::nullopt;
    if (!pairs) {
        return std::nullopt;
    }
    HersheyGlyph glyph;
    glyph.left = (*pairs)[0] - 'R';
    glyph.right = (*pairs)[1] - 'R';
    std::vector<SDPoint> stroke;
    for (std::size_t at = 2; at + 1 < pairs->size(); at += 2) {
        if ((*pairs)[at] == ' ' && (*pairs)[at + 1] == 'R') {
            if (!stroke.empty()) {
                glyph.strokes.push_back(std::move(stroke));
            }
            stroke.clear();
            continue;
        }
        stroke.push_back(
            {static_cast<double>((*pairs)[at] - 'R'), static_cast<double>((*pairs)[at + 1] - 'R')});
    }
    if (!stroke.empty()) {
        glyph.strokes.push_back(std::move(stroke));
    }
    return glyph;
}

}  // namespace

std::optional<HersheyFont> ParseHersheyFont(const std::string& text) {
    HersheyFont font;
    RecordReader reader(text);
    for (char character = kFirstCharacter; character <= kLastCharacter && !reader.AtEnd(); ++character) {
        std::optional<HersheyGlyph> glyph = ParseGlyph(reader);
        if (!glyph) {
            return std::nullopt;
        }
        font[character] = std::move(*glyph);
    }
    return font;
}

std::optional<HersheyFont> ReadHersheyFont(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseHersheyFont(text.str());
}

}  // namespace letterforge::fontgen
