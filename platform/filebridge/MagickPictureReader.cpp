#include "MagickPictureReader.h"

#include <Magick++.h>

#include <cstdint>
#include <map>
#include <mutex>

#include "PictureReader.h"

namespace filebridge {

namespace {

void InitialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { Magick::InitializeMagick(nullptr); });
}

// A picture passes through ImageMagick's pixels, an uncompressed bitmap and the picture reader's two
// copies, about 18 bytes a pixel in all: a quarter of the picture reader's limit keeps that under 300 MB.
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

}  // namespace

bool ReadMagickPicture(std::string_view bytes, const std::string& format, DrawingCollector& out) {
    InitialiseOnce();
    try {
        const Magick::Blob input(bytes.data(), bytes.size());
        Magick::Image image;
        image.magick(format);
        image.ping(input);
        const std::int64_t pixels =
            static_cast<std::int64_t>(image.columns()) * static_cast<std::int64_t>(image.rows());
        if (pixels > kMostMagickPixels) {
            return out.Fail("picture larger than the import limit");
        }
        if (const std::int64_t density = MostPixelsPerByte(format);
            density > 0 && !CouldFill(pixels, bytes.size(), density)) {
            return out.Fail(kThinPictureReason);
        }
        image.read(input);
        image.autoOrient();  // a TGA stored from its bottom row states so, and comes in upright
        Magick::Blob bitmap;
        image.magick("BMP3");
        image.write(&bitmap);
        return ReadPicture(std::string_view(static_cast<const char*>(bitmap.data()), bitmap.length()), out);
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
