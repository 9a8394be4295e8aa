// Fuzz target of what the picture decoder helpers answer, as the file library reads it back: the first
// byte picks the camera raw decoder's answer or ImageMagick's, the rest is the whole answer. Pictures are
// capped far below the import's limit so that each input is read quickly.
#include "ImportFuzzTarget.h"
#include "MagickPictureReader.h"
#include "RawPictureReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto read = data[0] % 2 == 0 ? filebridge::ReadRawAnswer : filebridge::ReadMagickAnswer;
    return filebridge::FuzzPicture(read, data + 1, size - 1);
}
