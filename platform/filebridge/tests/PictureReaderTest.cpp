#include <gtest/gtest.h>

#include <Magick++.h>
#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "DibView.h"
#include "ImportTestSupport.h"
#include "PictureReader.h"
#include "PictureTestFiles.h"
#include "TiledPhoto.h"

namespace filebridge::testing {
namespace {

std::string Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes.toStdString();
}

TEST(PictureReaderTest, KeepsDepthPixelsAndResolution) {
    QImage mono(9, 3, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.fill(1);
    mono.setPixel(2, 0, 0);
    mono.setDotsPerMeterX(11811);
    mono.setDotsPerMeterY(11811);

    QImage grey(4, 2, QImage::Format_Grayscale8);
    grey.fill(200);
    grey.setPixel(3, 1, qRgb(10, 10, 10));

    QImage colour(5, 4, QImage::Format_RGB32);
    colour.fill(qRgb(10, 20, 30));
    colour.setPixel(4, 0, qRgb(200, 100, 50));

    QImage clear(2, 2, QImage::Format_ARGB32);
    clear.fill(qRgba(0, 0, 0, 0));
    clear.setPixel(1, 1, qRgba(255, 0, 0, 255));

    struct Case {
        const char* name;
        QImage image;
        const char* format;
        std::uint16_t bits;
        int column, row;
        std::uint32_t pixel, other;  // 0x00RRGGBB at (column, row) and at (0, 0)
        double mmPerPixel;
    };
    const Case cases[] = {
        {"1-bit PNG at 300 dpi", mono, "PNG", 1, 2, 0, 0x000000, 0xFFFFFF, 1000.0 / 11811},
        {"grey BMP", grey, "BMP", 8, 3, 1, 0x0A0A0A, 0xC8C8C8, 0},
        {"colour PNG", colour, "PNG", 24, 4, 0, 0xC86432, 0x0A141E, 0},
        {"transparency over white", clear, "PNG", 24, 1, 1, 0xFF0000, 0xFFFFFF, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportOutcome outcome =
            ImportBytes(FileKind::kPicture, Encoded(c.image, c.format), TestOptions());
        ASSERT_TRUE(outcome.Succeeded()) << outcome.failure;
        const CFileDib* dib = OnlyBitmap(outcome);
        ASSERT_NE(dib, nullptr);
        const auto view = dib->dib.View();
        ASSERT_TRUE(view.has_value());
        EXPECT_EQ(view->Layout().bitCount, c.bits);
        EXPECT_EQ(view->Width(), c.image.width());
        EXPECT_EQ(view->Height(), c.image.height());
        EXPECT_EQ(view->PixelRgb(c.column, c.row), c.pixel);
        EXPECT_EQ(view->PixelRgb(0, 0), c.other);
        if (c.mmPerPixel > 0) {
            EXPECT_NEAR(dib->m11, c.mmPerPixel, 1e-9);
            EXPECT_NEAR(dib->m22, c.mmPerPixel, 1e-9);
        }
        EXPECT_GT(dib->m11, 0.0);
        EXPECT_EQ(dib->dx, 0.0);
        EXPECT_EQ(dib->dy, 0.0);
    }
}

std::string BmpHeader(std::int32_t width, std::int32_t height) {
    std::string bytes(54, '\0');
    const auto put32 = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54 + 16);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    bytes[26] = 1;
    bytes[28] = 24;
    return bytes + std::string(16, '\x7f');
}

TEST(PictureReaderTest, RefusesHugeDamagedAndForeignPictures) {
    ScratchFolder folder;
    const std::string png = Encoded(QImage(8, 8, QImage::Format_RGB32), "PNG");
    const std::pair<const char*, std::string> cases[] = {
        {"100000 x 100000 pixels", BmpHeader(100000, 100000)},
        {"cut short", png.substr(0, png.size() / 2)},
        {"not a picture", "plain text"},
        {"empty", ""},
    };
    for (const auto& [name, bytes] : cases) {
        const ImportOutcome outcome = ImportBytes(FileKind::kPicture, bytes, TestOptions());
        EXPECT_FALSE(outcome.Succeeded()) << name;
        EXPECT_TRUE(outcome.records.empty()) << name;
    }
}

QImage Gradient(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128));
        }
    }
    return image;
}

