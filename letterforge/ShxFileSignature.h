// The first bytes of every shape file and big font that the five double-byte fonts read.
#pragma once

#include <string_view>

namespace letterforge {

inline constexpr std::string_view kShapeFileSignature = "AutoCAD-86";

}  // namespace letterforge
