// Reads camera raw files: LibRaw develops the sensor data, in a helper process of its own
// (PictureHelper.h), with the camera's white balance into an 8-bit colour picture, which is handed on as
// one 24-bit bitmap record at the default resolution (raw files state none).
#pragma once

#include <cstdint>
#include <string_view>

#include "DrawingCollector.h"
#include "PictureReader.h"

namespace filebridge {

bool ReadRawPicture(std::string_view bytes, DrawingCollector& out,
                    std::int64_t maxPixels = kMaxPicturePixels);

// Adds the picture of the raw decoder's whole answer, checked as untrusted: the answer against its own
// sizes, the picture against its own and `maxPixels`.
bool ReadRawAnswer(std::string_view answer, DrawingCollector& out, std::int64_t maxPixels);

}  // namespace filebridge