std::string MagickEncoded(const std::string& png, const char* format) {
    Magick::Image image(Magick::Blob(png.data(), png.size()));
    image.magick(format);
    Magick::Blob written;
    image.write(&written);
    return {static_cast<const char*>(written.data()), written.length()};
}

// A JPEG whose frame header is made to state `width` x `height` over the scan of a 16 x 16 picture.
std::string JpegStating(std::uint16_t width, std::uint16_t height) {
    std::string bytes = Encoded(Gradient(16, 16), "JPEG");
    constexpr unsigned char kBaselineFrame = 0xC0;
    for (std::size_t at = 2; at + 9 < bytes.size();) {
        const std::size_t length =
            static_cast<unsigned char>(bytes[at + 2]) << 8 | static_cast<unsigned char>(bytes[at + 3]);
        if (static_cast<unsigned char>(bytes[at + 1]) == kBaselineFrame) {
            bytes[at + 5] = static_cast<char>(height >> 8), bytes[at + 6] = static_cast<char>(height & 0xFF);
            bytes[at + 7] = static_cast<char>(width >> 8), bytes[at + 8] = static_cast<char>(width & 0xFF);
            break;
        }
        at += 2 + length;
    }
    return bytes;
}

// A Sun raster header of `width` x `height` 8-bit pixels and three bytes of them.
std::string SunRasterStating(std::uint32_t width, std::uint32_t height) {
    std::string bytes;
    for (const std::uint32_t word : {0x59A66A95u, width, height, 8u, width * height, 1u, 0u, 0u}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<char>((word >> shift) & 0xFF));
        }
    }
    return bytes + std::string(3, '\0');
}

// A decoder makes up the pixels a file lacks, so a header stating a large picture over a few bytes of
// data would take the memory of the whole stated picture: it is refused before decoding. The same
// header stating what the data holds is read.
TEST(PictureReaderTest, HeaderStatingMorePixelsThanTheDataHoldsIsRefusedBeforeDecoding) {
    struct StatedCase {
        const char* name;
        FileKind kind;
        std::string bytes;
        const char* magickFormat;
        bool read;
    };
    const StatedCase cases[] = {
        {"JPEG frame of 16 x 16", FileKind::kPicture, JpegStating(16, 16), "", true},
        {"JPEG frame of 5700 x 5700", FileKind::kPicture, JpegStating(5700, 5700), "", false},
        {"GIF screen of 1 x 1", FileKind::kPicture, cutrix::testing::GifScreenAroundAPixel(1, 1), "", true},
        {"GIF screen of 5700 x 5700", FileKind::kPicture, cutrix::testing::GifScreenAroundAPixel(5700, 5700),
         "", false},
        {"Sun raster of 1 x 3", FileKind::kMagickPicture, SunRasterStating(1, 3), "SUN", true},
        {"Sun raster of 4000 x 4000", FileKind::kMagickPicture, SunRasterStating(4000, 4000), "SUN", false},
    };
    for (const StatedCase& c : cases) {
        const ImportOutcome outcome = ImportBytes(c.kind, c.bytes, TestOptions(), c.magickFormat);
        EXPECT_EQ(outcome.Succeeded(), c.read) << c.name << ": " << outcome.failure;
        if (!c.read) {
            EXPECT_EQ(outcome.failure, kThinPictureReason) << c.name;
        }
    }
}

