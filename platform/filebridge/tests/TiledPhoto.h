// Photo-sized pictures for the tests and benchmarks of large imports, written here rather than by the
// library the import reads them with: tiles of 64 pixels whose colours change from tile to tile, so that
// a picture is not one colour, yet small once compressed (each row of a band of tiles is the row above,
// and most pixels are the pixel to their left), and JPEG keeps each tile's colour. A PNG or TIFF is
// written a row at a time, without the whole picture in memory.
#pragma once

#include <zlib.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TiffTestWriter.h"

namespace filebridge::testing {

constexpr int kPhotoTile = 64;

// The picture's colour at (x, y).
inline QRgb TileColour(int x, int y) {
    const int column = x / kPhotoTile, row = y / kPhotoTile;
    return qRgb((column * 37) & 0xFF, (row * 53) & 0xFF, ((column + row) * 11) & 0xFF);
}

enum class PhotoFormat { kPng, kJpeg, kTiff };

inline const char* PhotoFormatName(PhotoFormat format) {
    switch (format) {
        case PhotoFormat::kPng:
            return "PNG";
        case PhotoFormat::kJpeg:
            return "JPEG";
        case PhotoFormat::kTiff:
            return "TIFF";
    }
    return "";
}

namespace tiled {

// Row y's red, green and blue bytes.
inline std::string Row(int width, int y) {
    std::string row(static_cast<std::size_t>(width) * 3, '\0');
    for (int x = 0; x < width; ++x) {
        const QRgb colour = TileColour(x, y);
        row[x * 3] = static_cast<char>(qRed(colour));
        row[x * 3 + 1] = static_cast<char>(qGreen(colour));
        row[x * 3 + 2] = static_cast<char>(qBlue(colour));
    }
    return row;
}

// Each byte less the same channel's byte of the pixel to its left: PNG's Sub filter and TIFF's
// horizontal predictor alike.
inline std::string LessLeftPixel(const std::string& row) {
    std::string differences = row;
    for (std::size_t at = 3; at < row.size(); ++at) {
        differences[at] = static_cast<char>(row[at] - row[at - 3]);
    }
    return differences;
}

// A zlib stream of the bytes added, at the quickest level.
class Deflated {
  public:
    Deflated() { deflateInit(&stream_, Z_BEST_SPEED); }
    ~Deflated() { deflateEnd(&stream_); }
    Deflated(const Deflated&) = delete;
    Deflated& operator=(const Deflated&) = delete;

    void Add(std::string_view bytes) { Run(bytes, Z_NO_FLUSH); }
    std::string Finish() {
        Run({}, Z_FINISH);
        return std::move(out_);
    }

  private:
    void Run(std::string_view bytes, int flush) {
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        stream_.avail_in = static_cast<uInt>(bytes.size());
        do {
            stream_.next_out = reinterpret_cast<Bytef*>(chunk_.data());
            stream_.avail_out = static_cast<uInt>(chunk_.size());
            deflate(&stream_, flush);
            out_.append(chunk_.data(), chunk_.size() - stream_.avail_out);
        } while (stream_.avail_out == 0);
    }

