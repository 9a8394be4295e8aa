#include "RawPictureReader.h"

#include <QImage>
#include <optional>
#include <string>

#include "PictureHelper.h"

namespace filebridge {

namespace {

constexpr std::string_view kUnreadable = "unreadable camera raw file: ";

}  // namespace

bool ReadRawAnswer(std::string_view answer, DrawingCollector& out, std::int64_t maxPixels) {
    const std::optional<std::string_view> payload = PayloadOfAnswer(answer, kUnreadable, maxPixels, out);
    if (!payload) {
        return false;
    }
    std::string failure;
    const std::optional<exchange::RgbPicture> picture =
        exchange::ParseRgbPicture(*payload, maxPixels, failure);
    if (!picture) {
        return out.Fail(std::string(kUnreadable) + failure);
    }
    const auto width = static_cast<int>(picture->width);
    const QImage image(reinterpret_cast<const uchar*>(picture->rows.data()), width,
                       static_cast<int>(picture->height), static_cast<qsizetype>(width) * 3,
                       QImage::Format_RGB888);
    return AddPicture(image, {}, out, maxPixels);
}

bool ReadRawPicture(std::string_view bytes, DrawingCollector& out, std::int64_t maxPixels) {
    std::string failure;
    const std::optional<std::string> answer = RunPictureHelper(PictureDecoder::kRaw, {{}, maxPixels, bytes},
                                                               exchange::RgbPictureBytes(maxPixels), failure);
    if (!answer) {
        return out.Fail(std::string(kUnreadable) + failure);
    }
    return ReadRawAnswer(*answer, out, maxPixels);
}

}  // namespace filebridge
