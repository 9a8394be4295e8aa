#include "MagickPictureReader.h"

#include <Magick++.h>

#include <mutex>
#include <optional>

#include "PictureHelper.h"
#include "PictureReader.h"

namespace filebridge {

namespace {

constexpr std::string_view kUnreadable = "unreadable picture: ";

void InitialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { Magick::InitializeMagick(nullptr); });
}

// The largest uncompressed bitmap file of so many pixels: four bytes a pixel, each row padded by up to
// three, behind the headers and a full colour table.
std::size_t MostBitmapBytes(std::int64_t pixels) {
    constexpr std::size_t kHeadersAndTable = 14 + 124 + 256 * 4;
    return kHeadersAndTable + static_cast<std::size_t>(pixels) * 7;
}

}  // namespace

bool ReadMagickAnswer(std::string_view answer, DrawingCollector& out, std::int64_t maxPixels) {
    const std::optional<std::string_view> payload = PayloadOfAnswer(answer, kUnreadable, maxPixels, out);
    return payload && ReadPicture(*payload, out, maxPixels);
}

bool ReadMagickPicture(std::string_view bytes, const std::string& format, DrawingCollector& out,
                       std::int64_t maxPixels) {
    std::string failure;
    const std::optional<std::string> answer = RunPictureHelper(
        PictureDecoder::kMagick, {format, maxPixels, bytes}, MostBitmapBytes(maxPixels), failure);
    if (!answer) {
        return out.Fail(std::string(kUnreadable) + failure);
    }
    return ReadMagickAnswer(*answer, out, maxPixels);
}

bool CanDecodeMagickFormat(const std::string& format) {
    InitialiseOnce();
    try {
        return Magick::CoderInfo(format).isReadable();
    } catch (const Magick::Exception&) {
        return false;
    }
}

}  // namespace filebridge