    z_stream stream_{};
    std::vector<char> chunk_ = std::vector<char>(1 << 16);
    std::string out_;
};

inline void PutBigEndian(std::string& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

inline std::string PngChunk(std::string_view type, const std::string& data) {
    std::string chunk;
    PutBigEndian(chunk, static_cast<std::uint32_t>(data.size()));
    chunk.append(type);
    chunk += data;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), static_cast<uInt>(type.size()));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    PutBigEndian(chunk, static_cast<std::uint32_t>(crc));
    return chunk;
}

// An 8-bit RGB PNG of `width` x `height` whose pixel data, deflated, is `deflated`.
inline std::string PngOf(std::uint32_t width, std::uint32_t height, const std::string& deflated) {
    std::string header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    header +=
        std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, standard filters, not interlaced
    return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", deflated) +
           PngChunk("IEND", "");
}

// 8-bit RGB; each band's first row filtered by its left pixels, the others as the row above.
inline std::string Png(int width, int height) {
    constexpr char kSub = 1, kUp = 2;
    const std::string sameAsAbove =
        std::string(1, kUp) + std::string(static_cast<std::size_t>(width) * 3, '\0');
    Deflated pixels;
    for (int y = 0; y < height; ++y) {
        if (y % kPhotoTile == 0) {
            pixels.Add(std::string(1, kSub) + LessLeftPixel(Row(width, y)));
        } else {
            pixels.Add(sameAsAbove);
        }
    }
    return PngOf(width, height, pixels.Finish());
}

// 8-bit RGB in deflated strips of a band of tiles each, with the horizontal predictor.
inline std::string Tiff(int width, int height) {
    TiffWriter writer;
    writer.Entry(256, TiffWriter::kLong, {static_cast<std::uint32_t>(width)});
    writer.Entry(257, TiffWriter::kLong, {static_cast<std::uint32_t>(height)});
    writer.Entry(258, TiffWriter::kShort, {8, 8, 8});
    writer.Entry(259, TiffWriter::kShort, {8});  // deflate
    writer.Entry(262, TiffWriter::kShort, {2});  // RGB
    writer.Entry(277, TiffWriter::kShort, {3});
    writer.Entry(278, TiffWriter::kLong, {kPhotoTile});
    writer.Entry(284, TiffWriter::kShort, {1});
    writer.Entry(317, TiffWriter::kShort, {2});  // horizontal differences
    std::vector<std::string> strips;
    for (int top = 0; top < height; top += kPhotoTile) {
        const std::string row = LessLeftPixel(Row(width, top));
        Deflated strip;
        for (int y = top; y < height && y < top + kPhotoTile; ++y) {
            strip.Add(row);
        }
        strips.push_back(strip.Finish());
    }
    return writer.Finish(strips);
}

// Through Qt's writer at its usual quality, from the whole picture.
inline std::string Jpeg(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB888);
    std::string row;
    for (int y = 0; y < height; ++y) {
        if (y % kPhotoTile == 0) {
            row = Row(width, y);
        }
        std::memcpy(picture.scanLine(y), row.data(), row.size());
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    return writer.write(picture) ? bytes.toStdString() : std::string();
}

inline void PutLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int at = 0; at < size; ++at) {
        bytes.push_back(static_cast<char>((value >> (8 * at)) & 0xFF));
    }
}

}  // namespace tiled

// A PNG that states a picture of `width` x `height` over no pixel data: what its header says is all a
// reader that refuses it for its size reads.
inline std::string PngStating(std::uint32_t width, std::uint32_t height) {
    return tiled::PngOf(width, height, tiled::Deflated().Finish());
}

// The tiled picture as an uncompressed 24-bit BMP, written a row at a time into the file at `path`: a
// photo of a camera's size takes some hundreds of megabytes. False when it cannot be written.
inline bool WriteTiledBmp(const std::string& path, int width, int height) {
    constexpr std::uint32_t kHeadBytes = 14 + 40;
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = stride * static_cast<std::uint32_t>(height);
    std::string head = "BM";
    for (const auto& [value, size] :
         std::initializer_list<std::pair<std::uint32_t, int>>{{kHeadBytes + pixelBytes, 4},
                                                              {0, 4},
                                                              {kHeadBytes, 4},  // file header
                                                              {40, 4},
                                                              {static_cast<std::uint32_t>(width), 4},
                                                              {static_cast<std::uint32_t>(height), 4},
                                                              {1, 2},
                                                              {24, 2},
                                                              {0, 4},
                                                              {pixelBytes, 4},
                                                              {2835, 4},
                                                              {2835, 4},
                                                              {0, 4},
                                                              {0, 4}}) {
        tiled::PutLittleEndian(head, value, size);
    }
    std::ofstream out(path, std::ios::binary);
    out << head;
    std::string row;
    for (int y = height - 1; y >= 0; --y) {  // stored from the bottom row up
        if (row.empty() || y % kPhotoTile == kPhotoTile - 1) {
            row = tiled::Row(width, y);
            for (std::size_t at = 0; at < row.size(); at += 3) {
                std::swap(row[at], row[at + 2]);  // blue, green, red
            }
            row.resize(stride, '\0');
        }
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    return out.good();
}

// The tiled picture in the format; empty when it cannot be written.
inline std::string TiledPhoto(PhotoFormat format, int width, int height) {
    switch (format) {
        case PhotoFormat::kPng:
            return tiled::Png(width, height);
        case PhotoFormat::kJpeg:
            return tiled::Jpeg(width, height);
        case PhotoFormat::kTiff:
            return tiled::Tiff(width, height);
    }
    return {};
}

}  // namespace filebridge::testing
