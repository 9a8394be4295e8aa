// A TIFF file written from the public tag layout for the tests: one little-endian directory of the tags
// given, and the picture's data in strips after it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace filebridge::testing {

class TiffWriter {
  public:
    enum Type : std::uint16_t {
        kByte = 1,
        kAscii = 2,
        kShort = 3,
        kLong = 4,
        kRational = 5,
        kSignedRational = 10
    };

    // A tag with its values; rationals as numerator, denominator pairs. The strips' offsets and byte
    // counts are the writer's own.
    void Entry(std::uint16_t tag, Type type, std::vector<std::uint32_t> values) {
        fields_.push_back({tag, type, std::move(values)});
    }

    static std::vector<std::uint32_t> Text(const std::string& text) {
        std::vector<std::uint32_t> values(text.begin(), text.end());
        values.push_back(0);
        return values;
    }

    // The file: its header, the directory with the tags in ascending order, the values that do not fit
    // in the directory, then the strips in order.
    std::string Finish(const std::vector<std::string>& strips) const {
        std::vector<Field> fields = fields_;
        fields.push_back({kStripOffsets, kLong, std::vector<std::uint32_t>(strips.size())});
        std::vector<std::uint32_t> stripBytes;
        for (const std::string& strip : strips) {
            stripBytes.push_back(static_cast<std::uint32_t>(strip.size()));
        }
        fields.push_back({kStripByteCounts, kLong, stripBytes});
        std::stable_sort(fields.begin(), fields.end(),
                         [](const Field& a, const Field& b) { return a.tag < b.tag; });
        // The strips follow the directory, whose length does not depend on the offsets it holds.
        std::size_t stripAt = Directory(fields).size();
        for (std::size_t strip = 0; strip < strips.size(); ++strip) {
            std::find_if(fields.begin(), fields.end(), [](const Field& field) {
                return field.tag == kStripOffsets;
            })->values[strip] = static_cast<std::uint32_t>(stripAt);
            stripAt += strips[strip].size();
        }
        std::string bytes = Directory(fields);
        bytes.reserve(stripAt);
        for (const std::string& strip : strips) {
            bytes += strip;
        }
        return bytes;
    }

    static void Put(std::string& bytes, std::uint32_t value, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    }

  private:
    static constexpr std::uint16_t kStripOffsets = 273;
    static constexpr std::uint16_t kStripByteCounts = 279;

    struct Field {
        std::uint16_t tag;
        Type type;
        std::vector<std::uint32_t> values;
    };

    static std::size_t UnitBytes(Type type) {
        switch (type) {
            case kByte:
            case kAscii:
                return 1;
            case kShort:
                return 2;
            default:
                return 4;
        }
    }

    // The header, the directory and the values outside it.
    static std::string Directory(const std::vector<Field>& fields) {
        const std::size_t directoryAt = 8;
        const std::size_t outsideAt = directoryAt + 2 + 12 * fields.size() + 4;
        std::string directory;
        std::string outside;
        Put(directory, static_cast<std::uint32_t>(fields.size()), 2);
        for (const Field& field : fields) {
            std::string data;
            for (const std::uint32_t v : field.values) {
                Put(data, v, UnitBytes(field.type));
            }
            const bool rational = field.type == kRational || field.type == kSignedRational;
            Put(directory, field.tag, 2);
            Put(directory, field.type, 2);
            Put(directory, static_cast<std::uint32_t>(field.values.size() / (rational ? 2 : 1)), 4);
            if (data.size() <= 4) {
                directory += data + std::string(4 - data.size(), '\0');
                continue;
            }
            Put(directory, static_cast<std::uint32_t>(outsideAt + outside.size()), 4);
            outside += data;
            outside.resize((outside.size() + 1) / 2 * 2, '\0');
        }
        Put(directory, 0, 4);
        std::string bytes = "II*";
        bytes.push_back('\0');
        Put(bytes, static_cast<std::uint32_t>(directoryAt), 4);
        return bytes + directory + outside;
    }

    std::vector<Field> fields_;
};

}  // namespace filebridge::testing
