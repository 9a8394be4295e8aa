// A minimal digital negative for the camera raw tests, written from the public TIFF and DNG tag layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "TiffTestWriter.h"

namespace filebridge::testing {

// A minimal digital negative written from the public TIFF and DNG tag layout: one strip of 16-bit
// sensor values under a red-green-green-blue colour filter, the upper half of the photosites at `upper`
// and the lower half at `lower`, an identity colour matrix and a neutral white balance.
class DngWriter {
  public:
    static constexpr int kWidth = 32;  // the decoder refuses sensors narrower or lower than 22
    static constexpr int kHeight = 24;

    static std::string Bytes(std::uint16_t upper, std::uint16_t lower, std::uint32_t width = kWidth,
                             std::uint32_t height = kHeight) {
        TiffWriter writer;
        writer.Entry(254, TiffWriter::kLong, {0});
        writer.Entry(256, TiffWriter::kLong, {width});
        writer.Entry(257, TiffWriter::kLong, {height});
        writer.Entry(258, TiffWriter::kShort, {16});
        writer.Entry(259, TiffWriter::kShort, {1});
        writer.Entry(262, TiffWriter::kShort, {32803});  // colour filter array
        writer.Entry(271, TiffWriter::kAscii, TiffWriter::Text("Cutrix"));
        writer.Entry(277, TiffWriter::kShort, {1});
        writer.Entry(278, TiffWriter::kLong, {height});
        writer.Entry(284, TiffWriter::kShort, {1});
        writer.Entry(33421, TiffWriter::kShort, {2, 2});
        writer.Entry(33422, TiffWriter::kByte, {0, 1, 1, 2});
        writer.Entry(50706, TiffWriter::kByte, {1, 4, 0, 0});
        writer.Entry(50708, TiffWriter::kAscii, TiffWriter::Text("Cutrix Test"));
        writer.Entry(50717, TiffWriter::kLong, {65535});
        writer.Entry(50721, TiffWriter::kSignedRational,
                     {1, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 0, 1, 1, 1});
        writer.Entry(50728, TiffWriter::kRational, {1, 1, 1, 1, 1, 1});
        writer.Entry(50778, TiffWriter::kShort, {21});
        const std::size_t photosites = std::size_t{width} * height;
        std::string sensor;
        sensor.reserve(photosites * 2);
        for (std::size_t i = 0; i < photosites; ++i) {
            TiffWriter::Put(sensor, i < photosites / 2 ? upper : lower, 2);
        }
        return writer.Finish({sensor});
    }
};

}  // namespace filebridge::testing
