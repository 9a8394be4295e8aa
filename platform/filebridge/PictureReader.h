// Reads pictures through Qt's image readers (BMP, GIF, JPEG, PNG, MNG, ICO, CUR, TIFF, WBMP,
// PNM and whatever else the installed plugins read) into one bitmap record: 1-bit pictures stay 1-bit,
// indexed and grey ones become 8-bit with their table, all others 24-bit; transparency is laid over white.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "DrawingCollector.h"
#include "PictureLimits.h"

class QImage;

namespace filebridge {

// The record is placed with its top-left corner at (0, 0) and the picture's resolution (72 dpi when it
// states none), rows running downward.
// `maxPixels` lets a caller that must stay quick, such as a fuzz target, refuse smaller pictures.
bool ReadPicture(std::string_view bytes, DrawingCollector& out, std::int64_t maxPixels = kMaxPicturePixels);

// Pixels per metre along each axis; zero where the source states none.
struct PictureResolution {
    int dotsPerMetreX = 0;
    int dotsPerMetreY = 0;
};

// What importing a picture of `width` x `height` takes at its peak: the picture decoded in `decodedBits`
// a pixel (twice over while it is turned upright, `turned`), and the bitmap made of it, which keeps 1-bit
// and 8-bit pictures in their depth and makes all others 24-bit. A picture of 8-bit colours with
// transparency is laid over white into 24 bits, a little more than reckoned. Zero for an empty size.
std::uint64_t PictureImportBytes(std::int64_t width, std::int64_t height, std::int64_t decodedBits,
                                 bool turned = false);

// Adds an already decoded picture as the bitmap record, the way `ReadPicture` does.
bool AddPicture(const QImage& image, PictureResolution resolution, DrawingCollector& out,
                std::int64_t maxPixels = kMaxPicturePixels);

}  // namespace filebridge
