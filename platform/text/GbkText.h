// The controller keeps its texts (document names) in GBK, the program in UTF-8: the link converts at
// its boundary, and limits on controller text count GBK bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Nothing when the text holds a character that GBK cannot carry, or is not valid UTF-8.
std::optional<std::string> Utf8ToGbk(std::string_view utf8);
// Nothing when the bytes are not valid GBK.
std::optional<std::string> GbkToUtf8(std::string_view gbk);
// Text of another encoding, named as the C library names it ("CP932", "CP949", ...), in UTF-8; nothing
// when the bytes are not valid in it or the library knows no such encoding. Files of other programs
// carry the East Asian code pages beside GBK.
std::optional<std::string> EncodingToUtf8(std::string_view text, const char* encoding);

}  // namespace platform
