// ImageMagick's own process, for the picture formats Qt has no reader for (PCX, Sun raster, JBIG, JPEG
// 2000 code streams, PGX, WMF, TGA): the picture is answered as an uncompressed bitmap file, which the
// file library reads as any bitmap. Some of ImageMagick's delegates abort their process on a damaged file
// or take gigabytes for a few bytes; here that ends this process only.
#include <Magick++.h>

#include <cstdint>
#include <exception>
#include <map>
#include <new>

#include "DecoderService.h"
#include "PictureLimits.h"

namespace {

using filebridge::exchange::AnswerWriter;
using filebridge::exchange::Request;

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

void Decode(const Request& request, AnswerWriter& answer) {
    const Magick::Blob input(request.file.data(), request.file.size());
    Magick::Image image;
    image.magick(request.format);
    image.ping(input);
    const auto width = static_cast<std::int64_t>(image.columns());
    const auto height = static_cast<std::int64_t>(image.rows());
    const std::int64_t pixels = width * height;
    if (pixels > request.maxPixels) {
        return answer.RefusePicture(
            filebridge::PictureRefusal::BeyondLimit(width, height, request.maxPixels));
    }
    if (const std::int64_t density = MostPixelsPerByte(request.format);
        density > 0 && !filebridge::CouldFill(pixels, request.file.size(), density)) {
        return answer.Refuse(filebridge::kThinPictureReason);
    }
    image.read(input);
    image.autoOrient();  // a TGA stored from its bottom row states so, and comes in upright
    Magick::Blob bitmap;
    image.magick("BMP3");
    image.write(&bitmap);
    answer.Picture({std::string_view(static_cast<const char*>(bitmap.data()), bitmap.length())});
}

void DecodeMagick(const Request& request, AnswerWriter& answer) {
    if (request.format.empty()) {
        return answer.Refuse("unreadable picture: no format named");
    }
    try {
        Magick::InitializeMagick(nullptr);
        Decode(request, answer);
    } catch (const Magick::Exception& error) {
        answer.Refuse(std::string("unreadable picture: ") + error.what());
    } catch (const std::bad_alloc&) {
        answer.Refuse("file needs more memory than is available");
    }
}

}  // namespace

int main() {
    return filebridge::exchange::ServeOneRequest(filebridge::kMaxPicturePixels, DecodeMagick);
}