// The decoders fill what a cut file lacks with black or grey, so the whole picture must be there:
// a BMP's pixel array, a GIF's trailer, a JPEG's end marker.
TEST(PictureReaderTest, PicturesCutShortNeverReachTheDrawing) {
    const QImage picture = Gradient(80, 60);
    struct Case {
        const char* extension;
        std::string whole;
        std::size_t lastCutBytes;  // the last cut takes away what the format ends with
    };
    const Case cases[] = {
        {"bmp", Encoded(picture, "BMP"), 1},
        {"gif", MagickEncoded(Encoded(picture, "PNG"), "GIF"), 1},
        {"jpg", Encoded(picture, "JPEG"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        ExpectRefusedWhenCut(c.extension, c.whole, 1, c.lastCutBytes);
    }
}

// A TGA has no signature, so it is read as the format its name gives: 2 x 2, 24 bits, rows bottom-up.
TEST(PictureReaderTest, UncompressedTgaImportsPixelForPixel) {
    std::string tga(18, '\0');
    tga[2] = 2;  // uncompressed true colour
    tga[12] = 2;
    tga[14] = 2;
    tga[16] = 24;
    tga += std::string(
        "\x10\x20\x30"
        "\x40\x50\x60"
        "\x70\x80\x90"
        "\xA0\xB0\xC0",
        12);  // BGR
    ScratchFolder folder;
    const ImportOutcome outcome = ImportPath(folder.Write("plain.TGA", tga), TestOptions());
    ASSERT_TRUE(outcome.Succeeded()) << outcome.failure;
    const std::optional<platform::DibView> view = OnlyBitmapView(outcome);
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(view->Width(), 2);
    EXPECT_EQ(view->Height(), 2);
    EXPECT_EQ(view->PixelRgb(0, 1), 0x302010u);
    EXPECT_EQ(view->PixelRgb(1, 1), 0x605040u);
    EXPECT_EQ(view->PixelRgb(0, 0), 0x908070u);
    EXPECT_EQ(view->PixelRgb(1, 0), 0xC0B0A0u);
}

// PCX and Sun raster files made from a picture by ImageMagick's own writers come back pixel for pixel.
TEST(PictureReaderTest, ReadsFormatsQtLacksThroughImageMagick) {
    QImage colour(6, 3, QImage::Format_RGB32);
    colour.fill(qRgb(10, 20, 30));
    colour.setPixel(5, 0, qRgb(200, 100, 50));
    const std::string png = Encoded(colour, "PNG");
    for (const char* format : {"PCX", "SUN"}) {
        SCOPED_TRACE(format);
        const ImportOutcome outcome =
            ImportBytes(FileKind::kMagickPicture, MagickEncoded(png, format), TestOptions(), format);
        ASSERT_TRUE(outcome.Succeeded()) << outcome.failure;
        const std::optional<platform::DibView> view = OnlyBitmapView(outcome);
        ASSERT_TRUE(view.has_value());
        EXPECT_EQ(view->Width(), 6);
        EXPECT_EQ(view->PixelRgb(5, 0), 0xC86432u);
        EXPECT_EQ(view->PixelRgb(0, 2), 0x0A141Eu);
    }
    EXPECT_EQ(KindOfPath("a.PCX"), FileKind::kMagickPicture);
    EXPECT_FALSE(ImportBytes(FileKind::kMagickPicture, "not a picture", TestOptions(), "PCX").Succeeded());
}

std::uint32_t Rgb(QRgb colour) {
    return colour & 0xFFFFFFu;
}

int LargestChannelDifference(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        largest = std::max(largest, std::abs(difference));
    }
    return largest;
}

// Photos of today's cameras import in each common format with their colours where they were: from just
// above what Qt decodes unless told otherwise (128 MB, some 33 megapixels at the four bytes a pixel it
// decodes colour into) to just under the import limit of 64 Mi pixels, the largest in every format.
TEST(PictureReaderTest, PhotosUpToTheImportLimitImportInEveryCommonFormat) {
    struct Photo {
        PhotoFormat format;
        int width, height;
        int tolerance;  // per channel: JPEG keeps a tile's colour within a few steps
    };
    const Photo kPhotos[] = {
        {PhotoFormat::kPng, 7000, 5000, 0},  // 35 megapixels
        {PhotoFormat::kPng, 9000, 7000, 0},  // 63
        {PhotoFormat::kJpeg, 9000, 7000, 8},
        {PhotoFormat::kTiff, 9000, 7000, 0},
    };
    for (const Photo& photo : kPhotos) {
        SCOPED_TRACE(std::string(PhotoFormatName(photo.format)) + " of " + std::to_string(photo.width) +
                     " x " + std::to_string(photo.height));
        const std::string encoded = TiledPhoto(photo.format, photo.width, photo.height);
        ASSERT_FALSE(encoded.empty());
        const ImportOutcome outcome = ImportBytes(FileKind::kPicture, encoded, TestOptions());
        ASSERT_TRUE(outcome.Succeeded()) << outcome.failure;
        const std::optional<platform::DibView> view = OnlyBitmapView(outcome);
        ASSERT_TRUE(view.has_value());
        EXPECT_EQ(view->Layout().bitCount, 24);
        ASSERT_EQ(view->Width(), photo.width);
        ASSERT_EQ(view->Height(), photo.height);
        // Tiles across the picture, its first and last corners among them.
        const std::pair<int, int> kPlaces[] = {
            {0, 0}, {photo.width / 2, photo.height / 3}, {photo.width - 1, photo.height - 1}};
        for (const auto& [x, y] : kPlaces) {
            EXPECT_LE(LargestChannelDifference(view->PixelRgb(x, y), Rgb(TileColour(x, y))), photo.tolerance)
                << "at " << x << ", " << y;
        }
    }
}

// A picture beyond the import limit is refused for its size before it is decoded, and the refusal names
// the size and the limit: it is never blamed on the file.
TEST(PictureReaderTest, APictureBeyondTheImportLimitIsRefusedNamingItsSizeAndTheLimit) {
    for (const PhotoFormat format : {PhotoFormat::kPng, PhotoFormat::kTiff}) {
        SCOPED_TRACE(PhotoFormatName(format));
        const std::string encoded = TiledPhoto(format, 12000, 6000);  // 72 megapixels
        ASSERT_FALSE(encoded.empty());
        const ImportOutcome outcome = ImportBytes(FileKind::kPicture, encoded, TestOptions());
        EXPECT_EQ(outcome.failure,
                  "picture of 12000 x 6000 pixels is larger than the import limit of 67108864 pixels");
        EXPECT_EQ(outcome.pictureRefusal, PictureRefusal::BeyondLimit(12000, 6000, kMaxPicturePixels));
        EXPECT_TRUE(outcome.records.empty());
    }
}

// What the program that reads a picture under a bound on its address space says of it.
struct CappedImport {
    std::string outcome;  // "imported W H", or "refused KIND W H NEEDED_BYTES"
    std::string reason;   // of a refusal
};

CappedImport ImportCapped(const std::string& path, int headroomMegabytes) {
    const std::string command = std::string(FILEBRIDGE_CAPPED_PICTURE_IMPORT) + " '" + path + "' " +
                                std::to_string(headroomMegabytes);
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {};
    }
    std::string output;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) {
        output += chunk;
    }
    EXPECT_EQ(::pclose(pipe), 0) << output;
    const std::size_t lineEnd = output.find('\n');
    if (lineEnd == std::string::npos) {
        return {output, {}};
    }
    std::string reason = output.substr(lineEnd + 1);
    if (!reason.empty() && reason.back() == '\n') {
        reason.pop_back();
    }
    return {output.substr(0, lineEnd), reason};
}

