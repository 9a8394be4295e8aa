// The camera raw decoder's own process: LibRaw develops the sensor data with the camera's white balance
// into an 8-bit colour picture, answered as rows of red, green and blue. LibRaw reads outside its
// buffers on some damaged files; here that ends this process only.
#include <libraw.h>
#include <sys/resource.h>

#include <memory>
#include <new>
#include <vector>

#include "DecoderService.h"
#include "PictureLimits.h"
#include "RawFailureReason.h"

namespace {

using filebridge::exchange::AnswerWriter;
using filebridge::exchange::Request;

struct ProcessedImageRelease {
    void operator()(libraw_processed_image_t* image) const { LibRaw::dcraw_clear_mem(image); }
};
using ProcessedImage = std::unique_ptr<libraw_processed_image_t, ProcessedImageRelease>;

void Refuse(AnswerWriter& answer, int libRawError) {
    answer.Refuse("unreadable camera raw file: " + filebridge::RawFailureReason(libRawError));
}

bool TooLarge(const libraw_image_sizes_t& sizes, std::int64_t maxPixels) {
    const std::int64_t raw = static_cast<std::int64_t>(sizes.raw_width) * sizes.raw_height;
    const std::int64_t shown = static_cast<std::int64_t>(sizes.width) * sizes.height;
    return raw > maxPixels || shown > maxPixels;
}

// What developing the picture takes at least: the sensor's values, four 16-bit channels for each shown
// pixel, and the developed rows.
bool BeyondMemoryBound(const libraw_image_sizes_t& sizes) {
    rlimit bound{};
    if (::getrlimit(RLIMIT_DATA, &bound) != 0 || bound.rlim_cur == RLIM_INFINITY) {
        return false;
    }
    const std::uint64_t raw = std::uint64_t{sizes.raw_width} * sizes.raw_height * 2;
    const std::uint64_t shown = std::uint64_t{sizes.width} * sizes.height * (8 + 3);
    return raw + shown > bound.rlim_cur;
}

void Develop(LibRaw& raw, const Request& request, AnswerWriter& answer) {
    // The decoder wants a writable buffer although it only reads it.
    std::vector<char> buffer(request.file.begin(), request.file.end());
    if (const int error = raw.open_buffer(buffer.data(), buffer.size()); error != LIBRAW_SUCCESS) {
        return Refuse(answer, error);
    }
    if (TooLarge(raw.imgdata.sizes, request.maxPixels)) {
        return answer.Refuse(filebridge::kTooLargeReason);
    }
    if (BeyondMemoryBound(raw.imgdata.sizes)) {
        return Refuse(answer, LIBRAW_UNSUFFICIENT_MEMORY);
    }
    if (const int error = raw.unpack(); error != LIBRAW_SUCCESS) {
        return Refuse(answer, error);
    }
    if (const int error = raw.dcraw_process(); error != LIBRAW_SUCCESS) {
        return Refuse(answer, error);
    }
    int error = LIBRAW_SUCCESS;
    const ProcessedImage developed(raw.dcraw_make_mem_image(&error));
    if (!developed) {
        return Refuse(answer, error);
    }
    const std::size_t needed =
        static_cast<std::size_t>(developed->width) * static_cast<std::size_t>(developed->height) * 3;
    if (developed->type != LIBRAW_IMAGE_BITMAP || developed->colors != 3 || developed->bits != 8 ||
        developed->data_size < needed) {
        return Refuse(answer, LIBRAW_NOT_IMPLEMENTED);
    }
    answer.Picture({filebridge::exchange::RgbPictureHead(developed->width, developed->height),
                    std::string_view(reinterpret_cast<const char*>(developed->data), needed)});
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
