// Writing the shape font layouts, little-endian throughout.
#include "ShapeFontLayouts.h"

#include <algorithm>

#include "ShxFileSignature.h"

namespace letterforge::fontgen {
namespace {

constexpr std::size_t kIndexHeaderBytes = 28;
constexpr std::size_t kSignatureBlockBytes = 25;
constexpr std::size_t kFontInformationBytes = 48;
constexpr std::uint16_t kBigHeaderWord = 8;
// The lead bytes of double-byte characters; the readers keep the range but do not use it.
constexpr std::uint16_t kFirstLeadByte = 0x81;
constexpr std::uint16_t kLastLeadByte = 0xFE;

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutU16(out, static_cast<std::uint16_t>(value));
    PutU16(out, static_cast<std::uint16_t>(value >> 16));
}

std::vector<std::uint8_t> SignatureBlock() {
    std::vector<std::uint8_t> out(kSignatureBlockBytes, ' ');
    std::copy(kShapeFileSignature.begin(), kShapeFileSignature.end(), out.begin());
    return out;
}

}  // namespace

std::vector<std::uint8_t> IndexLayoutFont(const Shapes& shapes) {
    std::vector<std::uint8_t> out(kIndexHeaderBytes, ' ');
    PutU16(out, static_cast<std::uint16_t>(shapes.size()));
    for (const auto& [code, definition] : shapes) {
        PutU16(out, code);
        PutU16(out, static_cast<std::uint16_t>(definition.size()));
    }
    for (const auto& shape : shapes) {
        out.insert(out.end(), shape.second.begin(), shape.second.end());
    }
    return out;
}

std::vector<std::uint8_t> SequentialLayoutFont(const Shapes& shapes) {
    std::vector<std::uint8_t> out = SignatureBlock();
    PutU16(out, 0);
    PutU16(out, 0);
    out.resize(out.size() + kFontInformationBytes, 0);
    for (const auto& [code, definition] : shapes) {
        PutU16(out, code);
        PutU16(out, static_cast<std::uint16_t>(definition.size()));
        out.insert(out.end(), definition.begin(), definition.end());
    }
    return out;
}

std::vector<std::uint8_t> BigFont(const Shapes& shapes) {
    std::vector<std::uint8_t> out = SignatureBlock();
    PutU16(out, kBigHeaderWord);
    PutU16(out, static_cast<std::uint16_t>(shapes.size()));
    PutU16(out, 1);
    PutU16(out, kFirstLeadByte);
    PutU16(out, kLastLeadByte);
    std::uint32_t offset = static_cast<std::uint32_t>(out.size() + 8 * shapes.size());
    for (const auto& [code, definition] : shapes) {
        PutU16(out, code);
        PutU16(out, static_cast<std::uint16_t>(definition.size()));
        PutU32(out, offset);
        offset += static_cast<std::uint32_t>(definition.size());
    }
    for (const auto& shape : shapes) {
        out.insert(out.end(), shape.second.begin(), shape.second.end());
    }
    return out;
}

}  // namespace letterforge::fontgen
