// The bounds every picture road keeps, in the program and in the decoder helpers alike, and the refusal
// of a picture that lies beyond them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace filebridge {

// Pictures larger than this many pixels are refused before they are decoded.
constexpr std::int64_t kMaxPicturePixels = 64LL * 1024 * 1024;

// A picture refused for its size, not for its file: it has more pixels than the road that reads it
// takes, or importing it takes more memory than the program can have. The file may be sound and the
// user can act on either (shrink the picture, free memory), so a refusal keeps the numbers that say how
// far, and every decoder's refusal of either kind is told in the same words.
struct PictureRefusal {
    enum class Kind : std::int32_t { kNone = 0, kBeyondLimit = 1, kBeyondMemory = 2 };

    Kind kind = Kind::kNone;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t limitPixels = 0;   // kBeyondLimit: the most pixels the road takes
    std::uint64_t neededBytes = 0;  // kBeyondMemory: what importing the picture takes at its peak

    static PictureRefusal BeyondLimit(std::int64_t width, std::int64_t height, std::int64_t limitPixels) {
        return {Kind::kBeyondLimit, width, height, limitPixels, 0};
    }
    static PictureRefusal BeyondMemory(std::int64_t width, std::int64_t height, std::uint64_t neededBytes) {
        return {Kind::kBeyondMemory, width, height, 0, neededBytes};
    }
    bool operator==(const PictureRefusal&) const = default;
};

// The refusal in the library's words: the picture's size and the limit, or the memory it needs in whole
// megabytes, rounded up.
inline std::string RefusalReason(const PictureRefusal& refusal) {
    const std::string picture =
        "picture of " + std::to_string(refusal.width) + " x " + std::to_string(refusal.height) + " pixels";
    if (refusal.kind == PictureRefusal::Kind::kBeyondLimit) {
        return picture + " is larger than the import limit of " + std::to_string(refusal.limitPixels) +
               " pixels";
    }
    constexpr std::uint64_t kMegabyte = 1 << 20;
    return picture + " needs " + std::to_string((refusal.neededBytes + kMegabyte - 1) / kMegabyte) +
           " MB of memory to import, more than the program can have";
}

// The refusal of a picture whose header states more pixels than its file's bytes could fill in its
// format's densest coding: such a header is refused before anything is decoded, since a decoder makes
// up what the data does not hold and would take the memory of the whole stated picture.
inline constexpr const char* kThinPictureReason = "picture holds less data than its header declares";
inline bool CouldFill(std::int64_t pixels, std::size_t bytes, std::int64_t mostPixelsPerByte) {
    return static_cast<std::uint64_t>(pixels) / static_cast<std::uint64_t>(mostPixelsPerByte) <= bytes;
}

}  // namespace filebridge
