// Pictures that tests build byte by byte, where a real photo's size would only slow them down.
#pragma once

#include <cstdint>
#include <string>

namespace cutrix::testing {

// A GIF whose logical screen of `width` x `height` lies around one white pixel: its header states the
// picture's size in 35 bytes, so that a reader's limits are met without a picture's worth of data.
inline std::string GifScreenAroundAPixel(std::uint16_t width, std::uint16_t height) {
    std::string gif("GIF89a");
    for (const std::uint16_t side : {width, height}) {
        gif += static_cast<char>(side & 0xFF);
        gif += static_cast<char>(side >> 8);
    }
    // A palette of black and white, one image of 1 x 1 at the screen's corner, its pixel white, the end.
    constexpr unsigned char kRest[] = {0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x2C, 0, 0,   0,
                                       0,    1, 0, 1, 0, 0, 2,    2,    0x4C, 0x01, 0, 0x3B};
    gif.append(reinterpret_cast<const char*>(kRest), sizeof kRest);
    return gif;
}

}  // namespace cutrix::testing
