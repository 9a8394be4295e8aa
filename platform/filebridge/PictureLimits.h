// The bounds every picture road keeps, in the program and in the decoder helpers alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace filebridge {

// Pictures larger than this many pixels are refused before they are decoded.
constexpr std::int64_t kMaxPicturePixels = 64LL * 1024 * 1024;
inline constexpr const char* kTooLargeReason = "picture larger than the import limit";

// The refusal of a picture beyond the pixel limit, naming the size it states, so that a user sees why a
// file that opens elsewhere is not imported.
inline std::string TooLargeReason(std::int64_t width, std::int64_t height) {
    return std::string(kTooLargeReason) + ": " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels";
}

// The refusal of a picture whose header states more pixels than its file's bytes could fill in its
// format's densest coding: such a header is refused before anything is decoded, since a decoder makes
// up what the data does not hold and would take the memory of the whole stated picture.
inline constexpr const char* kThinPictureReason = "picture holds less data than its header declares";
inline bool CouldFill(std::int64_t pixels, std::size_t bytes, std::int64_t mostPixelsPerByte) {
    return static_cast<std::uint64_t>(pixels) / static_cast<std::uint64_t>(mostPixelsPerByte) <= bytes;
}

}  // namespace filebridge
