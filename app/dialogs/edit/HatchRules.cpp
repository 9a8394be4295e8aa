#include "HatchRules.h"

#include <algorithm>
#include <cmath>

namespace dialogs::edit {
namespace {

constexpr double kInchesPerMetre = 39.37007874015748;

// A bitmap's side is a signed 32-bit number of pixels.
constexpr double kMostPixelsAcross = 2147483647.0;

std::optional<std::uint32_t> PixelsAcross(double sideMm, std::uint32_t pixelsPerMetre) {
    const double pixels = std::trunc(std::fabs(sideMm) * pixelsPerMetre * 0.001 + 0.5);
    if (!(pixels <= kMostPixelsAcross)) {  // a NaN as well
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(std::max(pixels, 1.0));
}

}  // namespace

std::uint32_t HatchResolution(double typedDpi) {
    if (std::isnan(typedDpi)) {
        return kMinHatchDpi;
    }
    const double clamped = std::clamp(typedDpi, static_cast<double>(kMinHatchDpi), static_cast<double>(kMaxHatchDpi));
    return static_cast<std::uint32_t>(std::trunc(clamped));
}

std::optional<HatchBitmapSize> HatchBitmapSizeOf(double widthMm, double heightMm, std::uint32_t dpi) {
    const auto pixelsPerMetre = static_cast<std::uint32_t>(std::trunc(dpi * kInchesPerMetre));
    const std::optional<std::uint32_t> width = PixelsAcross(widthMm, pixelsPerMetre);
    const std::optional<std::uint32_t> height = PixelsAcross(heightMm, pixelsPerMetre);
    if (!width || !height) {
        return std::nullopt;
    }
    return HatchBitmapSize{pixelsPerMetre, *width, *height};
}

}  // namespace dialogs::edit
