// Writes a digital negative of the size asked for, for the tests that import a photo of a camera's
// size: a sensor of WIDTH x HEIGHT photosites, dark above and light below.
//
// usage: filebridge-dng-test-photo OUTPUT WIDTH HEIGHT
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "DngTestWriter.h"

namespace {

bool ParseSize(std::string_view text, std::uint32_t& size) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    return error == std::errc() && end == text.data() + text.size() && size > 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint32_t width = 0, height = 0;
    if (argc != 4 || !ParseSize(argv[2], width) || !ParseSize(argv[3], height)) {
        std::fprintf(stderr, "usage: filebridge-dng-test-photo OUTPUT WIDTH HEIGHT\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << filebridge::testing::DngWriter::Bytes(0x0800, 0x8000, width, height);
    return out.good() ? 0 : 1;
}
