// Reads the picture formats Qt has no reader for (PCX, Sun raster, JBIG, JPEG 2000 code streams, PGX,
// WMF, TGA) through ImageMagick, in a helper process of its own (PictureHelper.h), which hands them on as
// an uncompressed bitmap to the picture reader.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "DrawingCollector.h"
#include "PictureLimits.h"

namespace filebridge {

// A picture passes through ImageMagick's pixels (8 bytes a pixel), then an uncompressed bitmap and the
// picture reader's two copies (10 bytes a pixel): a quarter of the picture reader's limit keeps each
// stage under 200 MB.
constexpr std::int64_t kMostMagickPixels = kMaxPicturePixels / 4;

// `format` is ImageMagick's name for the format, such as "PCX".
bool ReadMagickPicture(std::string_view bytes, const std::string& format, DrawingCollector& out,
                       std::int64_t maxPixels = kMostMagickPixels);

// Adds the picture of the ImageMagick decoder's whole answer, checked as untrusted: the answer against
// its own sizes, the bitmap file it carries as any bitmap file is, against its own header and `maxPixels`.
bool ReadMagickAnswer(std::string_view answer, DrawingCollector& out, std::int64_t maxPixels);

// Whether the installed ImageMagick has a decoder for the format: its delegates vary between systems.
bool CanDecodeMagickFormat(const std::string& format);

}  // namespace filebridge
