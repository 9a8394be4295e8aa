#include "PictureReader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "BitmapRecords.h"
#include "PictureEndCheck.h"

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
// over little data costs two copies of its pixels, not four.
constexpr int kRowsPerBand = 64;

// Bitmap rows are stored bottom-up, in blue, green, red order; transparency is laid over white.
void CopyBandOverWhite(const QImage& band, int firstRow, const platform::DibLayout& layout,
                       std::span<std::uint8_t> pixels) {
    const auto over = [](int channel, int alpha) {
        return (channel * alpha + 255 * (255 - alpha) + 127) / 255;
    };
    for (int row = 0; row < band.height(); ++row) {
        const std::size_t stored =
            static_cast<std::size_t>(layout.height - 1 - firstRow - row) * layout.stride;
        std::uint8_t* target = pixels.data() + stored;
        const auto* source = reinterpret_cast<const QRgb*>(band.constScanLine(row));
        for (int column = 0; column < band.width(); ++column) {
            const QRgb p = source[column];
            const int alpha = qAlpha(p);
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
        for (int top = 0; top < layout.height; top += kRowsPerBand) {
            const int rows = std::min(kRowsPerBand, layout.height - top);
            const QImage band =
                prepared.image.copy(0, top, layout.width, rows).convertToFormat(QImage::Format_ARGB32);
            CopyBandOverWhite(band, top, layout, pixels);
        }
        return;
    }
    const std::size_t rowBytes = (static_cast<std::size_t>(layout.width) * prepared.bitCount + 7) / 8;
    for (int row = 0; row < layout.height; ++row) {
        const std::size_t stored = static_cast<std::size_t>(layout.height - 1 - row) * layout.stride;
        std::memcpy(pixels.data() + stored, prepared.image.constScanLine(row), rowBytes);
    }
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
// what a GIF declares.
std::int64_t DeclaredPixels(QImageReader& reader, std::string_view bytes) {
    constexpr std::size_t kScreenAt = 6;
    const QSize size = reader.size();
    const std::int64_t pixels = size.isValid() ? static_cast<std::int64_t>(size.width()) * size.height() : 0;
    if (reader.format() != "gif" || bytes.size() < kScreenAt + 4) {
        return pixels;
    }
    const auto word = [&](std::size_t at) {
        return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
    };
    return std::max(pixels, static_cast<std::int64_t>(word(kScreenAt)) * word(kScreenAt + 2));
}

double MmPerPixel(int dotsPerMetre) {
    return dotsPerMetre > 0 ? kMmPerMetre / dotsPerMetre : CFileDib::kDefaultScaleMm;
}

}  // namespace

bool ReadPicture(std::string_view bytes, DrawingCollector& out, std::int64_t maxPixels) {
    if (const std::string refused = CheckPictureEnd(bytes); !refused.empty()) {
        return out.Fail(refused);
    }
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const std::int64_t pixels = DeclaredPixels(reader, bytes);
    if (pixels > maxPixels) {
        return out.Fail(kTooLargeReason);
    }
    if (const std::int64_t density = MostPixelsPerByte(reader.format());
        density > 0 && !CouldFill(pixels, bytes.size(), density)) {
        return out.Fail(kThinPictureReason);
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        return out.Fail("unreadable picture: " + reader.errorString().toStdString());
    }
    return AddPicture(image, {image.dotsPerMeterX(), image.dotsPerMeterY()}, out, maxPixels);
}

bool AddPicture(const QImage& image, PictureResolution resolution, DrawingCollector& out,
                std::int64_t maxPixels) {
    if (static_cast<std::int64_t>(image.width()) * image.height() > maxPixels) {
        return out.Fail(kTooLargeReason);
    }
    const Prepared prepared = Prepare(image);
    std::optional<platform::DibBlock> block =
        platform::DibBlock::CreateBlank(prepared.image.width(), prepared.image.height(), prepared.bitCount);
    if (!block) {
        return out.Fail("picture cannot be held as a bitmap");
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
