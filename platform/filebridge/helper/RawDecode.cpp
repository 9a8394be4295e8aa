// The camera raw decoder's own process: LibRaw develops the sensor data with the camera's white balance
// into an 8-bit colour picture, answered as rows of red, green and blue. LibRaw reads outside its
// buffers on some damaged files; here that ends this process only.
#include <libraw.h>

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DecoderService.h"
#include "MemoryProbe.h"
#include "PictureLimits.h"
#include "RawFailureReason.h"

namespace {

using filebridge::PictureRefusal;
using filebridge::exchange::AnswerWriter;
using filebridge::exchange::Request;

struct ProcessedImageRelease {
    void operator()(libraw_processed_image_t* image) const { LibRaw::dcraw_clear_mem(image); }
};
using ProcessedImage = std::unique_ptr<libraw_processed_image_t, ProcessedImageRelease>;

bool IsMemoryError(int libRawError) {
    return libRawError == LIBRAW_UNSUFFICIENT_MEMORY || libRawError == LIBRAW_MEMPOOL_OVERFLOW ||
           libRawError == LIBRAW_TOO_BIG;
}

// A file the decoder could not hold is not called unreadable: it may be sound.
void Refuse(AnswerWriter& answer, int libRawError) {
    const std::string reason = filebridge::RawFailureReason(libRawError);
    answer.Refuse(IsMemoryError(libRawError) ? reason : "unreadable camera raw file: " + reason);
}

// The developed picture's width and height: LibRaw turns it a quarter where the camera was held upright.
std::pair<std::int64_t, std::int64_t> ShownSize(const libraw_image_sizes_t& sizes) {
    constexpr int kQuarterTurn = 4;
    const bool turned = (sizes.flip & kQuarterTurn) != 0;
    return turned ? std::pair<std::int64_t, std::int64_t>{sizes.height, sizes.width}
                  : std::pair<std::int64_t, std::int64_t>{sizes.width, sizes.height};
}

// The developed picture beyond the limit, or else the sensor's values that are read first.
std::optional<PictureRefusal> BeyondLimit(const libraw_image_sizes_t& sizes, std::int64_t maxPixels) {
    const auto [width, height] = ShownSize(sizes);
    if (width * height > maxPixels) {
        return PictureRefusal::BeyondLimit(width, height, maxPixels);
    }
    const std::int64_t rawWidth = sizes.raw_width, rawHeight = sizes.raw_height;
    if (rawWidth * rawHeight > maxPixels) {
        return PictureRefusal::BeyondLimit(rawWidth, rawHeight, maxPixels);
    }
    return std::nullopt;
}

// What developing the picture takes at least: the sensor's values, four 16-bit channels for each shown
// pixel, and the developed rows.
std::uint64_t DevelopBytes(const libraw_image_sizes_t& sizes) {
    const std::uint64_t raw = std::uint64_t{sizes.raw_width} * sizes.raw_height * 2;
    const std::uint64_t shown = std::uint64_t{sizes.width} * sizes.height * (8 + 3);
    return raw + shown;
}

void Develop(LibRaw& raw, const Request& request, AnswerWriter& answer) {
    // The decoder wants a writable buffer although it only reads it.
    std::vector<char> buffer(request.file.begin(), request.file.end());
    if (const int error = raw.open_buffer(buffer.data(), buffer.size()); error != LIBRAW_SUCCESS) {
        return Refuse(answer, error);
    }
    const libraw_image_sizes_t& sizes = raw.imgdata.sizes;
    if (const std::optional<PictureRefusal> beyond = BeyondLimit(sizes, request.maxPixels)) {
        return answer.RefusePicture(*beyond);
    }
    const auto [width, height] = ShownSize(sizes);
    const PictureRefusal beyondMemory = PictureRefusal::BeyondMemory(width, height, DevelopBytes(sizes));
    if (!filebridge::CanTakeMemory(beyondMemory.neededBytes)) {
        return answer.RefusePicture(beyondMemory);
    }
    const auto refuse = [&](int error) {
        return IsMemoryError(error) ? answer.RefusePicture(beyondMemory) : Refuse(answer, error);
    };
    try {
        if (const int error = raw.unpack(); error != LIBRAW_SUCCESS) {
            return refuse(error);
        }
        if (const int error = raw.dcraw_process(); error != LIBRAW_SUCCESS) {
            return refuse(error);
        }
        int error = LIBRAW_SUCCESS;
        const ProcessedImage developed(raw.dcraw_make_mem_image(&error));
        if (!developed) {
            return refuse(error);
        }
        const std::size_t needed =
            static_cast<std::size_t>(developed->width) * static_cast<std::size_t>(developed->height) * 3;
        if (developed->type != LIBRAW_IMAGE_BITMAP || developed->colors != 3 || developed->bits != 8 ||
            developed->data_size < needed) {
            return Refuse(answer, LIBRAW_NOT_IMPLEMENTED);
        }
        answer.Picture({filebridge::exchange::RgbPictureHead(developed->width, developed->height),
                        std::string_view(reinterpret_cast<const char*>(developed->data), needed)});
    } catch (const std::bad_alloc&) {
        answer.RefusePicture(beyondMemory);
    }
}

void DecodeRaw(const Request& request, AnswerWriter& answer) {
    try {
        const auto raw =
            std::make_unique<LibRaw>(LIBRAW_OPIONS_NO_MEMERR_CALLBACK | LIBRAW_OPIONS_NO_DATAERR_CALLBACK);
        raw->imgdata.params.use_camera_wb = 1;
        Develop(*raw, request, answer);
    } catch (const std::bad_alloc&) {
        Refuse(answer, LIBRAW_UNSUFFICIENT_MEMORY);
    }
}

}  // namespace

int main() {
    return filebridge::exchange::ServeOneRequest(filebridge::kMaxPicturePixels, DecodeRaw);
}
