#include "PictureReader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

#include "BitmapRecords.h"
#include "DibLayout.h"
#include "PictureEndCheck.h"
#include "helper/MemoryProbe.h"

namespace filebridge {

namespace {

constexpr double kMmPerMetre = 1000.0;

void SetPaletteEntry(std::span<std::uint8_t> palette, int index, QRgb colour) {
    const std::size_t at = static_cast<std::size_t>(index) * 4;
    if (at + 4 > palette.size()) {
        return;
    }
    palette[at] = static_cast<std::uint8_t>(qBlue(colour));
    palette[at + 1] = static_cast<std::uint8_t>(qGreen(colour));
    palette[at + 2] = static_cast<std::uint8_t>(qRed(colour));
    palette[at + 3] = 0;
}

// The picture in the depth that keeps it: 1-bit and 8-bit pictures as they are, with their colour table,
// all others as 24-bit rows made in CopyRows.
struct Prepared {
    QImage image;
    std::uint16_t bitCount = 24;
};

Prepared Prepare(const QImage& image) {
    switch (image.format()) {
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB:
            return {image.convertToFormat(QImage::Format_Mono), 1};
        case QImage::Format_Indexed8:
            if (!image.hasAlphaChannel()) {
                return {image, 8};
            }
            break;
        case QImage::Format_Grayscale8:
            return {image, 8};
        default:
            break;
    }
    return {image, 24};
}

void CopyPalette(const Prepared& prepared, platform::DibBlock& block) {
    const auto palette = block.MutablePalette();
    if (prepared.image.format() == QImage::Format_Grayscale8) {
        for (int index = 0; index < 256; ++index) {
            SetPaletteEntry(palette, index, qRgb(index, index, index));
        }
        return;
    }
    const QList<QRgb> table = prepared.image.colorTable();
    for (int index = 0; index < table.size(); ++index) {
        SetPaletteEntry(palette, index, table[index]);
    }
}

// A 24-bit picture is converted a band of rows at a time, straight into the bitmap's rows, so that no
// more than the decoded picture and the bitmap are held at once: a header that states a large picture
// over little data costs two copies of its pixels, not four. The 32-bit formats that Qt decodes colour
// pictures into are read as they are, without even a band's copy.
constexpr int kRowsPerBand = 64;

bool ReadAsItIs(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32;
}

// Copies `rows` rows of the band from its row `bandRow` on into the bitmap from picture row `firstRow`
// on. Bitmap rows are stored bottom-up, in blue, green, red order; transparency is laid over white.
void CopyBandOverWhite(const QImage& band, int bandRow, int rows, int firstRow,
                       const platform::DibLayout& layout, std::span<std::uint8_t> pixels) {
    const auto over = [](int channel, int alpha) {
        return (channel * alpha + 255 * (255 - alpha) + 127) / 255;
    };
    for (int row = 0; row < rows; ++row) {
        const std::size_t stored =
            static_cast<std::size_t>(layout.height - 1 - firstRow - row) * layout.stride;
        std::uint8_t* target = pixels.data() + stored;
        const auto* source = reinterpret_cast<const QRgb*>(band.constScanLine(bandRow + row));
        for (int column = 0; column < layout.width; ++column) {
            const QRgb p = source[column];
            const int alpha = qAlpha(p);
            if (alpha == 255) {
                target[column * 3] = static_cast<std::uint8_t>(qBlue(p));
                target[column * 3 + 1] = static_cast<std::uint8_t>(qGreen(p));
                target[column * 3 + 2] = static_cast<std::uint8_t>(qRed(p));
                continue;
            }
            target[column * 3] = static_cast<std::uint8_t>(over(qBlue(p), alpha));
            target[column * 3 + 1] = static_cast<std::uint8_t>(over(qGreen(p), alpha));
            target[column * 3 + 2] = static_cast<std::uint8_t>(over(qRed(p), alpha));
        }
    }
}

void CopyRows(const Prepared& prepared, platform::DibBlock& block) {
    const platform::DibLayout& layout = block.Layout();
    const auto pixels = block.MutablePixels();
    if (prepared.bitCount == 24) {
        const bool asItIs = ReadAsItIs(prepared.image.format());
        for (int top = 0; top < layout.height; top += kRowsPerBand) {
            const int rows = std::min(kRowsPerBand, layout.height - top);
            // Read as it is, the band is the picture itself, shared rather than copied.
            const QImage band =
                asItIs
                    ? prepared.image
                    : prepared.image.copy(0, top, layout.width, rows).convertToFormat(QImage::Format_ARGB32);
            CopyBandOverWhite(band, asItIs ? top : 0, rows, top, layout, pixels);
        }
        return;
    }
    const std::size_t rowBytes = (static_cast<std::size_t>(layout.width) * prepared.bitCount + 7) / 8;
    for (int row = 0; row < layout.height; ++row) {
        const std::size_t stored = static_cast<std::size_t>(layout.height - 1 - row) * layout.stride;
        std::memcpy(pixels.data() + stored, prepared.image.constScanLine(row), rowBytes);
    }
}

std::int64_t Pixels(QSize size) {
    return size.isValid() ? static_cast<std::int64_t>(size.width()) * size.height() : 0;
}

// The most pixels one byte can give in the formats whose densest coding is known: a JPEG block of 64
// pixels takes at least an eighth of a bit even arithmetic coded, a GIF code of at least 12 bits stands
// for at most 4096 pixels once its table is full, and a deflated byte of a PNG for at most 1032 bytes
// of eight 1-bit pixels. Zero where no bound is known.
std::int64_t MostPixelsPerByte(const QByteArray& format) {
    if (format == "jpeg" || format == "gif") {
        return 4096;
    }
    if (format == "png") {
        return 1032 * 8;
    }
    return 0;
}

// A GIF's reader sizes the picture by its logical screen, which the frames need not fill: the screen is
// what a GIF declares. Invalid when the reader cannot tell.
QSize DeclaredSize(QImageReader& reader, std::string_view bytes) {
    constexpr std::size_t kScreenAt = 6;
    const QSize size = reader.size();
    if (reader.format() != "gif" || bytes.size() < kScreenAt + 4) {
        return size;
    }
    const auto word = [&](std::size_t at) {
        return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
    };
    const QSize screen(word(kScreenAt), word(kScreenAt + 2));
    return !size.isValid() || Pixels(screen) > Pixels(size) ? screen : size;
}

// The bits a pixel takes in the format the reader says the picture decodes into; where it says none, or
// none that Qt knows, the 32 bits of the formats that Qt decodes colour into. The reader of a damaged
// JPEG may say any number, which is taken as a number: no such format exists to be named.
std::int64_t DecodedBitsPerPixel(QImageReader& reader) {
    constexpr std::int64_t kColourBits = 32;
    const int format = static_cast<int>(reader.imageFormat());
    if (format <= QImage::Format_Invalid || format >= QImage::NImageFormats) {
        return kColourBits;
    }
    return QImage::toPixelFormat(static_cast<QImage::Format>(format)).bitsPerPixel();
}

// Qt refuses to decode a picture whose pixels would take more memory than its allocation limit (128 MB
// unless set, some 33 megapixels at four bytes a pixel) and says only that it could not read the data.
// The import's own bound is in pixels and is checked before decoding, so while a picture is decoded the
// limit is what that many pixels take in the format the picture decodes into, or what the picture's own
// rows take where Qt's four-byte row bounds make them take more: every picture the import takes is
// decoded, and the decoder takes no more. Qt keeps one limit for the whole program, so pictures are
// decoded one at a time, and the limit is put back afterwards.
class DecodeAllowance {
  public:
    DecodeAllowance(std::int64_t maxPixels, std::int64_t bits, QSize declared)
        : guard_(Lock()), before_(QImageReader::allocationLimit()) {
        const std::int64_t limitBytes = (maxPixels * bits + 7) / 8;
        const std::int64_t rowBytes = (static_cast<std::int64_t>(declared.width()) * bits + 31) / 32 * 4;
        const std::int64_t declaredBytes = declared.isValid() ? rowBytes * declared.height() : 0;
        constexpr std::int64_t kMegabyte = 1 << 20;
        const std::int64_t megabytes = (std::max(limitBytes, declaredBytes) + kMegabyte - 1) / kMegabyte;
        QImageReader::setAllocationLimit(static_cast<int>(std::min<std::int64_t>(megabytes, INT_MAX)));
    }
    ~DecodeAllowance() { QImageReader::setAllocationLimit(before_); }
    DecodeAllowance(const DecodeAllowance&) = delete;
    DecodeAllowance& operator=(const DecodeAllowance&) = delete;

