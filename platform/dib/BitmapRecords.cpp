// Field-by-field little-endian encoding of the bitmap header records.
#include "BitmapRecords.h"

#include <concepts>
#include <type_traits>

namespace platform {
namespace {

// Each record's fields, listed once in the order in which they are stored: a field starts where the one
// before it ends, so the offsets follow from the widths of the members. Encoding and decoding both walk
// these lists. `record` is the record itself when decoding and a const one when encoding.
template <typename Record>
struct StoredFields;

template <>
struct StoredFields<BitmapFileHeader> {
    static constexpr void Walk(auto& record, auto&& field) {
        field(record.signature, record.fileSize, record.reserved1, record.reserved2, record.pixelOffset);
    }
};

template <>
struct StoredFields<BitmapInfoHeader> {
    static constexpr void Walk(auto& record, auto&& field) {
        field(record.headerSize, record.width, record.height, record.planes, record.bitCount,
              record.compression, record.imageSize, record.xPelsPerMeter, record.yPelsPerMeter,
              record.colorsUsed, record.colorsImportant);
    }
};

template <>
struct StoredFields<BitmapCoreHeader> {
    static constexpr void Walk(auto& record, auto&& field) {
        field(record.headerSize, record.width, record.height, record.planes, record.bitCount);
    }
};

template <>
struct StoredFields<RgbQuad> {
    static constexpr void Walk(auto& record, auto&& field) {
        field(record.blue, record.green, record.red, record.reserved);
    }
};

template <>
struct StoredFields<RgbTriple> {
    static constexpr void Walk(auto& record, auto&& field) { field(record.blue, record.green, record.red); }
};

// Writes the value's bytes at the offset, lowest first, and moves the offset past them.
template <std::integral Value>
void StoreLittleEndian(std::span<std::uint8_t> bytes, std::size_t& offset, Value value) {
    const auto bits = static_cast<std::make_unsigned_t<Value>>(value);
    for (std::size_t index = 0; index < sizeof(Value); ++index) {
        bytes[offset++] = static_cast<std::uint8_t>(bits >> (8 * index));
    }
}

// Reads the value's bytes at the offset, lowest first, and moves the offset past them.
template <std::integral Value>
void LoadLittleEndian(std::span<const std::uint8_t> bytes, std::size_t& offset, Value& value) {
    using Bits = std::make_unsigned_t<Value>;
    Bits bits = 0;
    for (std::size_t index = 0; index < sizeof(Value); ++index) {
        bits = static_cast<Bits>(bits | (static_cast<Bits>(bytes[offset++]) << (8 * index)));
    }
    value = static_cast<Value>(bits);
}

template <typename Record>
constexpr std::size_t StoredSize() {
    const Record record{};
    std::size_t size = 0;
    StoredFields<Record>::Walk(record, [&size](const auto&... fields) { size = (sizeof(fields) + ...); });
    return size;
}

template <typename Record>
std::array<std::uint8_t, Record::kEncodedSize> EncodeRecord(const Record& record) {
    static_assert(StoredSize<Record>() == Record::kEncodedSize);
    std::array<std::uint8_t, Record::kEncodedSize> bytes{};
    std::size_t offset = 0;
    StoredFields<Record>::Walk(
        record, [&](const auto&... fields) { (StoreLittleEndian(bytes, offset, fields), ...); });
    return bytes;
}

template <typename Record>
std::optional<Record> DecodeRecord(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < Record::kEncodedSize) {
        return std::nullopt;
    }
    Record record;
    std::size_t offset = 0;
    StoredFields<Record>::Walk(record,
                               [&](auto&... fields) { (LoadLittleEndian(bytes, offset, fields), ...); });
    return record;
}

}  // namespace

std::array<std::uint8_t, BitmapFileHeader::kEncodedSize> Encode(const BitmapFileHeader& header) {
    return EncodeRecord(header);
}

std::array<std::uint8_t, BitmapInfoHeader::kEncodedSize> Encode(const BitmapInfoHeader& header) {
    return EncodeRecord(header);
}

std::array<std::uint8_t, BitmapCoreHeader::kEncodedSize> Encode(const BitmapCoreHeader& header) {
    return EncodeRecord(header);
}

std::array<std::uint8_t, RgbQuad::kEncodedSize> Encode(const RgbQuad& entry) {
    return EncodeRecord(entry);
}

std::array<std::uint8_t, RgbTriple::kEncodedSize> Encode(const RgbTriple& entry) {
    return EncodeRecord(entry);
}

std::optional<BitmapFileHeader> DecodeBitmapFileHeader(std::span<const std::uint8_t> bytes) {
    return DecodeRecord<BitmapFileHeader>(bytes);
}

std::optional<BitmapInfoHeader> DecodeBitmapInfoHeader(std::span<const std::uint8_t> bytes) {
    return DecodeRecord<BitmapInfoHeader>(bytes);
}

std::optional<BitmapCoreHeader> DecodeBitmapCoreHeader(std::span<const std::uint8_t> bytes) {
    return DecodeRecord<BitmapCoreHeader>(bytes);
}

std::optional<RgbQuad> DecodeRgbQuad(std::span<const std::uint8_t> bytes) {
    return DecodeRecord<RgbQuad>(bytes);
}

std::optional<RgbTriple> DecodeRgbTriple(std::span<const std::uint8_t> bytes) {
    return DecodeRecord<RgbTriple>(bytes);
}

}  // namespace platform
