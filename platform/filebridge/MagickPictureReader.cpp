#include "MagickPictureReader.h"

#include <Magick++.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

#include "PictureReader.h"

namespace filebridge {

namespace {

void InitialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { Magick::InitializeMagick(nullptr); });
}

// A picture passes through ImageMagick's pixels (8 bytes a pixel), then an uncompressed bitmap and the
// picture reader's two copies (10 bytes a pixel), ImageMagick's pixels freed before the picture reader
// starts: a quarter of the picture reader's limit keeps each stage under 200 MB.
constexpr std::int64_t kMostMagickPixels = kMaxPicturePixels / 4;

// The most pixels one byte of each format can give, from its densest coding (runs of up to 63 bytes of
// eight 1-bit pixels in two bytes for PCX, 256 in three for Sun raster, 128 pixels in two bytes for
// TGA; a generous bound for the adaptive codings of JBIG and JPEG 2000). A metafile draws at any size
// from a few bytes and is bounded by the pixel limit alone.
std::int64_t MostPixelsPerByte(const std::string& format) {
    static const std::map<std::string, std::int64_t> pixelsPerByte = {
        {"PCX", 256}, {"SUN", 700}, {"TGA", 64}, {"PGX", 8}, {"JBIG", 1024}, {"J2C", 1024}, {"JPC", 1024},
    };
    const auto found = pixelsPerByte.find(format);
    return found == pixelsPerByte.end() ? 0 : found->second;
}

// The picture as an uncompressed bitmap file, or the reason it is refused. The decoded picture is
// dropped on return, before the bitmap is read again.
std::optional<Magick::Blob> DecodeToBitmap(std::string_view bytes, const std::string& format,
                                           std::string& refusal) {
    const Magick::Blob input(bytes.data(), bytes.size());
    Magick::Image image;
    image.magick(format);
    image.ping(input);
    const std::int64_t pixels =
        static_cast<std::int64_t>(image.columns()) * static_cast<std::int64_t>(image.rows());
    if (pixels > kMostMagickPixels) {
        refusal = "picture larger than the import limit";
        return std::nullopt;
    }
    if (const std::int64_t density = MostPixelsPerByte(format);
        density > 0 && !CouldFill(pixels, bytes.size(), density)) {
        refusal = kThinPictureReason;
        return std::nullopt;
    }
    image.read(input);
    image.autoOrient();  // a TGA stored from its bottom row states so, and comes in upright
    Magick::Blob bitmap;
    image.magick("BMP3");
    image.write(&bitmap);
    return bitmap;
}

}  // namespace

bool ReadMagickPicture(std::string_view bytes, const std::string& format, DrawingCollector& out) {
    InitialiseOnce();
    try {
        std::string refusal;
        const std::optional<Magick::Blob> bitmap = DecodeToBitmap(bytes, format, refusal);
        if (!bitmap) {
            return out.Fail(refusal);
        }
        return ReadPicture(std::string_view(static_cast<const char*>(bitmap->data()), bitmap->length()), out);
    } catch (const Magick::Exception& error) {
        return out.Fail(std::string("unreadable picture: ") + error.what());
    }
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