  private:
    static std::mutex& Lock() {
        static std::mutex lock;
        return lock;
    }

    std::lock_guard<std::mutex> guard_;
    int before_;
};

// Whether the reader turns the picture upright as it decodes it: the turned picture is a second copy.
bool TurnsUpright(QImageReader& reader) {
    return reader.autoTransform() && reader.transformation() != QImageIOHandler::TransformationNone;
}

double MmPerPixel(int dotsPerMetre) {
    return dotsPerMetre > 0 ? kMmPerMetre / dotsPerMetre : CFileDib::kDefaultScaleMm;
}

}  // namespace

std::uint64_t PictureImportBytes(std::int64_t width, std::int64_t height, std::int64_t decodedBits,
                                 bool turned) {
    if (width <= 0 || height <= 0) {
        return 0;
    }
    const auto rows = static_cast<std::uint64_t>(height);
    const std::uint64_t decoded = (static_cast<std::uint64_t>(width) * decodedBits + 31) / 32 * 4 * rows;
    const std::uint32_t bitmapBits = decodedBits == 1 || decodedBits == 8 ? decodedBits : 24;
    const std::uint64_t bitmap =
        platform::DibPixelOffset(platform::BitmapInfoHeader::kEncodedSize, bitmapBits, 0) +
        platform::DibRowStride(width, bitmapBits) * rows;
    return decoded + std::max(turned ? decoded : 0, bitmap);
}

bool ReadPicture(std::string_view bytes, DrawingCollector& out, std::int64_t maxPixels) {
    if (const std::string refused = CheckPictureEnd(bytes); !refused.empty()) {
        return out.Fail(refused);
    }
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize declared = DeclaredSize(reader, bytes);
    const std::int64_t pixels = Pixels(declared);
    if (pixels > maxPixels) {
        return out.RefusePicture(PictureRefusal::BeyondLimit(declared.width(), declared.height(), maxPixels));
    }
    if (const std::int64_t density = MostPixelsPerByte(reader.format());
        density > 0 && !CouldFill(pixels, bytes.size(), density)) {
        return out.Fail(kThinPictureReason);
    }
    // A decoder that cannot have the memory for the picture says only that it could not read the data,
    // which blames the file: whether the program can have it is asked first.
    const std::int64_t decodedBits = DecodedBitsPerPixel(reader);
    const std::uint64_t needed =
        PictureImportBytes(declared.width(), declared.height(), decodedBits, TurnsUpright(reader));
    if (!CanTakeMemory(needed)) {
        return out.RefusePicture(PictureRefusal::BeyondMemory(declared.width(), declared.height(), needed));
    }
    QImage image;
    {
        const DecodeAllowance allowance(maxPixels, decodedBits, declared);
        image = reader.read();
    }
    if (image.isNull()) {
        return out.Fail("unreadable picture: " + reader.errorString().toStdString());
    }
    return AddPicture(image, {image.dotsPerMeterX(), image.dotsPerMeterY()}, out, maxPixels);
}

bool AddPicture(const QImage& image, PictureResolution resolution, DrawingCollector& out,
                std::int64_t maxPixels) {
    if (Pixels(image.size()) > maxPixels) {
        return out.RefusePicture(PictureRefusal::BeyondLimit(image.width(), image.height(), maxPixels));
    }
    const Prepared prepared = Prepare(image);
    std::optional<platform::DibBlock> block =
        platform::DibBlock::CreateBlank(prepared.image.width(), prepared.image.height(), prepared.bitCount);
    if (!block) {
        // Within the pixel limit a bitmap is far from the largest a block holds: only memory is lacking.
        return out.RefusePicture(PictureRefusal::BeyondMemory(
            image.width(), image.height(), PictureImportBytes(image.width(), image.height(), image.depth())));
    }
    CopyPalette(prepared, *block);
    CopyRows(prepared, *block);
    const bool stated = resolution.dotsPerMetreX > 0 && resolution.dotsPerMetreY > 0;
    if (auto header = block->InfoHeader(); header && stated) {
        header->xPelsPerMeter = resolution.dotsPerMetreX;
        header->yPelsPerMeter = resolution.dotsPerMetreY;
        block->ReplaceInfoHeader(*header);
    }
    auto record = std::make_unique<CFileDib>();
    record->dib = std::move(*block);
    record->m11 = MmPerPixel(stated ? resolution.dotsPerMetreX : 0);
    record->m22 = MmPerPixel(stated ? resolution.dotsPerMetreY : 0);
    out.AddBitmap(std::move(record));
    return !out.Failed();
}

}  // namespace filebridge