// A 63-megapixel photo, within the import limit, that the program had too little memory left to decode
// was blamed on its file: a BMP "unreadable picture: Unable to read image data", a PNG "picture cannot
// be held as a bitmap". Read with the address space bounded below the 441 MB that decoding it and making
// its bitmap take, it is refused for memory, naming what it needs; with room enough the same file imports.
TEST(PictureReaderTest, APhotoBeyondTheMemoryLeftIsRefusedForMemoryNotAsAnUnreadableFile) {
    constexpr int kWidth = 9000, kHeight = 7000;
    ScratchFolder folder;
    const std::string bmp = folder.File("photo.bmp");
    ASSERT_TRUE(WriteTiledBmp(bmp, kWidth, kHeight));
    const std::string png = folder.Write("photo.png", TiledPhoto(PhotoFormat::kPng, kWidth, kHeight));
    // Four bytes a pixel decoded, three in the bitmap behind its 40 bytes of header.
    const std::uint64_t kNeeded = std::uint64_t{kWidth} * kHeight * 7 + 40;
    for (const std::string& path : {bmp, png}) {
        SCOPED_TRACE(path);
        const CappedImport bounded = ImportCapped(path, 200);
        EXPECT_EQ(bounded.outcome, "refused 2 9000 7000 " + std::to_string(kNeeded));
        EXPECT_EQ(
            bounded.reason,
            "picture of 9000 x 7000 pixels needs 421 MB of memory to import, more than the program can have");
        EXPECT_EQ(ImportCapped(path, 1536).outcome, "imported 9000 7000");
    }
}

}  // namespace
}  // namespace filebridge::testing
