#include "RawFailureReason.h"

#include <libraw.h>

namespace filebridge {

std::string RawFailureReason(int libRawError) {
    switch (libRawError) {
        case LIBRAW_SUCCESS:
            return "no error";
        case LIBRAW_FILE_UNSUPPORTED:
            return "not a camera raw file or a camera not supported";
        case LIBRAW_REQUEST_FOR_NONEXISTENT_IMAGE:
            return "the file holds no such image";
        case LIBRAW_OUT_OF_ORDER_CALL:
        case LIBRAW_INPUT_CLOSED:
            return "decoder used out of order";
        case LIBRAW_NO_THUMBNAIL:
        case LIBRAW_UNSUPPORTED_THUMBNAIL:
        case LIBRAW_NOT_IMPLEMENTED:
            return "image kind not supported";
        case LIBRAW_UNSUFFICIENT_MEMORY:
        case LIBRAW_MEMPOOL_OVERFLOW:
        case LIBRAW_TOO_BIG:
            return "file needs more memory than is available";
        case LIBRAW_DATA_ERROR:
            return "damaged image data";
        case LIBRAW_IO_ERROR:
            return "file cut short or unreadable";
        case LIBRAW_BAD_CROP:
            return "bad crop area";
        case LIBRAW_CANCELLED_BY_CALLBACK:
            return "cancelled";
        default:
            return "error " + std::to_string(libRawError);
    }
}

}  // namespace filebridge
